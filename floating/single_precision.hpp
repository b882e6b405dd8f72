// The single-precision experiments: one constant held in two types, a
// hundred small additions against one multiplied addition, and a division,
// an addition and a cancelling subtraction.
//
// Rounding points. Every operand is a float and every operation's result is
// stored in a float before the next operation uses it. Float operations are
// evaluated in float itself (FLT_EVAL_METHOD == 0, checked by
// floating_point.hpp and by the build) and never fused (-ffp-contract=off),
// so each store is the rounding to single, on every compiler and at every
// optimisation level.
#ifndef SUITE_FLOATING_SINGLE_PRECISION_HPP
#define SUITE_FLOATING_SINGLE_PRECISION_HPP

#include "floating_point.hpp"
#include "observers.hpp"

namespace floating {

// 0.12345678901234568 as a double, and that double rounded once to single,
// 0.12345679104328155517578125.
inline constexpr double digits_double = 0.12345678901234568;
inline constexpr float digits_single = static_cast<float>(digits_double);

// 1.000001 rounds to the single 1 + 8 * 2^-23; 1e-7 lies between half and
// the whole of the unit in the last place of a single just above one.
inline constexpr float sum_start = 1.000001f;
inline constexpr float sum_increment = 1e-7f;
inline constexpr int sum_additions = 100;
inline constexpr float sum_multiplier = 100.0f;

inline constexpr float absorb_dividend = 1.000001f;
inline constexpr float absorb_addend = 1.0f;
inline constexpr float absorb_divisor = 1e-7f;

// start + increment, additions times, each sum rounded to single.
// observe(counter, sum) sees the sum after each addition.
template <typename Observer = observers::none>
float repeated_sum(float start, float increment, int additions, Observer&& observe = Observer()) {
  float sum = start;
  for (int counter = 1; counter <= additions; ++counter) {
    sum = sum + increment;
    observe(counter, sum);
  }
  return sum;
}

// start + (multiplier * increment): the product rounded to single, then the
// sum.
inline float multiplied_sum(float start, float increment, float multiplier) {
  const float total_increment = multiplier * increment;
  const float sum = start + total_increment;
  return sum;
}

// (dividend / divisor) + addend: the quotient rounded to single, then the sum.
inline float quotient_plus(float dividend, float divisor, float addend) {
  const float quotient = dividend / divisor;
  const float sum = quotient + addend;
  return sum;
}

inline float difference(float minuend, float subtrahend) {
  const float result = minuend - subtrahend;
  return result;
}

}  // namespace floating

#endif
