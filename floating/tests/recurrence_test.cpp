#include <gtest/gtest.h>

#include <cmath>

#include "recurrence.hpp"

namespace {

// The backward run ends with the step for n = 6, whose value approximates
// I_5 and is not printed.
TEST(BackwardRecurrence, EndsAtTheApproximationOfI5) {
  const floating::RecurrenceRun run = floating::run_backward(floating::backward_start);
  EXPECT_EQ(run.last_value, 0x1.d26cec71c98d8p-6);  // 0.02846835222512642
}

// All 100 forward steps run although nothing after step 14 is reported; the
// error has grown to about -1.7e65 and the value is still finite.
TEST(ForwardRecurrence, RunsAllHundredStepsToAFiniteValue) {
  const floating::RecurrenceRun run = floating::run_forward(floating::forward_start);
  EXPECT_TRUE(std::isfinite(run.last_value));
  EXPECT_LT(run.last_value, -1.65e65);
  EXPECT_GT(run.last_value, -1.75e65);
}

}  // namespace
