// The two loop shapes of the root finders. Each prints every new iterate on
// a line of its own, takes its step budget as a parameter and hands back the
// number of the step at which its stopping rule (convergence.hpp) held, or
// step_limit + 1 when the budget ran out first.
#ifndef SUITE_ROOTS_ITERATION_HPP
#define SUITE_ROOTS_ITERATION_HPP

#include <cmath>
#include <ostream>

#include "floating_point.hpp"
#include "secant_step.hpp"

namespace roots {

// A one-point iteration x <- next(x), for steps 1 .. step_limit: the new
// iterate is printed, the change |new - x| is measured, x becomes the new
// iterate, then stop(change, x) is asked. x holds the last iterate at the
// end.
template <typename Next, typename Stop>
int iterate(Next&& next, double& x, int step_limit, Stop&& stop, std::ostream& out) {
  int step = 1;
  while (step <= step_limit) {
    const double new_x = next(x);
    out << new_x << std::endl;
    const double change = std::fabs(new_x - x);
    x = new_x;
    if (stop(change, x)) break;
    step = step + 1;
  }
  return step;
}

// The two-point secant method, for steps 1 .. step_limit: x2 from the pair
// (x0, x1) by secant_step is printed; the change measured is |x1 - x0|, the
// distance between the two points that produced x2, not the change x2
// makes; the pair shifts to (x1, x2); then stop(distance, x1) is asked with
// the newest iterate.
template <typename Function, typename Stop>
int iterate_secant(Function&& f, double& x0, double& x1, int step_limit, Stop&& stop, std::ostream& out) {
  int step = 1;
  while (step <= step_limit) {
    const double x2 = secant_step(f, x0, x1);
    out << x2 << std::endl;
    const double distance = std::fabs(x1 - x0);
    x0 = x1;
    x1 = x2;
    if (stop(distance, x1)) break;
    step = step + 1;
  }
  return step;
}

}  // namespace roots

#endif
