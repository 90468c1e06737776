#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The numbers of the runtime errors this program can raise.
enum class ErrorNumber : int {
  invalid_argument = 5,
  overflow = 6,
  out_of_memory = 7,
  subscript_out_of_range = 9,
  division_by_zero = 11,
  internal_error = 51,
  window_operation_failed = 480,
  invalid_picture = 481,
};

// A failure that nothing in the program handles: it unwinds to the backend's
// run loop, which reports it and ends the program with a non-zero status.
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int number, std::string source);

  int number() const { return number_; }
  // The object that failed ("Helvin", "Picture1", "Image7"), or empty.
  const std::string& source() const { return source_; }
  // The one line the report shows: "Run-time error N: text".
  std::string report_line() const;

 private:
  int number_;
  std::string source_;
};

[[noreturn]] void raise_runtime_error(ErrorNumber number, std::string source = {});
[[noreturn]] void raise_runtime_error(int number, std::string source = {});

// Ending the program at once from inside a handler: thrown through the yield
// and the loop, none of whose remaining steps run, and caught by the backend's
// run loop, which returns `status`.
struct ProgramEnd {
  int status;
};

[[noreturn]] void end_program(int status = 0);

}  // namespace platform
