/*
 * Turns a code from 0 to 255 into a one-byte string. Any other code raises a runtime error.
 */
#include "platform/character_text.h"

#include "platform/runtime_error.h"

namespace platform {

std::string character_text(std::int16_t code) {
  if (code < 0 || code > 255) raise_runtime_error(ErrorNumber::invalid_argument);
  // Converting through unsigned char keeps codes 128 to 255 as their Latin-1 byte.
  return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}

}  // namespace platform
