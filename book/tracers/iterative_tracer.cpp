// The iterative solvers observed: iterative::sweep_until_settled with the
// Jacobi and Gauss-Seidel sweeps on T3a-T3d and T4, tolerance 0 (every sweep
// until the change is exactly 0, a NaN, or the sweep limit), its largest
// change handed out after each sweep; the spectral radius of each iteration
// matrix from Eigen's eigenvalue solver; and the sweeps over-relaxation on T4
// needs for tolerance 1e-6 against the factor 0.05 .. 2.5.
//
// Each iteration matrix is also formed in exact rational arithmetic
// (GMP's rationals through Boost.Multiprecision, from the exact values of the double
// entries and factors) and its powers B, B^2, ..., B^n tested for zero. A
// nilpotent B has spectral radius 0, which an eigenvalue solver cannot show:
// a k x k Jordan block of 0 comes out as eigenvalues of size eps^(1/k). Such a
// radius is reported as 0, Eigen's value kept beside it.
//
// Writes matrix_<system>.dat, changes_<system>_<method>.dat, relaxation.dat and
// iterative_facts.tsv.
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <Eigen/Dense>
#include <boost/math/tools/minima.hpp>
#include <boost/multiprecision/gmp.hpp>
#include <boost/multiprecision/eigen.hpp>

#include "data_files.hpp"
#include "iteration_systems.hpp"
#include "round_driver.hpp"
#include "sweeps.hpp"

namespace {

// Exact rationals (GMP's, through Boost.Multiprecision) without expression
// templates, which Eigen's products need.
using rational = boost::multiprecision::number<boost::multiprecision::gmp_rational, boost::multiprecision::et_off>;

template <int n>
using Matrix = Eigen::Matrix<double, n, n>;
// The exact matrices, of any size (one instantiation serves both sizes).
using ExactMatrix = Eigen::Matrix<rational, Eigen::Dynamic, Eigen::Dynamic>;

template <int n>
Matrix<n> to_eigen(const double (&a)[n][n]) {
  Matrix<n> m;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) m(i, j) = a[i][j];
  return m;
}

// The exact value of each double entry.
template <int n>
ExactMatrix to_exact(const double (&a)[n][n]) {
  ExactMatrix m(n, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) m(i, j) = rational(a[i][j]);
  return m;
}

// Eigen's eigenvalue solver, instantiated once for every size.
double spectral_radius(const Eigen::MatrixXd& m) {
  return Eigen::EigenSolver<Eigen::MatrixXd>(m, false).eigenvalues().cwiseAbs().maxCoeff();
}

// A = D + L + U. Over-relaxation's iteration matrix
// (D + wL)^-1 ((1 - w) D - w U), by a triangular solve; w = 1 is
// Gauss-Seidel's. Its determinant is (1 - w)^n, so its spectral radius is at
// least |1 - w|.
template <typename M>
M relaxation_matrix(const M& a, const typename M::Scalar& w) {
  using Scalar = typename M::Scalar;
  const M d = a.diagonal().asDiagonal();
  const M l = a.template triangularView<Eigen::StrictlyLower>();
  const M u = a.template triangularView<Eigen::StrictlyUpper>();
  const M lower = d + w * l;
  return lower.template triangularView<Eigen::Lower>().solve((Scalar(1) - w) * d - w * u);
}

template <typename M>
M jacobi_matrix(const M& a) {
  const M d = a.diagonal().asDiagonal();
  return d.template triangularView<Eigen::Lower>().solve(d - a);
}

// The smallest k <= n with B^k = 0 exactly, or 0 where B is not nilpotent
// (a nilpotent n x n matrix has B^n = 0).
int nilpotency_index(const ExactMatrix& b) {
  ExactMatrix power = b;
  for (int k = 1; k <= b.rows(); ++k) {
    if ((power.array() == rational(0)).all()) return k;
    power = power * b;
  }
  return 0;
}

// A radius for reading: "0 (nilpotent, B^k = 0)", or four significant
// digits, more where four would round a radius other than 1 to 1 and hide
// on which side of 1 it lies.
std::string radius_text(double radius, int index) {
  if (index > 0) return "0 (nilpotent, B^" + std::to_string(index) + " = 0)";
  std::ostringstream text;
  for (int digits = 4; digits <= 17; ++digits) {
    text.str("");
    text.precision(digits);
    text << radius;
    if (radius == 1 || std::stod(text.str()) != 1) break;
  }
  return text.str();
}

