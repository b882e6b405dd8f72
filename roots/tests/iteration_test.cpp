#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "convergence.hpp"
#include "iteration.hpp"

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(Convergence, StrictAndNonStrictTestsAndNaN) {
  struct Case {
    const char* what;
    bool stops;
    bool expected;
  };
  const auto cubic = [](double x) { return x * x * x; };
  const Case cases[] = {
      {"at most: equal stops", roots::change_at_most(0.5)(0.5, 0), true},
      {"below: equal goes on", roots::change_below(0.5)(0.5, 0), false},
      {"below: smaller stops", roots::change_below(0.5)(0.25, 0), true},
      {"a NaN change never stops", roots::change_at_most(0.5)(nan, 0), false},
      {"residual at the iterate", roots::residual_below(cubic, 1e-9)(5, 1e-4), true},
      {"residual equal goes on", roots::residual_below(cubic, 0.125)(0, 0.5), false},
      {"a NaN residual never stops", roots::residual_below(cubic, 1)(0, nan), false},
      {"either: the second", roots::either(roots::change_below(0.5), roots::residual_below(cubic, 1))(9, 0.5), true},
      {"either: neither", roots::either(roots::change_below(0.5), roots::residual_below(cubic, 1))(9, 2), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.stops, c.expected) << c.what;
}

// x <- x / 2 from 1 changes x by 0.5, 0.25, 0.125, ...: the step at which a
// rule holds, the lines printed and the last iterate.
TEST(Iterate, HandsBackTheStepAtWhichTheRuleHeld) {
  const auto halve = [](double x) { return x / 2; };
  struct Case {
    const char* what;
    int step_limit;
    bool strict;
    double tolerance;
    int step;
    const char* printed;
    double last;
  };
  const Case cases[] = {
      {"non-strict stops on equality", 10, false, 0.25, 2, "0.5\n0.25\n", 0.25},
      {"strict goes one step further", 10, true, 0.25, 3, "0.5\n0.25\n0.125\n", 0.125},
      {"the budget runs out: limit + 1", 2, true, 0.0, 3, "0.5\n0.25\n", 0.25},
  };
  for (const Case& c : cases) {
    double x = 1;
    std::ostringstream out;
    const int step = c.strict ? roots::iterate(halve, x, c.step_limit, roots::change_below(c.tolerance), out)
                              : roots::iterate(halve, x, c.step_limit, roots::change_at_most(c.tolerance), out);
    EXPECT_EQ(step, c.step) << c.what;
    EXPECT_EQ(out.str(), c.printed) << c.what;
    EXPECT_EQ(x, c.last) << c.what;
  }
}

TEST(Iterate, NaNIteratesRunToTheBudget) {
  double x = 1;
  std::ostringstream out;
  EXPECT_EQ(roots::iterate([](double) { return nan; }, x, 3, roots::change_at_most(1e300), out), 4);
  const std::string printed = out.str();
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 3) << "one line per step of the budget";
  EXPECT_TRUE(std::isnan(x));
}

// The secant's change measure is the distance of the pair that produced the
// new iterate. For f(x) = x - 1 every step lands on 1: from (0, 4) the first
// step's pair lies 4 apart and the second's 3, although x2 = 1 changes
// nothing from the second step on.
TEST(IterateSecant, MeasuresThePairThatProducedTheIterate) {
  const auto f = [](double x) { return x - 1; };
  double x0 = 0;
  double x1 = 4;
  std::ostringstream out;
  EXPECT_EQ(roots::iterate_secant(f, x0, x1, 10, roots::change_at_most(3), out), 2);
  EXPECT_EQ(out.str(), "1\n1\n");
  EXPECT_EQ(x0, 1);
  EXPECT_EQ(x1, 1);
}

TEST(IterateSecant, ResidualIsTakenAtTheNewIterate) {
  const auto f = [](double x) { return x - 1; };
  double x0 = 0;
  double x1 = 4;
  std::ostringstream out;
  EXPECT_EQ(roots::iterate_secant(f, x0, x1, 10, roots::residual_below(f, 1e-9), out), 1);
  EXPECT_EQ(x1, 1);
}

}  // namespace
