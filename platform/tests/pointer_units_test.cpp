#include "platform/pointer_units.h"

#include <gtest/gtest.h>

#include <ostream>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "animation/helvin_form.h"

namespace {

struct Pixel {
  std::string name;
  int column;
  int row;
  std::string x;  // as a single prints, to seven significant digits
  std::string y;

  // Test listings name the case rather than dump its bytes.
  friend void PrintTo(const Pixel& c, std::ostream* os) { *os << c.name; }
};

std::string single(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  return text;
}

class PointerUnits : public testing::TestWithParam<Pixel> {};

// On the window's own picture area.
TEST_P(PointerUnits, MapsExactPixelsToSingles) {
  const auto units = platform::pointer_units(helvin_form().picture_area, GetParam().column,
                                             GetParam().row);
  EXPECT_EQ(single(units.x), GetParam().x);
  EXPECT_EQ(single(units.y), GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, PointerUnits,
    testing::Values(Pixel{"TopLeft", 0, 0, "0", "0"},
                    Pixel{"RightmostColumnShown", 602, 0, "14.85812", "0"},
                    Pixel{"ColumnPastTheEdgeWhileCaptured", 603, 0, "14.8828", "0"},
                    Pixel{"LowestRowShown", 0, 701, "0", "27.24019"},
                    Pixel{"BottomOfTheWholeArea", 0, 768, "0", "29.84375"},
                    Pixel{"LeftOfTheWindowWhileCaptured", -10, 5, "-0.2468126", "0.1942952"}),
    [](const auto& param_info) { return param_info.param.name; });

// The scale as the window stores it, little-endian: the single nearest to
// 14.882802, and 29.84375 exactly.
constexpr unsigned char kStoredWidth[4] = {0xF5, 0x1F, 0x6E, 0x41};
constexpr unsigned char kStoredHeight[4] = {0x00, 0xC0, 0xEE, 0x41};

std::uint32_t bits_of(const unsigned char (&stored)[4]) {
  return std::uint32_t{stored[0]} | std::uint32_t{stored[1]} << 8 |
         std::uint32_t{stored[2]} << 16 | std::uint32_t{stored[3]} << 24;
}

TEST(PointerUnits, TheScaleIsStoredToTheBit) {
  const auto area = helvin_form().picture_area;
  EXPECT_EQ(std::bit_cast<std::uint32_t>(area.scale_width), bits_of(kStoredWidth));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(area.scale_height), bits_of(kStoredHeight));
}

// A positive single as significand × 2^-shift, read from its bits by hand.
struct Fraction {
  std::uint64_t significand;
  int shift;
};

Fraction fraction_of(std::uint32_t bits) {
  const int exponent = static_cast<int>(bits >> 23 & 0xFF);
  return {(bits & 0x7FFFFF) | 0x800000, 127 + 23 - exponent};
}

// The single nearest to scale × pixel ÷ extent, ties to even, in integers
// alone: the quotient is scaled up until it has 24 bits, then rounded once.
float nearest_single(Fraction scale, int pixel, int extent) {
  if (pixel == 0) return 0.0f;
  const std::uint64_t numerator = scale.significand * static_cast<std::uint64_t>(std::abs(pixel));
  const std::uint64_t denominator = static_cast<std::uint64_t>(extent) << scale.shift;
  int up = 0;
  while ((numerator << up) / denominator < (std::uint64_t{1} << 23)) ++up;
  std::uint64_t quotient = (numerator << up) / denominator;
  const std::uint64_t twice_remainder = 2 * ((numerator << up) % denominator);
  if (twice_remainder > denominator || (twice_remainder == denominator && quotient % 2 == 1)) {
    ++quotient;
  }
  const float magnitude = std::ldexp(static_cast<float>(quotient), -up);
  return pixel < 0 ? -magnitude : magnitude;
}

TEST(PointerUnits, EveryPixelGivesTheSingleNearestItsExactUnits) {
  // Inner area 603 × 768; a captured pointer can lie a little outside it.
  const auto area = helvin_form().picture_area;
  const Fraction width = fraction_of(bits_of(kStoredWidth));
  const Fraction height = fraction_of(bits_of(kStoredHeight));
  for (int column = -10; column <= 613; ++column) {
    EXPECT_EQ(platform::pointer_units(area, column, 0).x, nearest_single(width, column, 603))
        << "column " << column;
  }
  for (int row = -10; row <= 778; ++row) {
    EXPECT_EQ(platform::pointer_units(area, 0, row).y, nearest_single(height, row, 768))
        << "row " << row;
  }
}

TEST(PointerUnits, CountsFromTheAreasCorner) {
  const platform::PictureArea inset{.left = 4, .top = 6, .width = 100, .height = 200,
                                    .scale_width = 10.0f, .scale_height = 20.0f};
  const auto units = platform::pointer_units(inset, 4 + 50, 6 + 100);
  EXPECT_EQ(units.x, 5.0f);
  EXPECT_EQ(units.y, 10.0f);
}

}  // namespace
