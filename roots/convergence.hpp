// Stopping rules of the root finders, apart from the iterations that use
// them. A rule is called after each step as stop(change, x) with the step's
// change measure and the newest iterate, and says whether the iteration ends
// there. Every comparison is an ordered one, false for a NaN: a NaN change or
// residual never stops an iteration, except where a rule says otherwise.
#ifndef SUITE_ROOTS_CONVERGENCE_HPP
#define SUITE_ROOTS_CONVERGENCE_HPP

#include <cmath>

namespace roots {

// change <= tolerance (non-strict).
inline auto change_at_most(double tolerance) {
  return [tolerance](const auto& change, const auto&) { return change <= tolerance; };
}

// change < tolerance (strict).
inline auto change_below(double tolerance) {
  return [tolerance](const auto& change, const auto&) { return change < tolerance; };
}

// Not |change / x| > tolerance: the relative change, the change divided by the
// newest iterate (rounded), at most the tolerance, or a NaN. A NaN stops here.
// For a change |new - previous| this is |(previous - new) / new| exactly:
// rounding to nearest is symmetric in sign.
inline auto relative_change_not_above(double tolerance) {
  return [tolerance](const auto& change, const auto& x) {
    using std::fabs;
    return !(fabs(change / x) > tolerance);
  };
}

// |p(x)| < tolerance at the newest iterate x (strict).
template <typename Function>
auto residual_below(Function p, double tolerance) {
  return [p, tolerance](const auto&, const auto& x) {
    using std::fabs;
    return fabs(p(x)) < tolerance;
  };
}

// first, and only when it does not hold, second.
template <typename First, typename Second>
auto either(First first, Second second) {
  return [first, second](const auto& change, const auto& x) { return first(change, x) || second(change, x); };
}

}  // namespace roots

#endif
