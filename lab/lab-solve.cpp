// lab-solve: the student's own system A x = b by the direct solvers of the
// suite: Gaussian elimination without pivoting, with column,
// scaled or complete pivoting, and Gauss-Jordan
// (elimination/gaussian_elimination.hpp); the Doolittle factorisation
// without or with pivoting (factorisation/lu_factorisation.hpp), Crout's
// (crout.hpp), Cholesky's and LDL^T (symmetric_factorisation.hpp) and the
// tridiagonal solver (tridiagonal.hpp); iterative refinement with the
// residual one format wider (refinement.hpp). Each stage or the factors, the
// solution, its residual, the growth factor of the eliminations, and the
// exact solution of the system as typed. The kernels run in the problem's
// arithmetic (arithmetic.hpp): double (the default), single, or K-digit
// decimal rounding or chopping; the refinement's residual is computed in
// extended under double, in double under single, and refine is refused
// under round K and chop K, which have no wider format here.
//
// The run trace's records (common/run_trace.hpp; the wasm build only,
// natively there is no code for them), in the order printed, each
// {name: values; text}, every number a double (a stored value of the
// working arithmetic converted to double), indices one-based:
//   method:   []; the method's name
//   digits:   [the significant digits printed]
//   system:   [n, a11 ... a1n, ..., an1 ... ann, b1 ... bn], A and b as stored
//   scales:   [s1 ... sn], scaled pivoting's row scales
//   stage:    [k, p, q, c, m, m_1 ... m_m, the array's n x c entries row by
//             row], one an elimination or factorisation stage k: pivot row p
//             and column q (q = k but for complete pivoting), the m
//             multipliers of the rows reduced in row order (Gauss-Jordan:
//             every row but the pivot's; else those below it), and the array
//             after the stage as printed ([A | b], c = n + 1; the LU's
//             combined factors, c = n, the multipliers below the diagonal);
//             text empty. A zero pivot at stage k: [k, 0, 0, c, 0, the
//             array]; text zero-pivot (Crout's and Thomas's have no array: c = 0)
//   factor:   [rows, columns, entries row by row]; L, U, P or D (D: 1 x n)
//   permutation, column-order: [the printed indices]
//   x:        [x1 ... xn], the computed solution
//   refinement: [step, r_1 ... r_n, d_1 ... d_n, x_1 ... x_n], one a step
//   residual: [r1 ... rn], b - A x as printed
//   growth:   [the growth factor] (elimination and the LU only)
//   verdict:  [k]; solved (k = 0), zero-pivot at stage k, or not-positive at stage k
//   exact:    [x*_1 ... x*_n] each rounded once, or singular: [rank] where A is
//   error:    [x_i - x*_i rounded once, or x_i where it is not finite]
#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "arithmetic.hpp"
#include "crout.hpp"
#include "exact_decimal.hpp"
#include "exact_system.hpp"
#include "floating_point.hpp"
#include "gaussian_elimination.hpp"
#include "lab_texts.hpp"
#include "lu_factorisation.hpp"
#include "number_line.hpp"
#include "problem.hpp"
#include "refinement.hpp"
#include "run.hpp"
#include "run_trace.hpp"
#include "symmetric_factorisation.hpp"
#include "tridiagonal.hpp"

namespace {

constexpr int max_unknowns = 10;

// The typed A as exact rationals.
std::vector<std::vector<lab::Rational>> exact_matrix(const lab::Value& matrix, int n) {
  std::vector<std::vector<lab::Rational>> a(n, std::vector<lab::Rational>(n));
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) a[i][j].set_decimal(matrix.rows[i][j].text);
  }
  return a;
}

std::string entry_name(int i, int j) { return "a" + std::to_string(i + 1) + std::to_string(j + 1); }

[[noreturn]] void refuse_at(const lab::Number& number, const std::string& what) {
  throw lab::ProblemError(number.at.line, number.at.column, what);
}

