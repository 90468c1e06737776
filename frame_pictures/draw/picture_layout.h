#pragma once

// Where the engine sits in the picture: model units to pixels. Kept free of
// Cairo so that the tests can reason about directions on the screen.

#include <vector>

#include "frame_pictures/draw/engine_geometry.h"

namespace frame_pictures::picture {

inline constexpr int kWidth = 600;
inline constexpr int kHeight = 700;
inline constexpr double kMargin = 30.0;

struct PixelPoint {
  double x = 0.0;
  double y = 0.0;
};

struct PictureLayout {
  // Pixels per model unit.
  double scale = 1.0;
  // Pixel position of the crankshaft axis.
  PixelPoint origin;

  // Pixel rows grow downwards, so model y is flipped.
  PixelPoint to_pixels(engine::Vec2 model) const;
};

// Points on the outside of the engine's outline, in model units.
std::vector<engine::Vec2> engine_outline_points();

// The engine's outline centred in the picture and as large as the margin
// allows.
PictureLayout picture_layout();

}  // namespace frame_pictures::picture