// The spectral radius of an iteration matrix: 0 where the exact matrix is
// nilpotent, Eigen's value otherwise; recorded with Eigen's value, the
// nilpotency index and the radius for reading.
template <int n>
double record_radius(const std::string& name, const Matrix<n>& b, const ExactMatrix& exact,
                     book::Facts& facts) {
  const double eigen_radius = spectral_radius(b);
  const int index = nilpotency_index(exact);
  facts.fact("eigen_radius_" + name, eigen_radius);
  facts.fact("nilpotency_index_" + name, index);
  const double radius = index > 0 ? 0.0 : eigen_radius;
  facts.fact("radius_" + name, radius);
  facts.fact("radius_text_" + name, radius_text(radius, index));
  return radius;
}

// x with A x = b in exact rationals, by Gauss-Jordan elimination with the
// first nonzero pivot of each column (A is regular).
template <int n>
std::vector<rational> exact_solution(const double (&a)[n][n], const double (&b)[n]) {
  rational m[n][n + 1];
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) m[i][j] = rational(a[i][j]);
    m[i][n] = rational(b[i]);
  }
  for (int k = 0; k < n; ++k) {
    int p = k;
    while (m[p][k] == 0) ++p;
    for (int j = 0; j <= n; ++j) std::swap(m[k][j], m[p][j]);
    for (int i = 0; i < n; ++i) {
      if (i == k || m[i][k] == 0) continue;
      const rational factor = m[i][k] / m[k][k];
      for (int j = k; j <= n; ++j) m[i][j] -= factor * m[k][j];
    }
  }
  std::vector<rational> x(n);
  for (int i = 0; i < n; ++i) x[i] = m[i][n] / m[i][i];
  return x;
}

template <int n, typename Sweep>
void trace_changes(const std::string& folder, const std::string& name, Sweep sweep,
                   const std::vector<rational>& solution, book::Facts& facts) {
  auto file = book::open_data_file(folder, "changes_" + name + ".dat");
  file << "# sweep largest_change iterate_finite\n";
  double x[n];
  double y[n];
  double last_change = 0;
  // The first sweep whose change is exactly 0 with a finite iterate, and the
  // first whose iterate is not finite (its differences NaN, measured as 0).
  int first_zero_sweep = 0;
  int first_not_finite_sweep = 0;
  const iterative::Outcome outcome = iterative::sweep_until_settled(
      sweep, 0.0, x, y, [&](int sweep_number, double change, const double (&iterate)[n]) {
        bool finite = true;
        for (int i = 0; i < n; ++i) finite = finite && std::isfinite(iterate[i]);
        file << sweep_number << ' ' << change << ' ' << (finite ? 1 : 0) << '\n';
        last_change = change;
        if (!finite && first_not_finite_sweep == 0) first_not_finite_sweep = sweep_number;
        if (finite && change == 0 && first_zero_sweep == 0) first_zero_sweep = sweep_number;
      });
  // The last iterate's distance from the exact solution, max norm, formed
  // exactly and rounded once.
  bool finite = true;
  for (int i = 0; i < n; ++i) finite = finite && std::isfinite(y[i]);
  double distance = INFINITY;
  if (finite) {
    rational largest = 0;
    for (int i = 0; i < n; ++i) largest = std::max(largest, rational(abs(rational(y[i]) - solution[i])));
    distance = largest.convert_to<double>();
  }
  facts.fact("sweeps_" + name, outcome.steps);
  facts.fact("first_zero_change_" + name, first_zero_sweep);
  facts.fact("first_not_finite_" + name, first_not_finite_sweep);
  facts.fact("last_change_" + name, last_change);
  facts.fact("distance_" + name, distance);
}