// Refuses a typed A that is not symmetric positive definite, decided
// exactly: the first a(i,j) != a(j,i) below the diagonal in row order, then
// the first leading block whose determinant is not positive (Gaussian
// elimination in the rationals without pivoting: the determinant of the
// leading j x j block is the product of the first j pivots).
void check_symmetric_positive_definite(const lab::Value& matrix, int n) {
  std::vector<std::vector<lab::Rational>> a = exact_matrix(matrix, n);
  for (int i = 1; i < n; ++i) {
    for (int j = 0; j < i; ++j) {
      if (mpq_equal(a[i][j].get(), a[j][i].get()) == 0) {
        refuse_at(matrix.rows[i][j], lab::say(lab::Text::not_symmetric, {entry_name(i, j), matrix.rows[i][j].text,
                                                                         entry_name(j, i), matrix.rows[j][i].text}));
      }
    }
  }
  lab::Rational determinant;
  mpq_set_ui(determinant.get(), 1, 1);
  lab::Rational factor;
  lab::Rational term;
  for (int k = 0; k < n; ++k) {
    mpq_mul(determinant.get(), determinant.get(), a[k][k].get());
    if (mpq_sgn(a[k][k].get()) <= 0) {
      refuse_at(matrix.rows[k][k],
                lab::say(lab::Text::not_positive_definite, {std::to_string(k + 1), determinant.text()}));
    }
    for (int i = k + 1; i < n; ++i) {
      mpq_div(factor.get(), a[i][k].get(), a[k][k].get());
      for (int j = k + 1; j < n; ++j) {
        mpq_mul(term.get(), factor.get(), a[k][j].get());
        mpq_sub(a[i][j].get(), a[i][j].get(), term.get());
      }
    }
  }
}

// Refuses a typed A with a nonzero entry off its three diagonals, the first
// in row order.
void check_tridiagonal(const lab::Value& matrix, int n) {
  lab::Rational entry;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      if (j >= i - 1 && j <= i + 1) continue;
      entry.set_decimal(matrix.rows[i][j].text);
      if (mpq_sgn(entry.get()) != 0) {
        refuse_at(matrix.rows[i][j], lab::say(lab::Text::not_tridiagonal, {entry_name(i, j), matrix.rows[i][j].text}));
      }
    }
  }
}

// The exact value of a computed entry.
void set_exact(lab::Rational& exact, double v) { mpq_set_d(exact.get(), v); }
void set_exact(lab::Rational& exact, const decimal::Decimal& v) { exact.set_decimal(v.text()); }

double magnitude(double v) { return std::fabs(v); }

#ifdef SUITE_RUN_TRACE
// count entries of a working type (or indices) as doubles.
template <typename Entries>
std::vector<double> doubles_of(const Entries& entries, int count) {
  std::vector<double> values;
  for (int i = 0; i < count; ++i) values.push_back(static_cast<double>(entries[i]));
  return values;
}
#endif

template <typename Real>
void solve(const lab::Problem& problem, const std::string& method, int refinements, const std::string& arithmetic_name,
           int digits);

