#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// Tells a double-click from two single clicks by when and where the button
// went down, in the X server's own times: the program reads its events late
// (once a picture), so the time of reading says nothing.
class ClickSequence {
 public:
  // The desktop's usual limits.
  static constexpr std::uint32_t kDoubleClickMilliseconds = 400;
  static constexpr int kDoubleClickDistance = 5;

  // Records a press; true when it is the second press of a double-click. A
  // press that completes a double-click starts nothing, so a third press
  // begins a new click.
  bool second_press(std::uint32_t time_ms, int x, int y);

 private:
  struct Press {
    std::uint32_t time_ms;
    int x;
    int y;
  };
  std::optional<Press> first_;
};

}  // namespace platform
