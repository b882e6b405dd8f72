#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "round_driver.hpp"

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(LargestChange, NaNDifferencesNeverRaiseIt) {
  struct Case {
    const char* what;
    double y[3];
    double largest;
  };
  // Measured against x = (1, 1, 1).
  const Case cases[] = {
      {"magnitudes of the differences", {-2, 1.5, 1}, 3},
      {"a NaN first does not poison the rest", {nan, 1.5, 0.75}, 0.5},
      {"a NaN last does not replace the largest", {1.25, 0.5, nan}, 0.5},
      {"all NaN gives 0", {nan, nan, nan}, 0},
      {"no change gives 0", {1, 1, 1}, 0},
  };
  const double x[3] = {1, 1, 1};
  for (const Case& c : cases) EXPECT_EQ(iterative::largest_change(x, c.y), c.largest) << c.what;
}

// Sweeps of a one-unknown fixture, counted.
struct CountedSweep {
  int calls = 0;
  double (*next)(double);
  void operator()(const double (&x)[1], double (&y)[1]) {
    ++calls;
    y[0] = next(x[0]);
  }
};

int sweeps_for(double (*next)(double), double tolerance, double* last = nullptr) {
  CountedSweep sweep{0, next};
  double x[1] = {nan};
  double y[1] = {nan};
  const int sweeps = iterative::sweep_until_settled(sweep, tolerance, x, y);
  EXPECT_EQ(sweep.calls, sweeps);
  if (last != nullptr) *last = y[0];
  return sweeps;
}

double halve(double x) { return x * 0.5; }
double to_nan(double) { return nan; }
double step_up(double x) { return x + 1; }

// From the start value 1 the halving sweep changes the entry by 0.5, 0.25,
// 0.125, ...
TEST(SweepUntilSettled, StopsWhenTheLargestChangeIsNoLongerGreater) {
  struct Case {
    double tolerance;
    int sweeps;
  };
  const Case cases[] = {
      {0.5, 1},      // equal on the first sweep: the test is strict
      {0.4999, 2},   //
      {0.25, 2},     // equal on the second sweep
      {0.2499, 3},   //
      {1, 1},        // a sweep always runs
      {nan, 1},      // a NaN tolerance fails the comparison
      {-1, 5000},    // never settles: the limit
      {-0.0, 1076},  // typed as -0, it is 0: the entry underflows to 0 at sweep 1075, sweep 1076 changes nothing
  };
  for (const Case& c : cases) EXPECT_EQ(sweeps_for(halve, c.tolerance), c.sweeps) << c.tolerance;
}

TEST(SweepUntilSettled, AllNaNDifferencesEndTheRoundAtOnce) {
  for (double tolerance : {0.0, 0.5, 1e300}) {
    double last = 0;
    EXPECT_EQ(sweeps_for(to_nan, tolerance, &last), 1) << tolerance;
    EXPECT_TRUE(std::isnan(last));
  }
  EXPECT_EQ(sweeps_for(to_nan, -1), 5000);
}

TEST(SweepUntilSettled, TheLimitIsFiveThousandSweeps) {
  double last = 0;
  EXPECT_EQ(sweeps_for(step_up, 0.999, &last), 5000);
  EXPECT_EQ(last, 5001);
  EXPECT_EQ(sweeps_for(step_up, 1), 1);
}

// The observer is handed each sweep's number, its largest change and the new
// iterate y, not the previous one: halving from 1 hands over 0.5 and then
// 0.25, where the previous iterates are 1 and 0.5.
TEST(SweepUntilSettled, ObservesEachSweepWithTheNewIterate) {
  struct Observed {
    int sweeps;
    double change;
    double iterate;
    bool operator==(const Observed& other) const {
      return sweeps == other.sweeps && change == other.change && iterate == other.iterate;
    }
  };
  std::vector<Observed> observed;
  CountedSweep sweep{0, halve};
  double x[1] = {nan};
  double y[1] = {nan};
  iterative::sweep_until_settled(sweep, 0.25, x, y, [&observed](int sweeps, double change, const double (&iterate)[1]) {
    observed.push_back({sweeps, change, iterate[0]});
  });
  ASSERT_EQ(observed.size(), 2u);
  EXPECT_TRUE(observed[0] == (Observed{1, 0.5, 0.5})) << observed[0].iterate;
  EXPECT_TRUE(observed[1] == (Observed{2, 0.25, 0.25})) << observed[1].iterate;
}

// Whatever x holds on entry, also after a round that ran to the limit, the
// first sweep of a round sees (1, ..., 1).
TEST(SweepUntilSettled, EveryRoundStartsFromOnes) {
  double x[2] = {nan, 7};
  double y[2];
  for (double tolerance : {-1.0, 0.0}) {
    bool first_sweep = true;
    auto sweep = [&first_sweep](const double (&old)[2], double (&next)[2]) {
      if (first_sweep) {
        EXPECT_EQ(old[0], 1);
        EXPECT_EQ(old[1], 1);
        first_sweep = false;
      }
      next[0] = old[0] + 1;
      next[1] = old[1] - 1;
    };
    iterative::sweep_until_settled(sweep, tolerance, x, y);
    EXPECT_FALSE(first_sweep);
  }
  EXPECT_EQ(x[0], 5001);
  EXPECT_EQ(x[1], -4999);
}

}  // namespace
