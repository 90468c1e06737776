/*
 * Draws the engine's fixed parts with Cairo, in model units. draw_crankcase works around the
 * crankshaft axis. draw_cylinder turns the context so that one cylinder's axis is local +y, with x
 * across it, and then paints barrel, head, plugs, cut-away bore, rocker boxes and pushrods in that
 * order. Later parts paint over earlier ones, so the bore section covers the barrel and head, and
 * the rocker boxes and pushrods lie on top of the section. Each helper below assumes that cylinder
 * frame, and each one that moves the origin saves and restores the context itself.
 */
#include "frame_pictures/draw/static_parts_drawing.h"

#include <cmath>
#include <numbers>

#include "frame_pictures/draw/cairo_shapes.h"
#include "frame_pictures/draw/cylinder_shape.h"
#include "frame_pictures/draw/engine_geometry.h"
#include "frame_pictures/draw/engine_palette.h"

namespace frame_pictures::drawing {

namespace {

using engine::Vec2;
using shapes::box_path;
using shapes::circle_path;
using shapes::fill_and_outline;
using shapes::polygon_path;

const engine::CylinderShape& shape = engine::kCylinderShape;
const engine::Dimensions& dims = engine::kDimensions;

constexpr double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Turns the context so that the cylinder's axis is its y axis.
void enter_cylinder_frame(cairo_t* cr, int cylinder) {
  // Cairo's rotation carries local y to the given angle plus 90, so 90 is taken off; an axis at 90
  // degrees needs no turn at all.
  cairo_rotate(cr, radians(engine::cylinder_axis_degrees(cylinder) - 90.0));
}

void draw_fins(cairo_t* cr, double first, double last, double half_width) {
  // The 1e-9 keeps the fin at `last` when adding fin_pitch again and again lands a hair past it
  // through rounding.
  for (double y = first; y <= last + 1e-9; y += shape.fin_pitch) {
    box_path(cr, -half_width, y, half_width, y + shape.fin_thickness);
    fill_and_outline(cr, palette::kBarrel, shapes::kDetailWidth);
  }
}

// Flange first, then the narrower core, then the fins, so each later piece covers the earlier
// one's edge where they meet.
void draw_barrel(cairo_t* cr) {
  box_path(cr, -shape.flange_half_width, shape.flange_inner, shape.flange_half_width,
           shape.flange_outer);
  fill_and_outline(cr, palette::kBarrel);
  box_path(cr, -shape.barrel_core_half_width, shape.flange_outer, shape.barrel_core_half_width,
           shape.barrel_outer);
  fill_and_outline(cr, palette::kBarrel);
  draw_fins(cr, shape.barrel_first_fin, shape.barrel_last_fin, shape.barrel_fin_half_width);
}

// Flat base at head_inner and straight sides up to head_shoulder. Two Bézier curves then meet at
// (0, head_outer) to round the crown; their control points at the corners and at 0.6 of the width
// keep the top flat across the middle.
void head_outline_path(cairo_t* cr) {
  const double w = shape.head_half_width;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -w, shape.head_inner);
  cairo_line_to(cr, w, shape.head_inner);
  cairo_line_to(cr, w, shape.head_shoulder);
  cairo_curve_to(cr, w, shape.head_outer, w * 0.6, shape.head_outer, 0.0, shape.head_outer);
  cairo_curve_to(cr, -w * 0.6, shape.head_outer, -w, shape.head_outer, -w, shape.head_shoulder);
  cairo_close_path(cr);
}

void draw_head(cairo_t* cr) {
  // The fins go down before the head body, so the body covers them wherever they overlap.
  for (double y = shape.head_first_fin; y <= shape.head_last_fin + 1e-9; y += shape.fin_pitch) {
    box_path(cr, -shape.head_fin_half_width, y, shape.head_fin_half_width,
             y + shape.fin_thickness);
    shapes::fill_and_outline(cr, palette::kHead, shapes::kDetailWidth);
  }
  head_outline_path(cr);
  fill_and_outline(cr, palette::kHead);
}

void draw_pushrods(cairo_t* cr) {
  for (const double side : {-1.0, 1.0}) {
    // The tube is 0.6 thicker at the crankcase end than at the top.
    shapes::tapered_rod_path(cr, {side * shape.pushrod_base_offset, shape.pushrod_base},
                             shape.pushrod_radius + 0.6,
                             {side * shape.pushrod_top_offset, shape.pushrod_top},
                             shape.pushrod_radius);
    fill_and_outline(cr, palette::kPushrod, shapes::kDetailWidth + 0.3);
    // Gland nut where the tube meets the crankcase.
    box_path(cr, side * shape.pushrod_base_offset - 5.0, shape.pushrod_base + 6.0,
             side * shape.pushrod_base_offset + 5.0, shape.pushrod_base + 11.0);
    fill_and_outline(cr, palette::kPushrod, shapes::kDetailWidth);
  }
}

void draw_spark_plugs(cairo_t* cr) {
  for (const double side : {-1.0, 1.0}) {
    // Save and restore around each plug, so that one side's translate, rotate and mirror do not
    // carry over to the other plug or to later parts.
    cairo_save(cr);
    cairo_translate(cr, side * shape.spark_plug_base_offset, shape.spark_plug_base);
    // Each plug points outwards and a little back towards the crankcase.
    cairo_rotate(cr, radians(side * shape.spark_plug_tilt_degrees));
    // The mirror comes after the rotation, which already carries the side's sign, so on the left
    // side the boxes run towards -x, outwards.
    cairo_scale(cr, side, 1.0);
    const double l = shape.spark_plug_length;
    // A metal body over the first 0.4 of the length, then a slimmer insulator out to full length.
    box_path(cr, 0.0, -3.6, l * 0.4, 3.6);
    fill_and_outline(cr, palette::kBolt, shapes::kDetailWidth);
    box_path(cr, l * 0.4, -2.4, l, 2.4);
    fill_and_outline(cr, palette::kSparkPlugInsulator, shapes::kDetailWidth);
    cairo_restore(cr);
  }
}

void draw_rocker_boxes(cairo_t* cr) {
  for (const double side : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, side * shape.rocker_box_offset, shape.rocker_box_centre);
    // Opposite tilts for the two sides, so the pair is mirrored across the axis.
    cairo_rotate(cr, radians(-side * shape.rocker_box_tilt_degrees));
    const double w = shape.rocker_box_half_width;
    const double h = shape.rocker_box_half_height;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -w, -h);
    cairo_line_to(cr, w, -h);
    // The outer corners are rounded with a radius of 4; each curve's control points sit on the
    // sharp corner.
    cairo_line_to(cr, w, h - 4.0);
    cairo_curve_to(cr, w, h, w, h, w - 4.0, h);
    cairo_line_to(cr, -w + 4.0, h);
    cairo_curve_to(cr, -w, h, -w, h, -w, h - 4.0);
    cairo_close_path(cr);
    fill_and_outline(cr, palette::kRockerBox);
    // Cover plate.
    box_path(cr, -w + 3.0, h - 6.0, w - 3.0, h - 3.0);
    fill_and_outline(cr, palette::kRockerBox, shapes::kDetailWidth);
    circle_path(cr, {0.0, -2.0}, 2.6);
    fill_and_outline(cr, palette::kBolt, shapes::kDetailWidth);
    cairo_restore(cr);
  }
}

