#include "platform/sdl/session_bus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace platform::sdl {
namespace {

constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";

bool set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// The test libdbus makes before it takes the user's bus instead of starting one.
bool user_bus_listens() {
  if (!set("XDG_RUNTIME_DIR")) return false;
  const std::string path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/bus";
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
         status.st_uid == getuid();
}

}  // namespace

void keep_a_session_bus_from_starting() {
  if (set(kAddressVariable) || user_bus_listens()) return;
  // A libdbus that knows this address takes it for "no bus"; an older one
  // knows no such transport. Either way the connection fails and nothing starts.
  setenv(kAddressVariable, "disabled:", 1);
}

}  // namespace platform::sdl
