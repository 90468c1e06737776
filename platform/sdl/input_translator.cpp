#include "platform/sdl/input_translator.h"

#include <SDL_syswm.h>
#include <X11/extensions/XInput2.h>

#include <cstring>
#include <memory>
#include <optional>

#include "platform/pointer_units.h"
#include "platform/sdl/x11_window.h"

namespace platform::sdl {
namespace {

constexpr unsigned int kAnyButton =
    Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;

void type(int code, std::vector<WindowEvent>& into) {
  into.emplace_back(KeyTyped{static_cast<std::int16_t>(code)});
}

// The mouse buttons and modifier keys of an X event's state, as the handler's
// argument bits.
std::int16_t button_bits(unsigned int state) {
  int bits = 0;
  if ((state & Button1Mask) != 0) bits |= 1;
  if ((state & Button3Mask) != 0) bits |= 2;
  if ((state & Button2Mask) != 0) bits |= 4;
  return static_cast<std::int16_t>(bits);
}

std::int16_t shift_bits(unsigned int state) {
  int bits = 0;
  if ((state & ShiftMask) != 0) bits |= 1;
  if ((state & ControlMask) != 0) bits |= 2;
  if ((state & Mod1Mask) != 0) bits |= 4;
  return static_cast<std::int16_t>(bits);
}

}  // namespace

void report_pointer_as_core_events(SDL_Window* window) {
  const std::optional<X11Window> x11 = x11_window_of(window);
  if (!x11) return;
  Display* display = x11->display;
  int opcode = 0;
  int first_event = 0;
  int first_error = 0;
  if (!XQueryExtension(display, "XInputExtension", &opcode, &first_event, &first_error)) return;
  // An empty mask takes back what was asked for the master devices.
  XIEventMask nothing{XIAllMasterDevices, 0, nullptr};
  XISelectEvents(display, DefaultRootWindow(display), &nothing, 1);
  XISelectEvents(display, x11->window, &nothing, 1);
}

InputTranslator::InputTranslator(const WindowDescription& form)
    : area_(form.picture_area),
      client_width_(form.client_width),
      client_height_(form.client_height) {}

void InputTranslator::translate(const SDL_Event& event, std::vector<WindowEvent>& into) {
  switch (event.type) {
    case SDL_SYSWMEVENT: on_server_event(*event.syswm.msg, into); break;
    // Characters come as text; these keys type no text but still have a code.
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_ESCAPE: type(27, into); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: type(13, into); break;
        case SDLK_BACKSPACE: type(8, into); break;
        case SDLK_TAB: type(9, into); break;
        default: break;
      }
      break;
    case SDL_TEXTINPUT: {
      // The text in the 8-bit character set: a character that it lacks, or
      // a malformed sequence, converts to nothing and so types nothing.
      const char* utf8 = event.text.text;
      const std::unique_ptr<char, decltype(&SDL_free)> latin1(
          SDL_iconv_string("ISO-8859-1", "UTF-8", utf8, std::strlen(utf8) + 1), &SDL_free);
      if (latin1 == nullptr) break;
      for (const char* code = latin1.get(); *code != '\0'; ++code) {
        type(static_cast<unsigned char>(*code), into);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) into.emplace_back(CloseRequest{});
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) into.emplace_back(Exposure{});
      break;
    default: break;
  }
}

void InputTranslator::on_server_event(const SDL_SysWMmsg& message, std::vector<WindowEvent>& into) {
  if (message.subsystem != SDL_SYSWM_X11) return;
  const XEvent& event = message.msg.x11.event;
  switch (event.type) {
    case MotionNotify:
      on_pointer(event.xmotion.x, event.xmotion.y, event.xmotion.state, into);
      break;
    case ButtonPress:
      if (event.xbutton.button == Button1) {
        on_press(static_cast<std::uint32_t>(event.xbutton.time), event.xbutton.x, event.xbutton.y,
                 into);
      }
      break;
    case ButtonRelease:
      if (event.xbutton.button == Button1) on_release(event.xbutton.x, event.xbutton.y, into);
      break;
    default: break;
  }
}

void InputTranslator::on_pointer(int x, int y, unsigned int state,
                                 std::vector<WindowEvent>& into) const {
  // Outside the window only a drag that began on it moves the pointer over the area.
  if (!in_client_area(x, y) && (state & kAnyButton) == 0) return;
  const auto [units_x, units_y] = pointer_units(area_, x, y);
  into.emplace_back(MouseMove{units_x, units_y, button_bits(state), shift_bits(state)});
}

// Double-clicks are told by the server's times: this window reads its events
// once a picture, so the time of reading says nothing.
void InputTranslator::on_press(std::uint32_t time_ms, int x, int y,
                               std::vector<WindowEvent>& into) {
  if (clicks_.second_press(time_ms, x, y)) {
    press_makes_click_ = false;
    into.emplace_back(DoubleClick{});
  } else {
    press_makes_click_ = true;
  }
}

void InputTranslator::on_release(int x, int y, std::vector<WindowEvent>& into) {
  if (!press_makes_click_) return;
  press_makes_click_ = false;
  if (in_client_area(x, y)) into.emplace_back(Click{});
}

bool InputTranslator::in_client_area(int x, int y) const {
  return x >= 0 && y >= 0 && x < client_width_ && y < client_height_;
}

}  // namespace platform::sdl
