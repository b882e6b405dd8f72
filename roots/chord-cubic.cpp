// The two-point secant method for x^3 - 2x - 5 = 0 from the points 2 and 2.2,
// in double.
#include <iostream>

#include "convergence.hpp"
#include "end_of_run.hpp"
#include "floating_point.hpp"
#include "iteration.hpp"

namespace {

// x^3 - 2x - 5, each operation rounded to double: ((x * x) * x - (x + x)) - 5.
double f(double x) { return ((x * x) * x - (x + x)) - 5.0; }

}  // namespace

int main() {
  const int step_limit = 200;
  double x0 = 2.0;
  double x1 = 2.2;
  // Stops after the step whose pair of points lay at most 0.0005 apart.
  roots::iterate_secant(f, x0, x1, step_limit, roots::change_at_most(0.0005),
                        [](int, double x2, double) { std::cout << x2 << std::endl; });
  // x0 after the shift: the second point of the last pair used, which is the
  // iterate printed one line before the last. No line end.
  std::cout << x0;
  return end_of_run::exit_status(0);
}
