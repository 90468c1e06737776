#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>

namespace platform::sdl {

// The window's pixels on a screen of 10 bits a channel, where SDL makes no
// window surface: a surface of SDL's own 2-10-10-10 format over an image that
// goes to the X server in one transfer, in shared memory where it can.
class DeepColourSurface {
 public:
  // Null unless `window` has a red-green-blue visual of 10 bits a channel.
  static std::unique_ptr<DeepColourSurface> for_window(SDL_Window* window);
  virtual ~DeepColourSurface() = default;

  virtual SDL_Surface* surface() const = 0;
  // Hands the whole surface to the X server and waits until it has it.
  virtual bool update() = 0;
};

// Whether a visual of these masks is one that DeepColourSurface draws on:
// red, green and blue of 10 bits each, red highest.
bool has_10_bit_channels(unsigned long red_mask, unsigned long green_mask,
                         unsigned long blue_mask);

// Turns decoded pictures (blue, green, red, alpha bytes) into the 2-10-10-10
// pixels of such a screen, in place: each 8-bit channel is widened by
// repeating its top bits below it, as the X server widens colours itself.
void widen_to_10_bits(std::span<std::uint8_t> pixels);

}  // namespace platform::sdl
