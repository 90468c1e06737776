#include "platform/sdl/event_backlog.h"

#include <utility>

namespace platform::sdl {

EventBacklog::EventBacklog(InputTranslator translator) : translator_(std::move(translator)) {
  // The X server's own events carry what SDL's mouse events get wrong.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  SDL_SetEventFilter(&EventBacklog::keep, this);
}

EventBacklog::~EventBacklog() { SDL_SetEventFilter(nullptr, nullptr); }

void EventBacklog::take(std::vector<WindowEvent>& events) {
  SDL_PumpEvents();
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  events.clear();
  // Swapped, not moved, so that both vectors keep their room from one
  // picture to the next.
  std::swap(events, kept_);
}

int SDLCALL EventBacklog::keep(void* backlog, SDL_Event* event) {
  auto& self = *static_cast<EventBacklog*>(backlog);
  if (!self.failure_) {
    try {
      self.translator_.translate(*event, self.kept_);
    } catch (...) {
      self.failure_ = std::current_exception();
    }
  }
  return 0;  // nothing is left in SDL's queue
}

}  // namespace platform::sdl
