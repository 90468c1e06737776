#include "frame_pictures/draw/engine_drawing.h"

#include "frame_pictures/draw/cairo_shapes.h"
#include "frame_pictures/draw/engine_palette.h"
#include "frame_pictures/draw/moving_parts_drawing.h"
#include "frame_pictures/draw/static_parts_drawing.h"

namespace frame_pictures::drawing {

void draw_engine_picture(cairo_t* cr, const picture::PictureLayout& layout,
                         const engine::EnginePose& pose) {
  cairo_save(cr);
  shapes::set_colour(cr, palette::kBackground);
  cairo_paint(cr);

  cairo_matrix_t model_to_pixels;
  cairo_matrix_init(&model_to_pixels, layout.scale, 0.0, 0.0, -layout.scale, layout.origin.x,
                    layout.origin.y);
  cairo_transform(cr, &model_to_pixels);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);

  // Back to front: what is drawn later hides what is behind it.
  draw_crankcase(cr);
  for (int cylinder = 0; cylinder < engine::kCylinderCount; ++cylinder) {
    draw_cylinder(cr, cylinder);
  }
  for (int cylinder = 0; cylinder < engine::kCylinderCount; ++cylinder) {
    draw_piston(cr, pose, cylinder);
  }
  // The rear crank cheek is behind the rods; the front one is cut away.
  draw_crank(cr, pose);
  draw_link_rods(cr, pose);
  draw_master_rod(cr, pose);
  draw_crank_pin(cr, pose);
  cairo_restore(cr);
}

}  // namespace frame_pictures::drawing
