/*
 * Runs the program and turns each way it can end into a ProgramEnding. A normal return gives
 * status 0 and no error, and ProgramEnd passes its own status through.
 */
#include "platform/program_ending.h"

#include <new>

namespace platform {

ProgramEnding run_until_end(const std::function<void()>& program) {
  constexpr int kFailed = 1;
  try {
    program();
    return {};
  } catch (const ProgramEnd& end) {
    return {end.status, std::nullopt};
  } catch (const RuntimeError& error) {
    return {kFailed, error};
  } catch (const std::bad_alloc&) {
    return {kFailed, RuntimeError(static_cast<int>(ErrorNumber::out_of_memory), {})};
  } catch (const std::exception&) {
    return {kFailed, RuntimeError(static_cast<int>(ErrorNumber::internal_error), {})};
  }
}

}  // namespace platform
