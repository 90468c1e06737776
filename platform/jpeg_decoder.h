#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct DecodedPicture {
  int width = 0;
  int height = 0;
  // Four bytes a pixel in memory order B, G, R, unused: a 32-bit XRGB word on
  // a little-endian machine.
  std::vector<std::uint8_t> pixels;
};

// Decodes a JPEG file. A file that cannot be decoded is a runtime error with
// `source` (the holder's name) as its source.
DecodedPicture decode_jpeg(std::span<const std::byte> jpeg, const std::string& source);

}  // namespace platform
