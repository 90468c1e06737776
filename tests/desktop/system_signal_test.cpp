#include <signal.h>

#include <cstring>
#include <string>

#include "harness/helvin_test.h"
#include "harness/private_x_server.h"
#include "harness/process_table.h"
#include "harness/program_window.h"

namespace desktop {
namespace {

// SIGINT, SIGTERM and SIGHUP (its terminal closed) are the system asking the
// program to end: it must not wait for the end of a count, which takes seconds
// at the start pace, nor for an X server that does not answer.
constexpr Clock::duration kAtOnce = 300ms;

std::string seconds_since(Clock::time_point sent) {
  return std::to_string(seconds_between(sent, Clock::now())) + " s";
}

class SystemSignal : public HelvinTest, public ::testing::WithParamInterface<int> {};

TEST_P(SystemSignal, DuringTheStartCountEndsTheProgramAtOnceByThatSignal) {
  // The first pass of the engine has just begun its count of a second or two.
  ASSERT_TRUE(program().running());
  const int signal = GetParam();
  const Clock::time_point sent = Clock::now();
  ASSERT_EQ(kill(program().pid(), signal), 0);
  const std::optional<ProcessEnding> ending = program().wait_for_ending(kAtOnce);
  ASSERT_TRUE(ending) << "the program still ran " << seconds_since(sent) << " after "
                      << strsignal(signal) << "; " << program_report();
  EXPECT_TRUE(!ending->exited && ending->signal == signal)
      << "the program " << ending->describe() << "; " << program_report();
}

INSTANTIATE_TEST_SUITE_P(Signals, SystemSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& signal) {
                           return std::string(sigabbrev_np(signal.param));
                         });

// Whether the program's main thread stays asleep for `steady`, within `within`.
// Counting, it never sleeps; asleep that long, it waits for something.
bool sleeps_for(pid_t pid, Clock::duration steady, Clock::duration within) {
  const Deadline deadline(within);
  std::optional<Clock::time_point> asleep_since;
  while (!deadline.passed()) {
    const std::optional<char> state = process_state(pid);
    if (!state) return false;
    if (*state != 'S') {
      asleep_since.reset();
    } else if (!asleep_since) {
      asleep_since = Clock::now();
    } else if (Clock::now() - *asleep_since >= steady) {
      return true;
    }
    pause_for(10ms);
  }
  return false;
}

// The X server is stopped, as a hung one would be, so this test runs the
// program on a server of its own.
TEST(SystemSignalOnAStalledDisplay, SigtermEndsTheProgramWaitingForTheServerAtOnce) {
  PrivateXServer server;
  ProgramProcess program(HELVIN_PROGRAM, {"DISPLAY=" + server.display_name()});
  {
    // Closed before the server stops: closing a connection waits for the server.
    const XConnection x(server.display_name());
    const Deadline deadline(15s);
    while (!find_viewable_window_of(x, program.pid())) {
      ASSERT_TRUE(program.running()) << "the program " << program.ending()->describe();
      ASSERT_FALSE(deadline.passed()) << "the program showed no window";
      pause_for(20ms);
    }
  }

  server.stop();
  // Once its count ends the program shows a picture, and waits for the
  // server to have taken it.
  const bool waits_for_server = sleeps_for(program.pid(), 500ms, 10s);
  if (!waits_for_server) server.resume();
  ASSERT_TRUE(waits_for_server) << "the program did not come to wait for the stopped server";

  const Clock::time_point sent = Clock::now();
  ASSERT_EQ(kill(program.pid(), SIGTERM), 0);
  const std::optional<ProcessEnding> ending = program.wait_for_ending(kAtOnce);
  server.resume();
  ASSERT_TRUE(ending) << "the program still ran " << seconds_since(sent)
                      << " after SIGTERM while the server was stopped";
  EXPECT_TRUE(!ending->exited && ending->signal == SIGTERM)
      << "the program " << ending->describe() << "; its error output:\n"
      << program.error_output();
}

}  // namespace
}  // namespace desktop
