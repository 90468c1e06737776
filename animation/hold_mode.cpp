#include "animation/helvin.h"

// A click switches hold mode. Switching it on saves the run state and
// switching it off puts it back, so the engine takes up its run again from
// wherever the hand steps left it.
void Helvin::Picture1_Click() {
  if (nm == 0_i16) {
    n1 = n;
    mm1 = mm;
    m1 = m;
  }
  nm = (nm + 1_i16) % 2_i16;
  if (nm == 0_i16) {
    n = n1;
    mm = mm1;
    m = m1;
  }
}
