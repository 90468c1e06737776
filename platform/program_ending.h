#pragma once

#include <functional>
#include <optional>

#include "platform/runtime_error.h"

namespace platform {

// How the program ended: the exit status, and the runtime error that ended
// it, if one did.
struct ProgramEnding {
  int status = 0;
  std::optional<RuntimeError> error;
};

// Runs the program (building the window and activating it) until it ends,
// and says how it ended. Any other failure that escapes is reported as a
// runtime error too, so that nothing leaves without a report.
ProgramEnding run_until_end(const std::function<void()>& program);

}  // namespace platform
