#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// A plain picture of a window, `size` pixels square, as 0xAARRGGBB words row
// by row: the neutral icon the window carries.
std::vector<std::uint32_t> window_icon_pixels(int size);

}  // namespace platform
