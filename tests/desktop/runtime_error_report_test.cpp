#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "harness/fake_input.h"
#include "harness/process_table.h"
#include "harness/program_process.h"
#include "harness/program_window.h"
#include "harness/window_owners.h"
#include "harness/x_connection.h"

namespace desktop {
namespace {

// The program's report of a runtime error, made to happen by a shim that
// refuses one update of the window. The first update paints the window white
// as it shows; the second shows the first frame picture, so refusing it is a
// picture that cannot be shown: error 481, on the picture area.
constexpr const char* kReportLine = "Run-time error 481: Invalid picture (Picture1)\n";

std::string listed(const std::vector<int>& numbers) {
  std::ostringstream text;
  for (const int number : numbers) text << ' ' << number;
  return text.str();
}

class RuntimeErrorReport : public ::testing::Test {
 protected:
  void SetUp() override {
    start_program();
    wait_for_box();
  }

  void start_program() {
    x_ = std::make_unique<XConnection>();
    input_ = std::make_unique<FakeInput>(*x_);
    program_ = std::make_unique<ProgramProcess>(HELVIN_PROGRAM, failure_);
  }

  void wait_for_box() {
    // SDL draws the box in a process of its own, which it forks for it.
    const Deadline deadline(15s);
    while (box_ == None) {
      for (const Window window : viewable_top_level_windows(*x_)) {
        const std::optional<pid_t> owner = owner_of(*x_, window);
        if (!owner) continue;
        const std::vector<pid_t> children = children_of(program_->pid());
        if (std::find(children.begin(), children.end(), *owner) != children.end()) {
          box_ = window;
          box_owner_ = *owner;
        }
      }
      if (box_ != None) break;
      ASSERT_TRUE(program_->running()) << "the program " << program_->ending()->describe()
                                       << " without a box; its error output:\n"
                                       << program_->error_output();
      ASSERT_FALSE(deadline.passed())
          << "no window of a process of the program showed; its error output:\n"
          << program_->error_output();
      pause_for(20ms);
    }
  }

  // A box left behind would stand over the window of every later test.
  void TearDown() override {
    if (box_owner_ > 0 && !has_ended(box_owner_)) kill(box_owner_, SIGKILL);
  }

  // What makes the program fail: by default, the window update that shows
  // the first frame picture.
  std::vector<std::string> failure_ = preloading(FAILING_WINDOW_UPDATE_SHIM, {"FAILING_WINDOW_UPDATE_CALL=2"});
  std::unique_ptr<XConnection> x_;
  std::unique_ptr<FakeInput> input_;
  std::unique_ptr<ProgramProcess> program_;
  Window box_ = None;
  pid_t box_owner_ = 0;
};

// The window's last operation, just before the end, fails: Esc then reports it
// over the window before the program ends.
class RuntimeErrorOnQuitting : public RuntimeErrorReport {
 protected:
  RuntimeErrorOnQuitting() { failure_ = preloading(REFUSING_WINDOW_HIDE_SHIM); }

  void SetUp() override {
    start_program();
    const Deadline deadline(15s);
    while (!(window_ = find_viewable_window_of(*x_, program_->pid()))) {
      ASSERT_TRUE(program_->running())
          << "the program " << program_->ending()->describe() << "; its error output:\n"
          << program_->error_output();
      ASSERT_FALSE(deadline.passed()) << "the program showed no window";
      pause_for(20ms);
    }
  }

