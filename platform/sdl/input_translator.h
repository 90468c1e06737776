#pragma once

#include <SDL.h>

#include <cstdint>
#include <variant>
#include <vector>

#include "platform/click_sequence.h"
#include "platform/window_description.h"
#include "platform/window_input.h"

namespace platform::sdl {

// The window manager's close control was used.
struct CloseRequest {};
// Part of the window must be drawn again.
struct Exposure {};

using WindowEvent = std::variant<Input, CloseRequest, Exposure>;

// Turns SDL's events into what the person did: each key typed and each real
// pointer move once, with nothing added.
//
// The pointer comes from the X server's own events, which SDL passes on, not
// from SDL's mouse events: those add moves that nobody made (one where the
// pointer leaves the window, one repeated when SDL captures the mouse, and
// moves clamped to the window's edge after a release outside it), and SDL
// drops a press that comes just after a focus change. The server reports each
// move once, over the window, and anywhere while a button pressed on it is
// held: exactly what the handlers are to get.
class InputTranslator {
 public:
  explicit InputTranslator(const WindowDescription& form);

  // Appends what `event` means to `into`; most events mean nothing here.
  void translate(const SDL_Event& event, std::vector<WindowEvent>& into);

 private:
  void on_server_event(const SDL_SysWMmsg& message, std::vector<WindowEvent>& into);
  void on_pointer(int x, int y, unsigned int state, std::vector<WindowEvent>& into) const;
  void on_press(std::uint32_t time_ms, int x, int y, std::vector<WindowEvent>& into);
  void on_release(int x, int y, std::vector<WindowEvent>& into);
  bool in_client_area(int x, int y) const;

  PictureArea area_;
  int client_width_;
  int client_height_;
  ClickSequence clicks_;
  bool press_makes_click_ = false;
};

// Has the X server report the window's pointer moves as core events alone, the
// ones that `InputTranslator` reads. SDL also asks for XInput 2 motions, on the
// window and raw ones for the whole screen, which tell this window nothing
// more but add two events, each with data of its own, to every move of the
// pointer anywhere; through one slow count they wait in memory by the
// hundred thousand.
void report_pointer_as_core_events(SDL_Window* window);

}  // namespace platform::sdl
