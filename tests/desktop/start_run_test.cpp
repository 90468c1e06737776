#include <vector>

#include "harness/helvin_test.h"

namespace desktop {
namespace {

using StartRun = HelvinTest;

TEST_F(StartRun, ShowsEverySlotInRisingOrderOnePerCount) {
  // Slot 0 shows only while the pictures are taken, which may be over
  // before the test's first screenshot.
  EXPECT_TRUE(slots_at_start() == std::vector<int>({0, 1}) ||
              slots_at_start() == std::vector<int>({1}))
      << "the first slots shown: " << testing::PrintToString(slots_at_start());
  int slot = slot_after_start();
  std::optional<Clock::time_point> shown_since;
  for (int change = 0; change < 5; ++change) {
    const std::optional<SlotSighting> next = watch().next_change(slot, kStartPaceReaction);
    ASSERT_TRUE(next) << "after slot " << slot << ": " << watch().trouble() << "; "
                      << program_report();
    EXPECT_EQ(next->slot, slot_after(slot, 1)) << "the slot after " << slot;
    // The start pace keeps each picture for a second or two; a picture
    // gone within a fifth of that was not given a count of its own.
    if (shown_since) {
      EXPECT_GE(next->at - *shown_since, 200ms)
          << "slot " << slot << " stayed only " << seconds_between(*shown_since, next->at) << " s";
    }
    slot = next->slot;
    shown_since = next->at;
  }
}

}  // namespace
}  // namespace desktop