  std::optional<Window> window_;
};

TEST_F(RuntimeErrorOnQuitting, GoesToErrorOutputAndABoxThenTheProgramFails) {
  constexpr const char* kQuittingLine =
      "Run-time error 480: The window could not be hidden (Helvin)\n";
  input_->focus(*window_);
  input_->tap_key(XK_Escape);
  // The program answers at the end of its count, at the start pace.
  ASSERT_NO_FATAL_FAILURE(wait_for_box());
  EXPECT_EQ(program_->error_output(), kQuittingLine);
  ASSERT_TRUE(program_->running()) << "the program did not wait for the box";

  input_->focus(box_);
  input_->tap_key(XK_Return);
  const std::optional<ProcessEnding> ending = program_->wait_for_ending(5s);
  ASSERT_TRUE(ending) << "the program did not end once the box was answered";
  EXPECT_TRUE(ending->exited && ending->status != 0) << "the program " << ending->describe();
  EXPECT_EQ(program_->error_output(), kQuittingLine);
}

// A way for the user to answer the box.
struct BoxAnswer {
  const char* name;
  void (*act)(const XConnection& x, const FakeInput& input, Window box);
};

void PrintTo(const BoxAnswer& answer, std::ostream* os) { *os << answer.name; }

class AnsweringTheBox : public RuntimeErrorReport,
                        public ::testing::WithParamInterface<BoxAnswer> {};

TEST_P(AnsweringTheBox, EndsTheProgramWhichFailsHavingSaidOnlyTheReportLine) {
  EXPECT_EQ(program_->error_output(), kReportLine);
  ASSERT_TRUE(program_->running()) << "the program did not wait for the box";

  GetParam().act(*x_, *input_, box_);
  const std::optional<ProcessEnding> ending = program_->wait_for_ending(5s);
  ASSERT_TRUE(ending) << "the program did not end once the box was answered";
  EXPECT_TRUE(ending->exited && ending->status != 0) << "the program " << ending->describe();
  EXPECT_EQ(program_->error_output(), kReportLine);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AnsweringTheBox,
    ::testing::Values(
        // Enter presses the box's one button.
        BoxAnswer{"Enter",
                  [](const XConnection&, const FakeInput& input, Window box) {
                    input.focus(box);
                    input.tap_key(XK_Return);
                  }},
        BoxAnswer{"Escape",
                  [](const XConnection&, const FakeInput& input, Window box) {
                    input.focus(box);
                    input.tap_key(XK_Escape);
                  }},
        BoxAnswer{"ClickOnItsButton",
                  [](const XConnection& x, const FakeInput& input, Window box) {
                    // The one button stands in the middle of the box's bottom row.
                    const std::optional<WindowSize> size = client_size(x, box);
                    ASSERT_TRUE(size);
                    input.move_pointer_into(box, size->width / 2, size->height * 7 / 10);
                    input.click_left();
                  }},
        // As a window manager's close button would.
        BoxAnswer{"CloseRequest",
                  [](const XConnection& x, const FakeInput&, Window box) {
                    EXPECT_TRUE(takes_protocol(x, box, "WM_DELETE_WINDOW"));
                    send_delete_window(x, box);
                  }}),
    [](const ::testing::TestParamInfo<BoxAnswer>& row) { return std::string(row.param.name); });

// The box's process is forked by the program and waited for by nobody else:
// however the program is ended, the box must go with it.
class SignalWhileTheBoxShows : public RuntimeErrorReport,
                               public ::testing::WithParamInterface<int> {};

TEST_P(SignalWhileTheBoxShows, EndsTheProgramAtOnceLeavingNothing) {
  const std::vector<pid_t> children = children_of(program_->pid());
  std::vector<pid_t> makers = children;
  makers.push_back(program_->pid());
  const auto shared_memory_left = [&] {
    std::vector<int> segments;
    for (const pid_t maker : makers) {
      for (const int segment : shared_memory_made_by(maker)) segments.push_back(segment);
    }
    return segments;
  };
  // On a local server SDL hands the window's pixels over in shared memory.
  ASSERT_FALSE(shared_memory_left().empty()) << "the program made no shared memory to leave";

  const int signal = GetParam();
  const Clock::time_point sent = Clock::now();
  ASSERT_EQ(kill(program_->pid(), signal), 0);
  const std::optional<ProcessEnding> ending = program_->wait_for_ending(300ms);
  ASSERT_TRUE(ending) << "the program still ran " << seconds_between(sent, Clock::now())
                      << " s after " << strsignal(signal);
  EXPECT_TRUE(!ending->exited && ending->signal == signal) << "the program " << ending->describe();

  // The kernel and the X server clear up after the program in a moment.
  const auto children_left = [&] {
    std::vector<pid_t> running;
    for (const pid_t child : children) {
      if (!has_ended(child)) running.push_back(child);
    }
    return running;
  };
  const Deadline deadline(2s);
  while (!deadline.passed() &&
         (!children_left().empty() || !shared_memory_left().empty() || window_exists(*x_, box_))) {
    pause_for(20ms);
  }
  EXPECT_TRUE(children_left().empty())
      << "processes of the program still run:" << listed(children_left());
  EXPECT_FALSE(window_exists(*x_, box_)) << "the box is still on the server";
  EXPECT_TRUE(shared_memory_left().empty())
      << "shared memory segments left:" << listed(shared_memory_left());
}

// SIGKILL leaves the program no moment of its own to clear up in.
INSTANTIATE_TEST_SUITE_P(Signals, SignalWhileTheBoxShows,
                         ::testing::Values(SIGTERM, SIGINT, SIGKILL),
                         [](const ::testing::TestParamInfo<int>& signal) {
                           return std::string(sigabbrev_np(signal.param));
                         });

}  // namespace
}  // namespace desktop