template <int n>
void trace_system(const std::string& folder, const std::string& system, const double (&a)[n][n],
                  const double (&b)[n], book::Facts& facts) {
  auto matrix_file = book::open_data_file(folder, "matrix_" + system + ".dat");
  matrix_file << "# the rows of A\n";
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) matrix_file << a[i][j] << (j + 1 < n ? ' ' : '\n');
  }
  const Matrix<n> m = to_eigen(a);
  const ExactMatrix exact_a = to_exact(a);
  record_radius<n>(system + "_jacobi", jacobi_matrix(m), jacobi_matrix(exact_a), facts);
  record_radius<n>(system + "_gauss_seidel", relaxation_matrix(m, 1.0), relaxation_matrix(exact_a, rational(1)),
                   facts);
  const std::vector<rational> solution = exact_solution(a, b);
  for (int i = 0; i < n; ++i) {
    facts.fact("rhs_" + system + "_x" + std::to_string(i), b[i]);
    facts.fact("solution_" + system + "_x" + std::to_string(i), solution[i].convert_to<double>());
    facts.fact("exact_solution_" + system + "_x" + std::to_string(i), solution[i].str());
  }
  trace_changes<n>(
      folder, system + "_jacobi", [&](const double (&x)[n], double (&y)[n]) { iterative::jacobi_sweep(a, b, x, y); },
      solution, facts);
  trace_changes<n>(
      folder, system + "_gauss_seidel",
      [&](const double (&x)[n], double (&y)[n]) { iterative::gauss_seidel_sweep(a, b, x, y); }, solution, facts);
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

  // Over-relaxation on T4: a round settles when the change test ends it with
  // a finite iterate (all-NaN differences end a round too).
  const Matrix<4> t4 = to_eigen(s::t4_matrix);
  const ExactMatrix exact_t4 = to_exact(s::t4_matrix);
  auto file = book::open_data_file(folder, "relaxation.dat");
  // radius: 0 for a nilpotent matrix, Eigen's otherwise; bound_reaches_one:
  // 1 where |1 - w| >= 1 exactly, so that the radius is at least 1.
  file << "# factor sweeps settled radius nilpotency_index bound_reaches_one\n";
  double first_radius_above_one = NAN;
  double last_settled = NAN;
  double radius_at_two = NAN;
  // The sweeps of a round at factor w and their verdict: settled with a finite iterate.
  const auto run = [](double w, double tolerance) {
    double x[4];
    double y[4];
    const iterative::Outcome outcome = iterative::sweep_until_settled(
        [w](const double (&x)[4], double (&y)[4]) { iterative::relaxation_sweep(s::t4_matrix, s::t4_rhs, w, x, y); },
        tolerance, x, y);
    return std::make_pair(outcome.steps, outcome.settled && std::isfinite(y[0]) && std::isfinite(y[1]) &&
                                             std::isfinite(y[2]) && std::isfinite(y[3]));
  };
  const double tolerance = 1e-6;
  int best_sweeps = iterative::sweep_limit + 1;
  double best_factor = 0;
  for (int k = 1; k <= 50; ++k) {
    const double w = k / 20.0;
    const auto [sweeps, settled] = run(w, tolerance);
    const rational exact_w(w);
    const int index = nilpotency_index(relaxation_matrix(exact_t4, exact_w));
    const double radius = index > 0 ? 0.0 : spectral_radius(relaxation_matrix(t4, w));
    const bool bound_reaches_one = abs(rational(1) - exact_w) >= 1;
    file << w << ' ' << sweeps << ' ' << (settled ? 1 : 0) << ' ' << radius << ' ' << index << ' '
         << (bound_reaches_one ? 1 : 0) << '\n';
    if (settled) last_settled = w;
    if (std::isnan(first_radius_above_one) && (radius >= 1 || bound_reaches_one)) first_radius_above_one = w;
    if (w == 2) radius_at_two = radius;
    if (settled && sweeps < best_sweeps) {
      best_sweeps = sweeps;
      best_factor = w;
    }
  }
  // The exercise's tolerance, which the page does not state the answer for:
  // the grid's fastest factor and its sweeps, and Gauss-Seidel's.
  const double exercise_tolerance = 1e-10;
  int exercise_sweeps = iterative::sweep_limit + 1;
  double exercise_factor = 0;
  for (int k = 1; k <= 50; ++k) {
    const auto [sweeps, settled] = run(k / 20.0, exercise_tolerance);
    if (settled && sweeps < exercise_sweeps) {
      exercise_sweeps = sweeps;
      exercise_factor = k / 20.0;
    }
  }
  facts.fact("relaxation_exercise_tolerance", exercise_tolerance);
  facts.fact("relaxation_exercise_best_factor", exercise_factor);
  facts.fact("relaxation_exercise_best_sweeps", exercise_sweeps);
  facts.fact("relaxation_exercise_gauss_seidel_sweeps", run(1.0, exercise_tolerance).first);
  facts.fact("relaxation_tolerance", tolerance);
  facts.fact("relaxation_best_factor", best_factor);
  facts.fact("relaxation_best_sweeps", best_sweeps);
  facts.fact("relaxation_last_settled_factor", last_settled);
  facts.fact("relaxation_first_factor_radius_one", first_radius_above_one);
  facts.fact("relaxation_radius_at_two", radius_text(radius_at_two, 0));
  // The factor of smallest spectral radius: Boost.Math's Brent minimisation
  // of Eigen's radius over [1, 1.5], where the grid's best factor lies, to
  // 40 bits (the radius is not smooth at its minimum, where two eigenvalues
  // meet; Brent's bracketing still closes on it).
  const auto optimum = boost::math::tools::brent_find_minima(
      [&t4](double w) { return spectral_radius(relaxation_matrix(t4, w)); }, 1.0, 1.5, 40);
  facts.fact("relaxation_optimal_factor", optimum.first);
  facts.fact("relaxation_optimal_radius", optimum.second);
  return 0;
}
