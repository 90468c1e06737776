#include <string>

#include "animation/helvin.h"
#include "platform/character_text.h"

// Records the command of a typed character; the loop carries it out at its
// next pass. A character that is no command leaves a pending one alone.
void Helvin::Picture1_KeyPress(std::int16_t& KeyAscii) {
  if (KeyAscii == 27) Quit();  // Esc

  const std::string typed = platform::character_text(KeyAscii);
  if (typed == "-") n = -1_i16;
  if (typed == "+" || typed == ",") n = 3_i16;
  if (typed == "/") n = -2_i16;
  if (typed == "*" || typed == "." || typed == " ") n = 2_i16;
}
