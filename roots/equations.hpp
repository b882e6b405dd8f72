// The root finders' equations: each function once, in the order of
// operations its programs use, templated on the working type Real (double in
// the programs; the book's tracers also run them in a wider type). Every
// operation is rounded to Real, one at a time; the constants 2, 3 and 5 are
// exact in every type.
//
//   sqrt3_cubic               x^3 + x^2 - 3x - 3 = (x + 1)(x^2 - 3), roots
//                             -sqrt(3), -1, sqrt(3): halving, tangent-prompt's
//                             residual test, chord-step, chord-anchored
//   sqrt3_cubic_derivative    3x^2 + 2x - 3: chord-anchored's start value
//   sqrt3_cubic_newton_map    x - p(x)/p'(x) for that cubic as one rational
//                             function: tangent-prompt
//   wallis_cubic              x^3 - 2x - 5, one real root near 2.0946:
//                             chord-cubic
//   wallis_cubic_newton_map   its Newton map as one rational function:
//                             tangent-fixed
//   sqrt5_heron_map           (5/x + x)/2, fixed points +-sqrt(5): heron-prompt
#ifndef SUITE_ROOTS_EQUATIONS_HPP
#define SUITE_ROOTS_EQUATIONS_HPP

#include "floating_point.hpp"

namespace equations {

// ((x * x + (x * x) * x) - 3 * x) - 3: the square, plus the cube formed as
// the square times x, minus 3x, minus 3.
template <typename Real>
Real sqrt3_cubic(const Real& x) {
  return ((x * x + (x * x) * x) - Real(3) * x) - Real(3);
}

// ((x + x) + (3 * x) * x) - 3.
template <typename Real>
Real sqrt3_cubic_derivative(const Real& x) {
  return ((x + x) + (Real(3) * x) * x) - Real(3);
}

// (2x^3 + x^2 + 3) / (3x^2 + 2x - 3): numerator 3 + (x * x + ((x + x) * x) * x),
// the square and the cube term summed before 3 is added; denominator
// ((x + x) + (3 * x) * x) - 3; then the quotient.
template <typename Real>
Real sqrt3_cubic_newton_map(const Real& x) {
  const Real numerator = Real(3) + (x * x + ((x + x) * x) * x);
  const Real denominator = ((x + x) + (Real(3) * x) * x) - Real(3);
  return numerator / denominator;
}

// ((x * x) * x - (x + x)) - 5.
template <typename Real>
Real wallis_cubic(const Real& x) {
  return ((x * x) * x - (x + x)) - Real(5);
}

// x - (x^3 - 2x - 5) / (3x^2 - 2) = (2x^3 + 5) / (3x^2 - 2): numerator
// ((x + x) * x) * x + 5, denominator (3 * x) * x - 2, then the quotient.
template <typename Real>
Real wallis_cubic_newton_map(const Real& x) {
  const Real numerator = ((x + x) * x) * x + Real(5);
  const Real denominator = (Real(3) * x) * x - Real(2);
  return numerator / denominator;
}

// 5 divided by x, plus x, then divided by 2.
template <typename Real>
Real sqrt5_heron_map(const Real& x) {
  const Real quotient = Real(5) / x;
  return (quotient + x) / Real(2);
}

}  // namespace equations

#endif
