#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "iteration_systems.hpp"
#include "round_driver.hpp"
#include "sweeps.hpp"

namespace {

using namespace iteration_systems;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// First sweeps on T3c from (1, 1, 1): Jacobi takes row 2 from the old
// entries, Gauss-Seidel from the ones just computed, (1, 0).
TEST(Sweeps, JacobiReadsOnlyTheOldIterateGaussSeidelTheNewEntries) {
  const double ones[3] = {1, 1, 1};
  double y[3] = {nan, nan, nan};
  iterative::jacobi_sweep(t3c_matrix, t3c_rhs, ones, y);
  EXPECT_EQ(y[0], 1);
  EXPECT_EQ(y[1], 0);
  EXPECT_EQ(y[2], -1);

  iterative::gauss_seidel_sweep(t3c_matrix, t3c_rhs, ones, y);
  EXPECT_EQ(y[0], 1);
  EXPECT_EQ(y[1], 0);
  EXPECT_EQ(y[2], 1);
}

TEST(Sweeps, GaussSeidelNeverReadsTheFirstOldEntry) {
  const double x[4] = {nan, 0.25, -3, 8};
  double y[4];
  iterative::gauss_seidel_sweep(t4_matrix, t4_rhs, x, y);
  for (double entry : y) EXPECT_FALSE(std::isnan(entry));
}

// Factor 2.5 from (1, 1, 1, 1), every value exact: row 0 gives g = 0.5 and
// y = 1.25 - 1.5; row 1 then sums the relaxed -0.25, not the Gauss-Seidel 0.5.
TEST(Sweeps, LaterRowsUseTheRelaxedEntries) {
  const double ones[4] = {1, 1, 1, 1};
  double y[4];
  iterative::relaxation_sweep(t4_matrix, t4_rhs, 2.5, ones, y);
  EXPECT_EQ(y[0], -0.25);
  EXPECT_EQ(y[1], -1.03125);
  EXPECT_EQ(y[2], -2.30078125);
  EXPECT_EQ(y[3], -4.36376953125);
}

// Whole rounds on T4: factor 1 is Gauss-Seidel to the bit, factor 0 leaves
// the start vector, factor 2 never settles.
TEST(Sweeps, RelaxationFactorsOneZeroAndTwo) {
  auto relaxed = [](double w) {
    return [w](const double (&x)[4], double (&y)[4]) { iterative::relaxation_sweep(t4_matrix, t4_rhs, w, x, y); };
  };
  auto gauss_seidel = [](const double (&x)[4], double (&y)[4]) {
    iterative::gauss_seidel_sweep(t4_matrix, t4_rhs, x, y);
  };
  double x[4];
  double y[4];
  double reference[4];
  for (double tolerance : {0.001, 0.000001, 0.0}) {
    const int sweeps = iterative::sweep_until_settled(gauss_seidel, tolerance, x, reference).steps;
    EXPECT_EQ(iterative::sweep_until_settled(relaxed(1), tolerance, x, y).steps, sweeps);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(y[i], reference[i]) << tolerance;

    const iterative::Outcome unmoved = iterative::sweep_until_settled(relaxed(0), tolerance, x, y);
    EXPECT_EQ(unmoved.steps, 1);
    EXPECT_TRUE(unmoved.settled);
    for (double entry : y) EXPECT_EQ(entry, 1);

    const iterative::Outcome unsettled = iterative::sweep_until_settled(relaxed(2), tolerance, x, y);
    EXPECT_EQ(unsettled.steps, 5000) << tolerance;
    EXPECT_FALSE(unsettled.settled) << tolerance;
  }
}

// A runtime n inside larger arrays, every entry beyond n a NaN: each sweep
// gives the fixed-size sweep's bits and reads nothing beyond row and column
// n - 1.
TEST(Sweeps, RuntimeSizeInLargerArraysGivesTheFixedSizeBits) {
  double a[6][6];
  double b[6];
  double x[6];
  for (auto& row : a) std::fill(std::begin(row), std::end(row), nan);
  std::fill(std::begin(b), std::end(b), nan);
  std::fill(std::begin(x), std::end(x), nan);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) a[i][j] = t4_matrix[i][j];
    b[i] = t4_rhs[i];
    x[i] = 0.1 * (i + 1);
  }
  const double x4[4] = {0.1, 0.2, 0.30000000000000004, 0.4};
  for (int method = 0; method < 3; ++method) {
    double y[6];
    double y4[4];
    if (method == 0) {
      iterative::jacobi_sweep(a, b, x, y, 4);
      iterative::jacobi_sweep(t4_matrix, t4_rhs, x4, y4);
    } else if (method == 1) {
      iterative::gauss_seidel_sweep(a, b, x, y, 4);
      iterative::gauss_seidel_sweep(t4_matrix, t4_rhs, x4, y4);
    } else {
      iterative::relaxation_sweep(a, b, 1.3, x, y, 4);
      iterative::relaxation_sweep(t4_matrix, t4_rhs, 1.3, x4, y4);
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(y[i], y4[i]) << method << " " << i;
  }
}

}  // namespace
