/*
 * Converts BGRX pictures into a 32-bit TrueColor screen's pixels and reads such pixels back as
 * 0xRRGGBB. of_screen checks the default visual and the pixmap format of its depth. The
 * constructor fills one 256-entry table per channel, so convert rewrites each pixel in place with
 * three lookups ORed together.
 */
#include "bench/screen_format.h"

#include <bit>

namespace bench {
namespace {

// Each value of an eight-bit channel, scaled to the bits of `mask` and
// shifted to where they are.
std::array<std::uint32_t, 256> channel_table(unsigned long mask) {
  std::array<std::uint32_t, 256> table{};
  if (mask == 0) return table;
  const unsigned long most = mask >> std::countr_zero(mask);
  for (unsigned long value = 0; value < 256; ++value) {
    // Rounds to the nearest: 0x80 into a 10-bit mask gives (128*1023+127)/255 = 514.
    const unsigned long scaled = (value * most + 127) / 255;
    table[value] = static_cast<std::uint32_t>(scaled << std::countr_zero(mask));
  }
  return table;
}

unsigned eight_bits(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  const unsigned long most = mask >> std::countr_zero(mask);
  const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
  // The inverse rounding: a 10-bit 0x200 gives (512*255+511)/1023 = 128.
  return static_cast<unsigned>((value * 255 + most / 2) / most);
}

}  // namespace

ScreenFormat::ScreenFormat(unsigned long red_mask, unsigned long green_mask,
                           unsigned long blue_mask)
    : red_(channel_table(red_mask)),
      green_(channel_table(green_mask)),
      blue_(channel_table(blue_mask)),
      takes_bgrx_(red_mask == 0xff0000 && green_mask == 0x00ff00 && blue_mask == 0x0000ff) {}

std::optional<ScreenFormat> ScreenFormat::of_screen(Display* display, int screen) {
  const Visual* visual = DefaultVisual(display, screen);
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
  bool four_bytes = false;
  for (int i = 0; i < count; ++i) {
    if (formats[i].depth == DefaultDepth(display, screen)) {
      // A later format of the same depth overwrites an earlier answer.
      four_bytes = formats[i].bits_per_pixel == 32;
    }
  }
  if (formats != nullptr) XFree(formats);
  if (visual->c_class != TrueColor || !four_bytes) return std::nullopt;
  return ScreenFormat(visual->red_mask, visual->green_mask, visual->blue_mask);
}

void ScreenFormat::convert(std::span<std::uint8_t> bgrx) const {
  // Stops before a trailing run of fewer than four bytes, which stays unchanged.
  for (std::size_t at = 0; at + 4 <= bgrx.size(); at += 4) {
    const std::uint32_t pixel = blue_[bgrx[at]] | green_[bgrx[at + 1]] | red_[bgrx[at + 2]];
    // Stores the pixel least significant byte first. The fourth byte gets any bits above 24, such
    // as a 30-bit red's top bits.
    bgrx[at] = static_cast<std::uint8_t>(pixel);
    bgrx[at + 1] = static_cast<std::uint8_t>(pixel >> 8);
    bgrx[at + 2] = static_cast<std::uint8_t>(pixel >> 16);
    bgrx[at + 3] = static_cast<std::uint8_t>(pixel >> 24);
  }
}

std::uint32_t rgb_of(const XImage& image, unsigned long pixel) {
  return eight_bits(pixel, image.red_mask) << 16 | eight_bits(pixel, image.green_mask) << 8 |
         eight_bits(pixel, image.blue_mask);
}

}  // namespace bench
