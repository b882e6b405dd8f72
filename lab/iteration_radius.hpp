// The spectral radius of a stationary method's iteration matrix, computed
// apart from the sweeps: the matrix N^-1 M of the splitting A = N - M
// (Jacobi N = D; Gauss-Seidel N = D + L; SOR with factor w, N = D + wL and
// M = (1 - w)D - wU), its eigenvalues by Eigen's EigenSolver (real Schur
// form), all in MPFR numbers of working_bits bits, the largest modulus
// rounded to the nearest double. At that precision even a defective
// eigenvalue (SOR at its best factor) is good to far more than the 17
// digits a double can show, and MPFR gives the same bits on every platform.
// NaN where a diagonal entry is zero (no such iteration) or the solver fails.
#ifndef SUITE_LAB_ITERATION_RADIUS_HPP
#define SUITE_LAB_ITERATION_RADIUS_HPP

namespace lab {

inline constexpr int max_unknowns = 10;
inline constexpr int working_bits = 256;

// omega: the factor of SOR (1 for Gauss-Seidel), NaN for Jacobi.
double spectral_radius(const double (&a)[max_unknowns][max_unknowns], int n, double omega);

}  // namespace lab

#endif
