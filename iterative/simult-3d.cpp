// Jacobi iteration on T3d: the iterates grow without bound, and every tolerance
// below 3 runs to the sweep limit.
#include <iostream>

#include "end_of_run.hpp"
#include "iteration_systems.hpp"
#include "round_driver.hpp"
#include "sweeps.hpp"

int main() {
  iterative::run_tolerance_rounds(iterative::jacobi_sweep<3>, iteration_systems::t3d_matrix, iteration_systems::t3d_rhs,
                                  std::cin, std::cout);
  return end_of_run::exit_status(0);
}