void compute(const lab::Problem& problem) {
  const int n = problem.square_matrix("A", max_unknowns);
  const lab::Value& matrix = problem.at("A");
  if (!problem.has("b")) problem.refuse_missing("b", "[b1 b2 ...]");
  problem.check_size("b", n, "A");
  const std::vector<lab::Number> rhs = problem.vector("b");
  if (!problem.has("method")) problem.refuse_missing("method", lab::text(lab::Text::solve_methods));
  const std::string method = problem.at("method").text;
  const lab::Arithmetic arithmetic = problem.arithmetic();
  const int digits = lab::printed_digits(problem, arithmetic);
  const std::string arithmetic_name = lab::arithmetic_name(arithmetic);
  const bool factored = method == "lu" || method == "lu-pivot" || method == "crout" || method == "cholesky" ||
                        method == "ldlt";
  if (problem.has("refine") && !factored) {
    problem.refuse("refine", lab::text(lab::Text::refine_factored_only));
  }
  if (problem.has("refine") && (arithmetic.kind == lab::Arithmetic::round || arithmetic.kind == lab::Arithmetic::chop)) {
    problem.refuse("refine", lab::say(lab::Text::refine_wider, {arithmetic_name}));
  }
  const int refinements = problem.whole_number_or("refine", 1, 100, 0);
  const auto check_exact = [&](const lab::Number& number) {
    if (!lab::exact_value_within_limits(number.text)) {
      throw lab::ProblemError(number.at.line, number.at.column,
                              lab::say(lab::Text::beyond_power_of_ten,
                                       {lab::shown_token(number.text), std::to_string(lab::largest_decimal_exponent)}));
    }
  };
  for (const auto& row : matrix.rows) {
    for (const lab::Number& number : row) check_exact(number);
  }
  for (const lab::Number& number : rhs) check_exact(number);
  if (method == "cholesky" || method == "ldlt") check_symmetric_positive_definite(matrix, n);
  if (method == "thomas") check_tridiagonal(matrix, n);
  lab::in_arithmetic(arithmetic, [&](auto zero) {
    solve<decltype(zero)>(problem, method, refinements, arithmetic_name, digits);
  });
}

// The run of method in the working type Real, every number of the problem
// stored in it first.
template <typename Real>
void solve(const lab::Problem& problem, const std::string& method, int refinements, const std::string& arithmetic_name,
           int digits) {
  const int n = problem.square_matrix("A", max_unknowns);
  const lab::Value& matrix = problem.at("A");
  const std::vector<lab::Number> rhs = problem.vector("b");
  Real given[max_unknowns][max_unknowns] = {};
  Real b[max_unknowns] = {};
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) given[i][j] = lab::stored<Real>(matrix.rows[i][j]);
    b[i] = lab::stored<Real>(rhs[i]);
  }

  std::ostream& out = std::cout;
  out.precision(digits);
  lab::NumberLine line(out);
#ifdef SUITE_RUN_TRACE
  run_trace::record_text("method", method);
  run_trace::record("digits", {static_cast<double>(digits)});
  std::vector<double> system{static_cast<double>(n)};
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) system.push_back(static_cast<double>(given[i][j]));
  }
  for (int i = 0; i < n; ++i) system.push_back(static_cast<double>(b[i]));
  run_trace::record("system", system);
#endif
  const auto write_vector = [&](const char* name, const auto& values) {
    line << name;
    for (int i = 0; i < n; ++i) line << ' ' << values[i];
    line << '\n';
    line.write_to(out);
  };
  const bool elimination = method == "plain" || method == "pivot" || method == "scaled-pivot" ||
                           method == "complete-pivot" || method == "gauss-jordan";
  const bool gauss_jordan = method == "gauss-jordan";
  const pivoting::Choice choice = method == "pivot" || method == "lu-pivot"  ? pivoting::column
                                  : method == "scaled-pivot"                 ? pivoting::scaled_column
                                                                             : pivoting::none;

  // The array the kernel works on: [A | b] for elimination, A for the
  // factorisation (its combined factors in the end).
  Real a[max_unknowns][max_unknowns + 1] = {};
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) a[i][j] = given[i][j];
    a[i][n] = b[i];
  }
  const int columns = elimination ? n + 1 : n;
  double largest_given = 0;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) largest_given = std::max(largest_given, magnitude(given[i][j]));
  }
  // The largest |entry| of the reduced matrices: the entries of A's part,
  // not the multipliers the factorisation stores below the diagonal.
  double largest_reduced = largest_given;
  std::vector<Real> multipliers;
  const auto write_array = [&](int stage) {
    for (int i = 0; i < n; ++i) {
      line << ' ';
      for (int j = 0; j < columns; ++j) {
        if (elimination && j == n) line << " |";
        line << ' ' << a[i][j];
        const bool multiplier = !elimination && j < i && j <= stage;
        if (j < n && !multiplier && magnitude(a[i][j]) > largest_reduced) largest_reduced = magnitude(a[i][j]);
      }
      line << '\n';
      line.write_to(out);
    }
  };
  // The last row a step reduces: n - 1, or n - 2 in Gauss-Jordan's last step.
  const auto ends_step = [&](int k, int i) { return i == n - 1 || (gauss_jordan && k == n - 1 && i == n - 2); };
