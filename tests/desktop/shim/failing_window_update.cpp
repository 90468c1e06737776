// Loaded into the program with LD_PRELOAD, makes one update of its window fail,
// so that tests can watch the program report a runtime error. Which call fails
// is counted from the program's start, 1 being the first; the call number comes
// from FAILING_WINDOW_UPDATE_CALL. Without it, every update passes through.

#include "counted_window_update.h"

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
  if (shim::is_named_call("FAILING_WINDOW_UPDATE_CALL")) {
    return SDL_SetError("update refused by the test");
  }
  return shim::real_update_window_surface(window);
}
