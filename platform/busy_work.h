#pragma once

#include <cstdint>

namespace platform {

// One iteration of the frame delay's count is this many steps of a dependent
// integer chain: about 1.5 microseconds on the machines we build on, so that a
// count of a million iterations shows a picture for one to two seconds.
inline constexpr int kBusyStepsPerIteration = 1300;

// Runs `iterations` iterations of real work that the optimiser can neither
// remove nor shorten.
void busy_iterations(std::uint64_t iterations);

}  // namespace platform
