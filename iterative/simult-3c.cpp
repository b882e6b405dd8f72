// Jacobi iteration on T3c: the second sweep reaches the exact solution
// (-1, 2, 1), and the third changes nothing.
#include <iostream>

#include "end_of_run.hpp"
#include "iteration_systems.hpp"
#include "round_driver.hpp"
#include "sweeps.hpp"

int main() {
  iterative::run_tolerance_rounds(iterative::jacobi_sweep<3>, iteration_systems::t3c_matrix, iteration_systems::t3c_rhs,
                                  std::cin, std::cout);
  return end_of_run::exit_status(0);
}
