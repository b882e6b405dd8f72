// A hundred additions of 1e-7 to 1.000001 in single precision, each of which
// moves the sum up by one whole unit in the last place, against one addition
// of the hundredfold increment.
#include <iostream>

#include "end_of_run.hpp"
#include "single_precision.hpp"
#include "two_values_program.hpp"

int main() {
  const float repeated =
      floating::repeated_sum(floating::sum_start, floating::sum_increment, floating::sum_additions);
  const float multiplied =
      floating::multiplied_sum(floating::sum_start, floating::sum_increment, floating::sum_multiplier);
  floating::print_two_values(static_cast<double>(repeated), static_cast<double>(multiplied), std::cout);
  return end_of_run::exit_status(0);
}
