#pragma once

#include "harness/rgb_picture.h"

namespace desktop {

// How a screenshot differs from a frame picture over the whole picture.
struct PictureDifference {
  double mean = 0;      // mean absolute difference of the channels
  long pixels_off = 0;  // pixels of which a channel is off by more than decoders ever differ
  long pixels = 0;
};

// Compares the top-left of `screen` with all of `picture`.
PictureDifference difference(const RgbPicture& screen, const RgbPicture& picture);

}  // namespace desktop