#ifdef SUITE_RUN_TRACE
  // The stage record: [k, p, q, c, m, multipliers, array].
  const auto record_stage = [&](int k, int p, int q, const char* text) {
    std::vector<double> values{static_cast<double>(k), static_cast<double>(p), static_cast<double>(q),
                               static_cast<double>(columns), static_cast<double>(multipliers.size())};
    for (const Real& each : multipliers) values.push_back(static_cast<double>(each));
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < columns; ++j) values.push_back(static_cast<double>(a[i][j]));
    }
    run_trace::record("stage", values, text);
  };
#endif
#ifdef SUITE_RUN_TRACE
  // The pivot's column of the stage written next: complete pivoting's choice, else the stage's own.
  int pivot_column = -1;
#endif
  const auto write_stage = [&](int k, int p, const std::string& column) {
    line << lab::say(lab::Text::stage_pivot, {std::to_string(k + 1), std::to_string(p + 1), column});
    for (const Real& each : multipliers) line << ' ' << each;
    line << '\n';
    line.write_to(out);
#ifdef SUITE_RUN_TRACE
    record_stage(k + 1, p + 1, (pivot_column < 0 ? k : pivot_column) + 1, "");
#endif
    multipliers.clear();
    write_array(k);
  };
  const auto observe = [&](int k, int p, int i, const Real& m) {
    multipliers.push_back(m);
    if (ends_step(k, i)) write_stage(k, p, "");
  };

  // The factorisation's arrays are n x n: a view of the first n columns.
  Real factors[max_unknowns][max_unknowns] = {};
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) factors[i][j] = given[i][j];
  }
  int permutation[max_unknowns] = {};
  int column_order[max_unknowns] = {};
  pivoting::ZeroPivotReport zero_pivots;
  Real x[max_unknowns] = {};
  const auto write_factor = [&](const char* name, const auto& entry) {
    line << name << " =\n";
    for (int i = 0; i < n; ++i) {
      line << ' ';
      for (int j = 0; j < n; ++j) line << ' ' << entry(i, j);
      line << '\n';
    }
    line.write_to(out);
#ifdef SUITE_RUN_TRACE
    std::vector<double> values{static_cast<double>(n), static_cast<double>(n)};
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) values.push_back(static_cast<double>(entry(i, j)));
    }
    run_trace::record("factor", values, name);
#endif
  };
  const Real zero = Real(0);
  const Real one = Real(1);
  const auto lower_part = [&](int i, int j) { return j < i ? factors[i][j] : zero; };
  const auto upper_part = [&](int i, int j) { return j > i ? factors[i][j] : zero; };
  // The correction's solve with the factors: refinement's step.
  std::function<void(const std::vector<Real>&, std::vector<Real>&)> solve;
  bool show_growth = true;
  bool stopped = false;  // the kernel stopped and made no x
#ifdef SUITE_RUN_TRACE
  // The verdict record's key and stage: zero-pivot or not-positive where the kernel met one.
  std::string verdict = "solved";
  int verdict_stage = 0;
