// GoogleTest before Xlib, whose macros (None, Bool) would rename its names.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string>

#include "bench/screen_format.h"

namespace {

struct Masks {
  unsigned long red;
  unsigned long green;
  unsigned long blue;
};

constexpr Masks kDepth24{0xff0000, 0x00ff00, 0x0000ff};
constexpr Masks kDepth30{0x3ff00000, 0x000ffc00, 0x000003ff};
constexpr Masks kDepth30Reversed{0x000003ff, 0x000ffc00, 0x3ff00000};
constexpr Masks kDepth16{0xf800, 0x07e0, 0x001f};

XImage image_with(Masks masks) {
  XImage image{};
  image.red_mask = masks.red;
  image.green_mask = masks.green;
  image.blue_mask = masks.blue;
  return image;
}

struct ReadCase {
  std::string name;
  Masks masks;
  unsigned long pixel;
  std::uint32_t rgb;

  // Test listings name the case rather than dump its bytes.
  friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class RgbOf : public testing::TestWithParam<ReadCase> {};

// The probe compares what it reads back with eight-bit pictures, so a
// channel wider or narrower than eight bits must come back scaled, and bits
// outside the three masks (a 32-bit visual's alpha) must not leak in.
TEST_P(RgbOf, ScalesEachChannelToEightBits) {
  EXPECT_EQ(bench::rgb_of(image_with(GetParam().masks), GetParam().pixel), GetParam().rgb);
}

INSTANTIATE_TEST_SUITE_P(
    Depths, RgbOf,
    testing::Values(
        ReadCase{"depth24", kDepth24, 0x123456, 0x123456},
        ReadCase{"depth32_alpha_ignored", kDepth24, 0xff123456, 0x123456},
        // 10 bits: 0x3ff is full, 0x200 of 1023 is 127.6 of 255.
        ReadCase{"depth30_full_red_half_green", kDepth30, 0x3ff00000 | 0x200u << 10, 0xff8000},
        ReadCase{"depth30_blue_low", kDepth30Reversed, 0x3ff00000, 0x0000ff},
        // 5-6-5: 0x20 of 63 is 129.5 of 255.
        ReadCase{"depth16_half_green", kDepth16, 0x20u << 5, 0x008200},
        ReadCase{"depth16_full_red_and_blue", kDepth16, 0xf81f, 0xff00ff}),
    [](const testing::TestParamInfo<ReadCase>& tested) { return tested.param.name; });

struct WriteCase {
  std::string name;
  Masks masks;
  std::array<std::uint8_t, 4> bgrx;
  std::uint32_t pixel;

  friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
};

class Convert : public testing::TestWithParam<WriteCase> {};

// The floors put converted pictures on the screen least significant byte
// first; a wrong shift or scale would show another picture than the program's.
TEST_P(Convert, WritesTheScreensPixel) {
  const bench::ScreenFormat format(GetParam().masks.red, GetParam().masks.green,
                                   GetParam().masks.blue);
  std::array<std::uint8_t, 8> pixels{};
  std::copy(GetParam().bgrx.begin(), GetParam().bgrx.end(), pixels.begin() + 4);
  format.convert(pixels);
  const std::uint32_t written = static_cast<std::uint32_t>(pixels[4]) |
                                static_cast<std::uint32_t>(pixels[5]) << 8 |
                                static_cast<std::uint32_t>(pixels[6]) << 16 |
                                static_cast<std::uint32_t>(pixels[7]) << 24;
  EXPECT_EQ(written, GetParam().pixel);
  EXPECT_EQ(pixels[0] | pixels[1] | pixels[2] | pixels[3], 0) << "black stays black";
}

INSTANTIATE_TEST_SUITE_P(
    Depths, Convert,
    testing::Values(
        // B, G, R, X: the fourth byte is no channel.
        WriteCase{"depth24", kDepth24, {0x56, 0x34, 0x12, 0xff}, 0x123456},
        // 0x80 of 255 is 513.5 of 1023, rounded up.
        WriteCase{"depth30", kDepth30, {0x00, 0x80, 0xff, 0xff}, 0x3ff00000 | 514u << 10},
        WriteCase{"depth30_reversed", kDepth30Reversed, {0xff, 0x00, 0x00, 0x00}, 0x3ff00000}),
    [](const testing::TestParamInfo<WriteCase>& tested) { return tested.param.name; });

// Whatever a floor puts on a screen of eight or more bits a channel, the
// probe reads back as the picture it came from.
TEST(ScreenFormat, EveryChannelValueComesBackAsItWent) {
  for (const Masks masks : {kDepth24, kDepth30, kDepth30Reversed}) {
    const bench::ScreenFormat format(masks.red, masks.green, masks.blue);
    const XImage image = image_with(masks);
    for (unsigned value = 0; value < 256; ++value) {
      const auto byte = static_cast<std::uint8_t>(value);
      std::array<std::uint8_t, 4> pixel{byte, static_cast<std::uint8_t>(255 - value), byte, 0};
      format.convert(pixel);
      const unsigned long read = pixel[0] | pixel[1] << 8 | pixel[2] << 16 |
                                 static_cast<unsigned long>(pixel[3]) << 24;
      ASSERT_EQ(bench::rgb_of(image, read), value << 16 | (255 - value) << 8 | value)
          << "red mask " << std::hex << masks.red << ", value " << std::dec << value;
    }
  }
}

// A picture that skipped its conversion would show wrong colours; every
// channel counts, so each case moves only one of them.
TEST(ScreenFormat, TakesBgrxOnlyWhereItIsTheScreensOwn) {
  EXPECT_TRUE(bench::ScreenFormat(kDepth24.red, kDepth24.green, kDepth24.blue).takes_bgrx());
  EXPECT_FALSE(bench::ScreenFormat(kDepth30.red, kDepth30.green, kDepth30.blue).takes_bgrx());
  EXPECT_FALSE(bench::ScreenFormat(0xff000000, 0x00ff00, 0x0000ff).takes_bgrx());
  EXPECT_FALSE(bench::ScreenFormat(0xff0000, 0xff000000, 0x0000ff).takes_bgrx());
  EXPECT_FALSE(bench::ScreenFormat(0xff0000, 0x00ff00, 0xff000000).takes_bgrx());
}

}  // namespace
