// GoogleTest before Xlib, whose macros (None, Bool) would rename its names.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "bench/rgb_visual.h"

namespace {

struct Case {
  std::string name;
  unsigned long red_mask;
  unsigned long green_mask;
  unsigned long blue_mask;
  unsigned long pixel;
  std::uint32_t rgb;

  // Test listings name the case rather than dump its bytes.
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class RgbOf : public testing::TestWithParam<Case> {};

// The probe compares what it reads back with eight-bit pictures, so a
// channel wider or narrower than eight bits must come back scaled, and bits
// outside the three masks (a 32-bit visual's alpha) must not leak in.
TEST_P(RgbOf, ScalesEachChannelToEightBits) {
  XImage image{};
  image.red_mask = GetParam().red_mask;
  image.green_mask = GetParam().green_mask;
  image.blue_mask = GetParam().blue_mask;
  EXPECT_EQ(bench::rgb_of(image, GetParam().pixel), GetParam().rgb);
}

INSTANTIATE_TEST_SUITE_P(
    Depths, RgbOf,
    testing::Values(
        Case{"depth24", 0xff0000, 0x00ff00, 0x0000ff, 0x123456, 0x123456},
        Case{"depth32_alpha_ignored", 0xff0000, 0x00ff00, 0x0000ff, 0xff123456, 0x123456},
        // 10 bits: 0x3ff is full, 0x200 of 1023 is 127.6 of 255.
        Case{"depth30_full_red_half_green", 0x3ff00000, 0x000ffc00, 0x000003ff,
             0x3ff00000 | 0x200u << 10, 0xff8000},
        Case{"depth30_blue_low", 0x000003ff, 0x000ffc00, 0x3ff00000, 0x3ff00000, 0x0000ff},
        // 5-6-5: 0x20 of 63 is 129.5 of 255.
        Case{"depth16_half_green", 0xf800, 0x07e0, 0x001f, 0x20u << 5, 0x008200},
        Case{"depth16_full_red_and_blue", 0xf800, 0x07e0, 0x001f, 0xf81f, 0xff00ff}),
    [](const testing::TestParamInfo<Case>& tested) { return tested.param.name; });

}  // namespace
