// Forward and central difference quotients of f(x) = x^3 at x = 1, whose
// derivative is exactly 3, for the step sizes h = 10^-i, i = 0 .. 15.
//
// Rounding points: everything is in one type, Real (double for the program,
// float for a single-precision comparison), and each operation is rounded to
// it on its own. 1 + h and 1 - h are rounded before f sees them; for
// small h that rounding of the argument, not the truncation error, decides
// the quotient.
#ifndef SUITE_FLOATING_DIFFERENCE_QUOTIENTS_HPP
#define SUITE_FLOATING_DIFFERENCE_QUOTIENTS_HPP

#include "floating_point.hpp"

namespace floating {

inline constexpr int smallest_step_exponent = 15;

// x^3 as (x * x) * x, each product rounded to Real.
template <typename Real>
Real f(Real x) {
  const Real square = x * x;
  return square * x;
}

// 10^i by repeated multiplication by 10. Every product is a power of ten up
// to 10^15, whose odd part 5^i fits in the 53-bit significand, so each
// product is exact and no library power function is trusted to be.
inline double power_of_ten(int i) {
  double power = 1.0;
  for (int factor = 0; factor < i; ++factor) power = power * 10.0;
  return power;
}

// h = 1 / 10^i: one rounded division, so h is the double nearest 10^-i.
inline double step_size(int i) { return 1.0 / power_of_ten(i); }

// (f(1 + h) - f(1)) / h.
template <typename Real>
Real forward_quotient(Real h) {
  const Real u = Real(1) + h;
  const Real rise = f(u) - f(Real(1));
  return rise / h;
}

// (f(1 + h) - f(1 - h)) / (h + h).
template <typename Real>
Real central_quotient(Real h) {
  const Real u = Real(1) + h;
  const Real w = Real(1) - h;
  const Real rise = f(u) - f(w);
  const Real run = h + h;
  return rise / run;
}

}  // namespace floating

#endif
