// Determinant and inverse of the 4x4 matrix from its pivoted LU factors, in
// extended precision. Two interchanges leave the sign of the pivot product:
// -1906.52. A zero pivot ends the program with status -1.
#include <iostream>

#include "end_of_run.hpp"
#include "factorisation_program.hpp"
#include "fp_environment.hpp"
#include "direct_systems.hpp"

int main() {
  fp_environment::set_program_environment();
  extended a[4][4];
  direct_systems::fill_s4_matrix(a, direct_systems::literal_factor);
  return end_of_run::exit_status(factorisation::print_determinant_and_inverse(a, std::cout));
}
