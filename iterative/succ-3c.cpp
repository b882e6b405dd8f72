// Gauss-Seidel iteration on T3d, converging to (-1/3, -5/3, 0) where Jacobi
// grows without bound.
#include <iostream>

#include "end_of_run.hpp"
#include "iteration_systems.hpp"
#include "round_driver.hpp"
#include "sweeps.hpp"

int main() {
  iterative::run_tolerance_rounds(iterative::gauss_seidel_sweep<3>, iteration_systems::t3d_matrix,
                                  iteration_systems::t3d_rhs, std::cin, std::cout);
  return end_of_run::exit_status(0);
}
