#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/click_sequence.h"
#include "platform/platform.h"
#include "platform/window_description.h"

namespace platform::sdl {

// Turns SDL's input events into calls of the window's handlers: typed
// characters, pointer moves in the picture area's units, clicks and
// double-clicks.
class InputDispatcher {
 public:
  explicit InputDispatcher(const WindowDescription& form);

  // Asks SDL for the raw X events that carry the server's button times.
  static void enable_server_times();

  // Handles `event` if it is input; false when it is not.
  bool dispatch(const SDL_Event& event, WindowHandlers& window);

 private:
  void on_server_event(const SDL_SysWMmsg& message);
  void on_key(const SDL_KeyboardEvent& key, WindowHandlers& window);
  void on_text(const char* utf8, WindowHandlers& window);
  void on_motion(const SDL_MouseMotionEvent& motion, WindowHandlers& window);
  void on_press(const SDL_MouseButtonEvent& press, WindowHandlers& window);
  void on_release(const SDL_MouseButtonEvent& release, WindowHandlers& window);

  struct ServerPress {
    std::uint32_t time_ms;
    int x;
    int y;
  };

  PictureArea area_;
  int client_width_;
  int client_height_;
  ClickSequence clicks_;
  std::optional<ServerPress> server_press_;
  bool press_makes_click_ = false;
};

}  // namespace platform::sdl
