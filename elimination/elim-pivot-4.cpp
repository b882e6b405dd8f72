// Gaussian elimination with column pivoting on the 4x4 system, in extended
// precision. Step 0 brings 11.2 up past the tiny a00, step 1 brings up 59.14,
// and the printed solution agrees with the exact one to six digits.
#include <iostream>

#include "elimination_program.hpp"
#include "end_of_run.hpp"
#include "fp_environment.hpp"
#include "direct_systems.hpp"

int main() {
  fp_environment::set_program_environment();
  extended a[4][5];
  direct_systems::fill_s4_augmented(a, direct_systems::literal_factor);
  elimination::solve_and_print(a, pivoting::column, std::cout);
  return end_of_run::exit_status(0);
}
