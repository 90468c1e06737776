#pragma once

#include <string_view>

namespace platform::sdl {

// The screen that an X display name such as "host:0.1" names: the number
// after the display's, 0 when there is none.
int screen_number_in(std::string_view display_name);

// Keeps SDL to the screen that DISPLAY names; before SDL_Init.
void keep_sdl_to_named_screen();

}  // namespace platform::sdl
