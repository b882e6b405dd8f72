// Doolittle factors of the 4x4 system without pivoting, in extended
// precision. The first pivot is a00 = 3e-16, so the multipliers of column 0
// reach 1e16 and U's second row 1e18; U[2][2] and U[3][3] come out of a
// cancellation (6 and 1.01515 against 6.00202 and 1.01513 exactly).
#include <iostream>

#include "doolittle.hpp"
#include "end_of_run.hpp"
#include "fp_environment.hpp"
#include "direct_systems.hpp"
#include "texts.hpp"

int main() {
  using doolittle::Matrix;
  using doolittle::N;
  fp_environment::set_program_environment();
  extended A[N][N] = {};
  direct_systems::fill_s4_matrix(A, direct_systems::literal_factor);

  Matrix L(N, std::vector<extended>(N, 0));
  Matrix U(N, std::vector<extended>(N, 0));
  doolittle::luDecomposition(A, L, U);

  std::cout << texts::matrix_l;
  doolittle::printMatrix(L, N, std::cout);
  std::cout << texts::matrix_u;
  doolittle::printMatrix(U, N, std::cout);
  return end_of_run::exit_status(0);
}
