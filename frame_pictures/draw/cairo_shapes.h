#pragma once

// Path and paint helpers shared by the drawing code. All sizes are in the
// user space of the Cairo context (model units once the layout is applied).

#include <cairo.h>

#include <functional>
#include <initializer_list>

#include "frame_pictures/draw/engine_geometry.h"
#include "frame_pictures/draw/engine_palette.h"

namespace frame_pictures::shapes {

inline constexpr double kOutlineWidth = 1.8;
inline constexpr double kDetailWidth = 1.1;

void set_colour(cairo_t* cr, palette::Colour colour);

// Each path builder starts a new sub-path and leaves it in the context.
void circle_path(cairo_t* cr, engine::Vec2 centre, double radius);
void box_path(cairo_t* cr, double left, double bottom, double right, double top);
// Convex hull of two circles: a rod that tapers from `radius_a` to
// `radius_b`.
void tapered_rod_path(cairo_t* cr, engine::Vec2 a, double radius_a, engine::Vec2 b,
                      double radius_b);
void polygon_path(cairo_t* cr, std::initializer_list<engine::Vec2> corners);

// Fills the current path and outlines it, consuming the path.
void fill_and_outline(cairo_t* cr, palette::Colour fill, double outline = kOutlineWidth);
void fill_only(cairo_t* cr, palette::Colour fill);
void stroke_line(cairo_t* cr, engine::Vec2 a, engine::Vec2 b, palette::Colour colour,
                 double width);

using PathBuilder = std::function<void(cairo_t*)>;

// Several overlapping shapes drawn as one part: one outline round the whole,
// none where the shapes meet.
void fill_union_and_outline(cairo_t* cr, palette::Colour fill,
                            std::initializer_list<PathBuilder> shapes);

}  // namespace frame_pictures::shapes
