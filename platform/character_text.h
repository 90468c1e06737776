#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The one-character text of a typed character code, read in the 8-bit
// character set (Latin-1). A code outside 0 to 255 is a runtime error.
std::string character_text(std::int16_t code);

}  // namespace platform
