#pragma once

#include <cairo.h>

#include "frame_pictures/draw/engine_geometry.h"
#include "frame_pictures/draw/picture_layout.h"

namespace frame_pictures::drawing {

// Paints the whole picture: background, then the engine at `pose`, placed by
// `layout`. The context is expected in pixel units; it is left as found.
void draw_engine_picture(cairo_t* cr, const picture::PictureLayout& layout,
                         const engine::EnginePose& pose);

}  // namespace frame_pictures::drawing
