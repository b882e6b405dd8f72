#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>

#include "lu_factorisation.hpp"
#include "direct_systems.hpp"

namespace {

using factorisation::OnZeroPivot;

// One unit in the last place of 1, 2^-63.
const extended ulp_of_one = std::numeric_limits<extended>::epsilon();

bool is_nan(const extended& value) { return value != value; }

TEST(PivotedFactorisation, S4InterchangesTwiceIntoPermutation3124) {
  extended a[4][4];
  direct_systems::fill_s4_matrix(a, direct_systems::literal_factor);
  const auto factors = factorisation::factorise_in_place(a, pivoting::column, OnZeroPivot::stop);
  EXPECT_EQ(factors.zero_pivots.info, 0);
  EXPECT_EQ(factors.interchanges, 2);
  const int expected[4] = {3, 1, 2, 4};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(factors.permutation[i], expected[i]) << i;
}

// Magnitudes are compared as doubles with a strict '>': of two rows whose
// entries round to the same double magnitude the upper one is the pivot row,
// even where the lower one is larger in extended precision. The winner moves
// up exactly.
TEST(PivotedFactorisation, UpperOfRowsEqualAsDoublesWins) {
  const extended two_and_a_bit = extended(2) + extended(2) * ulp_of_one;
  ASSERT_NE(two_and_a_bit, extended(2));
  ASSERT_EQ(static_cast<double>(two_and_a_bit), 2.0);
  struct Case {
    const char* what;
    extended column[3];
    int pivot_row;
  };
  const Case cases[] = {
      {"equal magnitudes of opposite sign", {1, -2, 2}, 1},
      {"lower row larger only beyond double precision", {1, 2, two_and_a_bit}, 1},
      {"row k ties with a larger extended value below", {-2, two_and_a_bit, 1}, 0},
  };
  for (const Case& c : cases) {
    extended a[3][3] = {{c.column[0], 1, 0}, {c.column[1], 0, 1}, {c.column[2], 1, 1}};
    const auto factors = factorisation::factorise_in_place(a, pivoting::column, OnZeroPivot::stop);
    EXPECT_EQ(factors.permutation[0], c.pivot_row + 1) << c.what;
    EXPECT_EQ(a[0][0], c.column[c.pivot_row]) << c.what;
  }
}

// The interchange passes row k's entries through a double on their way down.
// Here that turns 1 + 2^-63 into 1, and the eliminated entry becomes
// 1 - 0.5 * (3 + 2^-62) = -0.5 - 2^-63 where an exact exchange would give
// (1 + 2^-63) - (1.5 + 2^-63) = -0.5.
TEST(PivotedFactorisation, EntryMovingDownIsRoundedToDouble) {
  const extended one_and_a_bit = extended(1) + ulp_of_one;
  const extended three_and_a_bit = extended(3) + extended(2) * ulp_of_one;
  extended a[2][2] = {{1, one_and_a_bit}, {2, three_and_a_bit}};
  const auto factors = factorisation::factorise_in_place(a, pivoting::column, OnZeroPivot::stop);
  EXPECT_EQ(factors.zero_pivots.info, 0);
  EXPECT_EQ(factors.permutation[0], 2);
  EXPECT_EQ(factors.permutation[1], 1);
  EXPECT_EQ(a[0][0], extended(2));
  EXPECT_EQ(a[0][1], three_and_a_bit);
  EXPECT_EQ(a[1][0], extended(0.5));
  EXPECT_EQ(a[1][1], extended(-0.5) - ulp_of_one);
}

// A NaN is not a zero pivot, is never chosen from below, and is never beaten
// in row k: it stays the pivot and its multipliers are NaN.
TEST(PivotedFactorisation, NaNInTheSearch) {
  const extended nan = std::numeric_limits<extended>::quiet_NaN();
  {
    extended a[2][2] = {{nan, 1}, {5, 1}};
    const auto factors = factorisation::factorise_in_place(a, pivoting::column, OnZeroPivot::stop);
    EXPECT_EQ(factors.zero_pivots.info, 0);
    EXPECT_EQ(factors.interchanges, 0);
    EXPECT_EQ(factors.permutation[0], 1);
    EXPECT_TRUE(is_nan(a[0][0]));
    EXPECT_TRUE(is_nan(a[1][0]));
  }
  {
    extended a[3][3] = {{1, 0, 0}, {nan, 1, 0}, {0.5, 0, 1}};
    const auto factors = factorisation::factorise_in_place(a, pivoting::column, OnZeroPivot::stop);
    EXPECT_EQ(factors.permutation[0], 1);
    EXPECT_EQ(a[0][0], extended(1));
  }
}

// Columns 0 and 1 are zero on and below the diagonal. Stopping leaves the
// array as it was and reports step 1; skipping reports step 1 as the first
// of two and goes on to column 2, which brings up row 3.
TEST(ZeroPivot, StopLeavesTheRestSkipGoesOn) {
  const extended given[4][4] = {{0, 1, 1, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {0, 0, 1, 1}};
  extended a[4][4];

  std::copy(&given[0][0], &given[0][0] + 16, &a[0][0]);
  const auto stopped = factorisation::factorise_in_place(a, pivoting::column, OnZeroPivot::stop);
  EXPECT_EQ(stopped.zero_pivots.info, 1);
  EXPECT_EQ(stopped.zero_pivots.count, 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(stopped.permutation[i], i + 1);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(a[i][j], given[i][j]) << i << "," << j;
  }

  std::copy(&given[0][0], &given[0][0] + 16, &a[0][0]);
  const auto skipped = factorisation::factorise_in_place(a, pivoting::column, OnZeroPivot::skip_column);
  EXPECT_EQ(skipped.zero_pivots.info, 1);
  EXPECT_EQ(skipped.zero_pivots.count, 2);
  const int expected_permutation[4] = {1, 2, 4, 3};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(skipped.permutation[i], expected_permutation[i]) << i;
}

// Without pivoting, after a first step that changes nothing, the pivots of
// steps 2 and 3 are zero: info names step 2, the first, in both modes, and
// only skipping meets the second.
TEST(ZeroPivot, InfoIsTheFirstZeroStepCountTheirNumber) {
  struct Case {
    const char* what;
    OnZeroPivot on_zero_pivot;
    int count;
  };
  const Case cases[] = {{"stop", OnZeroPivot::stop, 1}, {"skip", OnZeroPivot::skip_column, 2}};
  for (const Case& c : cases) {
    extended a[4][4] = {{1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}};
    const auto factors = factorisation::factorise_in_place(a, pivoting::none, c.on_zero_pivot);
    const pivoting::ZeroPivotReport& report = factors.zero_pivots;
    EXPECT_EQ(report.info, 2) << c.what;
    EXPECT_EQ(report.count, c.count) << c.what;
  }
}

// Without pivoting and with it: the NaN pivot is not zero, and the last
// pivot, zero after the first step, is not tested. Without pivoting the
// identity permutation and no interchange come back.
TEST(ZeroPivot, NaNPivotIsNotZeroAndLastPivotIsNotTested) {
  const extended nan = std::numeric_limits<extended>::quiet_NaN();
  for (const pivoting::Choice choice : {pivoting::none, pivoting::column}) {
    extended a[2][2] = {{nan, 1}, {1, 0}};
    EXPECT_EQ(factorisation::factorise_in_place(a, choice, OnZeroPivot::stop).zero_pivots.count, 0) << choice;
    extended b[2][2] = {{1, 1}, {1, 1}};
    const auto factors = factorisation::factorise_in_place(b, choice, OnZeroPivot::stop);
    EXPECT_EQ(factors.zero_pivots.info, 0) << choice;
    EXPECT_EQ(factors.zero_pivots.count, 0) << choice;
    EXPECT_EQ(b[1][1], extended(0)) << choice;
    EXPECT_EQ(factors.permutation[0], 1) << choice;
    EXPECT_EQ(factors.permutation[1], 2) << choice;
    EXPECT_EQ(factors.interchanges, 0) << choice;
  }
}

// One interchange negates the pivot product, two keep its sign.
TEST(Determinant, SignFollowsTheInterchangeCount) {
  const extended a[3][3] = {{2, 9, 9}, {0.5, 3, 9}, {0.25, 0.5, -1}};
  EXPECT_EQ(factorisation::determinant(a, 0), extended(-6));
  EXPECT_EQ(factorisation::determinant(a, 1), extended(6));
  EXPECT_EQ(factorisation::determinant(a, 2), extended(-6));
}

// A runtime n inside larger arrays, every entry beyond the n x n block 1e30
// (a pivot search or a sum that reads it goes wrong): S4's pivoted factors,
// permutation, solution, determinant and inverse have the fixed-size
// kernels' bits.
TEST(RuntimeSize, InLargerArraysGivesTheFixedSizeBits) {
  const extended beyond = 1e30;
  extended fixed[4][4];
  direct_systems::fill_s4_matrix(fixed, direct_systems::literal_factor);
  extended larger[6][6];
  for (auto& row : larger) std::fill(std::begin(row), std::end(row), beyond);
  for (int i = 0; i < 4; ++i) std::copy(std::begin(fixed[i]), std::end(fixed[i]), larger[i]);

  const auto factors = factorisation::factorise_in_place(fixed, pivoting::column, OnZeroPivot::stop);
  int permutation[6] = {-1, -1, -1, -1, -1, -1};
  const factorisation::FactorisationReport report =
      factorisation::factorise_in_place(larger, permutation, 4, pivoting::column, OnZeroPivot::stop);
  EXPECT_EQ(report.interchanges, factors.interchanges);
  EXPECT_EQ(report.zero_pivots.info, factors.zero_pivots.info);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(permutation[i], factors.permutation[i]) << i;
    for (int j = 0; j < 4; ++j) EXPECT_EQ(larger[i][j], fixed[i][j]) << i << " " << j;
  }

  extended rhs[4];
  direct_systems::fill_s4_rhs_49_78(rhs);
  extended larger_rhs[6] = {rhs[0], rhs[1], rhs[2], rhs[3], beyond, beyond};
  extended fixed_x[4];
  extended x[6];
  factorisation::solve_with_factors(fixed, factors.permutation, rhs, fixed_x);
  factorisation::solve_with_factors<6>(larger, permutation, larger_rhs, x, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(x[i], fixed_x[i]) << i;

  EXPECT_EQ(factorisation::determinant(larger, report.interchanges, 4),
            factorisation::determinant(fixed, factors.interchanges));

  extended fixed_inverse[4][4];
  extended inverse[6][6];
  factorisation::invert_with_factors(fixed, factors.permutation, fixed_inverse);
  factorisation::invert_with_factors<6>(larger, permutation, inverse, 4);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_EQ(inverse[i][j], fixed_inverse[i][j]) << i << " " << j;
  }
}

}  // namespace
