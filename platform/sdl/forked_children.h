#pragma once

namespace platform::sdl {

// Makes every process that this program forks from now on die with it.
//
// On X11, SDL shows a message box from a forked child while the program waits
// for it. A signal that ends the program there would otherwise leave that
// child, and its box, on the screen with nobody waiting for it. The kernel
// kills the child when the thread that forked it ends, so only the main thread
// may fork: it lives as long as the program. Calling this again does nothing.
void end_forked_children_with_program();

}  // namespace platform::sdl
