#pragma once

#include <X11/Xlib.h>

#include <string>

namespace desktop {

// The test's own connection to the X server named by DISPLAY. X errors do not
// end the test process: the program's window may vanish while the test still
// looks at it, and that is something to report, not to crash on.
class XConnection {
 public:
  XConnection();  // throws std::runtime_error when there is no usable display
  // A connection to another server than DISPLAY's, such as one a test started.
  explicit XConnection(const std::string& display_name);
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  Display* display() const { return display_; }
  Window root() const { return DefaultRootWindow(display_); }

  // Sends everything queued and waits for the server to have handled it.
  void sync() const;

  // Syncs, then tells whether any request since the last call failed.
  bool sync_had_error() const;

 private:
  void open(const std::string& display_name);

  Display* display_ = nullptr;
};

}  // namespace desktop
