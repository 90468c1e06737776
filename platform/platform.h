#pragma once

#include <cstdint>

namespace platform {

// A decoded picture, ready to show. The backend that decoded it owns it for
// the whole run; everyone else holds plain references to it.
class Picture {
 public:
  virtual ~Picture() = default;
};

// What an operation that can fail hands back: success, or the number of the
// runtime error that the caller should raise.
struct Status {
  int error = 0;

  bool ok() const { return error == 0; }
  static Status success() { return {}; }
};

// The handlers of the window class. The backend calls Form_Activate once,
// after the window is first shown; it calls the others only inside yield(),
// one after another, each to completion.
class WindowHandlers {
 public:
  virtual void Form_Activate() = 0;
  virtual void Picture1_Click() = 0;
  virtual void Picture1_DblClick() = 0;
  // The typed character code; the handler hands it back unchanged.
  virtual void Picture1_KeyPress(std::int16_t& KeyAscii) = 0;
  // X and Y are in the picture area's scale units, from its top-left corner.
  virtual void Picture1_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X,
                                  float& Y) = 0;

 protected:
  ~WindowHandlers() = default;
};

// The services the window class calls. All of them run on the one thread.
class Platform {
 public:
  virtual ~Platform() = default;

  // The picture that holder Image<number> carries (number 1 to 24).
  virtual const Picture& holder_picture(int number) = 0;

  // Shows `picture` in the picture area, at its top-left corner, at its own size.
  virtual Status show_picture(const Picture& picture) = 0;

  // Handles every pending window event, each to completion, and returns
  // without waiting when none is pending.
  virtual void yield() = 0;

  // The window's own argument-free operation, called just before the end.
  virtual Status hide_window() = 0;

  // Keeps the thread busy for `iterations` iterations of the frame delay's
  // count; no clock, no sleep.
  virtual void busy_count(std::uint64_t iterations) = 0;
};

}  // namespace platform
