/*
 * Checks that InputTranslator turns the events SDL hands to its filter into exactly the handler
 * calls that a person's actions should cause. These are SDL's own events and the X server's, which
 * arrive wrapped in SDL_SYSWMEVENT messages. Each case lists Fed descriptions, and EventMaker
 * builds real SDL_Events from them. The translator appends WindowEvents, and platform::deliver
 * replays the Input ones on CallLog, which writes each handler call as text. Close and expose
 * events are logged by name. The whole list is compared, so an extra, missing or reordered call
 * fails the case.
 */
#include "platform/sdl/input_translator.h"

#include <gtest/gtest.h>

// After GoogleTest, whose names Xlib's macros would otherwise replace.
#include <SDL_syswm.h>

#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "animation/helvin_form.h"

namespace {

using platform::sdl::CloseRequest;
using platform::sdl::InputTranslator;
using platform::sdl::WindowEvent;

// X's bit for the left button held, as a pointer event's state carries it during a drag.
constexpr unsigned int kLeftHeld = Button1Mask;

// The program's window, with a scale that is its pixels, so that a move's
// units name its pixel.
platform::WindowDescription pixel_scaled_window() {
  // A copy of the program's own window description, so only the scale differs and the window's
  // sizes are the ones the program uses.
  platform::WindowDescription form = helvin_form();
  form.picture_area.scale_width = static_cast<float>(form.picture_area.width);
  form.picture_area.scale_height = static_cast<float>(form.picture_area.height);
  return form;
}

// One event as SDL hands it to its event filter, described in the table's terms.
struct Fed {
  // The kinds split by who made the event: the server's pointer events reach the translator
  // wrapped in an SDL_SYSWMEVENT, and the others are SDL's own event types.
  enum Kind {
    motion,  // the X server's own
    enter,
    leave,
    press,
    release,
    sdl_motion,  // SDL's own mouse events
    sdl_press,
    sdl_release,
    sdl_other,   // any other of SDL's own, by its type
    server_other,  // any other of the X server's, by its type
    typed_text,
    composing,  // text that an input method is still putting together
    key,
    key_up,
    window,
  };
  Kind kind;
  int x = 0;
  int y = 0;
  unsigned int state = 0;  // buttons and modifiers, in X's bits
  // The server's timestamp in milliseconds; only button events are given one, and the double-click
  // cases depend on it.
  std::uint32_t time = 0;
  // The crossing mode, read only for enter and leave; NotifyUngrab marks a crossing caused by a
  // grab ending.
  int mode = NotifyNormal;
  // UTF-8 text for typed and composing events, copied into SDL's fixed-size buffer.
  const char* text = "";
  int code = 0;  // SDL's key code, its window event, or an event type
  // The X button number for press and release; Button1 is the left one, and Button4 and Button5
  // are the wheel.
  unsigned int button = Button1;
};

// Positional initialisation fills kind, x, y and state in declaration order, and the other fields
// keep their defaults.
Fed move(int x, int y, unsigned int state = 0) { return {Fed::motion, x, y, state}; }
Fed enter(int x, int y, int mode = NotifyNormal, unsigned int state = 0) {
  return {.kind = Fed::enter, .x = x, .y = y, .state = state, .mode = mode};
}
Fed leave(int x, int y, int mode = NotifyNormal, unsigned int state = 0) {
  return {.kind = Fed::leave, .x = x, .y = y, .state = state, .mode = mode};
}
// Press times in the cases are far apart to keep clicks separate, or 300 ms apart to make a pair,
// as in 5000 then 5300.
Fed press(std::uint32_t time, int x, int y, unsigned int button = Button1) {
  return {.kind = Fed::press, .x = x, .y = y, .time = time, .button = button};
}
// The server's release still has the button down in its state.
Fed release(int x, int y, unsigned int button = Button1) {
  // X's button masks are consecutive bits, so shifting Button1Mask by button - Button1 gives that
  // button's own mask: Button3 becomes Button3Mask.
  return {.kind = Fed::release,
          .x = x,
          .y = y,
          .state = unsigned{Button1Mask} << (button - Button1),
          .button = button};
}
Fed sdl_move(int x, int y) { return {Fed::sdl_motion, x, y}; }
// A bare event of the given SDL type with nothing else set, for events that should add nothing,
// such as the wheel or quit.
Fed sdl(SDL_EventType type) { return {.kind = Fed::sdl_other, .code = static_cast<int>(type)}; }
// A server event of the given X type with all other fields zero, such as the KeyPress that must
// not type anything beside SDL's key and text events.
Fed server(int type) { return {.kind = Fed::server_other, .code = type}; }
Fed typed(const char* utf8) { return {.kind = Fed::typed_text, .text = utf8}; }
Fed composing(const char* utf8) { return {.kind = Fed::composing, .text = utf8}; }
Fed key(SDL_Keycode code) { return {.kind = Fed::key, .code = code}; }
Fed key_up(SDL_Keycode code) { return {.kind = Fed::key_up, .code = code}; }
Fed window(SDL_WindowEventID event) { return {.kind = Fed::window, .code = event}; }

// Builds the SDL events, and keeps what they point to alive while they are fed.
class EventMaker {
 public:
  // The event is returned by value, but a server event's msg points into messages_, so the maker
  // must outlive the translation of every event it made.
  SDL_Event make(const Fed& fed) {
    SDL_Event event{};
    switch (fed.kind) {
      case Fed::motion: place(server_event(event).xmotion, MotionNotify, fed); break;
      case Fed::enter:
      case Fed::leave: {
        XCrossingEvent& crossing = server_event(event).xcrossing;
        place(crossing, fed.kind == Fed::enter ? EnterNotify : LeaveNotify, fed);
        crossing.mode = fed.mode;
        break;
      }
      case Fed::press:
      case Fed::release: {
        XButtonEvent& button = server_event(event).xbutton;
        place(button, fed.kind == Fed::press ? ButtonPress : ButtonRelease, fed);
        button.button = fed.button;
        button.time = fed.time;
        break;
      }
      case Fed::sdl_motion:
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.x = fed.x;
        event.motion.y = fed.y;
        break;
      case Fed::sdl_press:
      case Fed::sdl_release:
        event.button.type = fed.kind == Fed::sdl_press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = fed.x;
        event.button.y = fed.y;
        break;
      case Fed::sdl_other: event.type = static_cast<Uint32>(fed.code); break;
      case Fed::server_other: server_event(event).type = fed.code; break;
      case Fed::typed_text:
        event.text.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, fed.text, sizeof event.text.text);
        break;
      case Fed::composing:
        event.edit.type = SDL_TEXTEDITING;
        SDL_strlcpy(event.edit.text, fed.text, sizeof event.edit.text);
        break;
      case Fed::key:
      case Fed::key_up:
        event.key.type = fed.kind == Fed::key ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = fed.code;
        break;
      case Fed::window:
        event.window.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(fed.code);
        break;
    }
    return event;
  }

