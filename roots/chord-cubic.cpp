// The two-point secant method for x^3 - 2x - 5 = 0 from the points 2 and 2.2,
// in double.
#include <cmath>
#include <iostream>

#include "floating_point.hpp"
#include "secant_step.hpp"

namespace {

// x^3 - 2x - 5, each operation rounded to double: ((x * x) * x - (x + x)) - 5.
double f(double x) { return ((x * x) * x - (x + x)) - 5.0; }

}  // namespace

int main() {
  const int step_limit = 200;
  const double step_tolerance = 0.0005;
  double x0 = 2.0;
  double x1 = 2.2;
  int step = 1;
  while (step <= step_limit) {
    const double x2 = roots::secant_step(f, x0, x1);
    std::cout << x2 << std::endl;
    // The distance between the two points that produced x2, not the change
    // that x2 makes.
    const double distance = std::fabs(x1 - x0);
    x0 = x1;
    x1 = x2;
    if (distance <= step_tolerance) break;
    step = step + 1;
  }
  // x0 after the shift: the second point of the last pair used, which is the
  // iterate printed one line before the last. No line end.
  std::cout << x0;
  return 0;
}
