#include "platform/pointer_units.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdio>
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

TEST(PointerUnits, CountsFromTheAreasCorner) {
  const platform::PictureArea inset{.left = 4, .top = 6, .width = 100, .height = 200,
                                    .scale_width = 10.0f, .scale_height = 20.0f};
  const auto units = platform::pointer_units(inset, 4 + 50, 6 + 100);
  EXPECT_EQ(units.x, 5.0f);
  EXPECT_EQ(units.y, 10.0f);
}

}  // namespace
