#pragma once

// What the shims that stand in for SDL_UpdateWindowSurface share: SDL's own
// function, and the count of the program's calls to it, so that a shim can
// act on the one call that the test names.

#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdlib>

namespace shim {

// SDL's own SDL_UpdateWindowSurface, which the shim's stands in front of.
inline int real_update_window_surface(SDL_Window* window) {
  using UpdateWindowSurface = int (*)(SDL_Window*);
  static const auto real =
      reinterpret_cast<UpdateWindowSurface>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface"));
  return real(window);
}

// Counts a call, and says whether it is the one that `variable` names,
// counting from 1 at the program's start; with no such variable, none is.
inline bool is_named_call(const char* variable) {
  static std::atomic<long> calls{0};
  const char* text = std::getenv(variable);
  const long named = text == nullptr ? 0 : std::strtol(text, nullptr, 10);
  return calls.fetch_add(1) + 1 == named;
}

}  // namespace shim
