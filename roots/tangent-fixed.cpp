// Newton's method for x^3 - 2x - 5 = 0 from x = 2, in double, the step
// written as one rational function of the iterate.
#include <iostream>

#include "convergence.hpp"
#include "end_of_run.hpp"
#include "floating_point.hpp"
#include "iteration.hpp"

namespace {

// The Newton map x - (x^3 - 2x - 5) / (3x^2 - 2) = (2x^3 + 5) / (3x^2 - 2),
// each operation rounded to double: numerator ((x + x) * x) * x + 5,
// denominator (3 * x) * x - 2, then the quotient.
double f(double x) {
  const double numerator = ((x + x) * x) * x + 5.0;
  const double denominator = (3.0 * x) * x - 2.0;
  return numerator / denominator;
}

}  // namespace

int main() {
  const int step_limit = 200;
  double x = 2.0;
  // Stops after the step whose change is at most 0.0005, or after 200 steps.
  roots::iterate(f, x, step_limit, roots::change_at_most(0.0005),
                 [](int, double new_x, double) { std::cout << new_x << std::endl; });
  // The last iterate once more, with no line end.
  std::cout << x;
  return end_of_run::exit_status(0);
}
