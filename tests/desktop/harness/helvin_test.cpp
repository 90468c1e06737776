#include "harness/helvin_test.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "harness/program_window.h"
#include "harness/slot_classifier.h"

namespace desktop {

void HelvinTest::SetUp() {
  x_ = std::make_unique<XConnection>();
  input_ = std::make_unique<FakeInput>(*x_);
  // Decoding the pictures takes a moment; not while the program runs.
  slot_classifier();

  // The pointer waits in a corner far from the centred window, so that the
  // window does not open under it and take an entering pointer for a move.
  input_->move_pointer_to(1, 1);

  program_ = std::make_unique<ProgramProcess>(HELVIN_PROGRAM, program_environment());
  const Deadline deadline(15s);
  std::optional<Window> found;
  while (!(found = find_viewable_window_of(*x_, program_->pid()))) {
    ASSERT_TRUE(program_->running())
        << "the program ended before it showed its window: " << program_report();
    ASSERT_FALSE(deadline.passed()) << "the program showed no window: " << program_report();
    pause_for(20ms);
  }
  window_ = *found;
  watch_ = std::make_unique<SlotWatch>(*x_, window_, *program_);
  const std::optional<int> first = watch_->slot_now(10s);
  ASSERT_TRUE(first) << "no frame picture showed: " << watch_->trouble() << "; "
                     << program_report();
  slots_at_start_.push_back(*first);
  // Slot 0 shows while the program still takes its pictures; whatever the
  // pointer does meanwhile, the start pace is set afresh before the engine's
  // first pass.
  if (*first == 0) {
    const std::optional<SlotSighting> running = watch_->next_change(0, kStartPaceReaction);
    ASSERT_TRUE(running) << "the engine did not start: " << watch_->trouble() << "; "
                         << program_report();
    slots_at_start_.push_back(running->slot);
  }
}

void HelvinTest::TearDown() {
  if (program_) {
    program_->kill_now();
    const std::string errors = program_->error_output();
    EXPECT_EQ(errors.find("Run-time error"), std::string::npos)
        << "the program reported a runtime error:\n"
        << errors;
  }
  if (x_) {
    // A test that failed half-way must not leave a button or Shift held down
    // for the tests after it.
    XTestFakeButtonEvent(x_->display(), Button1, False, CurrentTime);
    XTestFakeKeyEvent(x_->display(), XKeysymToKeycode(x_->display(), XK_Shift_L), False,
                      CurrentTime);
    x_->sync_had_error();
  }
}

std::string HelvinTest::program_report() {
  std::string report;
  if (!program_) return report;
  report = program_->running() ? "the program is still running"
                               : "the program " + program_->ending()->describe();
  const std::string errors = program_->error_output();
  if (!errors.empty()) report += "; its error output:\n" + errors;
  return report;
}

void HelvinTest::expect_clean_exit(const std::string& lost) {
  const std::optional<ProcessEnding> ending = program_->wait_for_ending(kStartPaceReaction);
  ASSERT_TRUE(ending) << lost << "; " << program_report();
  EXPECT_TRUE(ending->exited && ending->status == 0)
      << "the program " << ending->describe() << "; " << program_report();
}

void HelvinTest::quit_with_esc() {
  input_->focus(window_);
  input_->tap_key(XK_Escape);
  expect_clean_exit();
}

std::optional<int> HelvinTest::next_pass(Clock::duration within) {
  // A screenshot taken now shows what the last pass put there; the next
  // change is a pass that began after it.
  const std::optional<int> now = watch_->slot_now(within);
  if (!now) return std::nullopt;
  const std::optional<SlotSighting> next = watch_->next_change(*now, within);
  if (!next) return std::nullopt;
  return next->slot;
}

std::optional<int> HelvinTest::give_keyboard() {
  input_->focus(window_);
  return next_pass(kStartPaceReaction);
}

std::optional<int> HelvinTest::set_pace_with_pointer(int x, int y) {
  input_->move_pointer_into(window_, x, y);
  const std::optional<int> paced = next_pass(kStartPaceReaction);
  if (!paced) return std::nullopt;
  // The count after that pass already goes at the new pace.
  return next_pass(kQuickReaction);
}

std::optional<int> HelvinTest::wait_for_standing(Clock::duration steady, Clock::duration within) {
  const Deadline deadline(within);
  while (!deadline.passed()) {
    const std::vector<SlotSighting> seen = watch_->watch(steady);
    if (seen.empty() && !watch_->trouble().empty()) return std::nullopt;
    const std::vector<int> slots = slots_shown(seen);
    if (slots.size() == 1) return slots.front();
  }
  return std::nullopt;
}

}  // namespace desktop
