#include "platform/sdl/sdl_input.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "platform/pointer_units.h"

namespace platform::sdl {
namespace {

void type(std::int16_t code, WindowHandlers& window) { window.Picture1_KeyPress(code); }

// Mouse buttons and modifier keys as the handler's argument bits.
std::int16_t button_bits(std::uint32_t state) {
  int bits = 0;
  if ((state & SDL_BUTTON_LMASK) != 0) bits |= 1;
  if ((state & SDL_BUTTON_RMASK) != 0) bits |= 2;
  if ((state & SDL_BUTTON_MMASK) != 0) bits |= 4;
  return static_cast<std::int16_t>(bits);
}

std::int16_t shift_bits(SDL_Keymod mod) {
  int bits = 0;
  if ((mod & KMOD_SHIFT) != 0) bits |= 1;
  if ((mod & KMOD_CTRL) != 0) bits |= 2;
  if ((mod & KMOD_ALT) != 0) bits |= 4;
  return static_cast<std::int16_t>(bits);
}

// Reads one UTF-8 sequence from `text`, moving it on; returns the code point.
std::uint32_t next_code_point(const unsigned char*& text) {
  const unsigned char lead = *text++;
  int continuation = 0;
  std::uint32_t code = lead;
  if (lead >= 0xF0) {
    continuation = 3;
    code = lead & 0x07u;
  } else if (lead >= 0xE0) {
    continuation = 2;
    code = lead & 0x0Fu;
  } else if (lead >= 0xC0) {
    continuation = 1;
    code = lead & 0x1Fu;
  }
  for (; continuation > 0 && (*text & 0xC0u) == 0x80u; --continuation) {
    code = (code << 6) | (*text++ & 0x3Fu);
  }
  return code;
}

}  // namespace

InputDispatcher::InputDispatcher(const WindowDescription& form)
    : area_(form.picture_area),
      client_width_(form.client_width),
      client_height_(form.client_height) {}

void InputDispatcher::enable_server_times() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

bool InputDispatcher::dispatch(const SDL_Event& event, WindowHandlers& window) {
  switch (event.type) {
    case SDL_SYSWMEVENT: on_server_event(*event.syswm.msg); return true;
    case SDL_KEYDOWN: on_key(event.key, window); return true;
    case SDL_TEXTINPUT: on_text(event.text.text, window); return true;
    case SDL_MOUSEMOTION: on_motion(event.motion, window); return true;
    case SDL_MOUSEBUTTONDOWN: on_press(event.button, window); return true;
    case SDL_MOUSEBUTTONUP: on_release(event.button, window); return true;
    default: return false;
  }
}

// SDL queues the raw X event just ahead of the button event that it makes.
void InputDispatcher::on_server_event(const SDL_SysWMmsg& message) {
  if (message.subsystem != SDL_SYSWM_X11) return;
  const XEvent& x_event = message.msg.x11.event;
  if (x_event.type == ButtonPress && x_event.xbutton.button == Button1) {
    server_press_ = ServerPress{static_cast<std::uint32_t>(x_event.xbutton.time),
                                x_event.xbutton.x, x_event.xbutton.y};
  }
}

// Characters come as text; the keys that type no text but still have a
// character code come here.
void InputDispatcher::on_key(const SDL_KeyboardEvent& key, WindowHandlers& window) {
  switch (key.keysym.sym) {
    case SDLK_ESCAPE: type(27, window); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: type(13, window); break;
    case SDLK_BACKSPACE: type(8, window); break;
    case SDLK_TAB: type(9, window); break;
    default: break;
  }
}

// Only characters of the 8-bit character set have a code; others type nothing.
void InputDispatcher::on_text(const char* utf8, WindowHandlers& window) {
  const auto* text = reinterpret_cast<const unsigned char*>(utf8);
  while (*text != 0) {
    const std::uint32_t code = next_code_point(text);
    if (code <= 0xFF) type(static_cast<std::int16_t>(code), window);
  }
}

void InputDispatcher::on_motion(const SDL_MouseMotionEvent& motion, WindowHandlers& window) {
  auto [x, y] = pointer_units(area_, motion.x, motion.y);
  std::int16_t button = button_bits(motion.state);
  std::int16_t shift = shift_bits(SDL_GetModState());
  window.Picture1_MouseMove(button, shift, x, y);
}

void InputDispatcher::on_press(const SDL_MouseButtonEvent& press, WindowHandlers& window) {
  if (press.button != SDL_BUTTON_LEFT) return;
  // Should a press ever come without its raw X event, SDL's own time is the best there is.
  const ServerPress at = server_press_.value_or(ServerPress{press.timestamp, press.x, press.y});
  server_press_.reset();
  if (clicks_.second_press(at.time_ms, at.x, at.y)) {
    press_makes_click_ = false;
    window.Picture1_DblClick();
  } else {
    press_makes_click_ = true;
  }
}

void InputDispatcher::on_release(const SDL_MouseButtonEvent& release, WindowHandlers& window) {
  if (release.button != SDL_BUTTON_LEFT || !press_makes_click_) return;
  press_makes_click_ = false;
  const bool inside = release.x >= 0 && release.y >= 0 && release.x < client_width_ &&
                      release.y < client_height_;
  if (inside) window.Picture1_Click();
}

}  // namespace platform::sdl
