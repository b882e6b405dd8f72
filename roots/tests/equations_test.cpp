#include <gtest/gtest.h>

#include <cmath>

#include "equations.hpp"

namespace {

// Values each function gives exactly in double, where a wrong constant or a
// wrong function shows: the roots -1 of the cubic, chord-anchored's start
// 6.75, tangent-prompt's first step from 0 (3 / -3), tangent-fixed's first
// iterate 21/10 rounded once, Heron's first step from 2 and its infinity
// from 0.
TEST(Equations, ExactValuesInDouble) {
  struct Case {
    const char* what;
    double value;
    double expected;
  };
  const Case cases[] = {
      {"sqrt3_cubic(-1)", equations::sqrt3_cubic(-1.0), 0.0},
      {"sqrt3_cubic(0)", equations::sqrt3_cubic(0.0), -3.0},
      {"sqrt3_cubic_derivative(1.5)", equations::sqrt3_cubic_derivative(1.5), 6.75},
      {"sqrt3_cubic_newton_map(0)", equations::sqrt3_cubic_newton_map(0.0), -1.0},
      {"wallis_cubic(2)", equations::wallis_cubic(2.0), -1.0},
      {"wallis_cubic_newton_map(2)", equations::wallis_cubic_newton_map(2.0), 2.1},
      {"sqrt5_heron_map(2)", equations::sqrt5_heron_map(2.0), 2.25},
      {"sqrt5_heron_map(0)", equations::sqrt5_heron_map(0.0), INFINITY},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
}

// The same functions in another working type round to that type: Heron's
// step from 3 is 7/3, whose float and double roundings differ.
TEST(Equations, RoundToTheWorkingType) {
  EXPECT_EQ(equations::sqrt5_heron_map(3.0f), 7.0f / 3.0f);
  EXPECT_EQ(equations::sqrt5_heron_map(3.0), 7.0 / 3.0);
  EXPECT_NE(static_cast<double>(equations::sqrt5_heron_map(3.0f)), equations::sqrt5_heron_map(3.0));
}

}  // namespace
