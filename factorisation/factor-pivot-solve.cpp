// LU factorisation of the 4x4 system with partial pivoting, in extended
// precision, and the solve with the 49.78 right-hand side. Steps 0 and 1 each
// bring up row 2 (11.2, then 59.14), so the permutation is 3 1 2 4, and the
// solution agrees with the exact one to six digits.
#include <iostream>

#include "end_of_run.hpp"
#include "factorisation_program.hpp"
#include "fp_environment.hpp"
#include "direct_systems.hpp"

int main() {
  fp_environment::set_program_environment();
  extended a[4][4];
  extended b[4];
  direct_systems::fill_s4_matrix(a, direct_systems::literal_factor);
  direct_systems::fill_s4_rhs_49_78(b);
  factorisation::print_pivoted_factors_and_solution(a, b, std::cout);
  return end_of_run::exit_status(0);
}
