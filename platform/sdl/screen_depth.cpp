#include "platform/sdl/screen_depth.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <memory>
#include <string>

#include "platform/sdl/deep_colour_surface.h"

namespace platform::sdl {
namespace {

// Fewer bits than this cannot hold the pictures' colours in any layout SDL
// blits to: a palette or 3-3-2 screen would show them as a guess.
constexpr int kLeastDepth = 15;

// SDL blits the pictures into any true-colour layout of 15 bits or more.
bool sdl_draws_pictures_on(Uint32 format) {
  return format != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_INDEXED(format) &&
         SDL_BITSPERPIXEL(format) >= kLeastDepth;
}

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

// As DISPLAY names the screen, with the screen's number even where DISPLAY
// leaves it out: ":5.0".
std::string screen_name(Display* display) {
  std::string name = DisplayString(display);
  if (name.find('.', name.rfind(':')) == std::string::npos) {
    name += "." + std::to_string(DefaultScreen(display));
  }
  return name;
}

}  // namespace

bool screen_shows_pictures() {
  // SDL opens the window on its first display, with the visual that that
  // display's mode describes: the screen's default depth.
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && sdl_draws_pictures_on(mode.format)) return true;

  // Only on a screen that SDL cannot draw on is a connection of the
  // program's own worth its time.
  const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) {
    SDL_SetError("cannot read the screen's depth");
    return false;
  }
  const int screen = DefaultScreen(display.get());
  const Visual* visual = DefaultVisual(display.get(), screen);
  if (has_10_bit_channels(visual->red_mask, visual->green_mask, visual->blue_mask)) return true;

  const std::string name = screen_name(display.get());
  const int depth = DefaultDepth(display.get(), screen);
  if (depth < kLeastDepth) {
    SDL_SetError("screen %s is %d bits deep; the pictures need at least %d", name.c_str(), depth,
                 kLeastDepth);
  } else {
    SDL_SetError("screen %s is %d bits deep, in a colour layout the pictures cannot be drawn in",
                 name.c_str(), depth);
  }
  return false;
}

}  // namespace platform::sdl
