// Newton's method for x^3 - 2x - 5 = 0 from x = 2, in double, the step
// written as one rational function of the iterate (its round: rounds.hpp).
#include <iostream>

#include "end_of_run.hpp"
#include "floating_point.hpp"
#include "rounds.hpp"

int main() {
  double x = 0;
  root_rounds::tangent_fixed::run(x, [](int, double new_x, double) { std::cout << new_x << std::endl; });
  // The last iterate once more, with no line end.
  std::cout << x;
  return end_of_run::exit_status(0);
}
