#pragma once

#include <vector>

#include "harness/rgb_picture.h"

namespace desktop {

// The 24 pictures that the program embeds, decoded here on their own (not by
// the program's decoder), in slot order. Decoded once per test process.
const std::vector<RgbPicture>& frame_references();

}  // namespace desktop
