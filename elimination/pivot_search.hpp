// Column pivot search, and the report of a zero pivot, shared by the
// elimination and factorisation kernels.
#ifndef SUITE_ELIMINATION_PIVOT_SEARCH_HPP
#define SUITE_ELIMINATION_PIVOT_SEARCH_HPP

#include <cmath>

namespace elimination {

// What an elimination or a factorisation of an n x n matrix hands back about
// its pivots, after the manner of INFO in LAPACK's xGETRF. Step k = 1 .. n-1
// (one-based) eliminates below the pivot a[k-1][k-1], tested after that
// step's row interchange, if any; the last pivot a[n-1][n-1] is never tested.
//
//   info  = 0:  no tested pivot was exactly zero (a NaN is not zero);
//         = k:  the pivot of step k was exactly zero, the first such step.
//   count:      the number of exactly zero pivots met; 0 when info = 0, and
//               1 where the kernel stops at the first.
//
// A step whose pivot is zero eliminates nothing (its interchange is made);
// whether the kernel then stops or goes on with the next step is its own
// contract.
struct ZeroPivotReport {
  int info = 0;
  int count = 0;
};

// The row p in k..rows-1 whose entry in column k has the largest magnitude.
//
// Each entry is rounded to double before its absolute value is taken, and
// the magnitudes are compared as doubles with a strict '>': on equal
// magnitudes (also two extended entries that round to the same double) the
// earlier row stays the pivot row, and a comparison with a NaN never moves
// the choice - a NaN below row k is never chosen, a NaN in row k is never
// beaten. Works on any array of rows indexable as a[i][k].
template <typename Rows>
int pivot_row(const Rows& a, int k, int rows) {
  int p = k;
  for (int i = k + 1; i < rows; ++i) {
    if (std::fabs(static_cast<double>(a[i][k])) > std::fabs(static_cast<double>(a[p][k]))) p = i;
  }
  return p;
}

}  // namespace elimination

#endif
