#pragma once

#include <SDL.h>

#include <exception>
#include <vector>

#include "platform/sdl/input_translator.h"

namespace platform::sdl {

// Takes every event out of SDL's queue as SDL makes it and keeps what it means
// here, in order, with no limit. SDL's own queue holds 65,535 events and drops
// whatever comes after, and with the X server's events passed on, every move
// takes two places. This window reads its events only once a picture, so a
// fast pointer during one slow count would otherwise push out the keys typed
// after it, Esc included.
class EventBacklog {
 public:
  // Installs itself as SDL's event filter, for as long as it lives.
  explicit EventBacklog(InputTranslator translator);
  ~EventBacklog();
  EventBacklog(const EventBacklog&) = delete;
  EventBacklog& operator=(const EventBacklog&) = delete;

  // Reads what the display has sent so far and hands over, in `events`,
  // everything kept since the last call.
  void take(std::vector<WindowEvent>& events);

 private:
  static int SDLCALL keep(void* backlog, SDL_Event* event);

  InputTranslator translator_;
  std::vector<WindowEvent> kept_;
  // SDL calls the filter from C, so a failure waits there for `take`.
  std::exception_ptr failure_;
};

}  // namespace platform::sdl
