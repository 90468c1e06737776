/*
 * Picks a visual whose masks are 0xff0000, 0x00ff00 and 0x0000ff, so BGRX bytes are its pixels,
 * and reads pixels back as 0xRRGGBB. It tries the screen's default visual by id first, then depth
 * 24, then depth 32.
 */
#include "bench/rgb_visual.h"

#include <bit>

namespace bench {
namespace {

bool holds_rgb_bytes(const XVisualInfo& visual) {
  return visual.c_class == TrueColor && visual.red_mask == 0xff0000 &&
         visual.green_mask == 0x00ff00 && visual.blue_mask == 0x0000ff;
}

// Returns the first of the server's matches that has those masks. The list is freed either way,
// and a count of zero gives nullopt.
std::optional<XVisualInfo> visual_with(Display* display, long mask, XVisualInfo& wanted) {
  int count = 0;
  XVisualInfo* found = XGetVisualInfo(display, mask, &wanted, &count);
  std::optional<XVisualInfo> chosen;
  for (int i = 0; i < count && !chosen; ++i) {
    if (holds_rgb_bytes(found[i])) chosen = found[i];
  }
  if (found != nullptr) XFree(found);
  return chosen;
}

unsigned channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  const unsigned long most = mask >> std::countr_zero(mask);
  const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
  // Rounds to the nearest eight-bit value: a 5-6-5 green of 0x20 gives (32*255+31)/63 = 130.
  return static_cast<unsigned>((value * 255 + most / 2) / most);
}

}  // namespace

std::optional<XVisualInfo> rgb_visual(Display* display, int screen) {
  XVisualInfo wanted{};
  wanted.screen = screen;
  wanted.visualid = XVisualIDFromVisual(DefaultVisual(display, screen));
  if (auto own = visual_with(display, VisualScreenMask | VisualIDMask, wanted)) return own;
  for (const int depth : {24, 32}) {
    wanted.depth = depth;
    if (auto other = visual_with(display, VisualScreenMask | VisualDepthMask, wanted)) return other;
  }
  return std::nullopt;
}

std::uint32_t rgb_of(const XImage& image, unsigned long pixel) {
  return channel(pixel, image.red_mask) << 16 | channel(pixel, image.green_mask) << 8 |
         channel(pixel, image.blue_mask);
}

}  // namespace bench
