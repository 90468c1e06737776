#pragma once

namespace platform::sdl {

// Makes SDL create the window on a visual of the screen that the pictures
// can be drawn on; after SDL_Init, before the window. False, with SDL's
// error naming the screen and its depth, when the screen offers none.
bool choose_window_visual();

}  // namespace platform::sdl