#endif

  if (method == "plain" || method == "pivot" || method == "scaled-pivot") {
    if (choice == pivoting::scaled_column) {
      write_vector(lab::text(lab::Text::scales), pivoting::row_scales(given, n));
#ifdef SUITE_RUN_TRACE
      run_trace::record("scales", doubles_of(pivoting::row_scales(given, n), n));
#endif
    }
    zero_pivots = elimination::forward_eliminate<Real>(a, n, choice, observe);
  } else if (method == "complete-pivot") {
    const auto observe_complete = [&](int k, int p, int q, int i, const Real& m) {
      multipliers.push_back(m);
#ifdef SUITE_RUN_TRACE
      pivot_column = q;
#endif
      if (ends_step(k, i)) write_stage(k, p, lab::say(lab::Text::pivot_column, {std::to_string(q + 1)}));
    };
    zero_pivots = elimination::forward_eliminate_complete<Real>(a, column_order, n, observe_complete);
  } else if (gauss_jordan) {
    zero_pivots = elimination::gauss_jordan<Real>(a, x, n, pivoting::none, observe);
  } else if (method == "lu" || method == "lu-pivot") {
    const auto observe_factors = [&](int k, int p, int i, const Real& m) {
      if (i == n - 1) {
        for (int r = 0; r < n; ++r) {
          for (int j = 0; j < n; ++j) a[r][j] = factors[r][j];
        }
      }
      observe(k, p, i, m);
    };
    zero_pivots =
        factorisation::factorise_in_place(factors, permutation, n, choice, factorisation::OnZeroPivot::stop,
                                          observe_factors)
            .zero_pivots;
    for (int r = 0; r < n; ++r) {
      for (int j = 0; j < n; ++j) a[r][j] = factors[r][j];
    }
    solve = [&](const std::vector<Real>& r, std::vector<Real>& d) {
      factorisation::solve_with_factors<max_unknowns>(factors, permutation, r, d, n);
    };
  } else if (method == "crout") {
    show_growth = false;
    const pivoting::ZeroPivotReport report = factorisation::crout_factorise(factors, n);
    if (report.info != 0) {
      out << lab::say(lab::Text::factorisation_zero_pivot, {std::to_string(report.info)}) << '\n';
#ifdef SUITE_RUN_TRACE
      run_trace::record("stage", {static_cast<double>(report.info), 0, 0, 0, 0}, "zero-pivot");
      verdict = "zero-pivot";
      verdict_stage = report.info;
#endif
    }
    write_factor("L", [&](int i, int j) { return j <= i ? factors[i][j] : zero; });
    write_factor("U", [&](int i, int j) { return i == j ? one : upper_part(i, j); });
    solve = [&](const std::vector<Real>& r, std::vector<Real>& d) { factorisation::crout_solve(factors, r, d, n); };
  } else if (method == "cholesky" || method == "ldlt") {
    show_growth = false;
    const bool cholesky = method == "cholesky";
    const factorisation::SymmetricReport report =
        cholesky ? factorisation::cholesky_factorise(factors, n) : factorisation::ldlt_factorise(factors, n);
    if (report.failure != factorisation::SymmetricReport::none) {
      // Only rounding makes a pivot of an exactly positive definite A fail.
      out << lab::say(lab::Text::pivot_not_positive, {std::to_string(report.row), arithmetic_name}) << '\n';
      stopped = true;
#ifdef SUITE_RUN_TRACE
      verdict = "not-positive";
      verdict_stage = report.row;
#endif
    } else if (cholesky) {
      write_factor("L", [&](int i, int j) { return j <= i ? factors[i][j] : zero; });
      solve = [&](const std::vector<Real>& r, std::vector<Real>& d) {
        factorisation::cholesky_solve(factors, r, d, n);
      };
    } else {
      write_factor("L", [&](int i, int j) { return i == j ? one : lower_part(i, j); });
      line << "D =";
      for (int i = 0; i < n; ++i) line << ' ' << factors[i][i];
      line << '\n';
      line.write_to(out);
#ifdef SUITE_RUN_TRACE
      std::vector<double> diagonal{1, static_cast<double>(n)};
      for (int i = 0; i < n; ++i) diagonal.push_back(static_cast<double>(factors[i][i]));
      run_trace::record("factor", diagonal, "D");
#endif
      solve = [&](const std::vector<Real>& r, std::vector<Real>& d) { factorisation::ldlt_solve(factors, r, d, n); };
    }
  } else {  // thomas
    show_growth = false;
    Real lower[max_unknowns] = {};
    Real diagonal[max_unknowns] = {};
    Real upper[max_unknowns] = {};
    for (int i = 0; i < n; ++i) {
      if (i > 0) lower[i] = given[i][i - 1];
      diagonal[i] = given[i][i];
      if (i < n - 1) upper[i] = given[i][i + 1];
    }
    Real pivots[max_unknowns] = {};
    Real ratios[max_unknowns] = {};
    const pivoting::ZeroPivotReport report =
        factorisation::thomas_solve(lower, diagonal, upper, b, x, n, [&](int i, const Real& m, const Real& c, const Real&) {
          pivots[i] = m;
          ratios[i] = c;
        });
    if (report.info != 0) {
      out << lab::say(lab::Text::solver_zero_pivot, {std::to_string(report.info)}) << '\n';
      stopped = true;
#ifdef SUITE_RUN_TRACE
      run_trace::record("stage", {static_cast<double>(report.info), 0, 0, 0, 0}, "zero-pivot");
      verdict = "zero-pivot";
      verdict_stage = report.info;
#endif
    } else {
      write_factor("L", [&](int i, int j) { return i == j ? pivots[i] : j == i - 1 ? lower[i] : zero; });
      write_factor("U", [&](int i, int j) { return i == j ? one : j == i + 1 ? ratios[i] : zero; });
    }
  }
  if (zero_pivots.info != 0) {
    out << lab::say(elimination ? lab::Text::elimination_zero_pivot : lab::Text::factorisation_zero_pivot,
                    {std::to_string(zero_pivots.info)})
        << '\n';
    write_array(zero_pivots.info - 1);
#ifdef SUITE_RUN_TRACE
    record_stage(zero_pivots.info, 0, 0, "zero-pivot");
    verdict = "zero-pivot";
    verdict_stage = zero_pivots.info;
#endif
  }
  if (method == "plain" || method == "pivot" || method == "scaled-pivot") {
    elimination::back_substitute(a, x, n);
  } else if (method == "complete-pivot") {
    write_vector(lab::text(lab::Text::column_order), column_order);
#ifdef SUITE_RUN_TRACE
    run_trace::record("column-order", doubles_of(column_order, n));
#endif
    Real y[max_unknowns] = {};
    elimination::back_substitute(a, y, n);
    elimination::unscramble_unknowns(column_order, y, x, n);
  } else if (method == "lu" || method == "lu-pivot") {
    if (zero_pivots.info == 0) {
      // PA = LU: L's unit diagonal and multipliers, U on and above the
      // diagonal, and P where rows were exchanged.
      write_factor("L", [&](int i, int j) { return i == j ? one : lower_part(i, j); });
      write_factor("U", [&](int i, int j) { return j >= i ? factors[i][j] : zero; });
      bool exchanged = false;
      for (int i = 0; i < n; ++i) exchanged = exchanged || permutation[i] != i + 1;
      if (exchanged) write_factor("P", [&](int i, int j) { return j == permutation[i] - 1 ? one : zero; });
    }
    write_vector(lab::text(lab::Text::permutation), permutation);
#ifdef SUITE_RUN_TRACE
    run_trace::record("permutation", doubles_of(permutation, n));
#endif
    factorisation::solve_with_factors<max_unknowns>(factors, permutation, b, x, n);
  } else if (solve && method != "thomas") {
    std::vector<Real> rhs_copy(b, b + n);
    std::vector<Real> solution(n);
    solve(rhs_copy, solution);
    for (int i = 0; i < n; ++i) x[i] = solution[i];
  }

