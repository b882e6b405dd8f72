// lab-iterate: the student's own system A x = b by Jacobi, Gauss-Seidel or
// SOR, with the sweeps and the stopping rule of the iterative programs
// (iterative/sweeps.hpp, iterative/round_driver.hpp) from the student's x0.
// Another sweep while the stopping measure (iteration_measure.hpp: stop =
// change, relative, error or residual in norm = inf, 1 or 2, exact from the
// iterates and rounded once) is greater than tol. A header line names the
// columns; each sweep's line is its number, the iterate, the error
// ||x(k) - x*|| in the infinity norm where the typed system has an exact
// solution (not repeated where it is the measure), and the measure last.
// The run ends early at the first sweep with an entry that is not finite:
// what follows an overflow is infinities and NaNs, not the method.
//
// The run trace's records (common/run_trace.hpp; the wasm build only,
// natively there is no code for them), in this order, each
// {name: values; text}, every number a double (a stored value of the
// working arithmetic converted to double):
//   method:   [omega] (1 but for sor); the method's name
//   stop:     [tol]; the measure's name (change, relative, error, residual)
//   norm:     []; inf, 1 or 2
//   digits:   [the significant digits printed]
//   system:   [n, a11 ... a1n, ..., an1 ... ann, b1 ... bn], A and b as stored
//   start:    [x0_1 ... x0_n] as stored
//   solution: [x*_1 ... x*_n], the exact solution of the typed system each
//             rounded once to double; only where it exists (A not singular,
//             the typed values within the exact limits)
//   sweep:    [k, measure, change, error, residual, x1 ... xn], one a sweep:
//             the stopping measure (the printed last column), the change
//             ||x(k) - x(k-1)||, the error ||x(k) - x*|| and the residual
//             ||b - A x(k)|| of the typed system, each in the problem's norm
//             and measured as iteration_measure.hpp measures (exact, rounded
//             once; inf where x(k) is not finite, the change in the infinity
//             norm then the largest change); error NaN where there is no x*,
//             residual NaN where a typed value is beyond the exact limits
//   verdict:  [k]; settled, limit or overflow (verdict.hpp's verdict_key) at sweep k
//   rho:      [rho], or []; zero-diagonal where a diagonal entry is 0; only
//             where the radius is asked for (rho = yes, the default)
//   dominance: [0], or [r], the first row that is not strictly dominant
#include <gmp.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "number_line.hpp"
#include "problem.hpp"
#include "round_driver.hpp"
#include "run_trace.hpp"
#include "run.hpp"
#include "arithmetic.hpp"
#include "exact_system.hpp"
#include "iteration_measure.hpp"
#include "iteration_radius.hpp"
#include "lab_texts.hpp"
#include "sweeps.hpp"
#include "verdict.hpp"

namespace {

using lab::max_unknowns;

#ifdef SUITE_RUN_TRACE
// The measures the trace reports of each sweep beside the stopping measure
// (the sweep record above): the change, the error and the residual in the
// problem's norm, each taken from the stopping measure where it is that one.
class SweepTrace {
 public:
  SweepTrace(lab::Stop stop, lab::Norm norm, const lab::Value& matrix, const std::vector<lab::Number>& rhs, int n,
             const std::vector<lab::Rational>& exact, bool within_limits)
      : stop_(stop),
        infinity_norm_(norm == lab::Norm::infinity),
        has_error_(!exact.empty()),
        has_residual_(within_limits),
        change_(lab::Stop::change, norm, matrix, rhs, n, {}),
        error_(lab::Stop::error, norm, matrix, rhs, n, exact),
        residual_(within_limits ? lab::Stop::residual : lab::Stop::change, norm, matrix, rhs, n, {}) {
    for (const lab::Rational& entry : exact) solution.push_back(entry.nearest_double());
  }

  std::vector<double> solution;  // x* rounded once, empty where there is none

  // printed_error: the sweep's printed error column (the infinity norm's),
  // NaN where it has none; the error record takes it rather than measuring
  // again where the problem's norm is that one.
  template <typename Real>
  void record(int sweep, double measure, const Real (&old)[max_unknowns], const Real (&next)[max_unknowns],
              int n, double printed_error) const {
    const double none = std::numeric_limits<double>::quiet_NaN();
    const double error = stop_ == lab::Stop::error         ? measure
                         : infinity_norm_ && !std::isnan(printed_error) ? printed_error
                         : has_error_                       ? error_(old, next)
                                                            : none;
    std::vector<double> values{static_cast<double>(sweep), measure,
                               stop_ == lab::Stop::change ? measure : change_(old, next), error,
                               stop_ == lab::Stop::residual ? measure : has_residual_ ? residual_(old, next) : none};
    for (int i = 0; i < n; ++i) values.push_back(static_cast<double>(next[i]));
    run_trace::record("sweep", values);
  }

