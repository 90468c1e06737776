/*
 * Asks the X server about top-level windows: which one belongs to a process by its _NET_WM_PID,
 * its icon sizes, size hints, text properties, size, position and window manager protocols. It can
 * also send WM_DELETE_WINDOW as a window manager would. RawProperty and read_property wrap
 * XGetWindowProperty so that the returned buffer is freed with XFree when it goes out of scope.
 * Each caller checks type, format and item count before it reads the data. Each lookup returns an
 * empty optional, false, or an empty list when the server reports failure.
 */
#include "harness/program_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstring>
#include <memory>

namespace desktop {
namespace {

// One property of a window as the server holds it; the data is freed with it.
struct RawProperty {
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  // Null when the read failed; XFree otherwise releases it.
  std::unique_ptr<unsigned char, int (*)(void*)> data{nullptr, XFree};
};

RawProperty read_property(const XConnection& x, Window window, const char* property,
                          long longest, Atom type) {
  RawProperty read;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // `longest` counts 32-bit units from offset 0; the property is not deleted, and the atom is
  // interned even when it does not exist yet.
  if (XGetWindowProperty(x.display(), window, XInternAtom(x.display(), property, False), 0,
                         longest, False, type, &read.type, &read.format, &read.items, &after,
                         &data) == Success) {
    // Only on Success is the buffer kept; otherwise `type` stays None and every caller's check
    // fails.
    read.data.reset(data);
  }
  return read;
}

std::optional<unsigned long> cardinal_property(const XConnection& x, Window window,
                                               const char* property) {
  const RawProperty read = read_property(x, window, property, 1, XA_CARDINAL);
  // Exactly one 32-bit CARDINAL, or nothing.
  if (read.type != XA_CARDINAL || read.format != 32 || read.items != 1 || !read.data) {
    return std::nullopt;
  }
  // Xlib hands format-32 data over as an array of long.
  return *reinterpret_cast<const unsigned long*>(read.data.get());
}

}  // namespace

std::optional<Window> find_viewable_window_of(const XConnection& x, pid_t pid) {
  Window root_return = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  std::optional<Window> found;
  // Only the root window's direct children are looked at, in stacking order from the bottom; the
  // loop stops at the first viewable match.
  if (XQueryTree(x.display(), x.root(), &root_return, &parent, &children, &count) == 0) {
    return found;
  }
  for (unsigned int i = 0; i < count && !found; ++i) {
    const std::optional<unsigned long> owner = cardinal_property(x, children[i], "_NET_WM_PID");
    if (!owner || *owner != static_cast<unsigned long>(pid)) continue;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(x.display(), children[i], &attributes) != 0 &&
        attributes.map_state == IsViewable) {
      found = children[i];
    }
  }
  if (children != nullptr) XFree(children);
  // A window that was destroyed while being looked at is simply not found.
  if (x.sync_had_error()) found.reset();
  return found;
}

std::vector<WindowSize> icon_sizes(const XConnection& x, Window window) {
  // Up to 65536 items are read; larger icon data is cut there, and the loop only reads what
  // arrived.
  const RawProperty read = read_property(x, window, "_NET_WM_ICON", 1 << 16, XA_CARDINAL);
  std::vector<WindowSize> sizes;
  if (read.type != XA_CARDINAL || read.format != 32 || !read.data) return sizes;
  // Each image is its width, its height, then its pixels; Xlib hands 32-bit
  // items over in longs.
  const auto* items = reinterpret_cast<const unsigned long*>(read.data.get());
  // A 16 x 16 image then a 32 x 32 one: the first header is at 0, the second at 2 + 256 = 258, and
  // the next would be at 258 + 2 + 1024 = 1284.
  for (unsigned long at = 0; at + 2 <= read.items;) {
    const WindowSize size{static_cast<int>(items[at]), static_cast<int>(items[at + 1])};
    sizes.push_back(size);
    at += 2 + static_cast<unsigned long>(size.width) * static_cast<unsigned long>(size.height);
  }
  return sizes;
}

std::optional<SizeLimits> size_limits(const XConnection& x, Window window) {
  XSizeHints hints{};
  long supplied = 0;
  // Both a minimum and a maximum size must be given, or there are no limits.
  if (XGetWMNormalHints(x.display(), window, &hints, &supplied) == 0 ||
      (hints.flags & (PMinSize | PMaxSize)) != (PMinSize | PMaxSize)) {
    return std::nullopt;
  }
  return SizeLimits{{hints.min_width, hints.min_height}, {hints.max_width, hints.max_height}};
}

std::optional<TextProperty> text_property(const XConnection& x, Window window,
                                          const char* property) {
  // Any type is taken, up to 4096 32-bit units, but only 8-bit data counts as text, and `items` is
  // then its length in bytes.
  const RawProperty read = read_property(x, window, property, 4096, AnyPropertyType);
  if (read.type == None || read.format != 8 || !read.data) return std::nullopt;
  const std::unique_ptr<char, int (*)(void*)> type_name(XGetAtomName(x.display(), read.type),
                                                        XFree);
  // An empty type name when the server gives no name for the type atom.
  return TextProperty{type_name ? type_name.get() : "",
                      std::string(reinterpret_cast<const char*>(read.data.get()), read.items)};
}

std::optional<WindowSize> client_size(const XConnection& x, Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(x.display(), window, &attributes) == 0) return std::nullopt;
  // The window's own inside size, without its border.
  return WindowSize{attributes.width, attributes.height};
}

std::optional<RootPoint> origin_on_root(const XConnection& x, Window window) {
  int root_x = 0;
  int root_y = 0;
  Window child = None;
  // The window's top-left corner in root coordinates; 0 means the two are on different screens.
  if (XTranslateCoordinates(x.display(), window, x.root(), 0, 0, &root_x, &root_y, &child) == 0) {
    return std::nullopt;
  }
  return RootPoint{root_x, root_y};
}

bool takes_protocol(const XConnection& x, Window window, const char* protocol) {
  Atom* protocols = nullptr;
  int count = 0;
  // Reads the window's WM_PROTOCOLS list; none set gives false.
  if (XGetWMProtocols(x.display(), window, &protocols, &count) == 0) return false;
  const Atom wanted = XInternAtom(x.display(), protocol, False);
  bool listed = false;
  for (int i = 0; i < count; ++i) listed = listed || protocols[i] == wanted;
  if (protocols != nullptr) XFree(protocols);
  return listed;
}

void send_delete_window(const XConnection& x, Window window) {
  XEvent event;
  // Zeroed, so every field not set below is 0.
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(x.display(), "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  // The protocol atom first, then the time stamp, as the window manager protocol lays them out.
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x.display(), "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With no event mask, the event goes to the client that made the window.
  XSendEvent(x.display(), window, False, NoEventMask, &event);
  // Waits for the server, so the message has gone out before the call returns.
  x.sync();
}

}  // namespace desktop