#ifdef SUITE_RUN_TRACE
  run_trace::record("verdict", {static_cast<double>(verdict_stage)}, verdict);
#endif
  if (!stopped) {
    write_vector("x =", x);
#ifdef SUITE_RUN_TRACE
    run_trace::record("x", doubles_of(x, n));
#endif
    const auto observe_refinement = [&](int step, const std::vector<Real>& r, const std::vector<Real>& d,
                                        const std::vector<Real>& now) {
      line << lab::say(lab::Text::refinement, {std::to_string(step)});
      for (const Real& each : r) line << ' ' << each;
      line << ", d =";
      for (const Real& each : d) line << ' ' << each;
      line << ", x =";
      for (const Real& each : now) line << ' ' << each;
      line << '\n';
      line.write_to(out);
#ifdef SUITE_RUN_TRACE
      std::vector<double> values{static_cast<double>(step)};
      for (const auto* part : {&r, &d, &now}) {
        for (const Real& each : *part) values.push_back(static_cast<double>(each));
      }
      run_trace::record("refinement", values);
#endif
    };
    factorisation::refine<typename lab::WorkingTypes<Real>::wider>(given, b, x, n, refinements, solve, observe_refinement);
    // r = b - A x: each row's sum from 0 in ascending j, then the difference.
    line << "r =";
#ifdef SUITE_RUN_TRACE
    std::vector<double> residual;
#endif
    for (int i = 0; i < n; ++i) {
      Real sum = Real(0);
      for (int j = 0; j < n; ++j) sum = sum + given[i][j] * x[j];
      line << ' ' << b[i] - sum;
#ifdef SUITE_RUN_TRACE
      residual.push_back(static_cast<double>(b[i] - sum));
#endif
    }
    line << '\n';
    if (show_growth) line << lab::text(lab::Text::growth) << largest_reduced / largest_given << '\n';
    line.write_to(out);
#ifdef SUITE_RUN_TRACE
    run_trace::record("residual", residual);
    if (show_growth) run_trace::record("growth", {largest_reduced / largest_given});
#endif
  }

  std::vector<lab::Rational> exact;
  int rank = 0;
  if (!lab::solve_exactly(matrix, rhs, n, exact, rank)) {
    out << lab::say(lab::Text::singular, {std::to_string(rank)}) << std::endl;
#ifdef SUITE_RUN_TRACE
    run_trace::record("singular", {static_cast<double>(rank)});
#endif
    return;
  }
