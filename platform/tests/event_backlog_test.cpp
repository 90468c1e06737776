#include "platform/sdl/event_backlog.h"

#include <gtest/gtest.h>

// After GoogleTest, whose names Xlib's macros would otherwise replace.
#include <SDL_syswm.h>

#include <cstdint>
#include <variant>
#include <vector>

#include "animation/helvin_form.h"

namespace {

using platform::sdl::EventBacklog;
using platform::sdl::InputTranslator;
using platform::sdl::WindowEvent;

class SdlEvents : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
};

// More pointer moves than SDL's own queue holds, then "." and Esc: the keys
// that the person typed after the moves must still come, after them.
TEST_F(SdlEvents, KeepsEveryEventInOrderBeyondWhatSdlsQueueHolds) {
  constexpr int kMoves = 100'000;
  EventBacklog backlog{InputTranslator(helvin_form())};

  SDL_SysWMmsg message{};
  message.subsystem = SDL_SYSWM_X11;
  XMotionEvent& motion = message.msg.x11.event.xmotion;
  motion.type = MotionNotify;
  SDL_Event server_event{};
  server_event.syswm.type = SDL_SYSWMEVENT;
  server_event.syswm.msg = &message;
  for (int i = 0; i < kMoves; ++i) {
    motion.x = 1 + i % 600;
    motion.y = 1 + i % 700;
    SDL_PushEvent(&server_event);
  }
  SDL_Event dot{};
  dot.text.type = SDL_TEXTINPUT;
  SDL_strlcpy(dot.text.text, ".", sizeof dot.text.text);
  SDL_PushEvent(&dot);
  SDL_Event escape{};
  escape.key.type = SDL_KEYDOWN;
  escape.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&escape);

  std::vector<WindowEvent> taken;
  backlog.take(taken);
  ASSERT_EQ(taken.size(), kMoves + 2u);
  for (int i = 0; i < kMoves; ++i) {
    const auto* move = std::get_if<platform::MouseMove>(&std::get<platform::Input>(taken[i]));
    ASSERT_NE(move, nullptr) << "event " << i;
  }
  const auto typed = [&](std::size_t at) {
    return std::get<platform::KeyTyped>(std::get<platform::Input>(taken[at])).code;
  };
  EXPECT_EQ(typed(kMoves), '.');
  EXPECT_EQ(typed(kMoves + 1), 27);
  // Nothing is left behind in SDL's own queue, where it would fill up.
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);

  // What was handed over is not handed over again.
  backlog.take(taken);
  EXPECT_TRUE(taken.empty());
}

std::vector<std::int16_t> typed_codes(const std::vector<WindowEvent>& events) {
  std::vector<std::int16_t> codes;
  for (const WindowEvent& event : events) {
    codes.push_back(std::get<platform::KeyTyped>(std::get<platform::Input>(event)).code);
  }
  return codes;
}

void push_text(const char* text) {
  SDL_Event event{};
  event.text.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text.text, text, sizeof event.text.text);
  SDL_PushEvent(&event);
}

void push_meaningless() {
  SDL_Event motion{};
  motion.motion.type = SDL_MOUSEMOTION;
  SDL_PushEvent(&motion);
  SDL_Event release{};
  release.key.type = SDL_KEYUP;
  release.key.keysym.sym = SDLK_MINUS;
  SDL_PushEvent(&release);
}

// Each yield gets what came since the one before, and only that: an event
// handed over twice would be a second command, or a second click.
TEST_F(SdlEvents, HandsOverEachEventOnceAndKeepsNothingThatMeansNothing) {
  EventBacklog backlog{InputTranslator(helvin_form())};
  std::vector<WindowEvent> taken;

  push_meaningless();
  push_text("-");
  push_meaningless();
  backlog.take(taken);
  EXPECT_EQ(typed_codes(taken), (std::vector<std::int16_t>{'-'}));

  push_text("+.");
  backlog.take(taken);
  EXPECT_EQ(typed_codes(taken), (std::vector<std::int16_t>{'+', '.'}));

  push_meaningless();
  backlog.take(taken);
  EXPECT_TRUE(taken.empty());
  backlog.take(taken);
  EXPECT_TRUE(taken.empty());
  // What means nothing here does not stay in SDL's queue either, to fill it.
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);
}

}  // namespace
