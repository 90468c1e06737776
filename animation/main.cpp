/*
 * Builds the SDL backend from the window description, then runs Helvin on it.
 */
#include "animation/helvin.h"
#include "animation/helvin_form.h"
#include "platform/sdl/sdl_platform.h"

int main() {
  platform::sdl::SdlPlatform desktop(helvin_form());
  Helvin window(desktop);
  return desktop.run(window);
}
