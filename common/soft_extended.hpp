// A software binary floating type in the x87 extended format: a 64-bit
// significand with an explicit integer bit, a 15-bit exponent (bias 16383),
// subnormals down to 2^-16445, signed zeros, infinities and not-a-numbers.
//
// Every operation rounds to nearest, ties to even, once, as the hardware
// format does. The arithmetic is MPFR's at a precision of 64 bits with the
// exponent range of the format; the result of each operation is rounded once
// more to the subnormal grid when it falls below 2^-16382, using MPFR's
// record of the first rounding, so that it too is rounded only once.
//
// The value is held as the two fields of the hardware format, so it is a
// plain, trivially copyable value; no MPFR object outlives an operation.
//
// Not-a-numbers follow the x87 unit: an invalid operation (inf - inf, 0 * inf,
// 0 / 0, inf / inf) gives the default NaN with its sign bit set; a NaN operand
// is passed on quieted and with its sign; of two NaN operands the one with the
// larger significand wins, on equal significands the positive one. Negation
// flips the sign of any value, a NaN's too.
#ifndef SUITE_COMMON_SOFT_EXTENDED_HPP
#define SUITE_COMMON_SOFT_EXTENDED_HPP

#include <cstdint>
#include <iosfwd>
#include <limits>
#include <type_traits>

class soft_extended {
 public:
  soft_extended() = default;  // like a built-in type: uninitialised unless value-initialised
  soft_extended(double value);
  soft_extended(long double value);  // rounded to nearest where long double is wider
  // Exact: every integer of up to 64 bits, signed or unsigned, is a value of
  // the format.
  template <typename Integer, std::enable_if_t<std::is_integral_v<Integer>, int> = 0>
  soft_extended(Integer value) : soft_extended(from_integer(widened(value))) {}

  // Rounded to nearest, ties to even, in one step; subnormal doubles included.
  explicit operator double() const;
  explicit operator long double() const;

  // The fields of the x87 format: sign and biased exponent, and the 64-bit
  // significand with its integer bit.
  static constexpr soft_extended from_fields(std::uint16_t sign_exponent, std::uint64_t significand) {
    return soft_extended(sign_exponent, significand, fields_tag{});
  }
  constexpr std::uint16_t sign_exponent() const { return sign_exponent_; }
  constexpr std::uint64_t significand() const { return significand_; }

  constexpr bool is_nan() const {
    return (sign_exponent_ & exponent_field) == exponent_field && (significand_ << 1) != 0;
  }
  constexpr bool is_negative() const { return (sign_exponent_ & sign_field) != 0; }

  friend soft_extended operator+(const soft_extended& a, const soft_extended& b);
  friend soft_extended operator-(const soft_extended& a, const soft_extended& b);
  friend soft_extended operator*(const soft_extended& a, const soft_extended& b);
  friend soft_extended operator/(const soft_extended& a, const soft_extended& b);
  friend soft_extended operator-(const soft_extended& a) {
    return from_fields(static_cast<std::uint16_t>(a.sign_exponent_ ^ sign_field), a.significand_);
  }
  friend soft_extended operator+(const soft_extended& a) { return a; }

  soft_extended& operator+=(const soft_extended& b) { return *this = *this + b; }
  soft_extended& operator-=(const soft_extended& b) { return *this = *this - b; }
  soft_extended& operator*=(const soft_extended& b) { return *this = *this * b; }
  soft_extended& operator/=(const soft_extended& b) { return *this = *this / b; }

  // IEEE comparisons: -0 == +0, and every ordered comparison with a NaN, and
  // ==, is false.
  friend bool operator==(const soft_extended& a, const soft_extended& b);
  friend bool operator<(const soft_extended& a, const soft_extended& b);
  friend bool operator<=(const soft_extended& a, const soft_extended& b);
  friend bool operator!=(const soft_extended& a, const soft_extended& b) { return !(a == b); }
  friend bool operator>(const soft_extended& a, const soft_extended& b) { return b < a; }
  friend bool operator>=(const soft_extended& a, const soft_extended& b) { return b <= a; }

  // What the stream writes for a long double of this value in the default
  // notation, at the stream's precision, right-adjusted to its width with its
  // fill: the printing of the programs, setw columns included. Any other
  // notation, showpos, showpoint, uppercase, left or internal adjustment, or
  // a locale whose decimal point is not '.', is not supported: nothing is
  // written and the stream's failbit is set.
  friend std::ostream& operator<<(std::ostream& out, const soft_extended& value);

  static constexpr std::uint16_t sign_field = 0x8000;
  static constexpr std::uint16_t exponent_field = 0x7FFF;

 private:
  struct fields_tag {};
  constexpr soft_extended(std::uint16_t sign_exponent, std::uint64_t significand, fields_tag)
      : significand_(significand), sign_exponent_(sign_exponent) {}
  template <typename Integer>
  static constexpr auto widened(Integer value) {
    static_assert(sizeof(Integer) <= sizeof(std::uint64_t), "integers of up to 64 bits");
    if constexpr (std::is_signed_v<Integer>) {
      return static_cast<std::int64_t>(value);
    } else {
      return static_cast<std::uint64_t>(value);
    }
  }
  static soft_extended from_integer(std::int64_t value);
  static soft_extended from_integer(std::uint64_t value);

  std::uint64_t significand_;
  std::uint16_t sign_exponent_;
};

static_assert(std::is_trivially_copyable_v<soft_extended>);

namespace std {

template <>
class numeric_limits<soft_extended> {
 public:
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool has_signaling_NaN = false;
  static constexpr float_denorm_style has_denorm = denorm_present;
  static constexpr bool has_denorm_loss = false;
  static constexpr float_round_style round_style = round_to_nearest;
  static constexpr bool is_iec559 = true;
  static constexpr bool is_bounded = true;
  static constexpr bool is_modulo = false;
  static constexpr int digits = 64;
  static constexpr int digits10 = 18;
  static constexpr int max_digits10 = 21;
  static constexpr int radix = 2;
  static constexpr int min_exponent = -16381;
  static constexpr int min_exponent10 = -4931;
  static constexpr int max_exponent = 16384;
  static constexpr int max_exponent10 = 4932;
  static constexpr bool traps = false;
  static constexpr bool tinyness_before = false;

  static constexpr soft_extended min() { return soft_extended::from_fields(0x0001, 0x8000000000000000u); }
  static constexpr soft_extended max() { return soft_extended::from_fields(0x7FFE, 0xFFFFFFFFFFFFFFFFu); }
  static constexpr soft_extended lowest() { return soft_extended::from_fields(0xFFFE, 0xFFFFFFFFFFFFFFFFu); }
  static constexpr soft_extended epsilon() { return soft_extended::from_fields(0x3FFF - 63, 0x8000000000000000u); }
  static constexpr soft_extended round_error() { return soft_extended::from_fields(0x3FFE, 0x8000000000000000u); }
  static constexpr soft_extended infinity() { return soft_extended::from_fields(0x7FFF, 0x8000000000000000u); }
  static constexpr soft_extended quiet_NaN() { return soft_extended::from_fields(0x7FFF, 0xC000000000000000u); }
  static constexpr soft_extended signaling_NaN() { return quiet_NaN(); }
  static constexpr soft_extended denorm_min() { return soft_extended::from_fields(0x0000, 1); }
};

}  // namespace std

#endif
