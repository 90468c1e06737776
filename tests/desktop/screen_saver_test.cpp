#include "harness/helvin_test.h"

// After GoogleTest, whose names Xlib's macros would otherwise replace.
#include <X11/extensions/scrnsaver.h>

namespace desktop {
namespace {

// The window only shows pictures: while it runs and nobody touches the
// keyboard or the mouse, the display's screen saver comes on as usual.
class ScreenSaver : public HelvinTest {
 protected:
  void SetUp() override {
    HelvinTest::SetUp();
    XGetScreenSaver(x().display(), &saved_.timeout, &saved_.interval, &saved_.blanking,
                    &saved_.exposures);
  }
  void TearDown() override {
    XSetScreenSaver(x().display(), saved_.timeout, saved_.interval, saved_.blanking,
                    saved_.exposures);
    XForceScreenSaver(x().display(), ScreenSaverReset);
    x().sync();
    HelvinTest::TearDown();
  }

  int state() const {
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    XScreenSaverQueryInfo(x().display(), x().root(), info);
    const int state = info->state;
    XFree(info);
    return state;
  }

 private:
  struct {
    int timeout, interval, blanking, exposures;
  } saved_{};
};

TEST_F(ScreenSaver, ComesOnWhileTheProgramRuns) {
  int event_base = 0;
  int error_base = 0;
  ASSERT_TRUE(XScreenSaverQueryExtension(x().display(), &event_base, &error_base))
      << "the X server has no screen saver extension";
  XSetScreenSaver(x().display(), 1, 0, PreferBlanking, AllowExposures);
  XForceScreenSaver(x().display(), ScreenSaverReset);
  x().sync();

  const Deadline deadline(5s);
  while (state() != ScreenSaverOn && !deadline.passed()) pause_for(100ms);
  EXPECT_EQ(state(), ScreenSaverOn) << "the screen saver stayed off, one second's idle timeout";
  EXPECT_TRUE(program().running()) << program_report();
}

}  // namespace
}  // namespace desktop
