#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "harness/fake_input.h"
#include "harness/program_process.h"
#include "harness/slot_watch.h"
#include "harness/x_connection.h"

namespace desktop {

// Each test starts the program afresh and waits until it has shown its first
// pictures and runs at the start pace; at its end a program still running is
// killed. The window gets the keyboard only in tests that type, and they
// wait for a pass after giving it: a click handled in the same pass as the
// focus change is a case of its own, with a test of its own.
class HelvinTest : public ::testing::Test {
 protected:
  static constexpr int kClientWidth = 603;
  static constexpr int kClientHeight = 702;
  // At the start pace one picture stays one to two seconds; the program
  // answers input only between two of them.
  static constexpr Clock::duration kStartPaceReaction = 8s;
  // Once the pointer has set the pace, a picture lasts milliseconds.
  static constexpr Clock::duration kQuickReaction = 2s;
  // Near the bottom-right corner the pointer sets about the slowest pace
  // there is in the window, a hundredth of the start pace: a picture still
  // lasts longer than a screenshot takes, so the way the engine turns shows
  // from one screenshot to the next.
  static constexpr int kSlowPaceX = 590;
  static constexpr int kSlowPaceY = 600;

  void SetUp() override;
  void TearDown() override;

  // Changes to the test's environment for the program, as ProgramProcess
  // takes them.
  virtual std::vector<std::string> program_environment() const { return {}; }

  const XConnection& x() const { return *x_; }
  const FakeInput& input() const { return *input_; }
  ProgramProcess& program() { return *program_; }
  Window window() const { return window_; }
  SlotWatch& watch() { return *watch_; }

  // The slots shown while the test started, in order: from the first one
  // seen to the first one that a pass of the running engine showed.
  const std::vector<int>& slots_at_start() const { return slots_at_start_; }
  int slot_after_start() const { return slots_at_start_.back(); }

  // The slot that the first pass to begin from now on shows, once it shows.
  // Whatever reached the program before the call has been handled by then,
  // and the count of that pass has just begun. Only for a running engine.
  std::optional<int> next_pass(Clock::duration within);

  // Gives the window the keyboard and waits for the program to have taken
  // it; returns the slot of the pass that followed, whose count has just
  // begun.
  std::optional<int> give_keyboard();

  // Moves the pointer into the window outside hold mode, which sets the
  // pace, and waits for the program to run at it; returns the slot shown.
  std::optional<int> set_pace_with_pointer(int x, int y);

  // What a failure message should carry: how the program ended, if it did,
  // and what it wrote to its error output.
  std::string program_report();

  // Waits for the screen to stay on one slot for `steady`, and returns it.
  std::optional<int> wait_for_standing(Clock::duration steady, Clock::duration within);

  // Waits, at the start pace, for the program to end as a person's quitting
  // ends it: by itself, with status 0. `lost` says what a failure means.
  void expect_clean_exit(const std::string& lost = "the program did not end");

  // Types Esc into the window and expects the clean exit that follows.
  void quit_with_esc();

 private:
  std::unique_ptr<XConnection> x_;
  std::unique_ptr<FakeInput> input_;
  std::unique_ptr<ProgramProcess> program_;
  std::unique_ptr<SlotWatch> watch_;
  Window window_ = None;
  std::vector<int> slots_at_start_;
};

}  // namespace desktop
