#pragma once

#include <X11/Xlib.h>

#include <optional>

#include "harness/rgb_picture.h"
#include "harness/x_connection.h"

namespace desktop {

// What the X server holds for the top-left `width` x `height` pixels of
// `window`; nothing when the window is gone or not viewable.
std::optional<RgbPicture> take_screenshot(const XConnection& x, Window window, int width,
                                          int height);

// What the screen shows of the top-left `width` x `height` pixels of
// `window`: read from the root window, at the screen's depth, which may not be
// the window's own. Nothing when the window is gone or not viewable.
std::optional<RgbPicture> take_screenshot_of_screen(const XConnection& x, Window window, int width,
                                                    int height);

}  // namespace desktop
