#include "iteration_radius.hpp"

#include <mpreal.h>
#include <unsupported/Eigen/MPRealSupport>
#include <Eigen/Eigenvalues>

namespace lab {

namespace {

using Real = mpfr::mpreal;
using Matrix = Eigen::Matrix<Real, Eigen::Dynamic, Eigen::Dynamic>;

}  // namespace

double spectral_radius(const double (&a)[max_unknowns][max_unknowns], int n, double omega) {
  const mpfr_prec_t previous = mpfr::mpreal::get_default_prec();
  mpfr::mpreal::set_default_prec(working_bits);
  double result = 0;
  {
    // A = D + L + U; the iteration matrix is N^-1 M with
    //   N = D + omega L,  M = (1 - omega) D - omega U      (Gauss-Seidel: omega = 1)
    //   N = D,            M = -(L + U)                     (Jacobi: omega = 0 marks it)
    const bool jacobi = omega != omega;  // NaN: Jacobi
    const Real w = jacobi ? Real(1) : Real(omega);
    Matrix lower_part(n, n);
    Matrix rest(n, n);
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        const Real entry(a[i][j]);
        if (jacobi) {
          lower_part(i, j) = i == j ? entry : Real(0);
          rest(i, j) = i == j ? Real(0) : Real(-entry);
        } else if (j < i) {
          lower_part(i, j) = w * entry;
          rest(i, j) = Real(0);
        } else if (j == i) {
          lower_part(i, j) = entry;
          rest(i, j) = (Real(1) - w) * entry;
        } else {
          lower_part(i, j) = Real(0);
          rest(i, j) = -w * entry;
        }
      }
    }
    // N^-1 M column by column, by forward substitution with the lower
    // triangular N.
    Matrix iteration(n, n);
    for (int c = 0; c < n; ++c) {
      for (int i = 0; i < n; ++i) {
        Real sum = rest(i, c);
        for (int j = 0; j < i; ++j) sum -= lower_part(i, j) * iteration(j, c);
        iteration(i, c) = sum / lower_part(i, i);
      }
    }
    bool finite = true;
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) finite = finite && mpfr::isfinite(iteration(i, j));
    }
    if (!finite) {
      result = std::numeric_limits<double>::quiet_NaN();
    } else {
      Eigen::EigenSolver<Matrix> solver(iteration, false);
      if (solver.info() != Eigen::Success) {
        result = std::numeric_limits<double>::quiet_NaN();
      } else {
        Real largest(0);
        for (int k = 0; k < n; ++k) {
          const Real modulus = mpfr::hypot(solver.eigenvalues()(k).real(), solver.eigenvalues()(k).imag());
          if (modulus > largest) largest = modulus;
        }
        result = largest.toDouble(MPFR_RNDN);
      }
    }
  }
  mpfr::mpreal::set_default_prec(previous);
  return result;
}

}  // namespace lab
