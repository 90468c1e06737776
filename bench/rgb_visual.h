#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <optional>

namespace bench {

// A TrueColor visual whose 32-bit pixels hold blue, green and red in their
// low three bytes, as TurboJPEG lays out BGRX and BGRA pictures: the screen's
// own visual when it is one, else a 24-bit or 32-bit one that the screen
// offers beside it (a 30-bit screen offers a 32-bit one).
std::optional<XVisualInfo> rgb_visual(Display* display, int screen);

// The red, green and blue of `pixel`, read from `image`, scaled to eight bits
// each and packed as 0xRRGGBB, whatever the depth of the window it came from.
std::uint32_t rgb_of(const XImage& image, unsigned long pixel);

}  // namespace bench
