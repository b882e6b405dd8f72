// Gaussian elimination on an augmented array, without or with column
// pivoting, and back substitution.
//
// Storage: a is n rows by n + 1 columns, row-major, the right-hand side in
// column n. The solvers overwrite a. They take n at run time and any rows
// indexable as a[i][j] (an array of at least n rows of n + 1 entries, a
// view); the overloads on n x (n + 1) arrays pass their n to the same
// function.
//
// Rounding points. Every operation on entries of a is done in Real, the type
// of the array, and rounded to it after each single operation; a product and
// the difference that uses it are rounded separately. Two values leave Real:
//   - the multiplier A[i][k] / A[k][k], formed in Real and rounded to
//     Multiplier (double) when stored;
//   - each unknown A[k][n] / A[k][k], formed in Real and rounded to Solution
//     (double) when stored.
// Each is widened exactly back to Real where it is used. With Real = extended
// these two roundings change the printed digits of the 4x4 system; they are
// template parameters so that a test can show it.
#ifndef SUITE_ELIMINATION_GAUSSIAN_ELIMINATION_HPP
#define SUITE_ELIMINATION_GAUSSIAN_ELIMINATION_HPP

#include <type_traits>
#include <utility>

#include "observers.hpp"
#include "pivot_search.hpp"
#include "pivoting.hpp"

namespace elimination {

// Forward elimination, steps k = 0 .. n-2.
//
// With pivoting::column, step k first finds the pivot row p (pivot_row) and,
// if p != k, exchanges rows k and p exactly over all n + 1 columns. The pivot
// A[k][k] is then compared with zero exactly (a NaN is not zero). Row i > k
// gets m = A[i][k] / A[k][k], A[i][k] = 0 (set, not computed) and
// A[i][j] = A[i][j] - A[k][j] * m for j = k+1 .. n.
//
// Zero pivot (pivoting::ZeroPivotReport): the elimination stops at the
// first, with rows below k untouched in column k and beyond, and reports
// info = k + 1, count = 1. The last pivot A[n-1][n-1] is never tested: a
// zero there reaches back substitution.
//
// observe(k, p, i, m) is called for each row i > k of step k once the row is
// reduced: p is the row that was exchanged with row k (k itself where there
// was no interchange), m the row's multiplier. The call for i = n - 1 ends
// the step. The default observes nothing.
template <typename Multiplier = double, typename Rows, typename Observer = observers::none>
pivoting::ZeroPivotReport forward_eliminate(Rows& a, int n, pivoting::Choice choice,
                                            Observer&& observe = Observer()) {
  using Real = std::remove_reference_t<decltype(a[0][0])>;
  for (int k = 0; k < n - 1; ++k) {
    int p = k;
    if (choice == pivoting::column) {
      p = pivoting::pivot_row(a, k, n);
      if (p != k) {
        for (int j = 0; j <= n; ++j) std::swap(a[k][j], a[p][j]);
      }
    }
    if (a[k][k] == Real(0)) return {k + 1, 1};
    for (int i = k + 1; i < n; ++i) {
      const Multiplier m = static_cast<Multiplier>(a[i][k] / a[k][k]);
      a[i][k] = Real(0);
      for (int j = k + 1; j <= n; ++j) a[i][j] = a[i][j] - a[k][j] * static_cast<Real>(m);
      observe(k, p, i, m);
    }
  }
  return {};
}

// Back substitution on the reduced array: x[n-1] = A[n-1][n] / A[n-1][n-1];
// then for k = n-2 down to 0 the right-hand-side entry A[k][n] is overwritten
// term by term, A[k][n] = A[k][n] - A[k][j] * x[j] for j = k+1 .. n-1, and
// x[k] = A[k][n] / A[k][k]. No pivot is tested: a zero one gives infinities
// or NaNs by the floating-point rules.
template <typename Rows, typename Unknowns>
void back_substitute(Rows& a, Unknowns& x, int n) {
  using Real = std::remove_reference_t<decltype(a[0][0])>;
  using Solution = std::remove_reference_t<decltype(x[0])>;
  x[n - 1] = static_cast<Solution>(a[n - 1][n] / a[n - 1][n - 1]);
  for (int k = n - 2; k >= 0; --k) {
    for (int j = k + 1; j < n; ++j) a[k][n] = a[k][n] - a[k][j] * static_cast<Real>(x[j]);
    x[k] = static_cast<Solution>(a[k][n] / a[k][k]);
  }
}

template <typename Multiplier = double, typename Real, int n>
pivoting::ZeroPivotReport forward_eliminate(Real (&a)[n][n + 1], pivoting::Choice choice) {
  return forward_eliminate<Multiplier>(a, n, choice);
}

template <typename Solution = double, typename Real, int n>
void back_substitute(Real (&a)[n][n + 1], Solution (&x)[n]) {
  back_substitute(a, x, n);
}

}  // namespace elimination

#endif