 private:
  // The fields that the server's pointer events share.
  template <typename PointerEvent>
  static void place(PointerEvent& event, int type, const Fed& fed) {
    event.type = type;
    event.x = fed.x;
    event.y = fed.y;
    event.state = fed.state;
  }

  // Each call appends to a deque, which keeps earlier elements where they are when it grows at the
  // end, so the pointers in events already made stay valid.
  XEvent& server_event(SDL_Event& event) {
    SDL_SysWMmsg& message = messages_.emplace_back();
    message.subsystem = SDL_SYSWM_X11;
    event.syswm.type = SDL_SYSWMEVENT;
    event.syswm.msg = &message;
    return message.msg.x11.event;
  }

  std::deque<SDL_SysWMmsg> messages_;
};

// The handler calls that the window gets, written out.
class CallLog final : public platform::WindowHandlers {
 public:
  void Form_Activate() override { calls.push_back("Form_Activate"); }
  void Picture1_Click() override { calls.push_back("Click"); }
  void Picture1_DblClick() override { calls.push_back("DblClick"); }
  void Picture1_KeyPress(std::int16_t& code) override {
    calls.push_back("KeyPress " + std::to_string(code));
  }
  // Coordinates are logged as ints, which is why the pixel scale is needed to compare them with
  // the positions fed.
  void Picture1_MouseMove(std::int16_t& button, std::int16_t& shift, float& x, float& y) override {
    calls.push_back("MouseMove " + std::to_string(button) + " " + std::to_string(shift) + " " +
                    std::to_string(static_cast<int>(x)) + " " +
                    std::to_string(static_cast<int>(y)));
    // A fractional coordinate would be hidden by the truncation above, so it adds an entry that no
    // case expects, and the case fails.
    if (x != static_cast<int>(x) || y != static_cast<int>(y)) calls.push_back("not a pixel");
  }

  std::vector<std::string> calls;
};

struct Case {
  std::string name;
  std::vector<Fed> events;
  std::vector<std::string> calls;  // and "close" or "exposed" for the window's own

