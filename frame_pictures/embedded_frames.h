#pragma once

#include <cstddef>
#include <span>

namespace frame_pictures {

inline constexpr int kCount = 24;

// The JPEG file of the picture in `slot` (0 to 23), as embedded in the program.
std::span<const std::byte> jpeg(int slot);

}  // namespace frame_pictures
