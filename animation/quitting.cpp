#include "animation/helvin.h"
#include "platform/runtime_error.h"

void Helvin::Picture1_DblClick() { Quit(); }

// Both ways out, Esc and a double-click, end here, inside the yield: nothing
// pending is handled afterwards and the loop never resumes.
void Helvin::Quit() {
  const platform::Status hidden = platform_.hide_window();
  if (!hidden.ok()) platform::raise_runtime_error(hidden.error, "Helvin");
  platform::end_program(0);
}
