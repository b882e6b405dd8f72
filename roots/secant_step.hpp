// The secant steps: the two-point step of chord-cubic and chord-step, and
// the step from a fixed anchor of chord-anchored.
#ifndef SUITE_ROOTS_SECANT_STEP_HPP
#define SUITE_ROOTS_SECANT_STEP_HPP

#include "floating_point.hpp"

namespace roots {

// The zero of the chord through (x0, f(x0)) and (x1, f(x1)), in the symmetric
// form (f(x1)*x0 - f(x0)*x1) / (f(x1) - f(x0)), not as
// x1 - f(x1)*(x1 - x0) / (f(x1) - f(x0)); the two forms round differently.
// Every operation is rounded to Real: both products, then their difference,
// then the difference of the values, then the quotient. A zero denominator is
// not guarded: it gives an infinity, or a NaN when the numerator is zero too.
template <typename Real, typename Function>
Real secant_step(Function&& f, const Real& x0, const Real& x1) {
  const Real f0 = f(x0);
  const Real f1 = f(x1);
  const Real numerator = f1 * x0 - f0 * x1;
  const Real denominator = f1 - f0;
  return numerator / denominator;
}

// The zero of the chord from the anchor (c, f(c)) through (x, f(x)):
// x - (f(x) * (x - c)) / (f(x) - f(c)), each operation rounded to Real: the
// difference x - c, its product with f(x), the difference of the values
// (f(c) evaluated afresh at every step), the quotient, then the difference
// from x. A zero denominator is not guarded.
template <typename Real, typename Function>
Real anchored_secant_step(Function&& f, const Real& anchor, const Real& x) {
  const Real numerator = f(x) * (x - anchor);
  const Real denominator = f(x) - f(anchor);
  return x - numerator / denominator;
}

}  // namespace roots

#endif
