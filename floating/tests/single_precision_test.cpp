#include <gtest/gtest.h>

#include "single_precision.hpp"

namespace {

// Six printed digits cannot tell these values from their neighbours; the
// exact singles can.

TEST(FloatDigits, TheSingleIsTheDoubleRoundedOnce) {
  EXPECT_EQ(static_cast<double>(floating::digits_single), 0.12345679104328155517578125);
  EXPECT_NE(static_cast<double>(floating::digits_single), floating::digits_double);
}

TEST(FloatSum, HundredAdditionsAgainstOneMultipliedAddition) {
  ASSERT_EQ(floating::sum_start, 0x1.00001p+0f);  // 1 + 8 * 2^-23
  // Every addition moves the sum up one unit, 2^-23: 1 + 108 * 2^-23,
  // 1.0000128746032715.
  EXPECT_EQ(floating::repeated_sum(floating::sum_start, floating::sum_increment, floating::sum_additions),
            0x1.0000d8p+0f);
  // 100 * 1e-7 rounds to 9.99999974737875e-6, which adds 92 units:
  // 1.0000109672546387.
  EXPECT_EQ(floating::multiplied_sum(floating::sum_start, floating::sum_increment, floating::sum_multiplier),
            0x1.0000b8p+0f);
}

// Each sum is rounded to single before the next addition: an increment of
// exactly half a unit above one is a tie that rounds back to 1 every time,
// and one slightly above half a unit moves the sum a whole unit every time.
// Sums kept in a wider type would give 1 + 100 * 2^-24 in both cases.
TEST(FloatSum, EachAdditionIsRoundedToSingle) {
  struct Case {
    const char* what;
    float increment;
    float repeated;
    float multiplied;
  };
  const Case cases[] = {
      {"half a unit is absorbed", 0x1p-24f, 1.0f, 0x1.000064p+0f},
      {"just over half a unit counts as a whole one", 0x1.000002p-24f, 0x1.0000c8p+0f, 0x1.000064p+0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(floating::repeated_sum(1.0f, c.increment, 100), c.repeated) << c.what;
    EXPECT_EQ(floating::multiplied_sum(1.0f, c.increment, 100.0f), c.multiplied) << c.what;
  }
}

TEST(FloatAbsorb, QuotientLandsOnAWholeNumberAndTheDifferenceIsExact) {
  // 1.000001 / 1e-7 = 10000009.419... rounds to 10000009; adding 1 is exact.
  EXPECT_EQ(floating::absorb_dividend / floating::absorb_divisor, 10000009.0f);
  EXPECT_EQ(floating::quotient_plus(floating::absorb_dividend, floating::absorb_divisor, floating::absorb_addend),
            10000010.0f);
  EXPECT_EQ(floating::difference(floating::absorb_dividend, floating::absorb_addend), 0x1p-20f);  // 9.5367431640625e-07
}

// The quotient is rounded before the addition: 50331652 / 3 = 16777217.33...
// rounds to 16777218, and 16777218 + 1 is a tie that rounds to even,
// 16777220. Rounding only the exact 16777218.33... would give 16777218.
TEST(FloatAbsorb, QuotientIsRoundedBeforeTheAddition) {
  EXPECT_EQ(floating::quotient_plus(50331652.0f, 3.0f, 1.0f), 16777220.0f);
}

}  // namespace
