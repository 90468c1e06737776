/*
 * Turns what the X server holds for a rectangle of a drawable into an RgbPicture. read_image
 * fetches the pixels with XGetImage and converts each one, through a byte path for 32-bit
 * little-endian 8-8-8 pixels and otherwise through XGetPixel and channel. take_screenshot reads
 * the window itself; take_screenshot_of_screen finds where the window lies on the root and reads
 * that rectangle of the root.
 */
#include "harness/screenshot.h"

#include <X11/Xutil.h>

#include <bit>
#include <cstring>

#include "harness/program_window.h"

namespace desktop {
namespace {

// Scales one masked channel to 0..255; a narrower channel has its full range stretched to 255.
// With the 16-bit red mask 0xF800 the shift is 11 and the maximum 31, so a value of 16 gives
// 16*255/31 = 131 and 31 gives 255. A zero mask gives 0.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const unsigned long value = (pixel & mask) >> shift;
  // A wider channel was widened from 8 bits, by a shift or by repeating
  // its top bits below: either way its top 8 bits are the value it came from.
  if (bits > 8) return static_cast<std::uint8_t>(value >> (bits - 8));
  return static_cast<std::uint8_t>(value * 255 / (mask >> shift));
}

std::optional<RgbPicture> read_image(const XConnection& x, Drawable drawable, int left, int top,
                                     int width, int height) {
  XImage* image = XGetImage(x.display(), drawable, left, top, static_cast<unsigned int>(width),
                            static_cast<unsigned int>(height), AllPlanes, ZPixmap);
  // XGetImage fails with an X error when the window is gone or not viewable; syncing reads and
  // resets the error count, so that failure ends as nullopt here.
  const bool failed = x.sync_had_error();
  if (image == nullptr || failed) {
    if (image != nullptr) XDestroyImage(image);
    return std::nullopt;
  }

  RgbPicture picture{width, height,
                     std::vector<std::uint8_t>(static_cast<std::size_t>(width) *
                                               static_cast<std::size_t>(height) * 3)};
  const bool plain_words = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                           image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
                           image->blue_mask == 0xFF;
  std::uint8_t* out = picture.rgb.data();
  for (int row = 0; row < height; ++row) {
    // Rows may be padded, so each row starts bytes_per_line bytes after the last, not width times
    // the pixel size.
    const char* line = image->data + static_cast<std::ptrdiff_t>(row) * image->bytes_per_line;
    for (int column = 0; column < width; ++column, out += 3) {
      if (plain_words) {
        // Blue, green, red, pad in memory.
        const char* word = line + static_cast<std::ptrdiff_t>(column) * 4;
        out[0] = static_cast<std::uint8_t>(word[2]);
        out[1] = static_cast<std::uint8_t>(word[1]);
        out[2] = static_cast<std::uint8_t>(word[0]);
      } else {
        const unsigned long pixel = XGetPixel(image, column, row);
        out[0] = channel(pixel, image->red_mask);
        out[1] = channel(pixel, image->green_mask);
        out[2] = channel(pixel, image->blue_mask);
      }
    }
  }
  XDestroyImage(image);
  return picture;
}

}  // namespace

std::optional<RgbPicture> take_screenshot(const XConnection& x, Window window, int width,
                                          int height) {
  return read_image(x, window, 0, 0, width, height);
}

std::optional<RgbPicture> take_screenshot_of_screen(const XConnection& x, Window window, int width,
                                                    int height) {
  const std::optional<RootPoint> origin = origin_on_root(x, window);
  if (!origin) return std::nullopt;
  return read_image(x, x.root(), origin->x, origin->y, width, height);
}

}  // namespace desktop
