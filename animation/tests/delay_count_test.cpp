/*
 * Checks iterations_counting_to against a table of named ends, each a Value of one kind with the
 * count it must give, plus one test of the largest single. The table covers the empty Value, the
 * two counts the program sets k to, whole, fractional and negative singles, and negative zero.
 */
#include "animation/delay_count.h"

#include <gtest/gtest.h>

#include <ostream>

#include <limits>
#include <string>

namespace {

struct Count {
  std::string name;
  Value end;
  std::uint64_t iterations;

  // Test listings name the case rather than dump its bytes.
  friend void PrintTo(const Count& c, std::ostream* os) { *os << c.name; }
};

class DelayCount : public testing::TestWithParam<Count> {};

TEST_P(DelayCount, CountsFromZeroToTheEnd) {
  EXPECT_EQ(iterations_counting_to(GetParam().end), GetParam().iterations);
}

// Empty counts as an end of zero and makes one iteration. A fraction is cut to its whole part, so
// 2.75 gives 2 + 1 = 3. Any negative end, even the smallest negative single, gives none.
INSTANTIATE_TEST_SUITE_P(
    Table, DelayCount,
    testing::Values(Count{"Empty", Value(), 1}, Count{"HoldModeCount", 10000_i16, 10001},
                    Count{"StartCount", Value::int32(1000000), 1000001},
                    Count{"WholeSingle", Value::single(40.0f), 41},
                    Count{"ZeroSingle", Value::single(0.0f), 1},
                    Count{"NegativeZero", Value::single(-0.0f), 1},
                    Count{"QuarterSingle", Value::single(0.25f), 1},
                    Count{"FractionSingle", Value::single(2.75f), 3},
                    Count{"BottomRightCorner", Value::single(12199.6f), 12200},
                    Count{"NegativeFraction", Value::single(-0.5f), 0},
                    Count{"NegativeWhole", -3_i16, 0},
                    Count{"SmallestNegativeSingle",
                          Value::single(-std::numeric_limits<float>::denorm_min()), 0}),
    [](const auto& param_info) { return param_info.param.name; });

// The largest single, near 3.4e38, is far past the uint64 maximum, so the count stops at that
// maximum rather than converting out of range.
TEST(DelayCount, LargestSingleSaturatesInsteadOfWrapping) {
  EXPECT_EQ(iterations_counting_to(Value::single(std::numeric_limits<float>::max())),
            std::numeric_limits<std::uint64_t>::max());
}

}  // namespace
