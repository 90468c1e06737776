#include <X11/keysym.h>

#include "harness/helvin_test.h"
#include "harness/program_window.h"

namespace desktop {
namespace {

class Ending : public HelvinTest {
 protected:
  // The program answers at the end of the current count, at the start pace.
  void expect_clean_exit() {
    const std::optional<ProcessEnding> ending = program().wait_for_ending(kStartPaceReaction);
    ASSERT_TRUE(ending) << "the program did not end; " << program_report();
    EXPECT_TRUE(ending->exited && ending->status == 0)
        << "the program " << ending->describe() << "; " << program_report();
  }
};

TEST_F(Ending, CloseRequestOfTheWindowEndsWithStatusZero) {
  // A window manager offers to close only a window that takes the request.
  ASSERT_TRUE(takes_protocol(x(), window(), "WM_DELETE_WINDOW"));
  ASSERT_TRUE(program().running());
  send_delete_window(x(), window());
  expect_clean_exit();
}

TEST_F(Ending, EscEndsWithStatusZero) {
  ASSERT_TRUE(program().running());
  // The focus and the key may well reach the program in the same pass.
  input().focus(window());
  input().tap_key(XK_Escape);
  expect_clean_exit();
}

TEST_F(Ending, DoubleClickEndsWithStatusZero) {
  ASSERT_TRUE(program().running());
  input().move_pointer_into(window(), 300, 350);
  input().click_left();
  input().click_left();
  expect_clean_exit();
}

}  // namespace
}  // namespace desktop
