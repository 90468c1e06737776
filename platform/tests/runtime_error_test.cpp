#include "platform/runtime_error.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using platform::ErrorNumber;
using platform::RuntimeError;

struct Report {
  std::string name;
  int number;
  std::string line;  // what the report shows, word for word

  friend void PrintTo(const Report& c, std::ostream* os) { *os << c.name; }
};

class ReportLine : public testing::TestWithParam<Report> {};

TEST_P(ReportLine, NamesTheErrorByItsNumber) {
  EXPECT_EQ(RuntimeError(GetParam().number, {}).report_line(), GetParam().line);
}

// Each number the program raises, by the name the code raises it by: a name
// moved to another number, or a text given to the wrong one, shows here.
INSTANTIATE_TEST_SUITE_P(
    Raised, ReportLine,
    testing::Values(
        Report{"InvalidArgument", static_cast<int>(ErrorNumber::invalid_argument),
               "Run-time error 5: Invalid procedure call or argument"},
        Report{"Overflow", static_cast<int>(ErrorNumber::overflow), "Run-time error 6: Overflow"},
        Report{"OutOfMemory", static_cast<int>(ErrorNumber::out_of_memory),
               "Run-time error 7: Out of memory"},
        Report{"SubscriptOutOfRange", static_cast<int>(ErrorNumber::subscript_out_of_range),
               "Run-time error 9: Subscript out of range"},
        Report{"DivisionByZero", static_cast<int>(ErrorNumber::division_by_zero),
               "Run-time error 11: Division by zero"},
        Report{"InternalError", static_cast<int>(ErrorNumber::internal_error),
               "Run-time error 51: Internal error"},
        Report{"WindowOperationFailed", static_cast<int>(ErrorNumber::window_operation_failed),
               "Run-time error 480: The window could not be hidden"},
        Report{"InvalidPicture", static_cast<int>(ErrorNumber::invalid_picture),
               "Run-time error 481: Invalid picture"}),
    [](const auto& param_info) { return param_info.param.name; });

// A failure code that a platform operation hands back is raised as it is, so
// a number the program has no text for still gets a report of its own.
INSTANTIATE_TEST_SUITE_P(
    Unknown, ReportLine,
    testing::Values(
        Report{"Zero", 0, "Run-time error 0: Application-defined or object-defined error"},
        Report{"BetweenTwoKnown", 8,
               "Run-time error 8: Application-defined or object-defined error"},
        Report{"NextAfterTheLast", 482,
               "Run-time error 482: Application-defined or object-defined error"},
        Report{"Negative", -5, "Run-time error -5: Application-defined or object-defined error"}),
    [](const auto& param_info) { return param_info.param.name; });

TEST(ReportLine, NamesItsSourceInBracketsAfterTheText) {
  EXPECT_EQ(RuntimeError(static_cast<int>(ErrorNumber::invalid_picture), "Image3").report_line(),
            "Run-time error 481: Invalid picture (Image3)");
  EXPECT_EQ(RuntimeError(1234, "Picture1").report_line(),
            "Run-time error 1234: Application-defined or object-defined error (Picture1)");
}

TEST(RaiseRuntimeError, ThrowsTheNumberAndSourceItWasGiven) {
  try {
    platform::raise_runtime_error(ErrorNumber::window_operation_failed, "Helvin");
    FAIL() << "nothing thrown";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number(), 480);
    EXPECT_EQ(error.source(), "Helvin");
    EXPECT_STREQ(error.what(), "The window could not be hidden");
  }
  try {
    platform::raise_runtime_error(77);
    FAIL() << "nothing thrown";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number(), 77);
    EXPECT_TRUE(error.source().empty());
    EXPECT_EQ(error.report_line(),
              "Run-time error 77: Application-defined or object-defined error");
  }
}

}  // namespace