 private:
  lab::Stop stop_;
  bool infinity_norm_;
  bool has_error_;
  bool has_residual_;
  lab::IterationMeasure change_;
  lab::IterationMeasure error_;
  lab::IterationMeasure residual_;
};
#endif

constexpr int default_sweeps = 1000;
constexpr int most_sweeps = 100000;

// |a_ii| > sum of |a_ij| over j != i in every row, decided exactly (GMP
// rationals, each double exactly). Returns 0 when it holds, else the first
// one-based row where it fails.
int first_row_not_dominant(const double (&a)[max_unknowns][max_unknowns], int n) {
  mpq_t sum, entry;
  mpq_inits(sum, entry, nullptr);
  int row = 0;
  for (int i = 0; i < n && row == 0; ++i) {
    mpq_set_ui(sum, 0, 1);
    for (int j = 0; j < n; ++j) {
      if (j == i) continue;
      mpq_set_d(entry, std::fabs(a[i][j]));
      mpq_add(sum, sum, entry);
    }
    mpq_set_d(entry, std::fabs(a[i][i]));
    if (!(mpq_cmp(entry, sum) > 0)) row = i + 1;
  }
  mpq_clears(sum, entry, nullptr);
  return row;
}

// The sweeps in the working type Real, every number of the problem stored
// in it first; the tolerance compared as the double of its stored value
// (the changes are doubles of stored values too, so the order is theirs).
template <typename Real>
void sweep_in(const lab::Problem& problem, const std::string& method, int n, int limit, int digits,
              const lab::IterationMeasure& measure, const std::string& measure_name, bool error_column
#ifdef SUITE_RUN_TRACE
              , const SweepTrace& trace
#endif
) {
  const lab::Value& matrix = problem.at("A");
  Real a[max_unknowns][max_unknowns] = {};
  Real b[max_unknowns] = {};
  Real x[max_unknowns] = {};
  Real y[max_unknowns] = {};
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) a[i][j] = lab::stored<Real>(matrix.rows[i][j]);
    b[i] = lab::stored<Real>(problem.vector("b")[i]);
    x[i] = problem.has("x0") ? lab::stored<Real>(problem.vector("x0")[i]) : Real(0);
  }
  const Real omega = problem.has("omega") ? lab::stored<Real>(problem.at("omega").number) : Real(1);
  const double tolerance = problem.has("tol") ? static_cast<double>(lab::stored<Real>(problem.at("tol").number)) : 1e-6;
#ifdef SUITE_RUN_TRACE
  run_trace::record("method", {static_cast<double>(omega)}, method);
  run_trace::record("stop", {tolerance}, measure_name);
  run_trace::record_text("norm", problem.has("norm") ? problem.at("norm").text : "inf");
  run_trace::record("digits", {static_cast<double>(digits)});
  std::vector<double> system{static_cast<double>(n)};
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) system.push_back(static_cast<double>(a[i][j]));
  }
  for (int i = 0; i < n; ++i) system.push_back(static_cast<double>(b[i]));
  run_trace::record("system", system);
  run_trace::record("start", std::vector<double>(x, x + n));
  if (!trace.solution.empty()) run_trace::record("solution", trace.solution);
#endif

  std::ostream& out = std::cout;
  out.precision(digits);
  lab::EarlyEnd early;
  lab::NumberLine line(out);
  line << 'k';
  for (int i = 0; i < n; ++i) line << " x" << i + 1;
  if (error_column) line << ' ' << lab::text(lab::Text::error_column);
  line << ' ' << measure_name << '\n';
  line.write_to(out);
  using std::isfinite;
  const auto observe = [&](int sweep, double change, const Real (&iterate)[max_unknowns]) {
    line << sweep;
    for (int i = 0; i < n; ++i) {
      line << ' ' << iterate[i];
      if (!isfinite(iterate[i])) early.record(lab::EarlyEnd::overflow, sweep);
    }
    [[maybe_unused]] double printed_error = std::numeric_limits<double>::quiet_NaN();
    if (error_column) {
      printed_error = measure.error(iterate);
      line << ' ' << printed_error;
    }
    line << ' ' << change << '\n';
    line.write_to(out);
#ifdef SUITE_RUN_TRACE
    trace.record(sweep, change, x, iterate, n, printed_error);
#endif
  };
  const auto overflowed = [&](int, double, const Real (&)[max_unknowns]) { return early.happened(); };
  const auto sweep = [&](const Real (&old)[max_unknowns], Real (&next)[max_unknowns]) {
    if (method == "jacobi") {
      iterative::jacobi_sweep(a, b, old, next, n);
    } else if (method == "gauss-seidel") {
      iterative::gauss_seidel_sweep(a, b, old, next, n);
    } else {
      iterative::relaxation_sweep(a, b, omega, old, next, n);
    }
  };
  const iterative::Outcome outcome =
      iterative::sweep_from_start(sweep, tolerance, x, y, n, limit, observe, overflowed,
                                  [&](const Real(&old)[max_unknowns], const Real(&next)[max_unknowns], int) {
                                    return measure(old, next);
                                  });
  lab::write_verdict(out, early, outcome, lab::Unit::sweep);
