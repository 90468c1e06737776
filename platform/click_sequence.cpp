#include "platform/click_sequence.h"

#include <cstdlib>

namespace platform {

bool ClickSequence::second_press(std::uint32_t time_ms, int x, int y) {
  // Unsigned subtraction stays right when the server's clock wraps round.
  const bool doubled = first_ && time_ms - first_->time_ms <= kDoubleClickMilliseconds &&
                       std::abs(x - first_->x) <= kDoubleClickDistance &&
                       std::abs(y - first_->y) <= kDoubleClickDistance;
  if (doubled) {
    first_.reset();
  } else {
    first_ = Press{time_ms, x, y};
  }
  return doubled;
}

}  // namespace platform
