#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "doolittle.hpp"

namespace {

using doolittle::Matrix;
using doolittle::N;

std::string printed(const Matrix& m, int n) {
  std::ostringstream out;
  doolittle::printMatrix(m, n, out);
  return out.str();
}

TEST(PrintMatrix, EmptyBlockWritesOnlyTheFinalLineFeed) {
  const Matrix m(N, std::vector<extended>(N, 5));
  EXPECT_EQ(printed(m, 0), "\n");
}

// The field is a minimum: a 13-character number is written in full and
// pushes the rest of its row one place to the right.
TEST(PrintMatrix, LongerNumberIsNotTruncated) {
  const Matrix m = {{-1.23456789e100L, 1}, {0, 2.5}};
  EXPECT_EQ(printed(m, 2),
            "-1.23457e+100            1 \n"
            "           0          2.5 \n"
            "\n");
}

// Only the leading 4x4 block is factorised, whatever the size of the
// vectors, and only the lower triangle of L and the upper triangle of U are
// written.
TEST(LuDecomposition, WritesOnlyTheTrianglesOfTheLeadingBlock) {
  const extended a[N][N] = {{2, 1, 0, 0}, {4, 3, 1, 0}, {0, 2, 3, 1}, {0, 0, 4, 5}};
  const extended untouched = 7;
  Matrix L(N + 1, std::vector<extended>(N + 1, untouched));
  Matrix U(N + 1, std::vector<extended>(N + 1, untouched));
  doolittle::luDecomposition(a, L, U);

  const extended lower[N][N] = {{1, 0, 0, 0}, {2, 1, 0, 0}, {0, 2, 1, 0}, {0, 0, 4, 1}};
  const extended upper[N][N] = {{2, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 1}, {0, 0, 0, 1}};
  ASSERT_EQ(L.size(), static_cast<std::size_t>(N + 1));
  for (int i = 0; i <= N; ++i) {
    ASSERT_EQ(L[i].size(), static_cast<std::size_t>(N + 1));
    for (int j = 0; j <= N; ++j) {
      const bool in_block = i < N && j < N;
      EXPECT_EQ(L[i][j], in_block && j <= i ? lower[i][j] : untouched) << "L " << i << "," << j;
      EXPECT_EQ(U[i][j], in_block && j >= i ? upper[i][j] : untouched) << "U " << i << "," << j;
    }
  }
}

}  // namespace