// The section through the bore, the liner walls and the combustion chamber.
void draw_cut_away_bore(cairo_t* cr) {
  const double bore = dims.bore_diameter / 2.0;
  const double liner = shape.liner_half_width;
  // The liner is filled first. The cavity box starts 1 below bore_inner_end, so it paints over the
  // liner's outline at the crankcase end and leaves the bore open there.
  box_path(cr, -liner, dims.bore_inner_end, liner, dims.bore_outer_end);
  fill_and_outline(cr, palette::kLiner);
  box_path(cr, -bore, dims.bore_inner_end - 1.0, bore, dims.bore_outer_end);
  shapes::fill_only(cr, palette::kCavity);

  // Dome of the combustion chamber, opening onto the bore.
  cairo_new_sub_path(cr);
  // The dome starts 0.5 inside the bore's end, so its fill overlaps the bore fill and leaves no
  // seam between them.
  cairo_move_to(cr, -bore, dims.bore_outer_end - 0.5);
  cairo_curve_to(cr, -bore * 0.7, shape.chamber_top, bore * 0.7, shape.chamber_top, bore,
                 dims.bore_outer_end - 0.5);
  cairo_close_path(cr);
  shapes::fill_only(cr, palette::kCavity);

  // Bore and chamber outline, open at the crankcase end.
  cairo_move_to(cr, -bore, dims.bore_inner_end);
  cairo_line_to(cr, -bore, dims.bore_outer_end);
  cairo_curve_to(cr, -bore * 0.7, shape.chamber_top, bore * 0.7, shape.chamber_top, bore,
                 dims.bore_outer_end);
  cairo_line_to(cr, bore, dims.bore_inner_end);
  shapes::set_colour(cr, palette::kOutline);
  cairo_set_line_width(cr, shapes::kOutlineWidth);
  cairo_stroke(cr);

  // Valves, closed on their seats; their stems run up through the head.
  for (const double side : {-1.0, 1.0}) {
    const double x = side * shape.valve_offset;
    // The seat lies 3.5 beyond the bore's outer end, inside the chamber.
    const double seat = dims.bore_outer_end + 3.5;
    const double w = shape.valve_head_half_width;
    // Valve head 2w wide on its seat, a neck 4 wide just above it, and a stem narrowing to 3.2
    // that ends 8 short of the rocker box centre.
    polygon_path(cr, {{x - w, seat},
                      {x + w, seat},
                      {x + 2.0, seat + 4.0},
                      {x + 1.6, shape.rocker_box_centre - 8.0},
                      {x - 1.6, shape.rocker_box_centre - 8.0},
                      {x - 2.0, seat + 4.0}});
    fill_and_outline(cr, palette::kValve, shapes::kDetailWidth);
  }
}

}  // namespace

