// Loaded into the program with LD_PRELOAD, makes the creation of its window
// fail, so that tests can watch the program report a runtime error that comes
// before it has any window to show the report over.

#include <SDL.h>

extern "C" SDL_Window* SDL_CreateWindow(const char*, int, int, int, int, Uint32) {
  SDL_SetError("window refused by the test");
  return nullptr;
}