  // Prints only the name, so listings and failures show the case's description.
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class TranslatedInput : public testing::TestWithParam<Case> {};

TEST_P(TranslatedInput, GivesTheHandlersExactlyWhatThePersonDid) {
  // One translator per case, so state such as a held button, a pending press or the last position
  // carries from event to event.
  InputTranslator translator(pixel_scaled_window());
  EventMaker maker;
  std::vector<WindowEvent> translated;
  // Every event comes from one EventMaker, which keeps each server message alive until the loop
  // ends.
  for (const Fed& fed : GetParam().events) translator.translate(maker.make(fed), translated);

  CallLog log;
  for (const WindowEvent& event : translated) {
    // Only Input goes to the handlers; the window's own events are logged as close or, for
    // anything else, exposed.
    if (const auto* input = std::get_if<platform::Input>(&event)) {
      platform::deliver(*input, log);
    } else {
      log.calls.push_back(std::holds_alternative<CloseRequest>(event) ? "close" : "exposed");
    }
  }
  EXPECT_EQ(log.calls, GetParam().calls);
}

// State bits become handler numbers: left is 1, right is 2 and middle is 4; Shift is 1, Control is
// 2 and Mod1 is 4. So Button3, Shift and Control give "2 3". While the left button is held, moves
// outside keep their real negative positions, and SDL's clamped sdl_move(50, 0) adds nothing. With
// no button held, moves outside add nothing, even with modifiers held. A left release outside is
// no click, and only the left button's release decides a click.
INSTANTIATE_TEST_SUITE_P(
    Pointer, TranslatedInput,
    testing::Values(
        Case{"a move over the window", {move(10, 20)}, {"MouseMove 0 0 10 20"}},
        Case{"leaving with no button held adds no move at the edge",
             {move(60, 70), leave(60, -20), sdl_move(60, 0), window(SDL_WINDOWEVENT_LEAVE)},
             {"MouseMove 0 0 60 70"}},
        Case{"coming back in is one move, at the point of entry",
             {enter(60, 40), sdl_move(60, 40), move(60, 40)},
             {"MouseMove 0 0 60 40"}},
        Case{"SDL repeating a position it has is no move",
             {move(60, 40), sdl_move(60, 40), sdl_move(60, 40)},
             {"MouseMove 0 0 60 40"}},
        Case{"a drag out of the window and back keeps its real positions",
             {move(50, 50), press(1000, 50, 50), leave(50, -30, NotifyNormal, kLeftHeld),
              sdl_move(50, 0), move(50, -30, kLeftHeld), move(-8, -31, kLeftHeld),
              enter(60, 40, NotifyNormal, kLeftHeld), move(60, 40, kLeftHeld), sdl_move(60, 40),
              move(61, 41, kLeftHeld), release(61, 41)},
             {"MouseMove 0 0 50 50", "MouseMove 1 0 50 -30", "MouseMove 1 0 -8 -31",
              "MouseMove 1 0 60 40", "MouseMove 1 0 61 41", "Click"}},
        Case{"a release outside is no click, and SDL's clamped moves after it are no moves",
             {press(1000, 50, 50), move(50, -30, kLeftHeld), release(50, -30),
              leave(50, -30, NotifyUngrab), sdl_move(50, 0), sdl_move(50, 0)},
             {"MouseMove 1 0 50 -30"}},
        Case{"outside the window, a move with no button held is not over the area",
             {move(700, 10, 0), move(10, -1, 0), move(603, 10), move(10, 702)},
             {}},
        Case{"the last pixels inside the window",
             {move(602, 701), move(0, 0)},
             {"MouseMove 0 0 602 701", "MouseMove 0 0 0 0"}},
        Case{"buttons and modifier keys held during a move",
             {move(5, 6, Button3Mask | ShiftMask | ControlMask), move(7, 8, Button2Mask | Mod1Mask),
              move(9, -9, Button1Mask | ShiftMask)},
             {"MouseMove 2 3 5 6", "MouseMove 4 4 7 8", "MouseMove 1 1 9 -9"}},
        Case{"SDL's own button events are no clicks",
             {{Fed::sdl_press, 10, 10}, {Fed::sdl_release, 10, 10}},
             {}},
        Case{"a click, and a double-click told by the server's times",
             {press(1000, 10, 10), release(10, 10), press(5000, 10, 10), release(10, 10),
              press(5300, 12, 13), release(12, 13)},
             {"Click", "Click", "DblClick"}},
        Case{"the middle and right buttons and the wheel, either way, are no clicks",
             {press(1000, 10, 10, Button2), release(10, 10, Button2), press(1100, 10, 10, Button3),
              release(10, 10, Button3), press(1200, 10, 10, Button4), release(10, 10, Button4),
              press(1210, 10, 10, Button5), release(10, 10, Button5), press(1220, 10, 10, Button4),
              release(10, 10, Button4), sdl(SDL_MOUSEWHEEL)},
             {}},
        Case{"a right click just before a left click makes no double-click",
             {press(1000, 10, 10, Button3), release(10, 10, Button3), press(1100, 10, 10),
              release(10, 10)},
             {"Click"}},
        Case{"the left button's own release decides its click, not another button's",
             {press(1000, 10, 10), press(1100, 10, 10, Button3), release(10, 10, Button3),
              release(10, -5)},
             {}},
        // The button that started the program may come up over its window.
        Case{"a release with no press before it is no click", {release(10, 10)}, {}},
        Case{"outside the window, modifier keys and locks held are no button",
             {move(700, 10, ShiftMask | LockMask | ControlMask | Mod1Mask | Mod2Mask | Mod4Mask),
              move(-1, 10, Mod2Mask)},
             {}},
        Case{"locks, the other modifiers and the wheel's bits reach the handler as nothing held",
             {move(5, 6, LockMask | Mod2Mask | Mod3Mask | Mod4Mask | Mod5Mask),
              move(7, 8, Button4Mask | Button5Mask)},
             {"MouseMove 0 0 5 6", "MouseMove 0 0 7 8"}}));

// Text comes as UTF-8, and each character with a code point of 255 or less types one KeyPress of
// that code: C3 A9 gives 233. Characters above 255 and malformed bytes type nothing, while valid
// characters in the same text still do, as the trailing + and a show. Escape, Return, keypad
// Enter, Backspace and Tab type their codes from key-downs. Other keys, releases and text still
// being composed type nothing. A key-down whose key also sends text adds no second press.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, TranslatedInput,
    testing::Values(Case{"ASCII text types its codes, each once",
                         {typed("a-. ")},
                         {"KeyPress 97", "KeyPress 45", "KeyPress 46", "KeyPress 32"}},
                    Case{"Latin-1 characters, composed ones too, type their 8-bit codes",
                         {typed("\xC3\xA9"), typed("\xC3\xBF"), typed("\xC2\xA0")},
                         {"KeyPress 233", "KeyPress 255", "KeyPress 160"}},
                    Case{"characters above 255 type nothing",
                         {typed("\xE2\x82\xAC"), typed("\xE2\x82\xAC+")},
                         {"KeyPress 43"}},
                    Case{
                        "malformed text types nothing",
                        {typed("\xDB"), typed("\xC0\xAD"), typed("\xE2\x82"), typed("\xED\xA0\x80"),
                         typed("\xDB"
                               "a")},
                        {"KeyPress 97"}},
                    Case{"the keys that type no text but have a code",
                         {key(SDLK_ESCAPE), key(SDLK_RETURN), key(SDLK_KP_ENTER),
                          key(SDLK_BACKSPACE), key(SDLK_TAB), key(SDLK_a), key(SDLK_ESCAPE)},
                         {"KeyPress 27", "KeyPress 13", "KeyPress 13", "KeyPress 8", "KeyPress 9",
                          "KeyPress 27"}},
                    // SDL hands over the server's events as well as its own.
                    Case{"a key comes as the server's press, a key-down, its text and the "
                         "releases, and types once",
                         {server(KeyPress), key(SDLK_MINUS), typed("-"), server(KeyRelease),
                          key_up(SDLK_MINUS), key(SDLK_KP_MINUS), typed("-"),
                          key_up(SDLK_KP_MINUS), key(SDLK_SPACE), typed(" "), key_up(SDLK_SPACE)},
                         {"KeyPress 45", "KeyPress 45", "KeyPress 32"}},
                    Case{"releasing a key types nothing, nor do keys with no text and no code",
                         {key_up(SDLK_ESCAPE), key_up(SDLK_RETURN), key_up(SDLK_KP_ENTER),
                          key_up(SDLK_BACKSPACE), key_up(SDLK_TAB), key(SDLK_LSHIFT),
                          key(SDLK_RCTRL), key(SDLK_LALT), key(SDLK_LGUI), key(SDLK_CAPSLOCK),
                          key(SDLK_NUMLOCKCLEAR), key(SDLK_F1), key(SDLK_LEFT), key(SDLK_DELETE)},
                         {}},
                    Case{"text still being composed types nothing until it is committed",
                         {composing("-"), composing(""), typed(""), typed("-")},
                         {"KeyPress 45"}}));

// Exposure and the close control come out as window events in their order among the input. Enter,
// focus, move, minimise and the like add nothing, and the SDL_QUIT that follows the close control
// is not a second close.
INSTANTIATE_TEST_SUITE_P(Window, TranslatedInput,
                         testing::Values(Case{
                             "the close control, and exposures, in their places",
                             {window(SDL_WINDOWEVENT_EXPOSED), typed("-"),
                              window(SDL_WINDOWEVENT_ENTER), window(SDL_WINDOWEVENT_CLOSE)},
                             {"exposed", "KeyPress 45", "close"}},
                         Case{"the window's other events, and SDL's quit after the close "
                              "control, add nothing",
                              {window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_FOCUS_GAINED),
                               window(SDL_WINDOWEVENT_TAKE_FOCUS), window(SDL_WINDOWEVENT_MOVED),
                               window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_HIDDEN),
                               window(SDL_WINDOWEVENT_RESTORED),
                               window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_CLOSE),
                               sdl(SDL_QUIT)},
                              {"close"}}));

}  // namespace
