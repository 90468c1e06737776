#include "platform/sdl/window_visual.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>
#include <optional>
#include <string>

namespace platform::sdl {
namespace {

// Fewer bits than this cannot hold the pictures' colours in any layout SDL
// blits to: a palette or 3-3-2 screen would show them as a guess.
constexpr int kLeastDepth = 15;

// SDL blits the pictures into any true-colour layout of 15 bits or more.
bool draws_pictures_on(Uint32 format) {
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

// A TrueColor visual of 8 bits a channel laid out as the pictures are
// decoded. Depth 24 first: under a compositor a 32-bit visual's top byte is
// alpha, which every pixel drawn there then has to hold opaque.
std::optional<VisualID> visual_for_pictures(Display* display) {
  for (const int depth : {24, 32}) {
    XVisualInfo wanted{};
    wanted.screen = DefaultScreen(display);
    wanted.depth = depth;
    wanted.c_class = TrueColor;
    wanted.red_mask = 0xff0000;
    wanted.green_mask = 0x00ff00;
    wanted.blue_mask = 0x0000ff;
    int count = 0;
    XVisualInfo* found = XGetVisualInfo(
        display,
        VisualScreenMask | VisualDepthMask | VisualClassMask | VisualRedMaskMask |
            VisualGreenMaskMask | VisualBlueMaskMask,
        &wanted, &count);
    if (found == nullptr) continue;
    const VisualID visual = found[0].visualid;
    XFree(found);
    return visual;
  }
  return std::nullopt;
}

// The window draws on a default visual of 10 bits a channel itself (see
// DeepColourSurface): on any other, the X server would have to convert every
// picture, which costs it about forty times a plain copy.
bool draws_10_bits_itself(const Visual* visual) {
  return visual->c_class == TrueColor && visual->red_mask == 0x3ff00000 &&
         visual->green_mask == 0x000ffc00 && visual->blue_mask == 0x000003ff;
}

}  // namespace

bool choose_window_visual() {
  // SDL opens the window on its first display, with the visual that that
  // display's mode describes: the screen's default depth.
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && draws_pictures_on(mode.format)) return true;

  // A screen SDL cannot draw on as it stands: 10 bits a channel, for one,
  // or a palette. Only then is a connection of the program's own worth its time.
  const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) {
    SDL_SetError("cannot read the screen's visuals");
    return false;
  }
  if (draws_10_bits_itself(DefaultVisual(display.get(), DefaultScreen(display.get())))) {
    return true;
  }
  if (const std::optional<VisualID> visual = visual_for_pictures(display.get())) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, std::to_string(*visual).c_str());
    return true;
  }
  const std::string screen = screen_name(display.get());
  const int depth = DefaultDepth(display.get(), DefaultScreen(display.get()));
  if (depth < kLeastDepth) {
    SDL_SetError("screen %s is %d bits deep; the pictures need at least %d", screen.c_str(), depth,
                 kLeastDepth);
  } else {
    SDL_SetError("screen %s is %d bits deep and has no visual of 8 bits a channel",
                 screen.c_str(), depth);
  }
  return false;
}

}  // namespace platform::sdl
