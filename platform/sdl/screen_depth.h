#pragma once

namespace platform::sdl {

// Whether the window can show the pictures on the screen that SDL opens it
// on; after SDL_Init. False, with SDL's error naming the screen and its
// depth, when it cannot.
bool screen_shows_pictures();

}  // namespace platform::sdl
