/*
 * Turns each operand into an exact double, combines the two doubles, and then builds the result in
 * the wider of the operand kinds. Integer results are range-checked, and a result outside the
 * range raises a runtime overflow. The remainder and the 16-bit literal raise their own runtime
 * errors first.
 */
#include "animation/value.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime_error.h"

namespace {

using Kind = Value::Kind;

// Enumerator order empty < int16 < int32 < single makes max pick the wider kind. Adding int16 as a
// floor makes empty + empty give int16.
Kind wider(Kind a, Kind b) { return std::max({a, b, Kind::int16}); }

template <typename Int>
Value integer_or_overflow(double exact) {
  // Range is checked in double before the cast, because casting an out-of-range double to an
  // integer is undefined.
  if (exact < std::numeric_limits<Int>::min() || exact > std::numeric_limits<Int>::max()) {
    platform::raise_runtime_error(platform::ErrorNumber::overflow);
  }
  if constexpr (sizeof(Int) == 2) {
    return Value::int16(static_cast<Int>(exact));
  } else {
    return Value::int32(static_cast<Int>(exact));
  }
}

// Every operand is exact in double, and so is every sum, difference and
// remainder of them that fits the wider kind.
Value of_kind(Kind kind, double exact) {
  switch (kind) {
    case Kind::int32: return integer_or_overflow<std::int32_t>(exact);
    case Kind::single: return Value::single(static_cast<float>(exact));
    // Wider never yields empty, so this branch only ever receives int16.
    default: return integer_or_overflow<std::int16_t>(exact);
  }
}

}  // namespace

double Value::number() const {
  return std::visit(
      [](auto v) -> double {
        if constexpr (std::is_same_v<decltype(v), std::monostate>) {
          return 0.0;
        } else {
          return static_cast<double>(v);
        }
      },
      held_);
}

Value operator+(const Value& a, const Value& b) {
  return of_kind(wider(a.kind(), b.kind()), a.number() + b.number());
}

Value operator-(const Value& a, const Value& b) {
  return of_kind(wider(a.kind(), b.kind()), a.number() - b.number());
}

Value operator%(const Value& a, const Value& b) {
  // Checks against zero before fmod runs. This check is also true for -0.0.
  if (b.number() == 0) platform::raise_runtime_error(platform::ErrorNumber::division_by_zero);
  return of_kind(wider(a.kind(), b.kind()), std::fmod(a.number(), b.number()));
}

// Only non-negative literals reach here; -1_i16 is the unary minus applied to 1_i16.
Value operator""_i16(unsigned long long v) {
  if (v > static_cast<unsigned long long>(std::numeric_limits<std::int16_t>::max())) {
    platform::raise_runtime_error(platform::ErrorNumber::overflow);
  }
  return Value::int16(static_cast<std::int16_t>(v));
}

// Computed as 0_i16 - v, so the result is at least int16. Negating an empty value gives 16-bit 0.
Value operator-(const Value& v) { return 0_i16 - v; }
