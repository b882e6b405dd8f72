#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>

#include "elimination_program.hpp"
#include "direct_systems.hpp"
#include "texts.hpp"

namespace {

template <typename Multiplier = double, typename Solution = double, typename Real, int n>
std::string printed(Real (&a)[n][n + 1], pivoting::Choice choice) {
  std::ostringstream out;
  elimination::solve_and_print<Multiplier, Solution>(a, choice, out);
  return out.str();
}

// The two roundings to double and the power factor each decide the digits of
// the plain 4x4 run; keeping any of them in extended precision, or forming
// a00 from the nearest double to 1e-15, gives other lines.
TEST(PlainElimination4, EveryRoundingPointChangesTheDigits) {
  extended a[4][5];

  direct_systems::fill_s4_augmented(a, direct_systems::power_factor());
  EXPECT_EQ(printed(a, pivoting::none), "16.954\n1.44781\n9.68999\n-55.5236\n");

  direct_systems::fill_s4_augmented(a, direct_systems::literal_factor);
  EXPECT_EQ(printed(a, pivoting::none), "-11.4723\n1.271\n-16.0083\n32.0279\n");

  direct_systems::fill_s4_augmented(a, direct_systems::power_factor());
  EXPECT_EQ(printed<extended>(a, pivoting::none), "23.8004\n1.60893\n-15.4617\n10.403\n");

  direct_systems::fill_s4_augmented(a, direct_systems::power_factor());
  const std::string solution_in_extended = printed<double, extended>(a, pivoting::none);
  EXPECT_EQ(solution_in_extended.substr(0, solution_in_extended.find('\n')), "33.3414");
}

// In double the third pivot of the plain 4x4 run cancels to exactly zero:
// step 3 (one-based) reports it.
TEST(PlainElimination4, InDoubleMeetsAZeroPivot) {
  double a[4][5];
  a[0][0] = direct_systems::power_factor() * 0.3;
  for (int entry = 0; entry < 15; ++entry) {
    a[(entry + 1) / 4][(entry + 1) % 4] = direct_systems::s4_entries[entry];
  }
  for (int i = 0; i < 4; ++i) a[i][4] = direct_systems::s4_rhs_46_78[i];
  const pivoting::ZeroPivotReport report = elimination::forward_eliminate(a, pivoting::none);
  EXPECT_EQ(report.info, 3);
  EXPECT_EQ(report.count, 1);
}

// info is the one-based step of the zero pivot, tested after the step's
// interchange; the elimination stops there, so count is 1.
TEST(ZeroPivot, ReportsTheOneBasedStepAndStops) {
  struct Case {
    const char* what;
    double a[3][4];
    pivoting::Choice choice;
    int info;
  };
  const Case cases[] = {
      {"first step", {{0, 1, 1, 2}, {0, 1, 0, 3}, {0, 1, 1, 4}}, pivoting::none, 1},
      {"second step, after one elimination", {{1, 1, 0, 1}, {1, 1, 1, 2}, {1, 1, 1, 3}}, pivoting::none, 2},
      {"no row below has a larger magnitude", {{0, 1, 1, 2}, {0, 1, 0, 3}, {0, 1, 1, 4}}, pivoting::column, 1},
      {"second step, after an interchange", {{1, 1, 0, 1}, {2, 2, 1, 2}, {1, 1, 1, 3}}, pivoting::column, 2},
  };
  for (const Case& c : cases) {
    double a[3][4];
    std::copy(&c.a[0][0], &c.a[0][0] + 12, &a[0][0]);
    const pivoting::ZeroPivotReport report = elimination::forward_eliminate(a, c.choice);
    EXPECT_EQ(report.info, c.info) << c.what;
    EXPECT_EQ(report.count, 1) << c.what;
  }
}

// A zero pivot stops the elimination with the rows below untouched; the
// message has no line end, so the first unknown follows it, and back
// substitution runs on the unreduced rows: x2 = 4, x1 = 3, x0 = -5 / 0.
// (Had the elimination gone on at k = 1, row 2 would give x2 = 1.)
TEST(ZeroPivot, ReportsAndStillSubstitutesBack) {
  for (const pivoting::Choice choice : {pivoting::none, pivoting::column}) {
    double a[3][4] = {{0, 1, 1, 2}, {0, 1, 0, 3}, {0, 1, 1, 4}};
    EXPECT_EQ(printed(a, choice), std::string(texts::solve_failed) + "-inf\n3\n4\n");
  }
}

// The last pivot is not tested: a singular matrix whose only zero pivot is
// the last one is no failure; back substitution divides by it, x1 = 1 / 0
// and x0 = (2 - inf) / 1.
TEST(ZeroPivot, TheLastPivotIsNotTested) {
  for (const pivoting::Choice choice : {pivoting::none, pivoting::column}) {
    double a[2][3] = {{1, 1, 2}, {1, 1, 3}};
    const pivoting::ZeroPivotReport report = elimination::forward_eliminate(a, choice);
    EXPECT_EQ(report.info, 0) << choice;
    EXPECT_EQ(report.count, 0) << choice;
    EXPECT_EQ(a[1][1], 0.0) << choice;
    double b[2][3] = {{1, 1, 2}, {1, 1, 3}};
    EXPECT_EQ(printed(b, choice), "-inf\ninf\n") << choice;
  }
}

TEST(ZeroPivot, NaNPivotIsNotZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  double a[2][3] = {{nan, 1, 1}, {1, 1, 2}};
  const pivoting::ZeroPivotReport report = elimination::forward_eliminate(a, pivoting::none);
  EXPECT_EQ(report.info, 0);
  EXPECT_EQ(report.count, 0);
}

TEST(PivotSearch, StrictComparisonOfDoubleMagnitudes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double column[3];
    int pivot;
  };
  const Case cases[] = {
      {"largest magnitude wins", {1, -3, 2}, 1},
      {"equal magnitudes keep the earlier row", {1, 2, -2}, 1},
      {"a tie with row k keeps row k", {-2, 2, 1}, 0},
      {"a NaN below is never chosen", {1, nan, 0.5}, 0},
      {"a NaN in row k is never beaten", {nan, 5, 9}, 0},
  };
  for (const Case& c : cases) {
    const double rows[3][1] = {{c.column[0]}, {c.column[1]}, {c.column[2]}};
    EXPECT_EQ(pivoting::pivot_row(rows, 0, 3), c.pivot) << c.what;
  }
}

