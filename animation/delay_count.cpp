#include "animation/delay_count.h"

#include <cmath>
#include <limits>

std::uint64_t iterations_counting_to(const Value& end) {
  const double last = end.number();
  if (last < 0) return 0;
  // No pointer position comes near this; saturating keeps the count finite in type.
  constexpr auto most = std::numeric_limits<std::uint64_t>::max();
  const double whole = std::floor(last);
  if (whole >= static_cast<double>(most)) return most;
  return static_cast<std::uint64_t>(whole) + 1;
}
