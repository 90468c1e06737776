/*
 * Builds runtime errors whose message text comes from their number, and formats the line a report
 * shows. It also throws the two kinds of exception that end the program: RuntimeError for a
 * failure, ProgramEnd for a chosen status.
 */
#include "platform/runtime_error.h"

#include <utility>

namespace platform {
namespace {

std::string text_of(int number) {
  // A number that matches no enumerator falls out of the switch to the generic text below, so
  // raise_runtime_error(1000) reads "Application-defined or object-defined error".
  switch (static_cast<ErrorNumber>(number)) {
    case ErrorNumber::invalid_argument: return "Invalid procedure call or argument";
    case ErrorNumber::overflow: return "Overflow";
    case ErrorNumber::out_of_memory: return "Out of memory";
    case ErrorNumber::subscript_out_of_range: return "Subscript out of range";
    case ErrorNumber::division_by_zero: return "Division by zero";
    case ErrorNumber::internal_error: return "Internal error";
    case ErrorNumber::window_operation_failed: return "The window could not be hidden";
    case ErrorNumber::invalid_picture: return "Invalid picture";
  }
  return "Application-defined or object-defined error";
}

}  // namespace

RuntimeError::RuntimeError(int number, std::string source)
    : std::runtime_error(text_of(number)), number_(number), source_(std::move(source)) {}

std::string RuntimeError::report_line() const {
  // With number 481 and source "Image7" this gives "Run-time error 481: Invalid picture (Image7)";
  // an empty source adds nothing.
  std::string line = "Run-time error " + std::to_string(number_) + ": " + what();
  if (!source_.empty()) line += " (" + source_ + ")";
  return line;
}

void raise_runtime_error(ErrorNumber number, std::string source) {
  raise_runtime_error(static_cast<int>(number), std::move(source));
}

void raise_runtime_error(int number, std::string source) {
  throw RuntimeError(number, std::move(source));
}

// ProgramEnd derives from nothing, so no std::exception handler catches it on the way out to
// run_until_end.
void end_program(int status) { throw ProgramEnd{status}; }

}  // namespace platform
