// Jacobi iteration on T3a, whose diagonal is strictly dominant: five rounds of
// a typed tolerance, each converging to (1, 2, -1).
#include <iostream>

#include "end_of_run.hpp"
#include "iteration_systems.hpp"
#include "round_driver.hpp"
#include "sweeps.hpp"

int main() {
  iterative::run_tolerance_rounds(iterative::jacobi_sweep<3>, iteration_systems::t3a_matrix, iteration_systems::t3a_rhs,
                                  std::cin, std::cout);
  return end_of_run::exit_status(0);
}
