#include "harness/x_connection.h"

#include <X11/extensions/XTest.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace desktop {
namespace {

std::atomic<unsigned long> x_errors{0};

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
  display_ = XOpenDisplay(name);
  if (display_ == nullptr) throw std::runtime_error(std::string("cannot open display ") + name);
  int event_base = 0;
  int error_base = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
    XCloseDisplay(display_);
    display_ = nullptr;
    throw std::runtime_error(std::string("display ") + name + " has no XTEST extension");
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
