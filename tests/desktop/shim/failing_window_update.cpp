// Loaded into the program with LD_PRELOAD, makes one update of its window fail,
// so that tests can watch the program report a runtime error. Which call fails
// is counted from the program's start, 1 being the first; the call number comes
// from FAILING_WINDOW_UPDATE_CALL. Without it, every update passes through.

#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdlib>

namespace {

using UpdateWindowSurface = int (*)(SDL_Window*);

long failing_call() {
  const char* text = std::getenv("FAILING_WINDOW_UPDATE_CALL");
  return text == nullptr ? 0 : std::strtol(text, nullptr, 10);
}

std::atomic<long> calls{0};

}  // namespace

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
  static const long failing = failing_call();
  static const auto real =
      reinterpret_cast<UpdateWindowSurface>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface"));
  if (calls.fetch_add(1) + 1 == failing) return SDL_SetError("update refused by the test");
  return real(window);
}
