#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>

#include "platform/jpeg_decoder.h"
#include "platform/platform.h"
#include "platform/sdl/deep_colour_surface.h"
#include "platform/window_description.h"

namespace platform::sdl {

// A decoded picture as SDL sees it: a surface over the decoded pixels, in the
// window's own pixel format on screens of 24 and 30 bits, so that showing it
// is a plain copy.
class SdlPicture final : public Picture {
 public:
  explicit SdlPicture(SDL_Surface* surface) : surface_(surface) {}
  ~SdlPicture() override { SDL_FreeSurface(surface_); }
  SdlPicture(const SdlPicture&) = delete;
  SdlPicture& operator=(const SdlPicture&) = delete;

  SDL_Surface* surface() const { return surface_; }

 private:
  SDL_Surface* surface_;
};

// The window and what draws into it. The picture area covers the client area
// and shows one picture at its top left; what the picture leaves uncovered is white.
class SdlWindow {
 public:
  explicit SdlWindow(const WindowDescription& form);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* handle() const { return window_; }

  // A picture over `pixels`, which must outlive it; nothing is copied. On a
  // screen of 10 bits a channel the pixels are widened in place first.
  std::unique_ptr<SdlPicture> picture_over(PictureSize size, std::span<std::uint8_t> pixels);

  // Maps the window and puts it on screen, blank.
  void show();
  // Puts `picture` on screen now; showing the picture that is already on
  // screen again does nothing. False when it could not be drawn.
  bool show_picture(const SdlPicture& picture);
  // Draws the shown picture again, after the window was exposed.
  void repaint();
  bool hide();

 private:
  bool present();
  // The window's pixels: SDL's own, or on a 10-bit screen those it draws itself.
  SDL_Surface* screen() const;
  void set_icon();

  SDL_Window* window_ = nullptr;
  std::unique_ptr<DeepColourSurface> deep_;  // where SDL makes no window surface
  const SdlPicture* shown_ = nullptr;
};

}  // namespace platform::sdl
