/*
 * Draws a plain window picture: a clear margin, then a box with a one-pixel outline, a title bar
 * size/4 rows tall above a line, and a light body below it.
 */
#include "platform/window_icon.h"

namespace platform {

std::vector<std::uint32_t> window_icon_pixels(int size) {
  constexpr std::uint32_t kClear = 0x00000000;
  constexpr std::uint32_t kOutline = 0xFF3C4650;
  constexpr std::uint32_t kTitleBar = 0xFF4A78B0;
  constexpr std::uint32_t kBody = 0xFFF4F4F4;

  // For size 32: margin 2, last 29 and title_bottom 10, so outline rows are 2, 10 and 29, outline
  // columns 2 and 29, and rows 3 to 9 are title bar.
  const int margin = size / 16;
  const int last = size - 1 - margin;
  const int title_bottom = margin + size / 4;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), kClear);
  for (int y = margin; y <= last; ++y) {
    for (int x = margin; x <= last; ++x) {
      const bool edge = x == margin || x == last || y == margin || y == last || y == title_bottom;
      pixels[static_cast<std::size_t>(y * size + x)] =
          edge ? kOutline : (y < title_bottom ? kTitleBar : kBody);
    }
  }
  return pixels;
}

}  // namespace platform
