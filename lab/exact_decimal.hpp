// Exact rational numbers (GMP) for the lab: a typed decimal as the exact
// fraction it writes, and the nearest double of a rational (MPFR, rounded
// once).
#ifndef SUITE_LAB_EXACT_DECIMAL_HPP
#define SUITE_LAB_EXACT_DECIMAL_HPP

#include <gmp.h>

#include <string>

namespace lab {

// The largest |power of ten| of a typed decimal whose exact value is taken:
// a token whose exponent less the number of digits after its point is beyond
// it is refused where its exact value is wanted (lab-solve's x*, lab-float).
inline constexpr long largest_decimal_exponent = 10000;

// The decimal's digits and power of ten: text = sign digits x 10^exponent.
struct DecimalParts {
  bool negative = false;
  std::string digits;  // without the point; may hold leading zeros
  long exponent = 0;   // saturates beyond +-2 * largest_decimal_exponent
};

// The parts of a token of the suite's reader rule (sign, digits, one '.',
// 'e' or 'E', signed exponent digits).
DecimalParts decimal_parts(const std::string& text);

// Whether the exact value of the token is within largest_decimal_exponent.
bool exact_value_within_limits(const std::string& text);

class Rational {
 public:
  Rational() { mpq_init(value_); }
  Rational(const Rational& other) {
    mpq_init(value_);
    mpq_set(value_, other.value_);
  }
  Rational& operator=(const Rational& other) {
    mpq_set(value_, other.value_);
    return *this;
  }
  ~Rational() { mpq_clear(value_); }

  mpq_ptr get() { return value_; }
  mpq_srcptr get() const { return value_; }

  // The exact value of a reader token (within the limits).
  void set_decimal(const std::string& text);
  // p/q in lowest terms, "p" where q is 1.
  std::string text() const;
  // The double nearest the value (ties to even), subnormals included.
  double nearest_double() const;

 private:
  mpq_t value_;
};

}  // namespace lab

#endif