TEST(PivotSearch, ExtendedEntriesEqualAsDoublesTie) {
  const extended one = 1.0L;
  const extended just_above_one = 1.0L + std::numeric_limits<extended>::epsilon();
  ASSERT_NE(one, just_above_one);
  const extended rows[2][1] = {{one}, {just_above_one}};
  EXPECT_EQ(pivoting::pivot_row(rows, 0, 2), 0);
}

// The interchange moves whole rows, right-hand side and columns left of k
// included, and does not reorder the unknowns.
TEST(ColumnPivoting, ExchangesWholeRows) {
  double a[2][3] = {{1, 2, 5}, {4, 1, 6}};
  EXPECT_EQ(elimination::forward_eliminate(a, pivoting::column).info, 0);
  EXPECT_EQ(a[0][0], 4.0);
  EXPECT_EQ(a[0][2], 6.0);
  EXPECT_EQ(a[1][0], 0.0);
  double x[2];
  elimination::back_substitute(a, x);
  EXPECT_DOUBLE_EQ(x[0], 1.0);
  EXPECT_DOUBLE_EQ(x[1], 2.0);
}

// A runtime n inside a larger array, every entry beyond the augmented n x
// (n + 1) block 1e30 (a pivot search or a sum that reads it goes wrong): S4 in extended and S3 in double, with and without
// pivoting, give the fixed-size kernels' bits.
template <typename Real, int n>
void expect_runtime_size_bits(Real (&fixed)[n][n + 1], pivoting::Choice choice) {
  Real larger[6][7];
  for (auto& row : larger) std::fill(std::begin(row), std::end(row), Real(1e30));
  for (int i = 0; i < n; ++i) std::copy(std::begin(fixed[i]), std::end(fixed[i]), larger[i]);
  EXPECT_EQ(elimination::forward_eliminate(larger, n, choice).info, elimination::forward_eliminate(fixed, choice).info);
  double fixed_x[n];
  double x[6];
  elimination::back_substitute(fixed, fixed_x);
  elimination::back_substitute(larger, x, n);
  for (int i = 0; i < n; ++i) EXPECT_EQ(x[i], fixed_x[i]) << n << " " << choice << " " << i;
}

TEST(RuntimeSize, InALargerArrayGivesTheFixedSizeBits) {
  for (pivoting::Choice choice : {pivoting::none, pivoting::column}) {
    extended s4[4][5];
    direct_systems::fill_s4_augmented(s4, direct_systems::power_factor());
    expect_runtime_size_bits(s4, choice);
    double s3[3][4];
    direct_systems::fill_s3(s3);
    expect_runtime_size_bits(s3, choice);
  }
}

}  // namespace
