#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "secant_step.hpp"

namespace {

// For x^2 - 2 through (1, -1) and (2, 2) the symmetric form rounds once:
// 4 / 3. The form x1 - f(x1)(x1 - x0) / (f(x1) - f(x0)) rounds 2/3 down and
// then 2 - 2/3 up, to 0x1.5555555555556p+0.
TEST(SecantStep, SymmetricFormRoundsOnlyTheQuotient) {
  const auto f = [](double x) { return x * x - 2.0; };
  EXPECT_EQ(roots::secant_step(f, 1.0, 2.0), 0x1.5555555555555p+0);
}

// The anchored step is x - (f(x) * (x - c)) / (f(x) - f(c)): the product
// first, then the quotient, then the difference from x. For x^2 - 2 with the
// anchor 1: through 2 the quotient 2/3 rounds down and 2 - 2/3 up; through 4
// the quotient 42/15 = 2.8 rounds once, where taking (x - c) / (f(x) - f(c))
// = 0.2 first and then its product with f(x) = 14 would give
// 0x1.3333333333332p+0.
TEST(SecantStep, AnchoredFormRoundsTheProductTheQuotientAndTheDifference) {
  const auto f = [](double x) { return x * x - 2.0; };
  struct Case {
    double x;
    double next;
  };
  const Case cases[] = {{2.0, 0x1.5555555555556p+0}, {4.0, 0x1.3333333333334p+0}};
  for (const Case& c : cases) EXPECT_EQ(roots::anchored_secant_step(f, 1.0, c.x), c.next) << c.x;
}

// Equal values at the two points: no guard, the division gives what IEEE
// arithmetic gives.
TEST(SecantStep, ZeroDenominatorIsNotGuarded) {
  EXPECT_EQ(roots::secant_step([](double) { return 1.0; }, 1.0, 2.0),  // (1 - 2) / 0
            -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(roots::secant_step([](double) { return 0.0; }, 1.0, 2.0)));  // 0 / 0
}

}  // namespace
