#include "animation/delay_count.h"
#include "animation/helvin.h"

// The pause between two pictures: a busy count with no clock, whose length k
// sets the pace, then the one moment of the pass at which the window answers.
// k is read once, so a handler that changes it in the yield sets the next count.
void Helvin::FrameDelay() {
  platform_.busy_count(iterations_counting_to(k));
  platform_.yield();
}
