// Loaded into the program with LD_PRELOAD, makes the creation of its window
// fail, so that tests can watch the program say why it cannot start.

#include <SDL.h>

extern "C" SDL_Window* SDL_CreateWindow(const char*, int, int, int, int, Uint32) {
  SDL_SetError("window refused by the test");
  return nullptr;
}
