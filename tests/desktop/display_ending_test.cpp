#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "harness/private_x_server.h"
#include "harness/program_process.h"
#include "harness/program_window.h"
#include "harness/x_connection.h"

namespace desktop {
namespace {

// A display name that no server on this machine answers to: the servers of
// the tests and of a desktop take the lowest free numbers.
std::string display_of_no_server() {
  for (int number = 1000;; ++number) {
    const std::string suffix = std::to_string(number);
    if (access(("/tmp/.X" + suffix + "-lock").c_str(), F_OK) != 0 &&
        access(("/tmp/.X11-unix/X" + suffix).c_str(), F_OK) != 0) {
      return ":" + suffix;
    }
  }
}

// The program started without DISPLAY in its environment at all, as from a
// text console.
std::unique_ptr<ProgramProcess> start_without_display() {
  return std::make_unique<ProgramProcess>(HELVIN_PROGRAM, std::vector<std::string>{"DISPLAY"});
}

struct NoDisplay {
  const char* name;
  std::unique_ptr<ProgramProcess> (*start)();
  const char* line;  // how the one line begins; the toolkit's reason follows
};

void PrintTo(const NoDisplay& no_display, std::ostream* os) { *os << no_display.name; }

// No window can be had: the program says why in one line, with no report of
// a runtime error and no box, since no object of its own is to blame.
class WithoutADisplay : public ::testing::TestWithParam<NoDisplay> {};

TEST_P(WithoutADisplay, TheProgramSaysSoInOneLineAndFails) {
  const std::unique_ptr<ProgramProcess> program = GetParam().start();
  const std::optional<ProcessEnding> ending = program->wait_for_ending(5s);
  ASSERT_TRUE(ending) << "the program did not end";
  EXPECT_TRUE(ending->exited && ending->status == 1) << "the program " << ending->describe();
  const std::string said = program->error_output();
  const std::string line = GetParam().line;
  EXPECT_EQ(said.substr(0, line.size()), line) << said;
  EXPECT_TRUE(said.size() > line.size() && said.find('\n') == said.size() - 1)
      << "not one line with a reason:\n"
      << said;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WithoutADisplay,
    ::testing::Values(NoDisplay{"DisplayUnset", start_without_display,
                                "helvin: no window can be opened here: "},
                      NoDisplay{"DisplayOfNoServer",
                                [] {
                                  return std::make_unique<ProgramProcess>(
                                      HELVIN_PROGRAM, std::vector<std::string>{
                                                          "DISPLAY=" + display_of_no_server()});
                                },
                                "helvin: no window can be opened here: "},
                      NoDisplay{"WindowRefused",
                                [] {
                                  return std::make_unique<ProgramProcess>(
                                      HELVIN_PROGRAM,
                                      preloading(FAILING_WINDOW_CREATION_SHIM));
                                },
                                "helvin: cannot create the window: window refused by the test"}),
    [](const ::testing::TestParamInfo<NoDisplay>& row) { return std::string(row.param.name); });

// The display ends under the running program, as when the desktop session
// crashes: the program must end too, neither hanging nor spinning on a dead
// connection, and say why.
TEST(DisplayGoneAway, TheProgramEndsNamingIt) {
  auto server = std::make_unique<PrivateXServer>();
  const std::string display = server->display_name();
  ProgramProcess program(HELVIN_PROGRAM, {"DISPLAY=" + display});
  {
    const XConnection x(display);
    const Deadline deadline(15s);
    while (!find_viewable_window_of(x, program.pid())) {
      ASSERT_TRUE(program.running()) << "the program " << program.ending()->describe();
      ASSERT_FALSE(deadline.passed()) << "the program showed no window";
      pause_for(20ms);
    }
  }

  // Well into the engine's run, not in the moment its window shows.
  pause_for(500ms);
  server.reset();
  // The program notices at the end of its count, a second or two at the start pace.
  const std::optional<ProcessEnding> ending = program.wait_for_ending(8s);
  ASSERT_TRUE(ending) << "the program still runs without its display";
  EXPECT_TRUE(ending->exited && ending->status != 0) << "the program " << ending->describe();
  const std::string said = program.error_output();
  EXPECT_NE(said.find(display), std::string::npos) << "no word of the display; it said:\n" << said;
  EXPECT_EQ(said.find("Run-time error"), std::string::npos) << said;
}

}  // namespace
}  // namespace desktop
