#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace bench {

// The pixels of a TrueColor screen of 32 bits a pixel (24 or 30 bits deep),
// and TurboJPEG's BGRX pictures of eight bits a channel put into them. A
// floor draws on the screen's own visual, as the cheapest client would: a
// window of another depth is composited by the server at every change.
class ScreenFormat {
 public:
  ScreenFormat(unsigned long red_mask, unsigned long green_mask, unsigned long blue_mask);

  // The format of the default visual of `screen`, unless it is not TrueColor
  // or its pixels are not 32 bits.
  static std::optional<ScreenFormat> of_screen(Display* display, int screen);

  // Whether BGRX pixels are this format's pixels as they are.
  bool takes_bgrx() const { return takes_bgrx_; }

  // Rewrites BGRX pixels, four bytes each, as this format's pixels, least
  // significant byte first.
  void convert(std::span<std::uint8_t> bgrx) const;

 private:
  std::array<std::uint32_t, 256> red_{};
  std::array<std::uint32_t, 256> green_{};
  std::array<std::uint32_t, 256> blue_{};
  bool takes_bgrx_ = false;
};

// The red, green and blue of `pixel`, read from `image`, scaled to eight bits
// each and packed as 0xRRGGBB, whatever the depth of the window it came from.
std::uint32_t rgb_of(const XImage& image, unsigned long pixel);

}  // namespace bench