#ifdef SUITE_RUN_TRACE
  run_trace::record("verdict", {static_cast<double>(lab::verdict_step(early, outcome))}, lab::verdict_key(early, outcome));
#endif
}

void compute(const lab::Problem& problem) {
  const int n = problem.square_matrix("A", max_unknowns);
  const lab::Value& matrix = problem.at("A");
  problem.check_size("b", n, "A");
  problem.check_size("x0", n, "A");
  if (!problem.has("b")) problem.refuse_missing("b", "[b1 b2 ...]");
  if (!problem.has("method")) problem.refuse_missing("method", lab::text(lab::Text::iterate_methods));
  const std::string method = problem.at("method").text;
  if (method == "sor" && !problem.has("omega")) problem.refuse_missing("omega", lab::text(lab::Text::omega_shape));
  if (method != "sor" && problem.has("omega")) problem.refuse("omega", lab::text(lab::Text::omega_sor_only));
  const double omega = problem.number_or("omega", 1);
  const bool radius_wanted = !problem.has("rho") || problem.at("rho").text == "yes";
  const int limit = problem.whole_number_or("max", 1, most_sweeps, default_sweeps);
  const lab::Arithmetic arithmetic = problem.arithmetic();
  const int digits = lab::printed_digits(problem, arithmetic);

  const std::string stop_name = problem.has("stop") ? problem.at("stop").text : "change";
  const lab::Stop stop = lab::stop_named(stop_name);
  const lab::Norm norm = lab::norm_named(problem.has("norm") ? problem.at("norm").text : "inf");
  const std::vector<lab::Number> rhs = problem.vector("b");
  std::vector<lab::Rational> exact;
  int rank = n;
  const bool within_limits = lab::exact_values_within_limits(matrix, rhs);
  if (within_limits && !lab::solve_exactly(matrix, rhs, n, exact, rank)) exact.clear();
  if (stop == lab::Stop::error && exact.empty()) {
    problem.refuse("stop", within_limits ? lab::say(lab::Text::stop_error_singular, {std::to_string(rank)})
                                         : lab::say(lab::Text::stop_error_beyond,
                                                    {std::to_string(lab::largest_decimal_exponent)}));
  }
  if (stop == lab::Stop::residual && !within_limits) {
    problem.refuse("stop", lab::say(lab::Text::stop_residual_beyond, {std::to_string(lab::largest_decimal_exponent)}));
  }
  const bool error_column = !exact.empty() && !(stop == lab::Stop::error && norm == lab::Norm::infinity);
#ifdef SUITE_RUN_TRACE
  const SweepTrace trace(stop, norm, matrix, rhs, n, exact, within_limits);
#endif
  const lab::IterationMeasure measure(stop, norm, matrix, rhs, n, std::move(exact));
  lab::in_arithmetic(arithmetic, [&](auto zero) {
    sweep_in<decltype(zero)>(problem, method, n, limit, digits, measure, stop_name, error_column
#ifdef SUITE_RUN_TRACE
                             , trace
#endif
    );
  });
  std::ostream& out = std::cout;
  out.precision(digits);
  lab::NumberLine line(out);

  // The radius and the dominance are of A as read (in double).
  double a[max_unknowns][max_unknowns] = {};
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) a[i][j] = matrix.rows[i][j].value;
  }
  if (radius_wanted) {
    bool zero_diagonal = false;
    for (int i = 0; i < n; ++i) zero_diagonal = zero_diagonal || a[i][i] == 0;
    if (zero_diagonal) {
      out << lab::text(lab::Text::rho_undefined) << '\n';
#ifdef SUITE_RUN_TRACE
      run_trace::record_text("rho", "zero-diagonal");
#endif
    } else {
      const double rho =
          lab::spectral_radius(a, n, method == "jacobi" ? std::numeric_limits<double>::quiet_NaN() : omega);
      line << "rho = " << rho << '\n';
      line.write_to(out);
      run_trace::record("rho", &rho, 1);
    }
  }
  const int row = first_row_not_dominant(a, n);
#ifdef SUITE_RUN_TRACE
  run_trace::record("dominance", {static_cast<double>(row)});
#endif
  if (row == 0) {
    out << lab::text(lab::Text::dominant_yes) << std::endl;
  } else {
    out << lab::say(lab::Text::dominant_no, {std::to_string(row)}) << std::endl;
  }
}

}  // namespace

int main() {
  using lab::Field;
  using lab::Shape;
  return lab::run({{"A", Shape::matrix},
                   {"b", Shape::vector},
                   {"x0", Shape::vector},
                   {"method", Shape::word, {"jacobi", "gauss-seidel", "sor"}},
                   {"omega", Shape::number},
                   {"tol", Shape::number},
                   {"stop", Shape::word, {"change", "relative", "error", "residual"}},
                   {"norm", Shape::word, {"inf", "1", "2"}},
                   {"max", Shape::number},
                   {"digits", Shape::number},
                   {"rho", Shape::word, {"yes", "no"}},
                   {"arithmetic", Shape::arithmetic}},
                  compute);
}
