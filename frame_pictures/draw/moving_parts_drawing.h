#pragma once

// The parts that move: pistons, crank with its counterweight, master rod and
// link rods, all placed from an engine::EnginePose.

#include <cairo.h>

#include "frame_pictures/draw/engine_geometry.h"

namespace frame_pictures::drawing {

void draw_piston(cairo_t* cr, const engine::EnginePose& pose, int cylinder);
void draw_crank(cairo_t* cr, const engine::EnginePose& pose);
void draw_link_rods(cairo_t* cr, const engine::EnginePose& pose);
void draw_master_rod(cairo_t* cr, const engine::EnginePose& pose);
void draw_crank_pin(cairo_t* cr, const engine::EnginePose& pose);

}  // namespace frame_pictures::drawing
