#include "frame_pictures/draw/cairo_shapes.h"

#include <cmath>
#include <numbers>

namespace frame_pictures::shapes {

using engine::Vec2;

void set_colour(cairo_t* cr, palette::Colour colour) {
  cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
}

void circle_path(cairo_t* cr, Vec2 centre, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, centre.x, centre.y, radius, 0.0, 2.0 * std::numbers::pi);
  cairo_close_path(cr);
}

void box_path(cairo_t* cr, double left, double bottom, double right, double top) {
  polygon_path(cr, {{left, bottom}, {right, bottom}, {right, top}, {left, top}});
}

void tapered_rod_path(cairo_t* cr, Vec2 a, double radius_a, Vec2 b, double radius_b) {
  const Vec2 d = b - a;
  const double heading = std::atan2(d.y, d.x);
  // Angle between the rod axis and the radius to each tangent point.
  const double spread = std::acos((radius_a - radius_b) / engine::length(d));
  cairo_new_sub_path(cr);
  cairo_arc(cr, a.x, a.y, radius_a, heading + spread, heading + 2.0 * std::numbers::pi - spread);
  cairo_arc(cr, b.x, b.y, radius_b, heading - spread, heading + spread);
  cairo_close_path(cr);
}

void polygon_path(cairo_t* cr, std::initializer_list<Vec2> corners) {
  cairo_new_sub_path(cr);
  for (const Vec2 corner : corners) cairo_line_to(cr, corner.x, corner.y);
  cairo_close_path(cr);
}

void fill_and_outline(cairo_t* cr, palette::Colour fill, double outline) {
  set_colour(cr, fill);
  cairo_fill_preserve(cr);
  set_colour(cr, palette::kOutline);
  cairo_set_line_width(cr, outline);
  cairo_stroke(cr);
}

void fill_only(cairo_t* cr, palette::Colour fill) {
  set_colour(cr, fill);
  cairo_fill(cr);
}

void stroke_line(cairo_t* cr, Vec2 a, Vec2 b, palette::Colour colour, double width) {
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  set_colour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void fill_union_and_outline(cairo_t* cr, palette::Colour fill,
                            std::initializer_list<PathBuilder> shapes) {
  // Outline every shape at twice the width first, then fill them all on top:
  // the fills hide the inner halves, which leaves a single outline round the
  // union as wide as kOutlineWidth.
  set_colour(cr, palette::kOutline);
  cairo_set_line_width(cr, 2.0 * kOutlineWidth);
  for (const PathBuilder& shape : shapes) {
    shape(cr);
    cairo_stroke(cr);
  }
  set_colour(cr, fill);
  for (const PathBuilder& shape : shapes) {
    shape(cr);
    cairo_fill(cr);
  }
}

}  // namespace frame_pictures::shapes
