#include "platform/sdl/sdl_window.h"

#include <X11/Xatom.h>

#include <cstdio>
#include <optional>
#include <vector>

#include "platform/runtime_error.h"
#include "platform/sdl/x11_window.h"
#include "platform/window_icon.h"

namespace platform::sdl {
namespace {

// Like a display that cannot be reached, a window that cannot be made or
// drawn in ends the start with SDL's reason: no picture is to blame.
[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "helvin: %s: %s\n", what, SDL_GetError());
  end_program(1);
}

// SDL maps 8-bit white to a grey in 10-bit channels; all colour bits set is
// white in any layout, and SDL's own mapping keeps an alpha opaque.
Uint32 white_in(const SDL_PixelFormat& format) {
  return SDL_MapRGB(&format, 255, 255, 255) | format.Rmask | format.Gmask | format.Bmask;
}

}  // namespace

SdlWindow::SdlWindow(const WindowDescription& form) {
  window_ = SDL_CreateWindow(form.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             form.client_width, form.client_height, SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) fail("cannot create the window");
  // A format SDL does not know may be one of 10 bits a channel.
  if (SDL_GetWindowPixelFormat(window_) == SDL_PIXELFORMAT_UNKNOWN) {
    deep_ = DeepColourSurface::for_window(window_);
  }
  // SDL makes the window's pixels on this first request.
  if (screen() == nullptr) fail("cannot draw in the window");
  set_icon();
}

SdlWindow::~SdlWindow() {
  deep_.reset();  // before the window it draws in
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

std::unique_ptr<SdlPicture> SdlWindow::picture_over(PictureSize size,
                                                    std::span<std::uint8_t> pixels) {
  // The pictures are decoded as 8-bit blue, green and red and a fourth byte,
  // which a window of that layout takes as they are; on a screen of 10 bits
  // a channel they are widened once, here. Into any other layout the blit
  // converts them, which also makes an alpha byte opaque.
  if (deep_) widen_to_10_bits(pixels);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), size.width, size.height, 8 * kBytesPerPixel, size.width * kBytesPerPixel,
      deep_ ? SDL_PIXELFORMAT_ARGB2101010 : SDL_PIXELFORMAT_RGB888);
  if (surface == nullptr) raise_runtime_error(ErrorNumber::out_of_memory);
  // With alpha, SDL would blend each picture in; it is only copied.
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
  return std::make_unique<SdlPicture>(surface);
}

void SdlWindow::show() {
  SDL_ShowWindow(window_);  // on X11 this waits for the window to be mapped
  present();
}

bool SdlWindow::show_picture(const SdlPicture& picture) {
  if (&picture == shown_) return true;
  shown_ = &picture;
  return present();
}

void SdlWindow::repaint() { present(); }

bool SdlWindow::hide() {
  SDL_HideWindow(window_);
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN) != 0;
}

// Draws into the window's own surface, which goes to the X server in one
// transfer. On 24- and 30-bit screens the pictures are in the surface's
// format, so drawing one is a copy; on a 15- or 16-bit screen the blit
// converts it, which costs each pass about what the transfer does but
// neither start-up time nor a second copy of the pictures.
bool SdlWindow::present() {
  SDL_Surface* target = screen();
  if (target == nullptr) return false;
  const Uint32 white = white_in(*target->format);
  bool drawn = true;
  if (shown_ == nullptr) {
    drawn = SDL_FillRect(target, nullptr, white) == 0;
  } else {
    // Only the strips that the picture leaves uncovered are filled: clearing
    // the whole window first would write every pixel twice.
    SDL_Surface* picture = shown_->surface();
    SDL_Rect at_top_left{0, 0, picture->w, picture->h};
    const SDL_Rect uncovered[] = {{picture->w, 0, target->w - picture->w, target->h},
                                  {0, picture->h, picture->w, target->h - picture->h}};
    drawn = SDL_BlitSurface(picture, nullptr, target, &at_top_left) == 0 &&
            SDL_FillRects(target, uncovered, 2, white) == 0;
  }
  const bool updated = deep_ ? deep_->update() : SDL_UpdateWindowSurface(window_) == 0;
  return updated && drawn;
}

SDL_Surface* SdlWindow::screen() const {
  return deep_ ? deep_->surface() : SDL_GetWindowSurface(window_);
}

// _NET_WM_ICON carries several sizes at once, which SDL_SetWindowIcon cannot.
void SdlWindow::set_icon() {
  const std::optional<X11Window> x11 = x11_window_of(window_);
  if (!x11) return;

  std::vector<unsigned long> property;  // Xlib wants 32-bit items in longs
  for (const int size : {32, 16}) {
    property.push_back(static_cast<unsigned long>(size));
    property.push_back(static_cast<unsigned long>(size));
    for (const std::uint32_t pixel : window_icon_pixels(size)) property.push_back(pixel);
  }
  XChangeProperty(x11->display, x11->window, XInternAtom(x11->display, "_NET_WM_ICON", False),
                  XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(property.data()),
                  static_cast<int>(property.size()));
}

}  // namespace platform::sdl
