// Successive over-relaxation on the 4x4 system T4: every round prompts for
// and reads a tolerance and a relaxation factor. Factor 1 is Gauss-Seidel.
#include <iostream>

#include "end_of_run.hpp"
#include "iteration_systems.hpp"
#include "number_input.hpp"
#include "round_driver.hpp"
#include "sweeps.hpp"
#include "texts.hpp"

int main() {
  // Like the tolerance, the factor keeps its value when a read stores nothing.
  double factor = iterative::unread_value;
  iterative::run_rounds<4>(
      [&factor](int round, double& tolerance) {
        std::cout << texts::tolerance_prompt;
        number_input::read(std::cin, tolerance, round);
        std::cout << texts::relaxation_prompt;
        number_input::read(std::cin, factor, round);
      },
      [&factor](const double (&x)[4], double (&y)[4]) {
        iterative::relaxation_sweep(iteration_systems::t4_matrix, iteration_systems::t4_rhs, factor, x, y);
      },
      std::cout);
  return end_of_run::exit_status(0);
}
