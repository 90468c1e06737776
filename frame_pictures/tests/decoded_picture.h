#pragma once

// Decoding JPEG files to pixels for comparisons, through TurboJPEG.

#include <cstdint>
#include <span>
#include <vector>

namespace frame_pictures::testing {

struct DecodedPicture {
  int width = 0;
  int height = 0;
  // Rows of `width` pixels, R, G, B per pixel.
  std::vector<std::uint8_t> rgb;
};

DecodedPicture decode_jpeg(std::span<const std::uint8_t> file);

struct PictureDifference {
  double mean_absolute = 0.0;
  int largest = 0;
};

// Per-channel differences of two pictures of the same size.
PictureDifference difference(const DecodedPicture& a, const DecodedPicture& b);

}  // namespace frame_pictures::testing
