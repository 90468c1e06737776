#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "harness/x_connection.h"

namespace desktop {

struct WindowSize {
  int width = 0;
  int height = 0;
};

struct RootPoint {
  int x = 0;
  int y = 0;
};

// With no window manager, the program's top-level window is a child of the
// root window; it is told from any other by the process id it carries.
std::optional<Window> find_viewable_window_of(const XConnection& x, pid_t pid);

// A text property as its raw bytes, and the name of its type.
struct TextProperty {
  std::string type;
  std::string bytes;
};
std::optional<TextProperty> text_property(const XConnection& x, Window window,
                                          const char* property);

// The size of the client area, which is the X window itself.
std::optional<WindowSize> client_size(const XConnection& x, Window window);

// The sizes of the images in the window's icon (_NET_WM_ICON), in order.
std::vector<WindowSize> icon_sizes(const XConnection& x, Window window);

// The smallest and largest sizes the window asks a window manager to allow.
struct SizeLimits {
  WindowSize smallest;
  WindowSize largest;
};
std::optional<SizeLimits> size_limits(const XConnection& x, Window window);

// Where the client area's top-left pixel lies on the root window.
std::optional<RootPoint> origin_on_root(const XConnection& x, Window window);

// Whether the window lists `protocol` in WM_PROTOCOLS, i.e. accepts it from a
// window manager.
bool takes_protocol(const XConnection& x, Window window, const char* protocol);

// Asks the window to close as a window manager's close button would.
void send_delete_window(const XConnection& x, Window window);

}  // namespace desktop
