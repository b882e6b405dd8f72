#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "factorisation_program.hpp"
#include "texts.hpp"

namespace {

std::string line(const char* text) { return std::string(text) + "\n"; }

// A zero pivot at step k stops the factorisation: the message comes first,
// then the array as far as it got (rows below k keep column k, later read as
// multipliers), then a solution whose entries 0 .. k are infinite.
TEST(UnpivotedSolve, ZeroPivotIsReportedAndTheSolveStillRuns) {
  struct Case {
    const char* what;
    extended a[4][4];
    const char* printed;
  };
  const Case cases[] = {
      {"zero leading pivot: the array is unchanged",
       {{0, 1, 0, 0}, {1, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}},
       "0   1   0   0   \n"
       "1   1   0   0   \n"
       "0   0   1   0   \n"
       "0   0   0   1   \n"},
      {"zero second pivot after one column",
       {{1, 1, 0, 0}, {1, 1, 1, 0}, {0, 1, 1, 0}, {0, 0, 0, 1}},
       "1   1   0   0   \n"
       "1   0   1   0   \n"
       "0   1   1   0   \n"
       "0   0   0   1   \n"},
  };
  const char* const solutions[] = {"inf 0 3 4 \n", "inf -inf 3 4 \n"};
  const extended b[4] = {2, 2, 3, 4};
  for (int c = 0; c < 2; ++c) {
    extended a[4][4];
    std::copy(&cases[c].a[0][0], &cases[c].a[0][0] + 16, &a[0][0]);
    std::ostringstream out;
    factorisation::print_unpivoted_factors_and_solution(a, b, out);
    EXPECT_EQ(out.str(), line(texts::unpivoted_zero_pivot) + cases[c].printed + line(texts::solution_vector) + solutions[c])
        << cases[c].what;
  }
}

// Two zero columns give two messages; the factorisation goes on and column 2
// interchanges rows 2 and 3.
TEST(PivotedSolve, EachZeroPivotIsReportedAndSkipped) {
  extended a[4][4] = {{0, 1, 1, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {0, 0, 1, 1}};
  const extended b[4] = {1, 2, 3, 4};
  std::ostringstream out;
  factorisation::print_pivoted_factors_and_solution(a, b, out);
  EXPECT_EQ(out.str(), line(texts::pivoted_zero_pivot) + line(texts::pivoted_zero_pivot) +
                           "0   1   1   0   \n"
                           "0   0   1   0   \n"
                           "0   0   1   1   \n"
                           "0   0   0   1   \n"
                           "1\n2\n4\n3\n" +
                           line(texts::solution_vector) + "-inf inf 1 3 \n");
}

TEST(DeterminantAndInverse, OneInterchangeNegatesTheDeterminant) {
  extended a[4][4] = {{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  std::ostringstream out;
  EXPECT_EQ(factorisation::print_determinant_and_inverse(a, out), 0);
  EXPECT_EQ(out.str(), std::string(texts::determinant_label) + "-1\n" + line(texts::inverse_label) +
                           "0   1   0   0   \n"
                           "1   0   0   0   \n"
                           "0   0   1   0   \n"
                           "0   0   0   1   \n");
}

TEST(DeterminantAndInverse, ZeroPivotPrintsOnlyTheMessageAndFails) {
  extended a[4][4] = {{0, 1, 2, 3}, {0, 4, 5, 6}, {0, 7, 8, 10}, {0, 1, 1, 1}};
  std::ostringstream out;
  EXPECT_EQ(factorisation::print_determinant_and_inverse(a, out), -1);
  EXPECT_EQ(out.str(), line(texts::pivoted_zero_pivot));
}

}  // namespace
