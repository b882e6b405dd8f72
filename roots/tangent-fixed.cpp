// Newton's method for x^3 - 2x - 5 = 0 from x = 2, in double, the step
// written as one rational function of the iterate.
#include <cmath>
#include <iostream>

#include "floating_point.hpp"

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
  const double change_tolerance = 0.0005;
  double x = 2.0;
  int step = 1;
  // Each iterate is printed; the loop stops after the step whose change is
  // at most the tolerance (never for a NaN change) or after step_limit steps.
  while (step <= step_limit) {
    const double next = f(x);
    std::cout << next << std::endl;
    const double change = std::fabs(next - x);
    x = next;
    if (change <= change_tolerance) break;
    step = step + 1;
  }
  // The last iterate once more, with no line end.
  std::cout << x;
  return 0;
}
