#include "animation/helvin_form.h"

#include <string>

#include "frame_pictures/embedded_frames.h"

platform::WindowDescription helvin_form() {
  platform::WindowDescription form;
  form.title =
      "          Helvin Engine                Use  . / , - mouse       DoubleClickMouse or ESC "
      "to Quit";
  form.client_width = 603;
  form.client_height = 702;
  // Taller than the client area: its lowest 66 rows are never shown, and the
  // vertical scale spans all 768.
  form.picture_area = {.left = 0,
                       .top = 0,
                       .width = 603,
                       .height = 768,
                       .scale_width = 14.882802f,
                       .scale_height = 29.84375f};
  // The holders stand in the window's own order; each feeds the slot that its
  // number names, not the slot of its place here.
  for (const int number :
       {18, 17, 16, 15, 14, 12, 11, 13, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 24, 23, 22, 21, 20, 19}) {
    form.holders.push_back({.name = "Image" + std::to_string(number),
                            .number = number,
                            .jpeg = frame_pictures::jpeg(number - 1)});
  }
  return form;
}
