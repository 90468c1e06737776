/*
 * Opens the test's connection, waiting out a server reset, requires the XTEST extension, and
 * installs a process-wide error handler that only counts errors. The count is one atomic shared by
 * every connection in the process; sync_had_error syncs, then reads and clears it.
 */
#include "harness/x_connection.h"

#include <X11/extensions/XTest.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "harness/clock.h"

namespace desktop {
namespace {

std::atomic<unsigned long> x_errors{0};

// Returning instead of exiting keeps the test process alive; Xlib ignores the return value.
int count_error(Display* /*display*/, XErrorEvent* /*error*/) {
  x_errors.fetch_add(1);
  return 0;
}

}  // namespace

XConnection::XConnection() {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') {
    throw std::runtime_error(
        "DISPLAY is not set: these tests need an X server (run them through "
        "scripts/on-private-display.sh)");
  }
  open(name);
}

XConnection::XConnection(const std::string& display_name) { open(display_name); }

void XConnection::open(const std::string& name) {
  // The server resets when its last client leaves, as the program and a test
  // may do together, and refuses to connect until the reset is over.
  const Deadline deadline(5s);
  // Tries at least once, then every 20 ms until 5 s have passed.
  while ((display_ = XOpenDisplay(name.c_str())) == nullptr && !deadline.passed()) {
    pause_for(20ms);
  }
  if (display_ == nullptr) throw std::runtime_error("cannot open display " + name);
  int event_base = 0;
  int error_base = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
    XCloseDisplay(display_);
    // Set to null so the destructor does not close the display a second time.
    display_ = nullptr;
    throw std::runtime_error("display " + name + " has no XTEST extension");
  }
  XSetErrorHandler(count_error);
}

XConnection::~XConnection() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

void XConnection::sync() const { XSync(display_, False); }

bool XConnection::sync_had_error() const {
  XSync(display_, False);
  return x_errors.exchange(0) != 0;
}

}  // namespace desktop
