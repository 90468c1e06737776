// A picture that cannot be taken from its holder, or cannot be shown, ends the
// program with a runtime error at once: nothing after it runs.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <variant>
#include <vector>

#include "animation/tests/scripted_run.h"
#include "platform/runtime_error.h"

namespace {

struct FailedShowCase {
  std::string name;
  long show;  // counted from 1, the set-up's first picture included
  int error;
  int slot;             // the slot whose picture it was
  long yields_before;   // all of them
  long counts_before;

  // Test listings name the case rather than dump its bytes.
  friend void PrintTo(const FailedShowCase& c, std::ostream* os) { *os << c.name; }
};

class FailedShow : public testing::TestWithParam<FailedShowCase> {};

TEST_P(FailedShow, IsARuntimeErrorOfThePictureAreaWithItsCode) {
  const FailedShowCase& c = GetParam();
  scripted::Script script = ScriptBuilder().passes(8).build();
  script.failing_show = {c.show, c.error};
  const auto run = run_script(script);
  const auto& recording = run->recording;

  EXPECT_FALSE(recording.stopped_by_script);
  EXPECT_NE(recording.status, 0);
  EXPECT_EQ(recording.error_number, c.error);
  EXPECT_EQ(recording.error_source, "Picture1");
  // The failed assignment is the last thing the window did: no count, no yield.
  ASSERT_FALSE(recording.steps.empty());
  ASSERT_TRUE(std::holds_alternative<scripted::ShowFailed>(recording.steps.back()));
  EXPECT_EQ(std::get<scripted::ShowFailed>(recording.steps.back()).slot, c.slot);
  EXPECT_EQ(recording.yields(), c.yields_before);
  EXPECT_EQ(static_cast<long>(recording.counts().size()), c.counts_before);
  EXPECT_EQ(static_cast<long>(recording.shown_slots().size()), c.show - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Shows, FailedShow,
    testing::Values(
        // Before any slot but 0 is filled: no yield at all.
        FailedShowCase{"SetUpsFirstPicture", 1,
                       static_cast<int>(platform::ErrorNumber::invalid_picture), 0, 0, 0},
        // Pass 4 shows slot 4 after three whole passes; any code is passed on.
        FailedShowCase{"FourthPass", 5, static_cast<int>(platform::ErrorNumber::out_of_memory), 4,
                       scripted::yield_of_pass(3), 3}),
    [](const auto& param_info) { return param_info.param.name; });

struct RefusedHolderCase {
  std::string name;
  int holder;
  long yields_before;
  std::vector<int> shown;

  friend void PrintTo(const RefusedHolderCase& c, std::ostream* os) { *os << c.name; }
};

class RefusedHolder : public testing::TestWithParam<RefusedHolderCase> {};

TEST_P(RefusedHolder, EndsTheSetUpWithARuntimeErrorNamingIt) {
  const RefusedHolderCase& c = GetParam();
  scripted::Script script = ScriptBuilder().passes(3).build();
  script.refused_holder = c.holder;
  const auto run = run_script(script);
  const auto& recording = run->recording;

  EXPECT_FALSE(recording.stopped_by_script);
  EXPECT_NE(recording.status, 0);
  EXPECT_EQ(recording.error_number, static_cast<int>(platform::ErrorNumber::invalid_picture));
  EXPECT_EQ(recording.error_source, "Image" + std::to_string(c.holder));
  // One yield after each slot filled before it, none after the failed taking.
  EXPECT_EQ(recording.yields(), c.yields_before);
  EXPECT_EQ(recording.shown_slots(), c.shown);
  EXPECT_TRUE(recording.counts().empty());
  EXPECT_TRUE(run->window.n.is_empty());  // the start values never came
}

INSTANTIATE_TEST_SUITE_P(
    Holders, RefusedHolder,
    testing::Values(RefusedHolderCase{"FirstBeforeAnythingIsShown", 1, 0, {}},
                    // Slots 1 to 5 filled and yielded after; slot 6 fails.
                    RefusedHolderCase{"Image7", 7, 5, {0}},
                    // Listed first in the window, taken last.
                    RefusedHolderCase{"Image24", 24, 22, {0}}),
    [](const auto& param_info) { return param_info.param.name; });

}  // namespace
