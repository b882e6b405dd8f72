// Bisection of a bracket [left, right], with f(left) < 0 < f(right) (not
// checked). Does no I/O; hands every step's bracket to the caller's observer.
#ifndef SUITE_ROOTS_BISECTION_HPP
#define SUITE_ROOTS_BISECTION_HPP

#include <cmath>

#include "floating_point.hpp"
#include "observers.hpp"

namespace roots {

// Before each step k = 1 .. step_limit, stop(left, right) is asked on the
// current bracket; when it holds, or when the budget is spent, bisection
// ends. Step k: the midpoint m = (left + right) / 2 (the sum rounded to Real,
// then the quotient); if f(m) > 0, right = m, otherwise if f(m) < 0, left = m
// (a zero or NaN f(m) leaves the bracket as it is); then
// on_step(k, left, right) is called with the new bracket. Returns the number
// of steps taken; left and right hold the last bracket.
template <typename Real, typename Function, typename Stop, typename OnStep = observers::none>
int bisect(Function&& f, Real& left, Real& right, int step_limit, Stop&& stop, OnStep&& on_step = OnStep{}) {
  int step = 1;
  while (step <= step_limit && !stop(left, right)) {
    const Real midpoint = (left + right) / 2;
    const Real value = f(midpoint);
    if (value > 0) {
      right = midpoint;
    } else if (value < 0) {
      left = midpoint;
    }
    on_step(step, left, right);
    step = step + 1;
  }
  return step - 1;
}

// Stops unless |f((left + right) / 2)| > tolerance (strict): at a midpoint
// residual at most the tolerance, or a NaN one.
template <typename Function>
auto midpoint_residual_not_above(Function f, double tolerance) {
  return [f, tolerance](const auto& left, const auto& right) {
    using std::fabs;
    return !(fabs(f((left + right) / 2)) > tolerance);
  };
}

}  // namespace roots

#endif
