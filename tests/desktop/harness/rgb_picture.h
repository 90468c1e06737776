#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace desktop {

// A picture as 8-bit red, green, blue triples, row by row.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  const std::uint8_t* at(int x, int y) const {
    const std::size_t pixel =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    return rgb.data() + pixel * 3;
  }
};

}  // namespace desktop
