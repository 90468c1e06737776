#include <vector>

#include "harness/helvin_test.h"

namespace desktop {
namespace {

class HoldMode : public HelvinTest {
 protected:
  // Hand steps are taken in a column of the window, rows this far apart.
  static constexpr int kRowStep = 20;

  // Moves the pointer to `row` of the hand-step column and waits for the
  // engine to show a slot other than `from`; then it must stand there.
  std::optional<int> hand_step(int from, int row) {
    input().move_pointer_into(window(), kSlowPaceX, row);
    return stepped_from(from);
  }

  // Waits for the engine to show a slot other than `from`; then it must
  // stand there.
  std::optional<int> stepped_from(int from) {
    const std::optional<SlotSighting> next = watch().next_change(from, kQuickReaction);
    if (!next) return std::nullopt;
    const std::vector<int> after_step = slots_shown(watch().watch(300ms));
    if (after_step != std::vector<int>{next->slot}) {
      ADD_FAILURE() << "after the step to slot " << next->slot
                    << " the engine did not stand but showed "
                    << testing::PrintToString(after_step);
    }
    return next->slot;
  }

  // Switches hold mode on with the engine running, and waits for the first
  // hand step to have stopped it; returns where it stands.
  std::optional<int> hold_at(int row) {
    input().click_left();
    input().move_pointer_into(window(), kSlowPaceX, row);
    return wait_for_standing(500ms, 5s);
  }
};

TEST_F(HoldMode, FirstPointerMoveEndsTheSlowStartPace) {
  // At the start pace a picture stays a second or more.
  const std::vector<SlotSighting> slow = watch().watch(500ms);
  ASSERT_FALSE(slow.empty()) << watch().trouble() << "; " << program_report();
  EXPECT_LE(slots_shown(slow).size(), 2u);

  // Near the top-left corner the count is a few iterations.
  input().move_pointer_into(window(), 10, 10);
  const std::optional<SlotSighting> change =
      watch().next_change(slow.back().slot, kStartPaceReaction);
  ASSERT_TRUE(change) << watch().trouble() << "; " << program_report();

  const std::vector<SlotSighting> fast = watch().watch(1s);
  ASSERT_GE(fast.size(), 10u) << watch().trouble() << "; " << program_report();
  std::size_t changed = 0;
  for (std::size_t i = 1; i < fast.size(); ++i) {
    if (fast[i].slot != fast[i - 1].slot) ++changed;
  }
  EXPECT_GE(changed * 2, fast.size() - 1) << "the slot changed between only " << changed << " of "
                                          << fast.size() - 1 << " pairs of screenshots";
}

TEST_F(HoldMode, PointerMovesStepTheEngineAndASecondClickBringsBackTheRun) {
  const int top = kSlowPaceY;
  ASSERT_TRUE(set_pace_with_pointer(kSlowPaceX, top))
      << watch().trouble() << "; " << program_report();

  const std::optional<int> held = hold_at(top + kRowStep);
  ASSERT_TRUE(held) << "the engine did not stand in hold mode: " << watch().trouble() << "; "
                    << program_report();

  // Down, down, up, up, up: forwards twice, then back three times.
  int slot = *held;
  int row = top + kRowStep;
  for (const int rows : {+1, +1, -1, -1, -1}) {
    row += rows * kRowStep;
    const std::optional<int> next = hand_step(slot, row);
    ASSERT_TRUE(next) << "no hand step from slot " << slot << ": " << watch().trouble() << "; "
                      << program_report();
    EXPECT_EQ(*next, slot_after(slot, rows > 0 ? 1 : -1)) << "the hand step from slot " << slot;
    slot = *next;
  }

  // A move along the row keeps the height: forwards.
  input().move_pointer_into(window(), kSlowPaceX - 40, row);
  const std::optional<SlotSighting> sideways = watch().next_change(slot, kQuickReaction);
  ASSERT_TRUE(sideways) << watch().trouble() << "; " << program_report();
  EXPECT_EQ(sideways->slot, slot_after(slot, 1));

  // Hold mode was switched on during the start run, forwards.
  input().click_left();
  const std::vector<SlotSighting> seen = watch().watch(1500ms);
  const Steps steps = steps_between(seen);
  EXPECT_GE(steps.forward, 10) << "slots shown: " << testing::PrintToString(slots_shown(seen));
  EXPECT_LE(steps.backward * 5, steps.forward);
}

TEST_F(HoldMode, SecondClickBringsBackABackwardRun) {
  const int top = kSlowPaceY;
  ASSERT_TRUE(set_pace_with_pointer(kSlowPaceX, top))
      << watch().trouble() << "; " << program_report();
  ASSERT_TRUE(give_keyboard()) << watch().trouble() << "; " << program_report();
  input().type_character('-');
  pause_for(100ms);
  Steps steps = steps_between(watch().watch(1s));
  ASSERT_GE(steps.backward, 10) << "'-' did not run the engine backwards";

  const std::optional<int> held = hold_at(top + kRowStep);
  ASSERT_TRUE(held) << "the engine did not stand in hold mode: " << watch().trouble() << "; "
                    << program_report();
  const std::optional<int> stepped = hand_step(*held, top + 2 * kRowStep);
  ASSERT_TRUE(stepped) << watch().trouble() << "; " << program_report();
  EXPECT_EQ(*stepped, slot_after(*held, 1));

  input().click_left();
  const std::vector<SlotSighting> seen = watch().watch(1500ms);
  steps = steps_between(seen);
  EXPECT_GE(steps.backward, 10) << "slots shown: " << testing::PrintToString(slots_shown(seen));
  EXPECT_LE(steps.forward * 5, steps.backward);
}

// Leaving the window is no pointer move over the picture area: only the move
// that brings the pointer back is, and at the same height it steps forwards.
TEST_F(HoldMode, PointerLeavingOverTheTopStepsNothingAndComingBackStepsForwards) {
  const int row = 40;
  ASSERT_TRUE(set_pace_with_pointer(kSlowPaceX, kSlowPaceY))
      << watch().trouble() << "; " << program_report();
  const std::optional<int> held = hold_at(row);
  ASSERT_TRUE(held) << "the engine did not stand in hold mode: " << watch().trouble() << "; "
                    << program_report();

  input().move_pointer_into(window(), kSlowPaceX, -40);
  const std::vector<int> outside = slots_shown(watch().watch(500ms));
  EXPECT_EQ(outside, std::vector<int>{*held}) << "the pointer left the window";

  input().move_pointer_into(window(), kSlowPaceX, row);
  const std::optional<int> back = stepped_from(outside.empty() ? *held : outside.back());
  ASSERT_TRUE(back) << "no hand step on coming back: " << watch().trouble() << "; "
                    << program_report();
  EXPECT_EQ(*back, slot_after(*held, 1));
}

// While a button pressed on the window is held, moves outside it are moves
// over the picture area at their real, negative heights; after the release
// outside, nothing moves until the pointer comes back.
TEST_F(HoldMode, DragsOutOverTheTopStepAsThePointerWent) {
  const int low_row = 400;
  ASSERT_TRUE(set_pace_with_pointer(kSlowPaceX, kSlowPaceY))
      << watch().trouble() << "; " << program_report();
  const std::optional<int> held = hold_at(low_row);
  ASSERT_TRUE(held) << "the engine did not stand in hold mode: " << watch().trouble() << "; "
                    << program_report();

  int slot = *held;
  for (int round = 0; round < 3; ++round) {
    // Presses this far apart make no double-click.
    const int column = 100 + 20 * round;
    pause_for(500ms);
    // Up inside the window: back one.
    input().move_pointer_into(window(), column, low_row - kRowStep);
    std::optional<int> next = stepped_from(slot);
    ASSERT_TRUE(next) << "round " << round << ", up: " << watch().trouble();
    EXPECT_EQ(*next, slot_after(slot, -1)) << "round " << round << ", up";
    slot = *next;

    // Pressed, and dragged out over the top: further up, back one.
    input().press_left();
    input().move_pointer_into(window(), column, -30);
    next = stepped_from(slot);
    ASSERT_TRUE(next) << "round " << round << ", dragged out: " << watch().trouble();
    EXPECT_EQ(*next, slot_after(slot, -1)) << "round " << round << ", dragged out";
    slot = *next;

    // Released outside: no click, and no move.
    input().release_left();
    const std::vector<int> outside = slots_shown(watch().watch(300ms));
    EXPECT_EQ(outside, std::vector<int>{slot}) << "round " << round << ", released outside";

    // Back down into the window: forwards one.
    input().move_pointer_into(window(), column, low_row);
    next = stepped_from(slot);
    ASSERT_TRUE(next) << "round " << round << ", back in: " << watch().trouble();
    EXPECT_EQ(*next, slot_after(slot, 1)) << "round " << round << ", back in";
    slot = *next;
  }
  EXPECT_EQ(slot, slot_after(*held, -3));
  EXPECT_TRUE(program().running()) << program_report();
}

// A person may give the window the keyboard and then click it before the
// count is over: the program handles both in the same pass, and the click
// must count all the same.
TEST_F(HoldMode, ClickInTheCountInWhichTheWindowGotTheKeyboardCounts) {
  // The keyboard elsewhere first, so that giving it to the window is a change.
  input().focus(x().root());
  const std::optional<int> count_start = next_pass(kStartPaceReaction);
  ASSERT_TRUE(count_start) << watch().trouble() << "; " << program_report();

  input().focus(window());
  pause_for(300ms);
  input().move_pointer_into(window(), kSlowPaceX, kSlowPaceY);
  input().click_left();
  input().move_pointer_into(window(), kSlowPaceX, kSlowPaceY + kRowStep);
  const std::optional<int> during = watch().slot_now(1s);
  ASSERT_EQ(during, count_start) << "the count ended before the click";

  // After the count, hold mode is on and the move was a hand step: the
  // engine stands. Without the click it would run at the pointer's pace.
  ASSERT_TRUE(watch().next_change(*count_start, kStartPaceReaction))
      << watch().trouble() << "; " << program_report();
  EXPECT_TRUE(wait_for_standing(500ms, 3s))
      << "the engine runs on: the click was lost; " << watch().trouble();
}

}  // namespace
}  // namespace desktop
