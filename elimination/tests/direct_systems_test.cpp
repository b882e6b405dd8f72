#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "direct_systems.hpp"

namespace {

TEST(PowerFactor, IsEightUnitsInTheLastPlaceAboveTheNearestDouble) {
  double expected = 1e-15;
  for (int ulp = 0; ulp < 8; ++ulp) expected = std::nextafter(expected, 1.0);
  EXPECT_EQ(direct_systems::power_factor(), expected);  // 1.0000000000000017e-15
}

TEST(LeadingEntry, IsTheExtendedProductOfTheWidenedFactors) {
  static_assert(std::is_same_v<decltype(direct_systems::form_a00(0.0)), extended>);
  struct Case {
    double factor;
    extended a00;
  };
  const Case cases[] = {
      {direct_systems::literal_factor, 3.00000000000000012218e-16L},
      {direct_systems::power_factor(), 3.00000000000000485516e-16L},
  };
  for (const Case& c : cases) {
    const extended a00 = direct_systems::form_a00(c.factor);
    EXPECT_EQ(a00, c.a00);
    EXPECT_NE(a00, static_cast<extended>(static_cast<double>(a00))) << "a00 must not be a double";
    EXPECT_NE(a00, 0.0L);
  }
}

TEST(S4, LiteralsAreWidenedDoublesNotNearestExtendedValues) {
  extended a[4][5];
  direct_systems::fill_s4_augmented(a, direct_systems::literal_factor);
  EXPECT_EQ(a[0][1], static_cast<extended>(59.14));
  EXPECT_NE(a[0][1], 59.14L);
  EXPECT_EQ(a[2][0], static_cast<extended>(11.2));
  EXPECT_EQ(a[1][4], static_cast<extended>(46.78));

  extended matrix[4][4];
  direct_systems::fill_s4_matrix(matrix, direct_systems::literal_factor);
  extended rhs[4];
  direct_systems::fill_s4_rhs_49_78(rhs);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_EQ(matrix[i][j], a[i][j]) << i << "," << j;
  }
  EXPECT_EQ(rhs[1], static_cast<extended>(49.78));
  EXPECT_EQ(rhs[0], a[0][4]);
}

}  // namespace
