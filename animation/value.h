#pragma once

#include <compare>
#include <cstdint>
#include <variant>

// A member of the window's state: a value together with its kind. A member
// that was never assigned is empty, and an empty value reads as 0 in every
// sum, difference, remainder and comparison. Copying a Value copies its kind.
class Value {
 public:
  enum class Kind { empty, int16, int32, single };

  Value() = default;
  static Value int16(std::int16_t v) { return Value(v); }
  static Value int32(std::int32_t v) { return Value(v); }
  static Value single(float v) { return Value(v); }

  Kind kind() const { return static_cast<Kind>(held_.index()); }
  bool is_empty() const { return kind() == Kind::empty; }

  // The exact number held, 0 when empty. Every kind converts to double exactly.
  double number() const;

  // Comparisons are numeric and exact across kinds.
  friend bool operator==(const Value& a, const Value& b) { return a.number() == b.number(); }
  friend std::partial_ordering operator<=>(const Value& a, const Value& b) {
    return a.number() <=> b.number();
  }

  // The result takes the wider kind of the two operands (an empty operand
  // counts as a 16-bit 0), so 16-bit integers give a 16-bit integer. A result
  // that does not fit its kind is an overflow; the remainder is that of
  // truncating division, and a zero divisor is a runtime error.
  friend Value operator+(const Value& a, const Value& b);
  friend Value operator-(const Value& a, const Value& b);
  friend Value operator%(const Value& a, const Value& b);

 private:
  explicit Value(std::int16_t v) : held_(v) {}
  explicit Value(std::int32_t v) : held_(v) {}
  explicit Value(float v) : held_(v) {}

  std::variant<std::monostate, std::int16_t, std::int32_t, float> held_;
};

// 16-bit integer constants, as the program writes them: 1_i16, -2_i16.
Value operator""_i16(unsigned long long v);
Value operator-(const Value& v);
