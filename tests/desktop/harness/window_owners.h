#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <optional>
#include <vector>

#include "harness/x_connection.h"

namespace desktop {

// The windows directly under the root that are viewable: with no window
// manager, every top-level window that shows.
std::vector<Window> viewable_top_level_windows(const XConnection& x);

// The process whose connection made `window`, as the X server knows it from
// that connection (X-Resource extension): it holds for windows that carry no
// _NET_WM_PID, such as the message boxes that SDL draws itself.
std::optional<pid_t> owner_of(const XConnection& x, Window window);

// Whether the server still has `window`.
bool window_exists(const XConnection& x, Window window);

}  // namespace desktop
