#include "platform/pointer_units.h"

namespace platform {
namespace {

// The quotient and the product are formed in double and rounded to single once.
float scaled(float scale, int pixel, int extent) {
  return static_cast<float>(static_cast<double>(scale) * (static_cast<double>(pixel) / extent));
}

}  // namespace

PointerPosition pointer_units(const PictureArea& area, int window_x, int window_y) {
  return {scaled(area.scale_width, window_x - area.left, area.width),
          scaled(area.scale_height, window_y - area.top, area.height)};
}

}  // namespace platform
