// The two loop shapes of the root finders. Each takes its step budget and its
// stopping rule (convergence.hpp) as parameters, does no I/O and hands every
// step to the caller's observer; it returns the number of the step at which
// the rule held, or step_limit + 1 when the budget ran out first.
//
// The observer is called once per step, steps 1, 2, ... in order, as
// on_step(step, new_iterate, change), after the step's new iterate and change
// measure are formed and before the stopping rule is asked, so the step at
// which the rule holds is observed too. The default observes nothing.
//
// Templated on the working type Real (deduced from the iterate): the new
// iterate and the change measure are rounded to Real.
#ifndef SUITE_ROOTS_ITERATION_HPP
#define SUITE_ROOTS_ITERATION_HPP

#include <cmath>

#include "floating_point.hpp"
#include "observers.hpp"
#include "secant_step.hpp"

namespace roots {

// A one-point iteration x <- next(x), for steps 1 .. step_limit: the new
// iterate is formed, the change |new - x| is measured, x becomes the new
// iterate, on_step(step, x, change) is called, then stop(change, x) is
// asked. x holds the last iterate at the end.
template <typename Real, typename Next, typename Stop, typename OnStep = observers::none>
int iterate(Next&& next, Real& x, int step_limit, Stop&& stop, OnStep&& on_step = OnStep{}) {
  using std::fabs;
  int step = 1;
  while (step <= step_limit) {
    const Real new_x = next(x);
    const Real change = fabs(new_x - x);
    x = new_x;
    on_step(step, x, change);
    if (stop(change, x)) break;
    step = step + 1;
  }
  return step;
}

// The two-point secant method, for steps 1 .. step_limit: x2 is formed from
// the pair (x0, x1) by secant_step; the change measured is |x1 - x0|, the
// distance between the two points that produced x2, not the change x2
// makes; the pair shifts to (x1, x2); on_step(step, x2, distance) is called;
// then stop(distance, x1) is asked with the newest iterate.
template <typename Real, typename Function, typename Stop, typename OnStep = observers::none>
int iterate_secant(Function&& f, Real& x0, Real& x1, int step_limit, Stop&& stop, OnStep&& on_step = OnStep{}) {
  using std::fabs;
  int step = 1;
  while (step <= step_limit) {
    const Real x2 = secant_step(f, x0, x1);
    const Real distance = fabs(x1 - x0);
    x0 = x1;
    x1 = x2;
    on_step(step, x1, distance);
    if (stop(distance, x1)) break;
    step = step + 1;
  }
  return step;
}

}  // namespace roots

#endif
