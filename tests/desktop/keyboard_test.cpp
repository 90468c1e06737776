#include <vector>

#include "harness/helvin_test.h"

namespace desktop {
namespace {

class Keyboard : public HelvinTest {
 protected:
  // The slot that the next pass shows. Its count has just begun when it
  // comes: a key typed then is carried out by the pass after it.
  std::optional<int> next_slot(int from) {
    const std::optional<SlotSighting> next = watch().next_change(from, kStartPaceReaction);
    if (!next) return std::nullopt;
    return next->slot;
  }

  // Every slot shown for `how_long`.
  std::vector<int> shown_for(Clock::duration how_long) {
    return slots_shown(watch().watch(how_long));
  }

  // A few start-pace counts: long enough to see an engine that still runs.
  static constexpr Clock::duration kStanding = 4s;
};

TEST_F(Keyboard, FullStopStopsThenSlashStepsBackThenMinusRunsBackwards) {
  const std::optional<int> running = give_keyboard();
  ASSERT_TRUE(running) << watch().trouble() << "; " << program_report();

  // Stopping the start run moves it one on.
  input().type_character('.');
  const std::optional<int> stopped = next_slot(*running);
  ASSERT_TRUE(stopped) << watch().trouble() << "; " << program_report();
  EXPECT_EQ(*stopped, slot_after(*running, 1));
  EXPECT_EQ(shown_for(kStanding), std::vector<int>{*stopped}) << "the engine did not stand";

  input().type_character('/');
  const std::optional<int> back = next_slot(*stopped);
  ASSERT_TRUE(back) << watch().trouble() << "; " << program_report();
  EXPECT_EQ(*back, slot_after(*stopped, -1));
  EXPECT_EQ(shown_for(3s), std::vector<int>{*back}) << "the engine did not stand";

  // The pass that turns the engine round moves it two back, every pass after
  // it one.
  input().type_character('-');
  int slot = *back;
  for (const int expected_step : {-2, -1, -1}) {
    const std::optional<int> next = next_slot(slot);
    ASSERT_TRUE(next) << "after slot " << slot << ": " << watch().trouble() << "; "
                      << program_report();
    EXPECT_EQ(*next, slot_after(slot, expected_step)) << "the slot after " << slot;
    slot = *next;
  }
}

TEST_F(Keyboard, EngineStopsInPlaceWhenItsRunCameFromACommand) {
  const std::optional<int> running = give_keyboard();
  ASSERT_TRUE(running) << watch().trouble() << "; " << program_report();

  input().type_character(',');
  int slot = *running;
  for (int change = 0; change < 2; ++change) {
    const std::optional<int> next = next_slot(slot);
    ASSERT_TRUE(next) << watch().trouble() << "; " << program_report();
    const int ahead = slots_forward(slot, *next);
    EXPECT_TRUE(ahead == 1 || ahead == 2) << "from slot " << slot << " to " << *next;
    slot = *next;
  }

  // `slot` has just come: its count has begun.
  input().type_character('/');
  EXPECT_EQ(shown_for(kStanding), std::vector<int>{slot}) << "'/' did not stop the run in place";

  input().type_character('-');
  const std::optional<int> turned = next_slot(slot);
  ASSERT_TRUE(turned) << watch().trouble() << "; " << program_report();
  EXPECT_EQ(*turned, slot_after(slot, -2));

  input().type_character('.');
  EXPECT_EQ(shown_for(kStanding), std::vector<int>{*turned}) << "'.' did not stop the run in place";
}

// At the pace the pointer sets, the engine's way round shows in a second.
TEST_F(Keyboard, PlusRunsForwardsAsteriskAndSpaceStop) {
  ASSERT_TRUE(set_pace_with_pointer(kSlowPaceX, kSlowPaceY))
      << watch().trouble() << "; " << program_report();
  ASSERT_TRUE(give_keyboard()) << watch().trouble() << "; " << program_report();

  const auto steps_over_a_second = [this] { return steps_between(watch().watch(1s)); };

  input().type_character('-');
  pause_for(100ms);
  Steps steps = steps_over_a_second();
  EXPECT_GE(steps.backward, 10) << "'-' did not run the engine backwards";
  EXPECT_LE(steps.forward * 5, steps.backward);

  input().type_character('+');
  pause_for(100ms);
  steps = steps_over_a_second();
  EXPECT_GE(steps.forward, 10) << "'+' did not run the engine forwards";
  EXPECT_LE(steps.backward * 5, steps.forward);

  input().type_character('*');
  pause_for(100ms);
  EXPECT_EQ(shown_for(1s).size(), 1u) << "'*' did not stop the engine";

  input().type_character('-');
  pause_for(100ms);
  steps = steps_over_a_second();
  EXPECT_GE(steps.backward, 10) << "'-' did not run the engine backwards";

  input().type_character(' ');
  pause_for(100ms);
  EXPECT_EQ(shown_for(1s).size(), 1u) << "a space did not stop the engine";
}

}  // namespace
}  // namespace desktop
