// The two-point secant method for x^3 + x^2 - 3x - 3 = 0 from the points 1.5
// and 1.6, in double, with a residual test besides the step test.
#include <iostream>

#include "convergence.hpp"
#include "end_of_run.hpp"
#include "floating_point.hpp"
#include "iteration.hpp"

namespace {

// x^3 + x^2 - 3x - 3, each operation rounded to double:
// ((x * x + (x * x) * x) - 3 * x) - 3.
double f(double x) { return ((x * x + (x * x) * x) - 3.0 * x) - 3.0; }

}  // namespace

int main() {
  const int step_limit = 200;
  const double step_tolerance = 1e-6;
  const double residual_tolerance = 1e-9;
  double x0 = 1.5;
  double x1 = 1.6;
  // Stops after the step whose pair of points lay less than the step
  // tolerance apart, or whose new iterate has a residual below the residual
  // tolerance.
  roots::iterate_secant(
      f, x0, x1, step_limit,
      roots::either(roots::change_below(step_tolerance), roots::residual_below(f, residual_tolerance)),
      [](int, double x2, double) { std::cout << x2 << std::endl; });
  // The newest iterate once more, with no line end.
  std::cout << x1;
  return end_of_run::exit_status(0);
}
