// The pointer sets the pace outside hold mode and steps the engine in it.
#include <gtest/gtest.h>

#include <ostream>

#include <cfenv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "animation/tests/scripted_run.h"
#include "platform/runtime_error.h"

namespace {

class PointerMove : public testing::Test {
 protected:
  // Passes fixed button and shift values, so each test varies only the position.
  void move(float x, float y) {
    std::int16_t button = 1;
    std::int16_t shift = 4;
    window.Picture1_MouseMove(button, shift, x, y);
  }

  // Must be declared before window, because members are built in declaration order and window's
  // constructor takes this platform. The platform is never run.
  scripted::ScriptedPlatform unused{helvin_form(), {}};
  Helvin window{unused};
};

// Bounds rather than a single value leave room for the rounding of a product that is not a whole
// number.
struct Pace {
  std::string name;
  float x;
  float y;
  double k_at_least;
  double k_at_most;

  // Test listings name the case rather than dump its bytes.
  friend void PrintTo(const Pace& c, std::ostream* os) { *os << c.name; }
};

class Speed : public PointerMove, public testing::WithParamInterface<Pace> {};

// The expected values follow x × 30 × y, the product that RoundsTheProductOnce checks exactly. For
// example, 1 × 30 × 1 = 30.
TEST_P(Speed, SetsTheDelayCountFromThePosition) {
  move(GetParam().x, GetParam().y);
  EXPECT_EQ(window.k.kind(), Value::Kind::single);
  EXPECT_GE(window.k.number(), GetParam().k_at_least);
  EXPECT_LE(window.k.number(), GetParam().k_at_most);
}

// The bottom-right pixel that the window shows: column 602, row 701.
constexpr float kRightmost = 14.85812f;
constexpr float kLowest = 27.24019f;

// Examples: LeftOfTheWindow is -0.5 × 30 × 10 = -150, and AboveAndLeft is -0.5 × 30 × -2 = 30. The
// bottom-right corner gives about 14.858 × 30 × 27.240 ≈ 12142, inside its bounds. Any zero
// coordinate gives 0.
INSTANTIATE_TEST_SUITE_P(
    OutsideHoldMode, Speed,
    testing::Values(Pace{"TopLeftCorner", 0.0f, 0.0f, 0, 0},
                    Pace{"LeftEdge", 0.0f, 20.0f, 0, 0},
                    Pace{"TopEdge", 9.0f, 0.0f, 0, 0},
                    Pace{"OneByOne", 1.0f, 1.0f, 30, 30},
                    Pace{"HalfByTwo", 0.5f, 2.0f, 30, 30},
                    Pace{"BottomRightCorner", kRightmost, kLowest, 12000, 12300},
                    Pace{"LeftOfTheWindow", -0.5f, 10.0f, -150, -150},
                    Pace{"AboveAndLeft", -0.5f, -2.0f, 30, 30}),
    [](const auto& param_info) { return param_info.param.name; });

// The product is formed exactly and rounded once: rounding X × 30 to single
// first would give a different k for these positions.
TEST_F(PointerMove, RoundsTheProductOnce) {
  std::optional<std::pair<float, float>> telling;
  // Searches upward from 1 for the first x at which rounding x × 30 to float before multiplying by
  // y changes the result.
  for (float x = 1.0f; !telling && x < 2.0f; x = std::nextafter(x, 2.0f)) {
    const float y = 1.0f + 3.0f * std::numeric_limits<float>::epsilon();
    // The double product x × 30 is exact, so the only rounding happens in the final cast.
    const auto once = static_cast<float>(static_cast<double>(x) * 30.0 * y);
    const auto twice = static_cast<float>(static_cast<double>(static_cast<float>(x * 30.0f)) * y);
    if (once != twice) telling = {{x, y}};
  }
  // Without such an x the test could not tell the two roundings apart, so the test stops here.
  ASSERT_TRUE(telling.has_value());
  move(telling->first, telling->second);
  EXPECT_EQ(window.k.number(),
            static_cast<float>(static_cast<double>(telling->first) * 30.0 * telling->second));
}

TEST_F(PointerMove, AProductBeyondTheSingleRangeIsARuntimeErrorAndKeepsK) {
  // Sets a known value first: 2 × 30 × 3 = 180. The failed move must leave k at 180.
  move(2.0f, 3.0f);
  try {
    // 3e38 × 30 × 3e38 is far beyond the largest float.
    move(3e38f, 3e38f);
    FAIL() << "no runtime error";
  } catch (const platform::RuntimeError& error) {
    EXPECT_EQ(error.number(), static_cast<int>(platform::ErrorNumber::overflow));
  }
  EXPECT_EQ(window.k.number(), 180);
}

TEST_F(PointerMove, AFaultLeftOverFromEarlierIsNotTheMovesFault) {
  // Floating-point status flags raised before the move must not be read as the move's own
  // overflow. The move still yields 1 × 30 × 1 = 30.
  std::feraiseexcept(FE_OVERFLOW | FE_INVALID);
  move(1.0f, 1.0f);
  EXPECT_EQ(window.k.number(), 30);
}

TEST_F(PointerMove, OutsideHoldModeLeavesNAndYyyAlone) {
  // Without nm set, the move must change neither n nor yyy.
  window.n = 3_i16;
  move(5.0f, 7.0f);
  EXPECT_EQ(window.n.number(), 3);
  EXPECT_TRUE(window.yyy.is_empty());
}

struct HandStep {
  std::string name;
  Value yyy;
  float y;
  int n;

  // Test listings name the case rather than dump its bytes.
  friend void PrintTo(const HandStep& c, std::ostream* os) { *os << c.name; }
};

class InHoldMode : public PointerMove, public testing::WithParamInterface<HandStep> {};

TEST_P(InHoldMode, StepsByTheVerticalDirection) {
  // Sets nm, yyy and n before the move, as the names of these cases expect for hold mode.
  window.nm = 1_i16;
  window.yyy = GetParam().yyy;
  window.n = 1_i16;
  move(11.0f, GetParam().y);
  EXPECT_EQ(window.n.number(), GetParam().n);
  EXPECT_EQ(window.n.kind(), Value::Kind::int16);
  EXPECT_EQ(window.k.kind(), Value::Kind::int16);
  EXPECT_EQ(window.k.number(), 10000);
  EXPECT_EQ(window.yyy.kind(), Value::Kind::single);
  EXPECT_EQ(window.yyy.number(), GetParam().y);
}

// Moving down or staying level gives 2, and moving up gives -2. The comparison is exact, so even
// the float just below 3 counts as up. An empty yyy reads as 0, so 0 and 12 give 2 and -0.5 gives
// -2.
INSTANTIATE_TEST_SUITE_P(
    Moves, InHoldMode,
    testing::Values(HandStep{"Down", Value::single(3.0f), 3.5f, 2},
                    HandStep{"Level", Value::single(3.0f), 3.0f, 2},
                    HandStep{"Up", Value::single(3.0f), 2.5f, -2},
                    HandStep{"UpByTheLeastAmount", Value::single(3.0f), std::nextafter(3.0f, 0.0f), -2},
                    HandStep{"FirstMoveEverAtZero", Value(), 0.0f, 2},
                    HandStep{"FirstMoveEverBelowTheTop", Value(), 12.0f, 2},
                    HandStep{"FirstMoveEverAboveTheWindow", Value(), -0.5f, -2}),
    [](const auto& param_info) { return param_info.param.name; });

}  // namespace