#ifdef SUITE_RUN_TRACE
  std::vector<double> exact_doubles;
  for (const lab::Rational& entry : exact) exact_doubles.push_back(entry.nearest_double());
  run_trace::record("exact", exact_doubles);
#endif
  out << "x* =";
  for (int i = 0; i < n; ++i) out << ' ' << exact[i].text();
  out << '\n';
  if (stopped) {
    out.flush();
    return;
  }
  line << lab::text(lab::Text::error_label);
#ifdef SUITE_RUN_TRACE
  std::vector<double> errors;
#endif
  lab::Rational computed;
  for (int i = 0; i < n; ++i) {
    using std::isfinite;
    if (!isfinite(x[i])) {
      line << ' ' << x[i];
#ifdef SUITE_RUN_TRACE
      errors.push_back(static_cast<double>(x[i]));
#endif
      continue;
    }
    set_exact(computed, x[i]);
    mpq_sub(computed.get(), computed.get(), exact[i].get());
    line << ' ' << computed.nearest_double();
#ifdef SUITE_RUN_TRACE
    errors.push_back(computed.nearest_double());
#endif
  }
  line << '\n';
  line.write_to(out);
#ifdef SUITE_RUN_TRACE
  run_trace::record("error", errors);
#endif
  out << std::flush;
}

}  // namespace

int main() {
  using lab::Shape;
  return lab::run({{"A", Shape::matrix},
                   {"b", Shape::vector},
                   {"method", Shape::word,
                    {"plain", "pivot", "scaled-pivot", "complete-pivot", "gauss-jordan", "lu", "lu-pivot", "crout",
                     "cholesky", "ldlt", "thomas"}},
                   {"refine", Shape::number},
                   {"digits", Shape::number},
                   {"arithmetic", Shape::arithmetic}},
                  compute);
}
