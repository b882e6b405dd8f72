// Bisection of the bracket [1.4, 1.8] for the positive root, sqrt(3), of
// p(x) = x^3 + x^2 - 3x - 3, in double (its round: rounds.hpp).
#include <iostream>

#include "end_of_run.hpp"
#include "floating_point.hpp"
#include "rounds.hpp"
#include "texts.hpp"

int main() {
  double left = 0;
  double right = 0;
  // The residual is tested only while the step bound holds; within a step the
  // midpoint's p is therefore never zero.
  root_rounds::halving::run(left, right, [](int step, double new_left, double new_right) {
    std::cout << texts::step_prefix << step << texts::step_suffix << "[" << new_left << "," << new_right << "]"
              << std::endl;
  });
  // The midpoint of the last printed bracket, formed afresh.
  std::cout << texts::result_label << (left + right) / 2.0 << std::endl;
  return end_of_run::exit_status(0);
}
