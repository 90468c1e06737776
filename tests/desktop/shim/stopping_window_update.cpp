// Loaded into the program with LD_PRELOAD, stops the program (SIGSTOP) just
// after one update of its window has reached the X server, so that a test can
// see that picture and queue input for what the program does next, then let
// it go on (SIGCONT). Which call stops it is counted from the program's start,
// 1 being the first; the call number comes from STOPPING_WINDOW_UPDATE_CALL.
// Without it, the program is never stopped.

#include <signal.h>

#include "counted_window_update.h"

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
  const int result = shim::real_update_window_surface(window);
  if (shim::is_named_call("STOPPING_WINDOW_UPDATE_CALL")) raise(SIGSTOP);
  return result;
}
