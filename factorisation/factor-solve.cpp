// LU factorisation of the 4x4 system without pivoting, in extended precision,
// and the solve with the 49.78 right-hand side. The tiny first pivot leaves
// the solution 4.09106, 1.64333, -16.3158, 10.9309 against the exact 4.09972,
// 1.64319, -16.3111, 10.925.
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
  factorisation::print_unpivoted_factors_and_solution(a, b, std::cout);
  return end_of_run::exit_status(0);
}
