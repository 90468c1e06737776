#pragma once

#include <SDL.h>

#include "platform/runtime_error.h"

namespace platform::sdl {

// Tells the user of a runtime error: one line on standard error, and a
// message box over `window` (null when there is none yet).
void report(const RuntimeError& error, SDL_Window* window);

}  // namespace platform::sdl
