// Gaussian elimination without row interchanges on the 4x4 system, in
// extended precision. The first pivot is a00 = 3.00000000000000485516e-16;
// its multipliers (about 1.76e16, 3.73e16, 3.33e15) swamp the other rows and
// the printed solution is wrong in every digit: 16.954, 1.44781, 9.68999,
// -55.5236 against 3.84571, 1.60952, -15.4761, 10.4113.
#include <iostream>

#include "elimination_program.hpp"
#include "end_of_run.hpp"
#include "fp_environment.hpp"
#include "direct_systems.hpp"

int main() {
  fp_environment::set_program_environment();
  extended a[4][5];
  direct_systems::fill_s4_augmented(a, direct_systems::power_factor());
  elimination::solve_and_print(a, pivoting::none, std::cout);
  return end_of_run::exit_status(0);
}
