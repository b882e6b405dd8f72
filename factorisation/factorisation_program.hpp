// What the three in-place factorisation programs do with their matrix:
// factorise, report zero pivots, and print the factors, the solution, or the
// determinant and the inverse.
//
// Every zero-pivot message precedes all other output, so the kernels run
// first and the messages are written after them. Every line is ended by endl.
#ifndef SUITE_FACTORISATION_FACTORISATION_PROGRAM_HPP
#define SUITE_FACTORISATION_FACTORISATION_PROGRAM_HPP

#include <ostream>

#include "lu_factorisation.hpp"
#include "texts.hpp"

namespace factorisation {

// Each row's entries, each followed by three blanks, one row per line.
template <typename Real, int n>
void print_rows(const Real (&rows)[n][n], std::ostream& out) {
  for (const auto& row : rows) {
    for (const Real& entry : row) out << entry << "   ";
    out << std::endl;
  }
}

// "解向量 x 为：" on its own line, then the unknowns on one line, each
// followed by one blank.
template <typename Real, int n>
void print_solution(const Real (&x)[n], std::ostream& out) {
  out << texts::solution_vector << std::endl;
  for (const Real& unknown : x) out << unknown << " ";
  out << std::endl;
}

// factor-solve: factorisation without pivoting. A zero pivot writes
// "主元素为零！" and stops the factorisation; the partly factorised array is
// still printed and solved with.
template <typename Real, int n>
void print_unpivoted_factors_and_solution(Real (&a)[n][n], const Real (&b)[n], std::ostream& out) {
  const Factorisation<n> factors = factorise_in_place(a, pivoting::none, OnZeroPivot::stop);
  if (factors.zero_pivots.info != 0) out << texts::unpivoted_zero_pivot << std::endl;
  print_rows(a, out);
  Real x[n] = {};
  solve_with_factors(a, factors.permutation, b, x);
  print_solution(x, out);
}

// factor-pivot-solve: factorisation with partial pivoting. Each zero pivot
// writes "存在为零的主元素！" and its column is skipped; the array, the
// permutation (one row number per line) and the solution are still printed.
template <typename Real, int n>
void print_pivoted_factors_and_solution(Real (&a)[n][n], const Real (&b)[n], std::ostream& out) {
  const Factorisation<n> factors = factorise_in_place(a, pivoting::column, OnZeroPivot::skip_column);
  for (int message = 0; message < factors.zero_pivots.count; ++message) {
    out << texts::pivoted_zero_pivot << std::endl;
  }
  print_rows(a, out);
  for (const int row : factors.permutation) out << row << std::endl;
  Real x[n] = {};
  solve_with_factors(a, factors.permutation, b, x);
  print_solution(x, out);
}

// factor-det-inverse: factorisation with partial pivoting and counted
// interchanges, then "行列式的值: " with the determinant and "矩阵的逆为: "
// with the inverse. A zero pivot writes "存在为零的主元素！" and nothing else.
// Returns the exit status: 0, or -1 on a zero pivot.
template <typename Real, int n>
int print_determinant_and_inverse(Real (&a)[n][n], std::ostream& out) {
  const Factorisation<n> factors = factorise_in_place(a, pivoting::column, OnZeroPivot::stop);
  if (factors.zero_pivots.info != 0) {
    out << texts::pivoted_zero_pivot << std::endl;
    return -1;
  }
  out << texts::determinant_label << determinant(a, factors.interchanges) << std::endl;
  Real inverse[n][n] = {};
  invert_with_factors(a, factors.permutation, inverse);
  out << texts::inverse_label << std::endl;
  print_rows(inverse, out);
  return 0;
}

}  // namespace factorisation

#endif
