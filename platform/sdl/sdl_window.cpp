#include "platform/sdl/sdl_window.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime_error.h"
#include "platform/window_icon.h"

namespace platform::sdl {
namespace {

[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

}  // namespace

SdlWindow::SdlWindow(const WindowDescription& form) {
  window_ = SDL_CreateWindow(form.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             form.client_width, form.client_height, SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) fail("cannot create the window");
  set_icon();
}

SdlWindow::~SdlWindow() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

std::unique_ptr<SdlPicture> SdlWindow::picture_over(PictureSize size,
                                                    std::span<std::uint8_t> pixels) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), size.width, size.height, 8 * kBytesPerPixel, size.width * kBytesPerPixel,
      SDL_PIXELFORMAT_RGB888);
  if (surface == nullptr) raise_runtime_error(ErrorNumber::out_of_memory);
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

// Draws into the window's own surface, which SDL hands to the X server in one
// transfer. The pictures are in the surface's format, so drawing one is a copy.
bool SdlWindow::present() {
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (screen == nullptr) return false;
  const Uint32 white = SDL_MapRGB(screen->format, 255, 255, 255);
  bool drawn = true;
  if (shown_ == nullptr) {
    drawn = SDL_FillRect(screen, nullptr, white) == 0;
  } else {
    // Only the strips that the picture leaves uncovered are filled: clearing
    // the whole window first would write every pixel twice.
    SDL_Surface* picture = shown_->surface();
    SDL_Rect at_top_left{0, 0, picture->w, picture->h};
    const SDL_Rect uncovered[] = {{picture->w, 0, screen->w - picture->w, screen->h},
                                  {0, picture->h, picture->w, screen->h - picture->h}};
    drawn = SDL_BlitSurface(picture, nullptr, screen, &at_top_left) == 0 &&
            SDL_FillRects(screen, uncovered, 2, white) == 0;
  }
  return SDL_UpdateWindowSurface(window_) == 0 && drawn;
}

// _NET_WM_ICON carries several sizes at once, which SDL_SetWindowIcon cannot.
void SdlWindow::set_icon() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return;

  std::vector<unsigned long> property;  // Xlib wants 32-bit items in longs
  for (const int size : {32, 16}) {
    property.push_back(static_cast<unsigned long>(size));
    property.push_back(static_cast<unsigned long>(size));
    for (const std::uint32_t pixel : window_icon_pixels(size)) property.push_back(pixel);
  }
  Display* display = info.info.x11.display;
  XChangeProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_ICON", False),
                  XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(property.data()),
                  static_cast<int>(property.size()));
}

}  // namespace platform::sdl
