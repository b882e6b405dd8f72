// The iterative solvers observed: iterative::sweep_until_settled with the
// Jacobi and Gauss-Seidel sweeps on T3a-T3d and T4, tolerance 0 (every sweep
// until the change is exactly 0, a NaN, or the sweep limit), its largest
// change handed out after each sweep; the spectral radius of each iteration
// matrix from Eigen's eigenvalue solver; and the sweeps over-relaxation on T4
// needs for tolerance 1e-6 against the factor 0.05 .. 2.5.
//
// Writes changes_<system>_<method>.dat, relaxation.dat and iterative_facts.tsv.
#include <cmath>
#include <string>

#include <Eigen/Dense>

#include "data_files.hpp"
#include "iteration_systems.hpp"
#include "round_driver.hpp"
#include "sweeps.hpp"

namespace {

template <int n>
using Matrix = Eigen::Matrix<double, n, n>;

template <int n>
Matrix<n> to_eigen(const double (&a)[n][n]) {
  Matrix<n> m;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) m(i, j) = a[i][j];
  return m;
}

template <int n>
double spectral_radius(const Matrix<n>& m) {
  return Eigen::EigenSolver<Matrix<n>>(m, false).eigenvalues().cwiseAbs().maxCoeff();
}

// A = D + L + U. Over-relaxation's iteration matrix
// (D + wL)^-1 ((1 - w) D - w U); w = 1 is Gauss-Seidel's.
template <int n>
Matrix<n> relaxation_matrix(const Matrix<n>& a, double w) {
  const Matrix<n> d = a.diagonal().asDiagonal();
  const Matrix<n> l = a.template triangularView<Eigen::StrictlyLower>();
  const Matrix<n> u = a.template triangularView<Eigen::StrictlyUpper>();
  return (d + w * l).inverse() * ((1 - w) * d - w * u);
}

template <int n>
Matrix<n> jacobi_matrix(const Matrix<n>& a) {
  const Matrix<n> d = a.diagonal().asDiagonal();
  return -d.inverse() * (a - d);
}

template <int n, typename Sweep>
void trace_changes(const std::string& folder, const std::string& name, Sweep sweep, double radius,
                   const double (&solution)[n], book::Facts& facts) {
  auto file = book::open_data_file(folder, "changes_" + name + ".dat");
  file << "# sweep largest_change\n";
  double x[n];
  double y[n];
  double last_change = 0;
  const int sweeps = iterative::sweep_until_settled(
      sweep, 0.0, x, y, [&](int sweep_number, double change, const double (&)[n]) {
        file << sweep_number << ' ' << change << '\n';
        last_change = change;
      });
  double distance = 0;
  for (int i = 0; i < n; ++i) distance = std::fmax(distance, std::fabs(y[i] - solution[i]));
  if (!std::isfinite(y[0]) || !std::isfinite(distance)) distance = INFINITY;
  facts.fact("radius_" + name, radius);
  facts.fact("sweeps_" + name, sweeps);
  facts.fact("last_change_" + name, last_change);
  facts.fact("distance_" + name, distance);
}

template <int n>
void trace_system(const std::string& folder, const std::string& system, const double (&a)[n][n],
                  const double (&b)[n], book::Facts& facts) {
  const Matrix<n> m = to_eigen(a);
  Eigen::Matrix<double, n, 1> rhs;
  for (int i = 0; i < n; ++i) rhs(i) = b[i];
  const Eigen::Matrix<double, n, 1> exact = m.fullPivLu().solve(rhs);
  double solution[n];
  for (int i = 0; i < n; ++i) {
    solution[i] = exact(i);
    facts.fact("solution_" + system + "_x" + std::to_string(i), solution[i]);
  }
  trace_changes<n>(
      folder, system + "_jacobi", [&](const double (&x)[n], double (&y)[n]) { iterative::jacobi_sweep(a, b, x, y); },
      spectral_radius(jacobi_matrix(m)), solution, facts);
  trace_changes<n>(
      folder, system + "_gauss_seidel",
      [&](const double (&x)[n], double (&y)[n]) { iterative::gauss_seidel_sweep(a, b, x, y); },
      spectral_radius(relaxation_matrix(m, 1.0)), solution, facts);
}

}  // namespace

int main(int argc, char** argv) {
  namespace s = iteration_systems;
  const std::string folder = book::data_folder(argc, argv);
  book::Facts facts(folder, "iterative_facts");
  trace_system(folder, "t3a", s::t3a_matrix, s::t3a_rhs, facts);
  trace_system(folder, "t3b", s::t3b_matrix, s::t3b_rhs, facts);
  trace_system(folder, "t3c", s::t3c_matrix, s::t3c_rhs, facts);
  trace_system(folder, "t3d", s::t3d_matrix, s::t3d_rhs, facts);
  trace_system(folder, "t4", s::t4_matrix, s::t4_rhs, facts);

  // Over-relaxation on T4: a round settles when its sweep count stays below
  // the limit with a finite iterate (a NaN change also ends a round).
  const Matrix<4> t4 = to_eigen(s::t4_matrix);
  auto file = book::open_data_file(folder, "relaxation.dat");
  file << "# factor sweeps settled spectral_radius\n";
  const double tolerance = 1e-6;
  int best_sweeps = iterative::sweep_limit + 1;
  double best_factor = 0;
  for (int k = 1; k <= 50; ++k) {
    const double w = k / 20.0;
    double x[4];
    double y[4];
    const int sweeps = iterative::sweep_until_settled(
        [w](const double (&x)[4], double (&y)[4]) { iterative::relaxation_sweep(s::t4_matrix, s::t4_rhs, w, x, y); },
        tolerance, x, y);
    const bool settled = sweeps < iterative::sweep_limit && std::isfinite(y[0]) && std::isfinite(y[1]) &&
                         std::isfinite(y[2]) && std::isfinite(y[3]);
    file << w << ' ' << sweeps << ' ' << (settled ? 1 : 0) << ' ' << spectral_radius(relaxation_matrix(t4, w))
         << '\n';
    if (settled && sweeps < best_sweeps) {
      best_sweeps = sweeps;
      best_factor = w;
    }
  }
  facts.fact("relaxation_tolerance", tolerance);
  facts.fact("relaxation_best_factor", best_factor);
  facts.fact("relaxation_best_sweeps", best_sweeps);
  // The factor of smallest spectral radius, on a grid of 0.001.
  double radius_factor = 0;
  double smallest_radius = INFINITY;
  for (int k = 1; k < 2000; ++k) {
    const double radius = spectral_radius(relaxation_matrix(t4, k / 1000.0));
    if (radius < smallest_radius) {
      smallest_radius = radius;
      radius_factor = k / 1000.0;
    }
  }
  facts.fact("relaxation_radius_factor", radius_factor);
  facts.fact("relaxation_smallest_radius", smallest_radius);
  return 0;
}
