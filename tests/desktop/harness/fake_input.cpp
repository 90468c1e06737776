/*
 * Produces keyboard and pointer input through the XTest extension, syncing the connection after
 * fake events. Moves into a window add the root origin that origin_on_root reports, and typing
 * finds a character's key and whether it needs Shift from the keyboard mapping.
 */
#include "harness/fake_input.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <stdexcept>
#include <string>

#include "harness/program_window.h"

namespace desktop {
namespace {

// The column of the keyboard map at which `keysym` sits on `code`: 0 without
// Shift, 1 with it; -1 when it is on neither.
int shift_level(Display* display, KeyCode code, KeySym keysym) {
  int per_code = 0;
  KeySym* map = XGetKeyboardMapping(display, code, 1, &per_code);
  int level = -1;
  // Only the first two columns are searched, so a keysym reachable only through other modifiers
  // counts as absent; the loop stops at the first match.
  for (int column = 0; column < per_code && column < 2 && level < 0; ++column) {
    if (map[column] == keysym) level = column;
  }
  if (map != nullptr) XFree(map);
  return level;
}

}  // namespace

FakeInput::FakeInput(const XConnection& x) : x_(x) {
  // The test extension moves the pointer only within the screen it is on,
  // and the pointer starts on the first; a warp takes it to another.
  Window root = None;
  Window child = None;
  int root_x = 0;
  int root_y = 0;
  int window_x = 0;
  int window_y = 0;
  unsigned int state = 0;
  // XQueryPointer answers False when the pointer is on a screen other than this root's; the warp
  // puts it at (1, 1) here, and the sync makes it land before any fake motion.
  if (XQueryPointer(x_.display(), x_.root(), &root, &child, &root_x, &root_y, &window_x, &window_y,
                    &state) == False) {
    XWarpPointer(x_.display(), None, x_.root(), 0, 0, 0, 0, 1, 1);
    x_.sync();
  }
}

void FakeInput::move_pointer_to(int root_x, int root_y) const {
  XTestFakeMotionEvent(x_.display(), DefaultScreen(x_.display()), root_x, root_y, CurrentTime);
  x_.sync();
}

RootPoint FakeInput::origin_of(Window window) const {
  const std::optional<RootPoint> origin = origin_on_root(x_, window);
  if (!origin) throw std::runtime_error("the program's window is gone");
  return *origin;
}

void FakeInput::move_pointer_into(Window window, int x, int y) const {
  const RootPoint origin = origin_of(window);
  move_pointer_to(origin.x + x, origin.y + y);
}

// Even-numbered moves go to first and odd ones to second, with one sync after them all, so the
// server receives them back to back.
void FakeInput::shake_pointer_in(Window window, int moves, WindowPoint first,
                                 WindowPoint second) const {
  const RootPoint origin = origin_of(window);
  const int screen = DefaultScreen(x_.display());
  for (int move = 0; move < moves; ++move) {
    const WindowPoint& to = move % 2 == 0 ? first : second;
    XTestFakeMotionEvent(x_.display(), screen, origin.x + to.x, origin.y + to.y, CurrentTime);
  }
  x_.sync();
}

void FakeInput::press_left() const {
  XTestFakeButtonEvent(x_.display(), Button1, True, CurrentTime);
  x_.sync();
}

void FakeInput::release_left() const {
  XTestFakeButtonEvent(x_.display(), Button1, False, CurrentTime);
  x_.sync();
}

// Press and release each sync on their own but with no pause between them.
void FakeInput::click_left() const {
  press_left();
  release_left();
}

void FakeInput::type_character(char character) const {
  // Printable ASCII characters are their own keysyms.
  const auto keysym = static_cast<KeySym>(static_cast<unsigned char>(character));
  const KeyCode code = XKeysymToKeycode(x_.display(), keysym);
  // XKeysymToKeycode gives 0 for a keysym with no key; that case and a keysym beyond the Shift
  // column both throw.
  const int level = code == 0 ? -1 : shift_level(x_.display(), code, keysym);
  if (level < 0) {
    throw std::runtime_error(std::string("no key types '") + character + "' on this display");
  }
  const KeyCode shift = XKeysymToKeycode(x_.display(), XK_Shift_L);
  // Shift is held around both the press and the release when the keysym sits in column 1.
  if (level == 1) key(shift, true);
  key(code, true);
  key(code, false);
  if (level == 1) key(shift, false);
}

void FakeInput::tap_key(KeySym keysym) const {
  const KeyCode code = XKeysymToKeycode(x_.display(), keysym);
  // Unlike type_character, no Shift column is checked, so the key is pressed bare.
  if (code == 0) throw std::runtime_error("no key for keysym " + std::to_string(keysym));
  key(code, true);
  key(code, false);
}

void FakeInput::focus(Window window) const {
  // With RevertToPointerRoot, the focus goes back to the pointer root if the window disappears.
  XSetInputFocus(x_.display(), window, RevertToPointerRoot, CurrentTime);
  x_.sync();
}

void FakeInput::key(KeyCode code, bool down) const {
  XTestFakeKeyEvent(x_.display(), code, down ? True : False, CurrentTime);
  x_.sync();
}

}  // namespace desktop
