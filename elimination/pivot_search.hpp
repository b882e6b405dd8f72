// The column pivot search of pivoting::column, shared by the elimination and
// factorisation kernels.
#ifndef SUITE_ELIMINATION_PIVOT_SEARCH_HPP
#define SUITE_ELIMINATION_PIVOT_SEARCH_HPP

#include <cmath>

namespace pivoting {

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

}  // namespace pivoting

#endif
