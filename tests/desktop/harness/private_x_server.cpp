/*
 * Starts Xvfb as a child, with its standard descriptors on /dev/null and the write end of a pipe
 * on descriptor 3. Passing -displayfd 3 lets Xvfb choose a free display number and write it there
 * once it takes clients. The constructor reads that line to build the display name. The destructor
 * first resumes a server that stop() may have frozen, so that it can act on SIGTERM, and then
 * waits. stop and resume are SIGSTOP and SIGCONT.
 */
#include "harness/private_x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "harness/clock.h"

extern char** environ;

namespace desktop {
namespace {

// Xvfb writes its display number to this descriptor once it takes clients.
constexpr int kDisplayNumberFd = 3;

// Reads the line Xvfb writes on `fd`, waiting at most `within`.
std::string read_display_number(int fd, Clock::duration within) {
  const Deadline deadline(within);
  std::string text;
  while (text.find('\n') == std::string::npos && !deadline.passed()) {
    pollfd ready{fd, POLLIN, 0};
    // A 50 ms poll keeps the deadline checked; a timeout or an interrupted poll just goes round
    // again.
    if (poll(&ready, 1, 50) <= 0) continue;
    char buffer[32];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) break;  // Xvfb ended, or closed the pipe without a number
    text.append(buffer, static_cast<std::size_t>(got));
  }
  const std::size_t end = text.find('\n');
  // Anything after the newline is dropped; with no newline the result is empty, which the
  // constructor takes as failure.
  return end == std::string::npos ? std::string() : text.substr(0, end);
}

}  // namespace

PrivateXServer::PrivateXServer(const std::vector<std::string>& screens) {
  int pipe_ends[2];
  // Close-on-exec keeps both ends out of this and every other child; only the dup2 onto descriptor
  // 3 reaches Xvfb, and dup2 clears the flag on that copy.
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], kDisplayNumberFd);

  const std::string fd_text = std::to_string(kDisplayNumberFd);
  std::vector<std::string> arguments = {"Xvfb", "-displayfd", fd_text, "-nolisten", "tcp"};
  for (std::size_t screen = 0; screen < screens.size(); ++screen) {
    // For {"1280x1024x24", "800x600x16"} this adds "-screen 0 1280x1024x24 -screen 1 800x600x16".
    arguments.insert(arguments.end(), {"-screen", std::to_string(screen), screens[screen]});
  }
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int failed = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With no write end left here, read sees end of file as soon as Xvfb closes its copy or dies,
  // not only at the deadline.
  close(pipe_ends[1]);
  if (failed != 0) {
    close(pipe_ends[0]);
    pid_ = -1;
    throw std::runtime_error(std::string("cannot start Xvfb: ") + std::strerror(failed));
  }

  const std::string number = read_display_number(pipe_ends[0], 10s);
  close(pipe_ends[0]);
  if (number.empty()) {
    // Reaped, so that no zombie stays behind.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    throw std::runtime_error("Xvfb did not start");
  }
  display_name_ = ":" + number;
}

PrivateXServer::~PrivateXServer() {
  if (pid_ < 0) return;
  // Asked to end, the server removes its socket; killed, it would leave it.
  resume();
  kill(pid_, SIGTERM);
  const Deadline deadline(5s);
  // 0 while the server still runs; its pid or an error ends the wait.
  while (waitpid(pid_, nullptr, WNOHANG) == 0) {
    if (deadline.passed()) {
      kill(pid_, SIGKILL);
      // Retried only when a signal interrupted the wait.
      while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
      }
      return;
    }
    pause_for(10ms);
  }
}

void PrivateXServer::stop() const { kill(pid_, SIGSTOP); }

void PrivateXServer::resume() const { kill(pid_, SIGCONT); }

}  // namespace desktop
