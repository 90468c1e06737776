#include "animation/helvin.h"
#include "platform/runtime_error.h"

// Loads the frame table, then runs the animation loop; never returns.
void Helvin::Form_Activate() {
  frames[0] = &platform_.holder_picture(1);
  ShowFrame(0);
  // The window answers its events while the rest of the pictures are taken.
  for (int slot = 1; slot < kFrameCount; ++slot) {
    frames[slot] = &platform_.holder_picture(slot + 1);
    platform_.yield();
  }

  // Set after the yields, so whatever a handler wrote to these meanwhile is lost.
  n = 1_i16;
  k = Value::int32(1000000);
  v1 = 23_i16;
  v2 = 24_i16;

  for (;;) {
    // A command written in the last yield is carried out once, then replaced.
    if (n == -1_i16) {  // run backwards
      l = (l + v1) % v2;
      mm = 0_i16;
      m = 1_i16;
      n = 1_i16;
    }
    if (n == 3_i16) {  // run forwards
      l = (l + 1_i16) % v2;
      m = 0_i16;
      mm = 1_i16;
      n = 1_i16;
    }
    // Stopping moves one picture, unless a run started by a command is
    // stopped: then m + mm is 1 and the engine stops where it stands.
    if (n == -2_i16) {
      l = (l + v1 + m + mm) % v2;
      mm = 0_i16;
      m = 0_i16;
      n = 0_i16;
    }
    if (n == 2_i16) {
      l = (l + 1_i16 - m - mm) % v2;
      mm = 0_i16;
      m = 0_i16;
      n = 0_i16;
    }

    // Running: both steps are tested in every pass, so the pass that turned
    // the engine round moves it a second time.
    if (n != 0_i16 && m == 0_i16) l = (l + n) % v2;
    if (m == 1_i16) l = (l + v1) % v2;

    if (l < 0_i16 || l > 23_i16) {
      platform::raise_runtime_error(platform::ErrorNumber::subscript_out_of_range, "frames");
    }
    ShowFrame(static_cast<int>(l.number()));
    FrameDelay();
  }
}

void Helvin::ShowFrame(int slot) {
  const platform::Status shown = platform_.show_picture(*frames[static_cast<std::size_t>(slot)]);
  if (!shown.ok()) platform::raise_runtime_error(shown.error, "Picture1");
}
