/*
 * Checks which presses platform::ClickSequence reports as completing a double-click. Each case
 * feeds its presses, with the server's times and positions, to a fresh sequence and compares the
 * whole list of answers. The cases mark the limits: 400 ms apart still pairs and 401 does not.
 * Five pixels off on either axis pairs and six does not. A completed pair does not pair again with
 * the next press.
 */
#include "platform/click_sequence.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

// One button press as the server reports it: its timestamp in milliseconds and where it landed.
struct Press {
  std::uint32_t time_ms;
  int x;
  int y;
};

struct Sequence {
  std::string name;
  std::vector<Press> presses;
  std::vector<bool> second;  // which presses complete a double-click

  // Test listings name the case rather than dump its bytes.
  friend void PrintTo(const Sequence& c, std::ostream* os) { *os << c.name; }
};

class ClickSequence : public testing::TestWithParam<Sequence> {};

TEST_P(ClickSequence, TellsDoubleClicksByServerTimeAndPlace) {
  // A fresh sequence per case, so no press from another case can pair with the first one here.
  platform::ClickSequence clicks;
  std::vector<bool> second;
  for (const Press& press : GetParam().presses) {
    // second_press answers whether this press completes a double-click with the press before it.
    second.push_back(clicks.second_press(press.time_ms, press.x, press.y));
  }
  EXPECT_EQ(second, GetParam().second);
}

// In ServerClockWrapsRound the difference is taken across the 32-bit wrap: 0xFFFFFF00 to 0x10 is
// 0x110, or 272 ms, so the pair is inside the limit. In SlowThenQuick the 1000 ms gap keeps the
// first two apart, and the third press then pairs with the second, 300 ms later.
INSTANTIATE_TEST_SUITE_P(
    Presses, ClickSequence,
    testing::Values(
        Sequence{"QuickPairIsADoubleClick", {{1000, 50, 50}, {1250, 51, 49}}, {false, true}},
        Sequence{"AtTheLimit", {{1000, 50, 50}, {1400, 55, 45}}, {false, true}},
        // Handled together in one yield, but made 0.6 s apart: two clicks.
        Sequence{"SlowPairIsTwoClicks", {{1000, 50, 50}, {1600, 50, 50}}, {false, false}},
        Sequence{"JustTooSlow", {{1000, 50, 50}, {1401, 50, 50}}, {false, false}},
        // Each axis on its own: five pixels apart still double-clicks, six do not.
        Sequence{"FiveAcross", {{1000, 50, 50}, {1100, 45, 50}}, {false, true}},
        Sequence{"FiveDown", {{1000, 50, 50}, {1100, 50, 55}}, {false, true}},
        Sequence{"SixAcross", {{1000, 50, 50}, {1100, 56, 50}}, {false, false}},
        Sequence{"SixAcrossTheOtherWay", {{1000, 50, 50}, {1100, 44, 50}}, {false, false}},
        Sequence{"SixDown", {{1000, 50, 50}, {1100, 50, 56}}, {false, false}},
        Sequence{"SixUp", {{1000, 50, 50}, {1100, 50, 44}}, {false, false}},
        Sequence{"ThirdPressStartsANewClick",
                 {{1000, 50, 50}, {1200, 50, 50}, {1300, 50, 50}, {1500, 50, 50}},
                 {false, true, false, true}},
        Sequence{"SlowThenQuick", {{1000, 9, 9}, {2000, 9, 9}, {2300, 9, 9}}, {false, false, true}},
        Sequence{"ServerClockWrapsRound", {{0xFFFFFF00u, 5, 5}, {0x00000010u, 5, 5}},
                 {false, true}}),
    [](const auto& param_info) { return param_info.param.name; });

}  // namespace
