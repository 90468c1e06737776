#pragma once

#include <SDL.h>

#include <memory>

#include "platform/jpeg_decoder.h"
#include "platform/platform.h"
#include "platform/window_description.h"

namespace platform::sdl {

// A picture uploaded once, ready to draw.
class SdlPicture final : public Picture {
 public:
  SdlPicture(SDL_Texture* texture, int width, int height)
      : texture_(texture), width_(width), height_(height) {}
  ~SdlPicture() override { SDL_DestroyTexture(texture_); }
  SdlPicture(const SdlPicture&) = delete;
  SdlPicture& operator=(const SdlPicture&) = delete;

  SDL_Texture* texture() const { return texture_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  SDL_Texture* texture_;
  int width_;
  int height_;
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

  std::unique_ptr<SdlPicture> upload(const DecodedPicture& picture);

  // Maps the window and waits until it is on screen, blank.
  void show();
  // Puts `picture` on screen now; showing the picture that is already on
  // screen again does nothing. False when it could not be drawn.
  bool show_picture(const SdlPicture& picture);
  // Draws the shown picture again, after the window was exposed.
  void repaint();
  bool hide();

 private:
  bool present();
  void set_icon();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  const SdlPicture* shown_ = nullptr;
};

}  // namespace platform::sdl
