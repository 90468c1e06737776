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
  // The software renderer keeps every picture in the window's own pixel
  // format, so showing one is a plain copy and one transfer to the X server.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) fail("cannot draw in the window");
  set_icon();
}

SdlWindow::~SdlWindow() {
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

std::unique_ptr<SdlPicture> SdlWindow::upload(const DecodedPicture& picture) {
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                           SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
  if (texture == nullptr) raise_runtime_error(ErrorNumber::out_of_memory);
  if (SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.width * 4) != 0) {
    SDL_DestroyTexture(texture);
    raise_runtime_error(ErrorNumber::out_of_memory);
  }
  return std::make_unique<SdlPicture>(texture, picture.width, picture.height);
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

bool SdlWindow::present() {
  SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
  bool drawn = SDL_RenderClear(renderer_) == 0;
  if (shown_ != nullptr) {
    const SDL_Rect at_top_left{0, 0, shown_->width(), shown_->height()};
    drawn = SDL_RenderCopy(renderer_, shown_->texture(), nullptr, &at_top_left) == 0 && drawn;
  }
  SDL_RenderPresent(renderer_);
  return drawn;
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
