// Jacobi iteration on the 4x4 system T4, converging to (-1, -1, -1, -1).
#include <iostream>

#include "end_of_run.hpp"
#include "iteration_systems.hpp"
#include "round_driver.hpp"
#include "sweeps.hpp"

int main() {
  iterative::run_tolerance_rounds(iterative::jacobi_sweep<4>, iteration_systems::t4_matrix, iteration_systems::t4_rhs,
                                  std::cin, std::cout);
  return end_of_run::exit_status(0);
}
