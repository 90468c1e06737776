#include <X11/keysym.h>
#include <signal.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "harness/helvin_test.h"
#include "harness/process_table.h"
#include "harness/program_window.h"
#include "harness/slot_classifier.h"

namespace desktop {
namespace {

// A way for the user to end the program, done to its window.
struct UserEnding {
  const char* name;
  void (*act)(const XConnection& x, const FakeInput& input, Window window);
};

const UserEnding kUserEndings[] = {
    {"CloseRequest",
     [](const XConnection& x, const FakeInput&, Window window) {
       // A window manager offers to close only a window that takes the request.
       EXPECT_TRUE(takes_protocol(x, window, "WM_DELETE_WINDOW"));
       send_delete_window(x, window);
     }},
    {"Esc",
     [](const XConnection&, const FakeInput& input, Window window) {
       // The focus and the key may well reach the program in the same pass.
       input.focus(window);
       input.tap_key(XK_Escape);
     }},
    {"DoubleClick",
     [](const XConnection&, const FakeInput& input, Window window) {
       input.move_pointer_into(window, 300, 350);
       input.click_left();
       input.click_left();
     }},
};

// Test listings name the way rather than dump its bytes.
void PrintTo(const UserEnding& ending, std::ostream* os) { *os << ending.name; }

std::string name_of(const ::testing::TestParamInfo<UserEnding>& ending) {
  return ending.param.name;
}

// Whatever the way, the program ends as a program that did what it was asked:
// status 0, and not a word on its error output.
void expect_plain_end(ProgramProcess& program, const std::optional<ProcessEnding>& ending) {
  ASSERT_TRUE(ending) << "the program did not end";
  EXPECT_TRUE(ending->exited && ending->status == 0) << "the program " << ending->describe();
  EXPECT_EQ(program.error_output(), "");
}

class EndingWhileRunning : public HelvinTest, public ::testing::WithParamInterface<UserEnding> {};

TEST_P(EndingWhileRunning, EndsWithStatusZeroAndSaysNothing) {
  ASSERT_TRUE(program().running());
  GetParam().act(x(), input(), window());
  // The program answers at the end of the current count, at the start pace.
  expect_plain_end(program(), program().wait_for_ending(kStartPaceReaction));
}

INSTANTIATE_TEST_SUITE_P(Ways, EndingWhileRunning, ::testing::ValuesIn(kUserEndings), name_of);

// While the program takes its pictures, in the few moments between showing the
// first one and its first count. The program is stopped just after slot 0
// reached the screen, and goes on once the input waits for it.
class EndingDuringSetUp : public ::testing::TestWithParam<UserEnding> {
 protected:
  void SetUp() override {
    x_ = std::make_unique<XConnection>();
    input_ = std::make_unique<FakeInput>(*x_);
    slot_classifier();
    // Far from the centred window, which must not open under the pointer.
    input_->move_pointer_to(1, 1);
    // The first update paints the window white as it shows; the second
    // shows slot 0.
    program_ = std::make_unique<ProgramProcess>(
        HELVIN_PROGRAM,
        preloading(STOPPING_WINDOW_UPDATE_SHIM, {"STOPPING_WINDOW_UPDATE_CALL=2"}));
    const Deadline deadline(15s);
    while (process_state(program_->pid()) != 'T') {
      ASSERT_TRUE(program_->running())
          << "the program " << program_->ending()->describe() << "; its error output:\n"
          << program_->error_output();
      ASSERT_FALSE(deadline.passed()) << "the program did not come to its first picture";
      pause_for(10ms);
    }
    const std::optional<Window> found = find_viewable_window_of(*x_, program_->pid());
    ASSERT_TRUE(found) << "the program showed no window";
    window_ = *found;
  }

  std::unique_ptr<XConnection> x_;
  std::unique_ptr<FakeInput> input_;
  std::unique_ptr<ProgramProcess> program_;
  Window window_ = None;
};

TEST_P(EndingDuringSetUp, EndsWithOnlySlotZeroShownWithStatusZeroAndSaysNothing) {
  SlotWatch watch(*x_, window_, *program_);
  const std::optional<int> first = watch.slot_now(2s);
  ASSERT_TRUE(first) << watch.trouble();
  ASSERT_EQ(*first, 0);

  GetParam().act(*x_, *input_, window_);
  // Long enough for the server to have handed the input to the program's
  // connection, so that the program's very next look at it finds it there.
  pause_for(200ms);
  ASSERT_EQ(kill(program_->pid(), SIGCONT), 0);

  // Had the program missed the input while it took its pictures, it would
  // show slot 1 for the second or two of its first count.
  std::vector<int> shown;
  const Deadline deadline(5s);
  while (program_->running() && !deadline.passed()) {
    for (const int slot : slots_shown(watch.watch(20ms))) {
      if (shown.empty() || shown.back() != slot) shown.push_back(slot);
    }
  }
  EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](int slot) { return slot == 0; }))
      << "the engine ran on after the input, showing " << ::testing::PrintToString(shown);
  expect_plain_end(*program_, program_->wait_for_ending(3s));
}

INSTANTIATE_TEST_SUITE_P(Ways, EndingDuringSetUp, ::testing::ValuesIn(kUserEndings), name_of);

}  // namespace
}  // namespace desktop
