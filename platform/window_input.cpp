/*
 * Routes each Input alternative to the matching Picture1 handler on the window: a key's code to
 * KeyPress, a move's button, shift and position to MouseMove, and clicks and double-clicks to
 * their own handlers.
 */
#include "platform/window_input.h"

namespace platform {
namespace {

template <typename... Handler>
struct Overloaded : Handler... {
  using Handler::operator()...;
};

}  // namespace

void deliver(Input input, WindowHandlers& window) {
  std::visit(Overloaded{
                 [&](KeyTyped& key) { window.Picture1_KeyPress(key.code); },
                 [&](MouseMove& move) {
                   window.Picture1_MouseMove(move.button, move.shift, move.x, move.y);
                 },
                 [&](Click&) { window.Picture1_Click(); },
                 [&](DoubleClick&) { window.Picture1_DblClick(); },
             },
             input);
}

}  // namespace platform
