// Stopping rules of the root finders, apart from the iterations that use
// them. A rule is called after each step as stop(change, x) with the step's
// change measure and the newest iterate, and says whether the iteration ends
// there. Every comparison is an ordered one, false for a NaN: a NaN change or
// residual never stops an iteration.
#ifndef SUITE_ROOTS_CONVERGENCE_HPP
#define SUITE_ROOTS_CONVERGENCE_HPP

#include <cmath>

namespace roots {

// change <= tolerance (non-strict).
inline auto change_at_most(double tolerance) {
  return [tolerance](double change, double) { return change <= tolerance; };
}

// change < tolerance (strict).
inline auto change_below(double tolerance) {
  return [tolerance](double change, double) { return change < tolerance; };
}

// |p(x)| < tolerance at the newest iterate x (strict).
template <typename Function>
auto residual_below(Function p, double tolerance) {
  return [p, tolerance](double, double x) { return std::fabs(p(x)) < tolerance; };
}

// first, and only when it does not hold, second.
template <typename First, typename Second>
auto either(First first, Second second) {
  return [first, second](double change, double x) { return first(change, x) || second(change, x); };
}

}  // namespace roots

#endif
