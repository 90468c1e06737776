#pragma once

// The parts that do not move: crankcase, cylinder barrels and heads, with the
// front cut away so that the bores and the crank chamber show.

#include <cairo.h>

namespace frame_pictures::drawing {

void draw_crankcase(cairo_t* cr);
// Barrel, head, valve gear and the cut-away bore of one cylinder; the
// context must already be in model units.
void draw_cylinder(cairo_t* cr, int cylinder);

}  // namespace frame_pictures::drawing
