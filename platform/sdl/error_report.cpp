/*
 * Reports a runtime error on standard error, then in an error box over the window when SDL video
 * is running.
 */
#include "platform/sdl/error_report.h"

#include <cstdio>
#include <string>

namespace platform::sdl {

void report(const RuntimeError& error, SDL_Window* window) {
  const std::string line = error.report_line();
  std::fprintf(stderr, "%s\n", line.c_str());
  // Flushed first, because the message box blocks until it is dismissed.
  std::fflush(stderr);
  // Before video is initialised no box can be shown, so only the printed line remains.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Helvin", line.c_str(), window);
  }
}

}  // namespace platform::sdl
