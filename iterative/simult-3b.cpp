// Jacobi iteration on T3b, T3a with equations and unknowns reversed: the same
// numbers as simult-3a in reverse order, after the same sweep counts.
#include <iostream>

#include "end_of_run.hpp"
#include "iteration_systems.hpp"
#include "round_driver.hpp"
#include "sweeps.hpp"

int main() {
  iterative::run_tolerance_rounds(iterative::jacobi_sweep<3>, iteration_systems::t3b_matrix, iteration_systems::t3b_rhs,
                                  std::cin, std::cout);
  return end_of_run::exit_status(0);
}
