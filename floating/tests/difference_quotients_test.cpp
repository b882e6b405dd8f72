#include <gtest/gtest.h>

#include "difference_quotients.hpp"

namespace {

// 10^i is exact and h is the double nearest 10^-i, as the decimal literal is.
TEST(StepSize, IsTheDoubleNearestTheNegativePowerOfTen) {
  const double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const double steps[] = {1e-0, 1e-1, 1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                          1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};
  for (int i = 0; i <= floating::smallest_step_exponent; ++i) {
    EXPECT_EQ(floating::power_of_ten(i), powers[i]) << "i = " << i;
    EXPECT_EQ(floating::step_size(i), steps[i]) << "i = " << i;
  }
}

// Quotients whose six printed digits hide their value.
TEST(DifferenceQuotients, ExactValues) {
  struct Case {
    int i;
    double forward;
    double central;
  };
  const Case cases[] = {
      {0, 7.0, 4.0},  // (8 - 1) / 1 and (8 - 0) / 2
      {10, 0x1.800002150dp+1, 0x1.800002150dp+1},  // both 3.000000248221113
      {11, 0x1.800002150dp+1, 0x1.800002150dp+1},
      {14, 0x1.7fb16d83bep+1, 0x1.7fb16d83bep+1},  // both 2.9976021664879227
  };
  for (const Case& c : cases) {
    const double h = floating::step_size(c.i);
    EXPECT_EQ(floating::forward_quotient(h), c.forward) << "i = " << c.i;
    EXPECT_EQ(floating::central_quotient(h), c.central) << "i = " << c.i;
  }
  // 2.9999999999752447, printed as 3.
  EXPECT_EQ(floating::central_quotient(floating::step_size(6)), 0x1.7ffffffff264p+1);
}

}  // namespace
