#pragma once

#include "platform/window_description.h"

namespace platform {

struct PointerPosition {
  float x;
  float y;
};

// Converts a pointer position in window pixels into the picture area's scale
// units, measured from its top-left corner. Positions outside the area (while
// the pointer is captured) map outside the scale's range in the same way.
PointerPosition pointer_units(const PictureArea& area, int window_x, int window_y);

}  // namespace platform
