// The two-point secant method for x^3 + x^2 - 3x - 3 = 0 from the points 1.5
// and 1.6, in double, with a residual test besides the step test.
#include <cmath>
#include <iostream>

#include "floating_point.hpp"
#include "secant_step.hpp"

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
  int step = 1;
  while (step <= step_limit) {
    const double x2 = roots::secant_step(f, x0, x1);
    std::cout << x2 << std::endl;
    // The distance between the two points that produced x2.
    const double distance = std::fabs(x1 - x0);
    x0 = x1;
    x1 = x2;
    if (distance < step_tolerance) break;
    if (std::fabs(f(x1)) < residual_tolerance) break;
    step = step + 1;
  }
  // The newest iterate once more, with no line end.
  std::cout << x1;
  return 0;
}
