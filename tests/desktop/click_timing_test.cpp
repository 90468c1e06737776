#include "harness/helvin_test.h"

namespace desktop {
namespace {

using ClickTiming = HelvinTest;

// The program handles both clicks in the same pass, one right after the
// other; only the times that the X server gave them tell that they were
// 0.6 s apart, too far apart for a double-click.
TEST_F(ClickTiming, TwoClicksFarApartInTimeWithinOneCountAreNoDoubleClick) {
  // A count starts when a new slot shows.
  const std::optional<SlotSighting> count_start =
      watch().next_change(slot_after_start(), kStartPaceReaction);
  ASSERT_TRUE(count_start) << watch().trouble() << "; " << program_report();

  input().move_pointer_into(window(), kSlowPaceX, kSlowPaceY);
  input().click_left();
  pause_for(600ms);
  input().click_left();

  // The premise: both clicks fell within that one count.
  const std::optional<int> during = watch().slot_now(1s);
  ASSERT_TRUE(during) << watch().trouble() << "; " << program_report();
  ASSERT_EQ(*during, count_start->slot)
      << "the count ended before the second click, so the clicks came in different passes";

  // The pass after the count handles the clicks; then the pointer's pace.
  const std::optional<SlotSighting> after =
      watch().next_change(count_start->slot, kStartPaceReaction);
  ASSERT_TRUE(after) << "the engine stood or the program ended: " << watch().trouble() << "; "
                     << program_report();

  // Two clicks switched hold mode on and off again: the engine runs on,
  // forwards as it started.
  const std::vector<SlotSighting> seen = watch().watch(1500ms);
  ASSERT_TRUE(program().running()) << program_report();
  const Steps steps = steps_between(seen);
  EXPECT_GE(steps.forward, 10) << "slots shown: " << testing::PrintToString(slots_shown(seen));
  EXPECT_LE(steps.backward * 5, steps.forward);
  EXPECT_TRUE(program().running()) << program_report();
}

}  // namespace
}  // namespace desktop
