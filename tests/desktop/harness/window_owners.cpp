/*
 * Answers which top-level windows show, which process made a window, and whether a window still
 * exists. Each call ends with sync_had_error, so errors from a window vanishing mid-query are read
 * and cleared here rather than left for a later check.
 */
#include "harness/window_owners.h"

#include <X11/extensions/XRes.h>

namespace desktop {

std::vector<Window> viewable_top_level_windows(const XConnection& x) {
  Window root_return = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<Window> viewable;
  if (XQueryTree(x.display(), x.root(), &root_return, &parent, &children, &count) == 0) {
    return viewable;
  }
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    // XGetWindowAttributes returns 0 for a window destroyed since XQueryTree, and that window is
    // left out.
    if (XGetWindowAttributes(x.display(), children[i], &attributes) != 0 &&
        attributes.map_state == IsViewable) {
      viewable.push_back(children[i]);
    }
  }
  if (children != nullptr) XFree(children);
  // Windows destroyed while being looked at were left out; the error is theirs.
  x.sync_had_error();
  return viewable;
}

std::optional<pid_t> owner_of(const XConnection& x, Window window) {
  int event_base = 0;
  int error_base = 0;
  if (XResQueryExtension(x.display(), &event_base, &error_base) == 0) return std::nullopt;
  XResClientIdSpec asked{window, XRES_CLIENT_ID_PID_MASK};
  long count = 0;
  XResClientIdValue* answers = nullptr;
  std::optional<pid_t> owner;
  if (XResQueryClientIds(x.display(), 1, &asked, &count, &answers) == Success) {
    for (long i = 0; i < count && !owner; ++i) {
      const pid_t pid = XResGetClientPid(&answers[i]);
      // The first positive pid is taken; answers without one are passed over.
      if (pid > 0) owner = pid;
    }
    XResClientIdsDestroy(count, answers);
  }
  if (x.sync_had_error()) owner.reset();
  return owner;
}

bool window_exists(const XConnection& x, Window window) {
  XWindowAttributes attributes;
  const bool found = XGetWindowAttributes(x.display(), window, &attributes) != 0;
  // Both the return value and the error count must show success.
  return !x.sync_had_error() && found;
}

}  // namespace desktop
