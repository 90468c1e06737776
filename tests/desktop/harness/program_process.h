#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "harness/clock.h"

namespace desktop {

// How a child process ended.
struct ProcessEnding {
  bool exited = false;  // by exit(), with `status`; otherwise killed by `signal`
  int status = 0;
  int signal = 0;

  std::string describe() const;
};

// The environment entries that load `library` into the program before any
// other library, followed by `settings` ("NAME=value") that it reads.
// LD_PRELOAD takes spaces for separators, so the library goes by its file
// name, and its folder, which may have spaces in its path, is where the
// loader looks for it.
std::vector<std::string> preloading(const std::string& library,
                                    const std::vector<std::string>& settings = {});

// The program under test as a child process of the test. Its error output goes
// to a file of its own, so that a runtime error report can be shown in the
// test's failure message. It starts as a terminal would start it: with no
// signal blocked, and SIGINT, SIGTERM and SIGHUP at their default action,
// whatever the test process itself inherited. A child still running at
// destruction is killed.
class ProgramProcess {
 public:
  explicit ProgramProcess(const std::string& path);
  // With the test's environment, but each "NAME=value" of `environment` in
  // place of any variable of the same name, and without any variable that
  // `environment` names alone ("NAME").
  ProgramProcess(const std::string& path, const std::vector<std::string>& environment);
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  pid_t pid() const { return pid_; }

  // Reaps the child if it has ended; never blocks.
  bool running();

  // How it ended, once `running()` has seen it end.
  const std::optional<ProcessEnding>& ending() const { return ending_; }

  // Waits at most `within` for the child to end by itself.
  std::optional<ProcessEnding> wait_for_ending(Clock::duration within);

  void kill_now();

  // Everything the child wrote to its standard error so far.
  std::string error_output() const;

 private:
  pid_t pid_ = -1;
  int error_file_ = -1;
  std::string error_path_;
  std::optional<ProcessEnding> ending_;
};

}  // namespace desktop
