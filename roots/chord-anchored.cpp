// The secant method with one end fixed, for x^3 + x^2 - 3x - 3 = 0 in double:
// each new point is where the chord from the anchor (1.5, f(1.5)) through the
// current point (x, f(x)) crosses zero.
#include <cmath>
#include <iostream>

#include "floating_point.hpp"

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
  int step = 1;
  while (step <= step_limit) {
    const double numerator = f(x) * (x - anchor);
    const double denominator = f(x) - f(anchor);
    const double next = x - numerator / denominator;
    std::cout << next << std::endl;
    const double change = std::fabs(x - next);
    x = next;
    if (change < step_tolerance) break;
    if (std::fabs(f(x)) < residual_tolerance) break;
    step = step + 1;
  }
  // The newest iterate once more, with no line end.
  std::cout << x;
  return 0;
}
