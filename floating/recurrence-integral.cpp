// The recurrence I_n + 5 I_{n-1} = 1/n for the integrals of x^n / (x + 5)
// over [0, 1]: forwards it multiplies its starting error by -5 each step and
// ruins the values, backwards it divides the error by 5 and recovers them.
#include <iostream>

#include "end_of_run.hpp"
#include "recurrence.hpp"
#include "texts.hpp"

int main() {
  const floating::RecurrenceRun forward = floating::run_forward(floating::forward_start);
  const floating::RecurrenceRun backward = floating::run_backward(floating::backward_start);

  std::cout << texts::first_method << std::endl;
  for (const double y : forward.marked_values) std::cout << y << std::endl;
  std::cout << texts::second_method << std::endl;
  for (const double z : backward.marked_values) std::cout << " " << z << std::endl;
  return end_of_run::exit_status(0);
}