// Solid disc first, then the cavity disc over it, which leaves a ring of crankcase wall.
void draw_crankcase(cairo_t* cr) {
  circle_path(cr, {0.0, 0.0}, shape.crankcase_radius);
  fill_and_outline(cr, palette::kCrankcase);
  circle_path(cr, {0.0, 0.0}, shape.crankcase_cavity_radius);
  fill_and_outline(cr, palette::kCavity);
  // Bolts of the cut-back front cover, between the cylinders.
  for (int cylinder = 0; cylinder < engine::kCylinderCount; ++cylinder) {
    for (const double offset : {-0.5, 0.5}) {
      // The fraction of the gap to the next cylinder is 0.275 or 0.725; with 72 degrees between
      // cylinders the bolts sit 19.8 and 52.2 degrees from the axis.
      const double between = 0.5 + offset * 0.45;
      const Vec2 at = shape.crankcase_bolt_circle *
                      engine::rotated(engine::cylinder_axis(cylinder),
                                      engine::kDegreesBetweenCylinders * between);
      circle_path(cr, at, 2.8);
      fill_and_outline(cr, palette::kBolt, shapes::kDetailWidth);
    }
  }
}

void draw_cylinder(cairo_t* cr, int cylinder) {
  // The rotation stays inside the save/restore, so the next cylinder and the moving parts start
  // from the caller's frame.
  cairo_save(cr);
  enter_cylinder_frame(cr, cylinder);
  draw_barrel(cr);
  draw_head(cr);
  draw_spark_plugs(cr);
  draw_cut_away_bore(cr);
  draw_rocker_boxes(cr);
  draw_pushrods(cr);
  cairo_restore(cr);
}

}  // namespace frame_pictures::drawing
