// Compact Doolittle factorisation into separate factors, and the printing of
// a factor, for factor-print.
#ifndef SUITE_FACTORISATION_DOOLITTLE_HPP
#define SUITE_FACTORISATION_DOOLITTLE_HPP

#include <iomanip>
#include <ostream>
#include <vector>

#include "floating_point.hpp"

namespace doolittle {

// The order of every matrix of factor-print.
inline constexpr int N = 4;

// A factor: N rows, each a vector of N extended values.
using Matrix = std::vector<std::vector<extended>>;

// a = L U, L unit lower and U upper triangular, row i of U then column i of
// L for i = 0 .. N-1, without pivoting:
//   U[i][j] = a[i][j] - sum,  j >= i,  sum = L[i][k] U[k][j] + sum over k < i
//   L[j][i] = (a[j][i] - sum) / U[i][i],  j > i,  sum over L[j][k] U[k][i]
// Every product, sum, difference and quotient is rounded to extended on its
// own, the sums accumulated from k = 0 up. No pivot is tested: a zero U[i][i]
// gives infinite or NaN multipliers and the factorisation goes on. Only the
// lower triangle of L (with its unit diagonal) and the upper triangle of U
// in the leading N x N block are written; the vectors are never resized.
inline void luDecomposition(const extended a[][N], Matrix& L, Matrix& U) {
  for (int i = 0; i < N; ++i) {
    for (int j = i; j < N; ++j) {
      extended sum = 0;
      for (int k = 0; k < i; ++k) sum = L[i][k] * U[k][j] + sum;
      U[i][j] = a[i][j] - sum;
    }
    for (int j = i; j < N; ++j) {
      if (j == i) {
        L[i][i] = 1;
        continue;
      }
      extended sum = 0;
      for (int k = 0; k < i; ++k) sum = L[j][k] * U[k][i] + sum;
      L[j][i] = (a[j][i] - sum) / U[i][i];
    }
  }
}

// The leading n x n block of m to out: each entry right-aligned in a field
// of 12 (a longer text is written in full and shifts the rest of its row) and
// followed by one blank, each row ended by a line feed, then one more line
// feed. Line ends are characters, not flushes.
inline void printMatrix(const Matrix& m, int n, std::ostream& out) {
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) out << std::setw(12) << m[i][j] << " ";
    out << "\n";
  }
  out << "\n";
}

}  // namespace doolittle

#endif
