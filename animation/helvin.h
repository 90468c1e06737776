#pragma once

#include <array>
#include <cstdint>

#include "animation/value.h"
#include "platform/platform.h"

// The program's one window: a picture area that shows the engine, 24 hidden
// holders that carry its pictures, the state that steers the animation, and
// the handlers that change that state. Form_Activate is the whole life of the
// program: it loads the pictures, then runs the animation loop for ever.
class Helvin final : public platform::WindowHandlers {
 public:
  explicit Helvin(platform::Platform& platform) : platform_(platform) {}

  void Form_Activate() override;
  void Picture1_Click() override;
  void Picture1_DblClick() override;
  void Picture1_KeyPress(std::int16_t& KeyAscii) override;
  void Picture1_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;

  // The state. Every member starts empty; the handlers write it inside the
  // yields and the loop reads it at its next pass.
  Value k;    // delay count: each frame delay counts from 0 to k
  Value l;    // frame position: the slot of `frames` shown
  Value m;    // 1 while running backwards after "-"
  Value mm;   // 1 while running forwards after "+" or ","
  Value n;    // run mode (1 runs, 0 or empty stands) or a one-shot command
  Value m1;   // m, mm and n as they were when hold mode was switched on
  Value mm1;
  Value n1;
  Value nm;   // 1 while hold mode is on
  Value yyy;  // Y of the latest pointer move in hold mode
  Value v1;   // 23: adding it modulo v2 moves one picture back
  Value v2;   // 24: the number of pictures

 private:
  static constexpr int kFrameCount = 24;

  void FrameDelay();
  void ShowFrame(int slot);
  [[noreturn]] void Quit();

  platform::Platform& platform_;
  std::array<const platform::Picture*, kFrameCount> frames{};
};
