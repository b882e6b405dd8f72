// The secant method with one end fixed, for x^3 + x^2 - 3x - 3 = 0 in double:
// each new point is where the chord from the anchor (1.5, f(1.5)) through the
// current point (x, f(x)) crosses zero.
#include <iostream>

#include "convergence.hpp"
#include "end_of_run.hpp"
#include "floating_point.hpp"
#include "iteration.hpp"
#include "secant_step.hpp"

namespace {

// x^3 + x^2 - 3x - 3, each operation rounded to double:
// ((x * x + (x * x) * x) - 3 * x) - 3.
double f(double x) { return ((x * x + (x * x) * x) - 3.0 * x) - 3.0; }

// The derivative 3x^2 + 2x - 3, each operation rounded to double:
// ((x + x) + (3 * x) * x) - 3. Used once, for the start value.
double ff(double x) { return ((x + x) + (3.0 * x) * x) - 3.0; }

}  // namespace

int main() {
  const int step_limit = 200;
  const double step_tolerance = 1e-6;
  const double residual_tolerance = 1e-9;
  const double anchor = 1.5;
  double x = ff(anchor);  // exactly 6.75
  const auto chord_zero = [anchor](double current) { return roots::anchored_secant_step(f, anchor, current); };
  // The change |new - x| is |x - new| exactly: rounding to nearest is
  // symmetric. Stops after the step whose change is below the step
  // tolerance, or whose new iterate has a residual below the residual
  // tolerance.
  roots::iterate(chord_zero, x, step_limit,
                 roots::either(roots::change_below(step_tolerance), roots::residual_below(f, residual_tolerance)),
                 [](int, double new_x, double) { std::cout << new_x << std::endl; });
  // The newest iterate once more, with no line end.
  std::cout << x;
  return end_of_run::exit_status(0);
}
