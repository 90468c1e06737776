#pragma once

#include <cstdint>

#include "animation/value.h"

// How many iterations a count from 0 to `end` in steps of 1 makes: none when
// `end` is negative, otherwise its whole part plus one (a negative zero
// counts as zero).
std::uint64_t iterations_counting_to(const Value& end);
