// Bisection of the bracket [1.4, 1.8] for the positive root, sqrt(3), of
// p(x) = x^3 + x^2 - 3x - 3, in double.
#include <cmath>
#include <iostream>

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
  // log2(1e6): the integer step number, converted to double, is compared
  // with it, so at most 19 halvings run.
  const double step_bound = 19.931568569324174;
  const double residual_tolerance = 1e-9;
  double left = 1.4;   // p(1.4) < 0
  double right = 1.8;  // p(1.8) > 0
  int step = 1;
  // The residual is tested only while the step bound holds; within a step the
  // midpoint's p is therefore never zero.
  while (static_cast<double>(step) <= step_bound && std::fabs(f((left + right) / 2.0)) > residual_tolerance) {
    const double midpoint = (left + right) / 2.0;
    const double value = f(midpoint);
    if (value > 0.0) {
      right = midpoint;
    } else if (value < 0.0) {
      left = midpoint;
    }
    std::cout << texts::step_prefix << step << texts::step_suffix << "[" << left << "," << right << "]" << std::endl;
    step = step + 1;
  }
  // The midpoint of the last printed bracket, formed afresh.
  std::cout << texts::result_label << (left + right) / 2.0 << std::endl;
  return end_of_run::exit_status(0);
}
