// The two-point secant method for x^3 - 2x - 5 = 0 from the points 2 and 2.2,
// in double (its round: rounds.hpp).
#include <iostream>

#include "end_of_run.hpp"
#include "floating_point.hpp"
#include "rounds.hpp"

int main() {
  double x0 = 0;
  double x1 = 0;
  root_rounds::chord_cubic::run(x0, x1, [](int, double x2, double) { std::cout << x2 << std::endl; });
  // x0 after the shift: the second point of the last pair used, which is the
  // iterate printed one line before the last. No line end.
  std::cout << x0;
  return end_of_run::exit_status(0);
}
