// Loaded into the program with LD_PRELOAD, stops the program (SIGSTOP) just
// after one update of its window has reached the X server, so that a test can
// see that picture and queue input for what the program does next, then let
// it go on (SIGCONT). Which call stops it is counted from the program's start,
// 1 being the first; the call number comes from STOPPING_WINDOW_UPDATE_CALL.
// Without it, the program is never stopped.

#include <SDL.h>
#include <dlfcn.h>
#include <signal.h>

#include <atomic>
#include <cstdlib>

namespace {

using UpdateWindowSurface = int (*)(SDL_Window*);

long stopping_call() {
  const char* text = std::getenv("STOPPING_WINDOW_UPDATE_CALL");
  return text == nullptr ? 0 : std::strtol(text, nullptr, 10);
}

std::atomic<long> calls{0};

}  // namespace

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
  static const long stopping = stopping_call();
  static const auto real =
      reinterpret_cast<UpdateWindowSurface>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface"));
  const int result = real(window);
  if (calls.fetch_add(1) + 1 == stopping) raise(SIGSTOP);
  return result;
}
