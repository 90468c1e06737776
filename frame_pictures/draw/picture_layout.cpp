/*
 * Maps model units to pixels and picks a scale and origin that fit the whole engine into the
 * picture. engine_outline_points collects the corners that can lie furthest out on each cylinder,
 * mirrored across that cylinder's axis, plus a ring of points around the crankcase. picture_layout
 * takes the bounding box of those points, fits it into the picture inside kMargin and centres it.
 * to_pixels then applies that layout and flips model y.
 */
#include "frame_pictures/draw/picture_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frame_pictures/draw/cylinder_shape.h"

namespace frame_pictures::picture {

using engine::Vec2;

PixelPoint PictureLayout::to_pixels(Vec2 model) const {
  // Model y grows upwards and pixel rows grow downwards, hence the minus; with scale 2 and origin
  // (300, 350), model (0, 10) lands at pixel (300, 330), above the origin.
  return {origin.x + scale * model.x, origin.y - scale * model.y};
}

std::vector<Vec2> engine_outline_points() {
  const engine::CylinderShape& s = engine::kCylinderShape;
  // The rocker boxes lean outwards, so take the far corner of the tilted box.
  const Vec2 rocker_corner =
      Vec2{s.rocker_box_offset, s.rocker_box_centre} +
      engine::rotated(Vec2{s.rocker_box_half_width, s.rocker_box_half_height},
                      -s.rocker_box_tilt_degrees);
  const Vec2 spark_plug_tip =
      Vec2{s.spark_plug_base_offset, s.spark_plug_base} +
      engine::rotated(Vec2{s.spark_plug_length, 3.6}, s.spark_plug_tilt_degrees);
  // Corners in one cylinder's own frame, x across the axis and y outwards along it, taken only on
  // the +x side; the loop below mirrors each one. The plug tip's 3.6 matches the plug's
  // half-height in draw_spark_plugs.
  const Vec2 local_corners[] = {
      spark_plug_tip,
      {s.flange_half_width, s.flange_inner},
      {s.pushrod_base_offset + s.pushrod_radius, s.pushrod_base},
      {s.barrel_fin_half_width, s.barrel_last_fin},
      {s.head_fin_half_width, s.head_first_fin},
      {s.head_fin_half_width, s.head_last_fin + s.fin_thickness},
      {s.head_half_width, s.head_outer},
      rocker_corner,
  };

  std::vector<Vec2> points;
  for (int cylinder = 0; cylinder < engine::kCylinderCount; ++cylinder) {
    const Vec2 along = engine::cylinder_axis(cylinder);
    const Vec2 across = engine::rotated(along, -90.0);
    for (const Vec2 corner : local_corners) {
      // Local (x, y) becomes x across plus y along the axis; the next push is its mirror image
      // across the axis.
      points.push_back(corner.x * across + corner.y * along);
      points.push_back(-corner.x * across + corner.y * along);
    }
  }
  // A 72-sided ring, one point every 5 degrees, lies within about 0.001 of the radius inside the
  // true circle, so the bounding box barely shrinks.
  constexpr int kCrankcaseSteps = 72;
  for (int step = 0; step < kCrankcaseSteps; ++step) {
    points.push_back(s.crankcase_radius *
                     engine::rotated(Vec2{1.0, 0.0}, 360.0 * step / kCrankcaseSteps));
  }
  return points;
}

PictureLayout picture_layout() {
  const std::vector<Vec2> points = engine_outline_points();
  // The crankcase ring alone adds 72 points, so front() always exists.
  double left = points.front().x, right = left, bottom = points.front().y, top = bottom;
  for (const Vec2 p : points) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  PictureLayout layout;
  // The smaller scale is the one at which both directions fit; with 540 by 640 pixels of room and
  // an outline 200 wide by 250 tall, the scales are 2.7 and 2.56, so height limits it.
  layout.scale = std::min((kWidth - 2.0 * kMargin) / (right - left),
                          (kHeight - 2.0 * kMargin) / (top - bottom));
  layout.origin.x = kWidth / 2.0 - layout.scale * (left + right) / 2.0;
  // Plus here because of the flip: to_pixels of the box's middle y gives origin.y - scale *
  // (bottom + top) / 2, which is kHeight / 2.
  layout.origin.y = kHeight / 2.0 + layout.scale * (bottom + top) / 2.0;
  return layout;
}

}  // namespace frame_pictures::picture
