// Loaded into the program with LD_PRELOAD, leaves its window on screen when
// the program hides it, so that tests can watch the program report the failure
// of that last operation of the window.

#include <SDL.h>

extern "C" void SDL_HideWindow(SDL_Window*) {}
