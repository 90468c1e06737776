#include <X11/keysym.h>

#include "harness/helvin_test.h"

namespace desktop {
namespace {

// The start count lasts a second or more, long enough for a burst of pointer
// moves far beyond what SDL's own event queue would hold, and for keys typed
// after them: all of it reaches the program in the one yield after the count.
class InputBurst : public HelvinTest {
 protected:
  static constexpr int kMoves = 100'000;

  // Gives the window the keyboard, then moves the pointer to and fro near
  // the top-left corner, where the pace is quickest, and types `keysym`, all
  // within one count. Returns the slot of that count.
  std::optional<int> burst_then(KeySym keysym) {
    const std::optional<int> count_start = give_keyboard();
    if (!count_start) {
      ADD_FAILURE() << "the window did not take the keyboard: " << watch().trouble() << "; "
                    << program_report();
      return std::nullopt;
    }
    input().shake_pointer_in(window(), kMoves, {10, 10}, {12, 11});
    input().tap_key(keysym);
    const std::optional<int> during = watch().slot_now(1s);
    if (during != count_start) {
      ADD_FAILURE() << "the count ended before the burst and the key were made";
      return std::nullopt;
    }
    return count_start;
  }
};

TEST_F(InputBurst, AKeyTypedAfterAHundredThousandPointerMovesIsCarriedOut) {
  const std::optional<int> count_start = burst_then(XK_period);
  ASSERT_TRUE(count_start);
  // The moves set the quickest pace; "." then stops the engine.
  ASSERT_TRUE(watch().next_change(*count_start, kStartPaceReaction))
      << watch().trouble() << "; " << program_report();
  EXPECT_TRUE(wait_for_standing(500ms, 5s))
      << "the engine runs on: the \".\" was lost; " << watch().trouble();
}

TEST_F(InputBurst, EscAfterAHundredThousandPointerMovesEndsTheProgram) {
  ASSERT_TRUE(burst_then(XK_Escape));
  expect_clean_exit("the program did not end: Esc was lost");
}

}  // namespace
}  // namespace desktop
