#include "platform/sdl/named_screen.h"

#include <SDL.h>

#include <charconv>
#include <cstdlib>

namespace platform::sdl {

int screen_number_in(std::string_view display_name) {
  // The host part may hold colons of its own (IPv6, DECnet); the display
  // number follows the last one.
  const std::size_t colon = display_name.rfind(':');
  if (colon == std::string_view::npos) return 0;
  const std::size_t dot = display_name.find('.', colon);
  if (dot == std::string_view::npos) return 0;
  const std::string_view digits = display_name.substr(dot + 1);
  int screen = 0;
  const auto [end, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), screen);
  if (failed != std::errc() || end != digits.data() + digits.size()) return 0;
  return screen;
}

void keep_sdl_to_named_screen() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || screen_number_in(display) == 0) return;
  // Through XRandR, SDL lists the monitors of every screen of the server,
  // the first screen's first, each at its own screen's origin, and opens a
  // window on the first one that holds its centre: always on screen 0.
  // Without it, SDL sees the one screen that DISPLAY names, as one display.
  SDL_SetHint(SDL_HINT_VIDEO_X11_XRANDR, "0");
}

}  // namespace platform::sdl
