#pragma once

namespace platform::sdl {

// Keeps SDL's start-up from having a session bus started for the program.
//
// SDL_Init asks libdbus for the session bus. Where the environment names none
// and no bus of the user's listens at $XDG_RUNTIME_DIR/bus, libdbus starts
// one: it runs dbus-launch, found through PATH (from the current folder, given
// an empty entry there), whose dbus-daemon outlives the program, and which
// writes a file under ~/.dbus. The program needs no bus, so in that case it
// names an address that fails at once instead. Where a bus exists, SDL finds
// it as before.
//
// It changes the environment, so it must run before any other thread starts.
void keep_a_session_bus_from_starting();

}  // namespace platform::sdl
