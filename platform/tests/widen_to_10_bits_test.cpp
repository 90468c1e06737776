#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/sdl/deep_colour_surface.h"

namespace {

// Blue, green, red and a fourth byte in, one 2-10-10-10 word out, for every
// pixel of a run long enough to take the fast blocks and the rest after them.
TEST(WidenTo10Bits, RepeatsEachChannelsTopBitsBelowItAndSetsAlpha) {
  const struct {
    std::uint8_t blue, green, red, fourth;
    std::uint32_t widened;
  } cases[] = {
      {0, 0, 0, 0, 0xc0000000},
      {255, 255, 255, 255, 0xffffffff},
      {1, 64, 128, 0, 0xc0000000 | 514u << 20 | 257u << 10 | 4u},
      {192, 0, 0, 0, 0xc0000000 | 771u},
      {0, 0, 63, 255, 0xc0000000 | 252u << 20},
  };
  constexpr std::size_t kPixels = 37;
  for (const auto& c : cases) {
    std::vector<std::uint8_t> pixels;
    for (std::size_t i = 0; i < kPixels; ++i) {
      pixels.insert(pixels.end(), {c.blue, c.green, c.red, c.fourth});
    }
    platform::sdl::widen_to_10_bits(pixels);
    for (std::size_t i = 0; i < kPixels; ++i) {
      std::uint32_t word = 0;
      std::memcpy(&word, &pixels[i * 4], sizeof word);
      ASSERT_EQ(word, c.widened) << "pixel " << i << " of " << int{c.red} << ", "
                                 << int{c.green} << ", " << int{c.blue};
    }
  }
}

}  // namespace
