// Bisection of the bracket [1.4, 1.8] for the positive root, sqrt(3), of
// p(x) = x^3 + x^2 - 3x - 3, in double.
#include <iostream>

#include "bisection.hpp"
#include "end_of_run.hpp"
#include "floating_point.hpp"
#include "texts.hpp"

namespace {

// p(x), each operation rounded to double: the square, plus the cube formed as
// the square times x, minus 3x, minus 3.
double f(double x) {
  double s = x * x;
  s = s + (x * x) * x;
  s = s - 3.0 * x;
  return s - 3.0;
}

}  // namespace

int main() {
  // log2(1e6). A step number k, converted to double, is at most the bound
  // exactly when k is at most its integer part: the steps 1 .. 19 run at most.
  const double step_bound = 19.931568569324174;
  const int step_limit = static_cast<int>(step_bound);
  const double residual_tolerance = 1e-9;
  double left = 1.4;   // p(1.4) < 0
  double right = 1.8;  // p(1.8) > 0
  // The residual is tested only while the step bound holds; within a step the
  // midpoint's p is therefore never zero.
  roots::bisect(f, left, right, step_limit, roots::midpoint_residual_not_above(f, residual_tolerance),
                [](int step, double new_left, double new_right) {
                  std::cout << texts::step_prefix << step << texts::step_suffix << "[" << new_left << "," << new_right
                            << "]" << std::endl;
                });
  // The midpoint of the last printed bracket, formed afresh.
  std::cout << texts::result_label << (left + right) / 2.0 << std::endl;
  return end_of_run::exit_status(0);
}
