// In single precision 1.000001 / 1e-7 + 1 lands on a whole number, and
// 1.000001 - 1 exposes the rounding of 1.000001: 9.53674e-07, not 1e-06.
#include <iostream>

#include "end_of_run.hpp"
#include "single_precision.hpp"
#include "two_values_program.hpp"

int main() {
  const float sum =
      floating::quotient_plus(floating::absorb_dividend, floating::absorb_divisor, floating::absorb_addend);
  const float cancelled = floating::difference(floating::absorb_dividend, floating::absorb_addend);
  floating::print_two_values(static_cast<double>(sum), static_cast<double>(cancelled), std::cout);
  return end_of_run::exit_status(0);
}
