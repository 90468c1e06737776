#pragma once

#include <array>

#include "harness/rgb_picture.h"

namespace desktop {

// How a screenshot differs from a frame picture over the whole picture.
struct PictureDifference {
  double mean = 0;      // mean absolute difference of the channels
  long pixels_off = 0;  // pixels of which a channel is off by more than allowed
  long pixels = 0;
};

// Compares the top-left of `screen` with all of `picture`; a pixel counts as
// off when a channel differs by more than two JPEG decoders may.
PictureDifference difference(const RgbPicture& screen, const RgbPicture& picture);

// The most that each of red, green and blue may differ in a pixel that is
// not off.
using ChannelTolerance = std::array<int, 3>;

// The same, with a pixel off when a channel differs by more than `most`.
PictureDifference difference(const RgbPicture& screen, const RgbPicture& picture,
                             const ChannelTolerance& most);

}  // namespace desktop
