/*
 * Paints the engine's moving parts for one EnginePose in model coordinates: pistons, the crank and
 * counterweight, the link rods, the master rod and the crank pin. Each function fills and strokes
 * at once, so the calling order decides what hides what, and fill_union_and_outline merges the
 * pieces of one part under a single outline. Positions come from the pose and sizes from
 * kDimensions and the constants here; only draw_piston turns the frame, saving and restoring the
 * context around it.
 */
#include "frame_pictures/draw/moving_parts_drawing.h"

#include <cmath>
#include <cstddef>
#include <numbers>

#include "frame_pictures/draw/cairo_shapes.h"
#include "frame_pictures/draw/engine_palette.h"

namespace frame_pictures::drawing {

namespace {

using engine::Vec2;
using shapes::circle_path;
using shapes::fill_and_outline;
using shapes::polygon_path;
using shapes::tapered_rod_path;

const engine::Dimensions& dims = engine::kDimensions;

constexpr double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// With bore_diameter 56 the piston's outer half-width is 28 - 1 = 27, and the skirt wall leaves an
// inner half-width of 27 - 6.5 = 20.5.
constexpr double kPistonClearance = 1.0;
constexpr double kPistonWall = 6.5;
constexpr double kPistonCrownThickness = 11.0;
constexpr double kPinBossRadius = 11.0;
constexpr double kWristPinRadius = 4.5;
constexpr double kKnucklePinRadius = 5.0;

constexpr double kCrankJournalRadius = 22.0;
constexpr double kCrankCheekRadius = 17.0;
// The counterweight is a ring sector from radius 16 to 68, spreading 52 degrees each side of the
// point opposite the crank pin.
constexpr double kCounterweightInner = 16.0;
constexpr double kCounterweightOuter = 68.0;
constexpr double kCounterweightHalfAngle = 52.0;
constexpr double kCrankPinRadius = 14.0;

// Knuckle lugs of radius 10.5 centred 38 from the crank pin reach in to 27.5, inside this big end,
// so the union gives rod and lugs one outline.
constexpr double kBigEndRadius = 33.0;
constexpr double kKnuckleLugRadius = 10.5;
constexpr double kMasterShankAtBigEnd = 10.5;
constexpr double kMasterShankAtSmallEnd = 6.5;
constexpr double kMasterSmallEndRadius = 10.0;

constexpr double kLinkEyeRadius = 8.5;
constexpr double kLinkSmallEyeRadius = 8.0;
constexpr double kLinkShankAtKnuckle = 5.0;
constexpr double kLinkShankAtPiston = 4.2;

// Point `distance` along the line from `from` towards `to`; the two points must differ, since
// their distance is divided by.
Vec2 towards(Vec2 from, Vec2 to, double distance) {
  const Vec2 d = to - from;
  return from + (distance / engine::length(d)) * d;
}

// A groove down the middle of a rod's shank, as on an H-section rod.
void draw_fluting(cairo_t* cr, Vec2 from, Vec2 to, double start, double end, double width,
                  palette::Colour colour) {
  // start and end are measured inward from each end, so the groove stops short of both eyes.
  const Vec2 a = towards(from, to, start);
  const Vec2 b = towards(to, from, end);
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  shapes::set_colour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // Back to Cairo's default butt cap so later strokes on this context are not rounded.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void pin(cairo_t* cr, Vec2 at, double radius) {
  circle_path(cr, at, radius);
  fill_and_outline(cr, palette::kPin, shapes::kDetailWidth + 0.2);
}

}  // namespace

void draw_piston(cairo_t* cr, const engine::EnginePose& pose, int cylinder) {
  const engine::AxialExtent extent = engine::piston_extent(pose, cylinder);
  const double travel = pose.piston_travel[static_cast<std::size_t>(cylinder)];
  const double outer = dims.bore_diameter / 2.0 - kPistonClearance;
  const double inner = outer - kPistonWall;
  const double underside = extent.outer - kPistonCrownThickness;

  cairo_save(cr);
  // Turns the frame so this cylinder's axis is +y, letting travel and extent serve directly as y
  // values; cylinder 0 at 90 degrees needs no turn, cylinder 1 at 162 turns by 72.
  cairo_rotate(cr, radians(engine::cylinder_axis_degrees(cylinder) - 90.0));
  // Cut through the middle, the piston shows as a crown on two skirt walls
  // with the inside of its far half between them.
  shapes::box_path(cr, -inner, extent.inner, inner, underside);
  // Filled before the section so the section's outline lies over its edges.
  shapes::fill_only(cr, palette::kPistonInside);
  polygon_path(cr, {{-outer, extent.inner},
                    {-inner, extent.inner},
                    {-inner, underside},
                    {inner, underside},
                    {inner, extent.inner},
                    {outer, extent.inner},
                    {outer, extent.outer},
                    {-outer, extent.outer}});
  fill_and_outline(cr, palette::kPiston);
  // Ring grooves.
  for (int ring = 1; ring <= 3; ++ring) {
    // Grooves sit 3.2, 6.4 and 9.6 below the crown top, each cut 3.5 in from the outer face on
    // both sides.
    const double y = extent.outer - 3.2 * ring;
    for (const double side : {-1.0, 1.0}) {
      shapes::stroke_line(cr, {side * outer, y}, {side * (outer - 3.5), y}, palette::kOutline,
                          shapes::kDetailWidth);
    }
  }
  // The boss of the far half carries the wrist pin behind the rod's eye.
  circle_path(cr, {0.0, travel}, kPinBossRadius);
  fill_and_outline(cr, palette::kPiston, shapes::kDetailWidth + 0.3);
  cairo_restore(cr);
}

void draw_crank(cairo_t* cr, const engine::EnginePose& pose) {
  // Same angle convention as cylinder_axis_degrees, so the counterweight's middle lies 180 degrees
  // round from the crank pin.
  const double pin_degrees = engine::cylinder_axis_degrees(0) + pose.crank_degrees;
  const double weight_middle = radians(pin_degrees + 180.0);
  const double spread = radians(kCounterweightHalfAngle);
  const Vec2 centre{0.0, 0.0};
  const Vec2 crank_pin = pose.crank_pin;
  shapes::fill_union_and_outline(
      cr, palette::kCrank,
      {[&](cairo_t* c) { tapered_rod_path(c, centre, kCrankJournalRadius, crank_pin,
                                          kCrankCheekRadius); },
       [&](cairo_t* c) {
         cairo_new_sub_path(c);
         cairo_arc(c, 0.0, 0.0, kCounterweightOuter, weight_middle - spread,
                   weight_middle + spread);
         cairo_arc_negative(c, 0.0, 0.0, kCounterweightInner, weight_middle + spread,
                            weight_middle - spread);
         cairo_close_path(c);
       }});
  // Lightening line across the counterweight, to show its mass is a separate
  // bolted-on plate.
  cairo_new_sub_path(cr);
  // Inset 9 from the rim and trimmed 0.12 radians at each end so the line stops short of the
  // sector's sides.
  cairo_arc(cr, 0.0, 0.0, kCounterweightOuter - 9.0, weight_middle - spread + 0.12,
            weight_middle + spread - 0.12);
  shapes::set_colour(cr, palette::kOutline);
  cairo_set_line_width(cr, shapes::kDetailWidth);
  cairo_stroke(cr);
  for (const double side : {-1.0, 1.0}) {
    // Two bolts at 0.55 of the half-angle either side of the middle, 46 from the centre.
    const double a = weight_middle + side * spread * 0.55;
    circle_path(cr, {(kCounterweightOuter - 22.0) * std::cos(a),
                     (kCounterweightOuter - 22.0) * std::sin(a)},
                3.0);
    fill_and_outline(cr, palette::kBolt, shapes::kDetailWidth);
  }
}

// Each rod is its own union, so a later rod hides an earlier one where they overlap; knuckle pins
// are left to draw_master_rod, which is drawn afterwards.
void draw_link_rods(cairo_t* cr, const engine::EnginePose& pose) {
  for (int cylinder = 1; cylinder < engine::kCylinderCount; ++cylinder) {
    const Vec2 knuckle = pose.rod_big_ends[static_cast<std::size_t>(cylinder)];
    const Vec2 wrist = pose.wrist_pins[static_cast<std::size_t>(cylinder)];
    shapes::fill_union_and_outline(
        cr, palette::kLinkRod,
        {[&](cairo_t* c) { circle_path(c, knuckle, kLinkEyeRadius); },
         [&](cairo_t* c) { circle_path(c, wrist, kLinkSmallEyeRadius); },
         [&](cairo_t* c) {
           tapered_rod_path(c, knuckle, kLinkShankAtKnuckle, wrist, kLinkShankAtPiston);
         }});
    draw_fluting(cr, knuckle, wrist, kLinkEyeRadius + 4.0, kLinkSmallEyeRadius + 4.0, 2.6,
                 palette::kLinkFluting);
    pin(cr, wrist, kWristPinRadius);
  }
}

void draw_master_rod(cairo_t* cr, const engine::EnginePose& pose) {
  const Vec2 big_end = pose.crank_pin;
  const Vec2 small_end = pose.wrist_pins[0];
  const auto knuckle = [&](int cylinder) {
    return pose.rod_big_ends[static_cast<std::size_t>(cylinder)];
  };
  shapes::fill_union_and_outline(
      cr, palette::kMasterRod,
      {[&](cairo_t* c) { circle_path(c, big_end, kBigEndRadius); },
       [&](cairo_t* c) { circle_path(c, knuckle(1), kKnuckleLugRadius); },
       [&](cairo_t* c) { circle_path(c, knuckle(2), kKnuckleLugRadius); },
       [&](cairo_t* c) { circle_path(c, knuckle(3), kKnuckleLugRadius); },
       [&](cairo_t* c) { circle_path(c, knuckle(4), kKnuckleLugRadius); },
       [&](cairo_t* c) {
         tapered_rod_path(c, big_end, kMasterShankAtBigEnd, small_end, kMasterShankAtSmallEnd);
       },
       [&](cairo_t* c) { circle_path(c, small_end, kMasterSmallEndRadius); }});
  // The groove runs from 36 past the crank pin to 14 short of the wrist pin.
  draw_fluting(cr, big_end, small_end, kBigEndRadius + 3.0, kMasterSmallEndRadius + 4.0, 3.4,
               palette::kRodFluting);
  for (int cylinder = 1; cylinder < engine::kCylinderCount; ++cylinder) {
    pin(cr, knuckle(cylinder), kKnucklePinRadius);
  }
  pin(cr, small_end, kWristPinRadius);
}

void draw_crank_pin(cairo_t* cr, const engine::EnginePose& pose) {
  // Drawn over the master rod's big end, as the last moving part.
  circle_path(cr, pose.crank_pin, kCrankPinRadius);
  fill_and_outline(cr, palette::kCrank);
  // Oil-way plug in the end of the hollow pin.
  circle_path(cr, pose.crank_pin, 4.5);
  fill_and_outline(cr, palette::kBolt, shapes::kDetailWidth);
}

}  // namespace frame_pictures::drawing
