#pragma once

#include <SDL.h>
#include <X11/Xlib.h>

#include <optional>

namespace platform::sdl {

// The X server's side of an SDL window: the connection SDL talks to it on,
// and the window's id there. For what SDL itself cannot ask of the server.
struct X11Window {
  Display* display;
  Window window;
};

// Nothing where the window is not an X11 one.
std::optional<X11Window> x11_window_of(SDL_Window* window);

}  // namespace platform::sdl
