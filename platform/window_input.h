#pragma once

#include <cstdint>
#include <variant>

#include "platform/platform.h"

namespace platform {

// What a person does on the picture area, as its handlers receive it. Every
// backend turns its own input into these and hands them over in order.
struct KeyTyped {
  std::int16_t code;
};
struct MouseMove {
  float x;  // in the picture area's scale units
  float y;
  std::int16_t button = 0;
  std::int16_t shift = 0;
};
struct Click {};
struct DoubleClick {};
using Input = std::variant<KeyTyped, MouseMove, Click, DoubleClick>;

// Calls the handler that `input` is for.
void deliver(Input input, WindowHandlers& window);

}  // namespace platform
