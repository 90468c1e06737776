#pragma once

#include <chrono>
#include <thread>

namespace desktop {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Every wait on the program has an end: a program stuck in a message box, or
// one that never reacts, must fail the test rather than hang it.
class Deadline {
 public:
  explicit Deadline(Clock::duration within) : end_(Clock::now() + within) {}

  bool passed() const { return Clock::now() >= end_; }

 private:
  Clock::time_point end_;
};

inline void pause_for(Clock::duration how_long) { std::this_thread::sleep_for(how_long); }

inline double seconds_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

}  // namespace desktop
