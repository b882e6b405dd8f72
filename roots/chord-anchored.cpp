// The secant method with one end fixed, for x^3 + x^2 - 3x - 3 = 0 in double:
// each new point is where the chord from the anchor (1.5, f(1.5)) through the
// current point (x, f(x)) crosses zero (its round: rounds.hpp).
#include <iostream>

#include "end_of_run.hpp"
#include "floating_point.hpp"
#include "rounds.hpp"

int main() {
  double x = 0;
  root_rounds::chord_anchored::run(x, [](int, double new_x, double) { std::cout << new_x << std::endl; });
  // The newest iterate once more, with no line end.
  std::cout << x;
  return end_of_run::exit_status(0);
}
