/*
 * Checks Value's arithmetic and comparison rules through parameterized tables of cases, plus
 * copying, assignment and the two runtime errors. Each table case carries its own expected kind
 * and number, or its expected equality and order, and is named in the listing by its name field.
 * The shared empty value stands for a never-assigned member, so the tables show how an empty
 * operand reads as 16-bit 0.
 */
#include "animation/value.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/runtime_error.h"

namespace {

using Kind = Value::Kind;

const Value empty;

// Compute is held as a function so that the arithmetic, and any runtime error it raises, runs
// inside the test body rather than while the case table is being built.
struct Arithmetic {
  std::string name;
  std::function<Value()> compute;
  Kind kind;
  double number;

  // Test listings name the case rather than dump its bytes.
  friend void PrintTo(const Arithmetic& c, std::ostream* os) { *os << c.name; }
};

class ValueArithmetic : public testing::TestWithParam<Arithmetic> {};

TEST_P(ValueArithmetic, GivesTheExpectedKindAndNumber) {
  const Value result = GetParam().compute();
  EXPECT_EQ(result.kind(), GetParam().kind);
  // Number is compared as a double, which every kind converts to exactly, so an exact match is
  // expected.
  EXPECT_EQ(result.number(), GetParam().number);
}

// Example: RemainderTakesTheDividendsSign computes fmod(-1, 24), which gives -1 rather than 23.
INSTANTIATE_TEST_SUITE_P(
    Rules, ValueArithmetic,
    testing::Values(
        Arithmetic{"EmptyPlusOneIsSixteenBitOne", [] { return empty + 1_i16; }, Kind::int16, 1},
        Arithmetic{"EmptyPlusEmptyIsSixteenBitZero", [] { return empty + empty; }, Kind::int16, 0},
        Arithmetic{"EmptyMinusIsZeroMinus", [] { return empty - 1_i16; }, Kind::int16, -1},
        Arithmetic{"EmptyModuloIsZero", [] { return empty % 24_i16; }, Kind::int16, 0},
        Arithmetic{"SixteenBitSumStaysSixteenBit", [] { return 22_i16 + 23_i16; }, Kind::int16, 45},
        Arithmetic{"WrapsModuloTwentyFour", [] { return (23_i16 + 1_i16) % 24_i16; }, Kind::int16, 0},
        Arithmetic{"RemainderTakesTheDividendsSign", [] { return -1_i16 % 24_i16; }, Kind::int16,
                   -1},
        Arithmetic{"ThirtyTwoBitWidens", [] { return Value::int32(70000) + 1_i16; }, Kind::int32,
                   70001},
        Arithmetic{"LeftToRightSum", [] { return 5_i16 + 1_i16 - 1_i16 - empty; }, Kind::int16, 5}),
    [](const auto& param_info) { return param_info.param.name; });

struct Comparison {
  std::string name;
  Value a;
  Value b;
  bool equal;
  bool less;

  // Test listings name the case rather than dump its bytes.
  friend void PrintTo(const Comparison& c, std::ostream* os) { *os << c.name; }
};

class ValueComparison : public testing::TestWithParam<Comparison> {};

TEST_P(ValueComparison, ComparesNumbersExactlyAcrossKinds) {
  const auto& c = GetParam();
  EXPECT_EQ(c.a == c.b, c.equal);
  EXPECT_EQ(c.a != c.b, !c.equal);
  EXPECT_EQ(c.a < c.b, c.less);
  // Greater-or-equal is expected to be the negation of less, which holds here because no case
  // compares a NaN.
  EXPECT_EQ(c.a >= c.b, !c.less);
}

// EmptyIsNotMinusOne has both flags false because empty reads as 0, and 0 is above -1.
// SingleFractionIsNotItsWholePart gives 2.5 against 2, which is neither equal nor less.
INSTANTIATE_TEST_SUITE_P(
    Rules, ValueComparison,
    testing::Values(
        Comparison{"EmptyEqualsZero", empty, 0_i16, true, false},
        Comparison{"EmptyIsNotOne", empty, 1_i16, false, true},
        Comparison{"EmptyIsNotMinusOne", empty, -1_i16, false, false},
        Comparison{"EmptyEqualsEmpty", empty, empty, true, false},
        Comparison{"SingleZeroEqualsEmpty", Value::single(0.0f), empty, true, false},
        Comparison{"NegativeZeroEqualsEmpty", Value::single(-0.0f), empty, true, false},
        Comparison{"SmallestSingleIsAboveEmpty", Value::single(std::numeric_limits<float>::denorm_min()),
                   empty, false, false},
        Comparison{"SmallestNegativeSingleIsBelowEmpty",
                   Value::single(-std::numeric_limits<float>::denorm_min()), empty, false, true},
        Comparison{"SingleAgainstSingleIsExact", Value::single(27.24019f),
                   Value::single(std::nextafter(27.24019f, 30.0f)), false, true},
        Comparison{"SixteenAndThirtyTwoBitEqual", 1_i16, Value::int32(1), true, false},
        Comparison{"SingleFractionIsNotItsWholePart", Value::single(2.5f), 2_i16, false, false}),
    [](const auto& param_info) { return param_info.param.name; });

TEST(Value, StartsEmpty) { EXPECT_TRUE(Value().is_empty()); }

TEST(Value, CopyingKeepsTheKind) {
  for (const Value& original : {empty, 3_i16, Value::int32(1000000), Value::single(0.5f)}) {
    const Value copy = original;
    EXPECT_EQ(copy.kind(), original.kind());
    EXPECT_EQ(copy.number(), original.number());
  }
}

// Assigning replaces the kind as well as the number, so the int32 start value can become single
// and then int16.
TEST(Value, AssignmentReplacesValueAndKind) {
  Value k = Value::int32(1000000);
  k = Value::single(2.75f);
  EXPECT_EQ(k.kind(), Kind::single);
  k = 10000_i16;
  EXPECT_EQ(k.kind(), Kind::int16);
  EXPECT_EQ(k.number(), 10000);
}

// 32767 + 1 = 32768 is one past the 16-bit maximum. Both operands are int16, so the result stays
// int16 and raises an overflow.
TEST(Value, SixteenBitOverflowIsARuntimeError) {
  try {
    (void)(32767_i16 + 1_i16);
    FAIL() << "no runtime error";
  } catch (const platform::RuntimeError& error) {
    EXPECT_EQ(error.number(), static_cast<int>(platform::ErrorNumber::overflow));
  }
}

// An empty divisor reads as 0, so the remainder raises division_by_zero instead of returning a
// value.
TEST(Value, RemainderByZeroIsARuntimeError) {
  try {
    (void)(5_i16 % empty);
    FAIL() << "no runtime error";
  } catch (const platform::RuntimeError& error) {
    EXPECT_EQ(error.number(), static_cast<int>(platform::ErrorNumber::division_by_zero));
  }
}

}  // namespace
