/*
 * Checks how run_until_end turns the way its body ends into an ending: an end_program call gives
 * its own status and no error, while a raised runtime error or a thrown standard exception gives a
 * nonzero status and a recorded error.
 */
#include "platform/program_ending.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

TEST(ProgramEnding, AnEndFromInsideGivesItsStatus) {
  const auto ending = platform::run_until_end([] { platform::end_program(0); });
  EXPECT_EQ(ending.status, 0);
  EXPECT_FALSE(ending.error.has_value());
}

TEST(ProgramEnding, ARuntimeErrorFailsWithItsNumberAndSource) {
  const auto ending = platform::run_until_end(
      [] { platform::raise_runtime_error(platform::ErrorNumber::invalid_picture, "Image3"); });
  EXPECT_NE(ending.status, 0);
  ASSERT_TRUE(ending.error.has_value());
  EXPECT_EQ(ending.error->report_line(), "Run-time error 481: Invalid picture (Image3)");
}

TEST(ProgramEnding, OtherFailuresAreReportedAsRuntimeErrorsToo) {
  // A bad_alloc is recorded under the out-of-memory number, and the logic_error below under the
  // internal-error number.
  const auto no_memory = platform::run_until_end([] { throw std::bad_alloc(); });
  ASSERT_TRUE(no_memory.error.has_value());
  EXPECT_EQ(no_memory.error->number(), static_cast<int>(platform::ErrorNumber::out_of_memory));
  EXPECT_NE(no_memory.status, 0);

  const auto internal = platform::run_until_end([] { throw std::logic_error("bug"); });
  ASSERT_TRUE(internal.error.has_value());
  EXPECT_EQ(internal.error->number(), static_cast<int>(platform::ErrorNumber::internal_error));
}

}  // namespace
