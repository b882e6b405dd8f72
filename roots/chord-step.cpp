// The two-point secant method for x^3 + x^2 - 3x - 3 = 0 from the points 1.5
// and 1.6, in double, with a residual test besides the step test (its round:
// rounds.hpp).
#include <iostream>

#include "end_of_run.hpp"
#include "floating_point.hpp"
#include "rounds.hpp"

int main() {
  double x0 = 0;
  double x1 = 0;
  root_rounds::chord_step::run(x0, x1, [](int, double x2, double) { std::cout << x2 << std::endl; });
  // The newest iterate once more, with no line end.
  std::cout << x1;
  return end_of_run::exit_status(0);
}
