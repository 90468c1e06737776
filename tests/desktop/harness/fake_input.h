#pragma once

#include <X11/Xlib.h>

#include "harness/program_window.h"
#include "harness/x_connection.h"

namespace desktop {

// A point of a window's client area, from its top-left corner.
struct WindowPoint {
  int x;
  int y;
};

// Input made by the X server's test extension: to the program it is the same
// as a person's keyboard and mouse, times and all. Every call returns once the
// server has taken the input in.
class FakeInput {
 public:
  // Brings the pointer to the screen that DISPLAY names, if it is on another.
  explicit FakeInput(const XConnection& x);

  // Moves the pointer to a point of the root window.
  void move_pointer_to(int root_x, int root_y) const;

  // Moves the pointer to a point of `window`'s client area.
  void move_pointer_into(Window window, int x, int y) const;

  // Moves the pointer `moves` times to and fro between two points of
  // `window`'s client area, as fast as the server takes them, starting
  // with `first`.
  void shake_pointer_in(Window window, int moves, WindowPoint first, WindowPoint second) const;

  void press_left() const;
  void release_left() const;
  void click_left() const;

  // Types a printable ASCII character with the key (and Shift) that makes it.
  void type_character(char character) const;

  // Presses and releases the key of `keysym`, with no modifier.
  void tap_key(KeySym keysym) const;

  // Gives `window` the keyboard. Nothing else would: there is no window
  // manager to do it on the server the tests use.
  void focus(Window window) const;

 private:
  // Where `window`'s client area begins on the root window; throws when the
  // window is gone.
  RootPoint origin_of(Window window) const;
  void key(KeyCode code, bool down) const;

  const XConnection& x_;
};

}  // namespace desktop
