/*
 * Asks SDL for the window's system details and returns the X display and window id, or nothing
 * unless SDL reports X11.
 */
#include "platform/sdl/x11_window.h"

#include <SDL_syswm.h>

namespace platform::sdl {

std::optional<X11Window> x11_window_of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return X11Window{info.info.x11.display, info.info.x11.window};
}

}  // namespace platform::sdl
