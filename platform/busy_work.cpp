#include "platform/busy_work.h"

namespace platform {
namespace {

// Where the chain ends, so that its result is observable.
volatile std::uint64_t busy_sink;

}  // namespace

void busy_iterations(std::uint64_t iterations) {
  std::uint64_t x = busy_sink;
  for (std::uint64_t i = 0; i < iterations; ++i) {
    for (int step = 0; step < kBusyStepsPerIteration; ++step) {
      x = x * 6364136223846793005ULL + 1442695040888963407ULL;
      // The empty asm makes every step's value live, so no step can be folded
      // into another or hoisted out of the loop.
      asm volatile("" : "+r"(x));
    }
  }
  busy_sink = x;
}

}  // namespace platform
