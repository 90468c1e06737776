#include <cfenv>

#include "animation/helvin.h"
#include "platform/runtime_error.h"

namespace {

constexpr int kProductFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

}  // namespace

// Outside hold mode the pointer sets the pace: the further right and down,
// the longer the count. In hold mode every move is a hand step, forwards when
// the pointer went down or kept its height, backwards when it went up.
void Helvin::Picture1_MouseMove(std::int16_t& /*Button*/, std::int16_t& /*Shift*/, float& X,
                                float& Y) {
  if (nm == 0_i16) {
    std::feclearexcept(kProductFaults);
    // Exact in double; rounded to single once. The volatile store keeps the
    // product ahead of the test of the flags that it may raise.
    volatile const float product =
        static_cast<float>(static_cast<double>(X) * 30.0 * static_cast<double>(Y));
    const int faults = std::fetestexcept(kProductFaults);
    if (faults != 0) {
      platform::raise_runtime_error((faults & FE_DIVBYZERO) != 0
                                        ? platform::ErrorNumber::division_by_zero
                                        : platform::ErrorNumber::overflow);
    }
    k = Value::single(product);
  }
  if (nm != 0_i16) {
    k = 10000_i16;
    n = Value::single(Y) >= yyy ? 2_i16 : -2_i16;
    yyy = Value::single(Y);
  }
}
