/*
 * Checks screen_number_in against display names: the screen is the number after the display
 * number's dot, and 0 when that part is missing, empty or not wholly digits.
 */
#include "platform/sdl/named_screen.h"

#include <gtest/gtest.h>

namespace {

TEST(NamedScreen, IsTheNumberAfterTheDisplaysOrTheFirst) {
  const struct {
    const char* display_name;
    int screen;
  } cases[] = {
      {":5", 0},
      {":5.0", 0},
      {":5.1", 1},
      {"host:12.3", 3},
      {"unix/host:0.2", 2},
      {"[::1]:7.1", 1},  // the host's own colons come first
      {"node::0.1", 1},  // DECnet
      {":5.", 0},
      {":5.x", 0},
      {":5.1x", 0},
      {"", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::sdl::screen_number_in(c.display_name), c.screen) << c.display_name;
  }
}

}  // namespace
