// One decimal constant held in single and in double precision: the single
// keeps about seven digits and the double sixteen, yet at six significant
// digits both print as 0.123457.
#include <iostream>

#include "end_of_run.hpp"
#include "single_precision.hpp"
#include "two_values_program.hpp"

int main() {
  const float single = floating::digits_single;
  const double double_value = floating::digits_double;
  floating::print_two_values(static_cast<double>(single), double_value, std::cout);
  return end_of_run::exit_status(0);
}
