#include "harness/picture_difference.h"

#include <cstdlib>

namespace desktop {
namespace {

// Two JPEG decoders may round differently by a few levels; a picture drawn
// out of place or from other pixels is off by far more.
constexpr int kMostDecoderDifference = 24;

}  // namespace

PictureDifference difference(const RgbPicture& screen, const RgbPicture& picture) {
  return difference(screen, picture,
                    {kMostDecoderDifference, kMostDecoderDifference, kMostDecoderDifference});
}

PictureDifference difference(const RgbPicture& screen, const RgbPicture& picture,
                             const ChannelTolerance& most) {
  PictureDifference result;
  long total = 0;
  for (int y = 0; y < picture.height && y < screen.height; ++y) {
    for (int x = 0; x < picture.width && x < screen.width; ++x) {
      const std::uint8_t* p = screen.at(x, y);
      const std::uint8_t* q = picture.at(x, y);
      bool off_here = false;
      for (std::size_t c = 0; c < 3; ++c) {
        const int off = std::abs(p[c] - q[c]);
        total += off;
        off_here = off_here || off > most[c];
      }
      if (off_here) ++result.pixels_off;
      ++result.pixels;
    }
  }
  if (result.pixels > 0) {
    result.mean = static_cast<double>(total) / (3.0 * static_cast<double>(result.pixels));
  }
  return result;
}

}  // namespace desktop
