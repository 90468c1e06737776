#include "platform/sdl/forked_children.h"

#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <mutex>

namespace platform::sdl {
namespace {

// Written just before each fork, so that the child knows whose death it waits for.
pid_t forking_process = 0;

void before_fork() { forking_process = getpid(); }

void in_child() {
  // SIGKILL, since a child forked while the parent blocked a signal keeps it
  // blocked, and nothing can block this one.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent may have died between the fork and the line above; then the
  // kernel has nobody left to warn this child about.
  if (getppid() != forking_process) raise(SIGKILL);
}

}  // namespace

void end_forked_children_with_program() {
  static std::once_flag registered;
  std::call_once(registered, [] { pthread_atfork(before_fork, nullptr, in_child); });
}

}  // namespace platform::sdl
