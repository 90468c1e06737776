/*
 * Runs the program under test as a child through posix_spawn, with standard input on /dev/null,
 * standard error in a temporary file, and an environment merged from the test's own. running()
 * reaps the child without blocking and keeps how it ended in ending_. Once that is set, running()
 * no longer calls waitpid, and wait_for_ending and kill_now build on it. The destructor kills the
 * child, closes the error file and removes it. preloading builds environment entries that a caller
 * passes to the constructor.
 */
#include "harness/program_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace desktop {

std::string ProcessEnding::describe() const {
  if (exited) return "exited with status " + std::to_string(status);
  // strsignal supplies the signal's name next to its number.
  return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

std::vector<std::string> preloading(const std::string& library,
                                    const std::vector<std::string>& settings) {
  const std::filesystem::path path(library);
  // "/opt/my libs/libfake.so" gives LD_PRELOAD=libfake.so and LD_LIBRARY_PATH=/opt/my libs.
  std::vector<std::string> entries{"LD_PRELOAD=" + path.filename().string(),
                                   "LD_LIBRARY_PATH=" + path.parent_path().string()};
  entries.insert(entries.end(), settings.begin(), settings.end());
  return entries;
}

namespace {

// The test's environment, with `changes` ("NAME=value") in place of any
// variable of the same name; a change without a value ("NAME") removes it.
std::vector<std::string> environment_with(const std::vector<std::string>& changes) {
  std::vector<std::string> merged;
  // The name runs up to the first '=', or is the whole entry when there is none, so "HOME" and
  // "HOME=/x" share a name.
  const auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string kept(*entry);
    bool replaced = false;
    for (const std::string& change : changes) {
      // An inherited entry goes when any change has its name: changes {"DISPLAY=:7", "HOME"} drop
      // both DISPLAY and HOME from the test's environment.
      replaced = replaced || name_of(change) == name_of(kept);
    }
    if (!replaced) merged.push_back(kept);
  }
  for (const std::string& change : changes) {
    // Only changes with a value come back in, after all the kept entries; a bare name has only
    // removed its variable.
    if (change.find('=') != std::string::npos) merged.push_back(change);
  }
  return merged;
}

}  // namespace

ProgramProcess::ProgramProcess(const std::string& path) : ProgramProcess(path, {}) {}

ProgramProcess::ProgramProcess(const std::string& path,
                               const std::vector<std::string>& environment) {
  const char* tmp = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp.
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/helvin-stderr-XXXXXX";
  // mkstemp rewrites the trailing XXXXXX in place, so it needs a writable buffer; afterwards it
  // holds the file's real path.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  error_file_ = mkstemp(name.data());
  if (error_file_ < 0) throw std::runtime_error("cannot make a file for the program's errors");
  error_path_ = name.data();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // In the child the file becomes descriptor 2 and its first descriptor is closed; the parent
  // keeps error_file_ open.
  posix_spawn_file_actions_adddup2(&actions, error_file_, 2);
  posix_spawn_file_actions_addclose(&actions, error_file_);

  // A test run started in the background by a shell, or under nohup, would
  // otherwise hand its ignored SIGINT or SIGHUP on to the program.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGHUP);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // No signal blocked in the child; without the two flags below neither the default set nor the
  // mask would be applied.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<std::string> variables = environment_with(environment);
  // These pointers point into `variables`, which must outlive the posix_spawn call.
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  // argv takes non-const char*, hence a writable copy of the path.
  std::vector<char> program(path.begin(), path.end());
  program.push_back('\0');
  char* argv[] = {program.data(), nullptr};
  const int failed = posix_spawn(&pid_, program.data(), &actions, &attributes, argv, envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + path + ": " + std::strerror(failed));
  }
}

ProgramProcess::~ProgramProcess() {
  kill_now();
  if (error_file_ >= 0) close(error_file_);
  if (!error_path_.empty()) unlink(error_path_.c_str());
}

bool ProgramProcess::running() {
  // Once the ending is known the pid is not waited on again, since the kernel may give it to
  // another process.
  if (ending_ || pid_ < 0) return false;
  int wait_status = 0;
  const pid_t reaped = waitpid(pid_, &wait_status, WNOHANG);
  if (reaped == 0) return true;
  if (reaped < 0) {
    // Only ours to reap; anything else means it is gone.
    ending_ = ProcessEnding{false, 0, 0};
    return false;
  }
  if (WIFEXITED(wait_status)) {
    ending_ = ProcessEnding{true, WEXITSTATUS(wait_status), 0};
  } else {
    // Signal 0 when the status shows neither an exit nor a signal.
    ending_ = ProcessEnding{false, 0, WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0};
  }
  return false;
}

std::optional<ProcessEnding> ProgramProcess::wait_for_ending(Clock::duration within) {
  const Deadline deadline(within);
  while (running()) {
    // The deadline is checked only while the child still runs, so one that has just ended is
    // reported even at the deadline.
    if (deadline.passed()) return std::nullopt;
    pause_for(10ms);
  }
  return ending_;
}

void ProgramProcess::kill_now() {
  // A child that ended by itself is reaped here first, and its own ending is kept.
  if (!running()) return;
  kill(pid_, SIGKILL);
  int wait_status = 0;
  while (waitpid(pid_, &wait_status, 0) < 0 && errno == EINTR) {
  }
  // Recorded as SIGKILL without reading wait_status.
  ending_ = ProcessEnding{false, 0, SIGKILL};
}

std::string ProgramProcess::error_output() const {
  std::string text;
  // The file is opened afresh each time and read from its start, so every call returns all written
  // so far, whatever the child's own file offset.
  const int file = open(error_path_.c_str(), O_RDONLY);
  if (file < 0) return text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(file, buffer, sizeof buffer);
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  close(file);
  return text;
}

}  // namespace desktop
