#include <gtest/gtest.h>

#include <cfenv>
#include <limits>
#include <sstream>
#include <string>

#include "elimination_program.hpp"
#include "fp_environment.hpp"
#include "test_systems.hpp"

namespace {

// The x87 precision control matters only where extended is the hardware type.
#if (defined(__x86_64__) || defined(__i386__)) && SUITE_EXTENDED_IS_HARDWARE
std::string plain_elimination_of_s4() {
  extended a[4][5];
  test_systems::fill_s4_augmented(a, test_systems::power_factor());
  std::ostringstream out;
  elimination::solve_and_print(a, elimination::Pivoting::none, out);
  return out.str();
}

// A process started with the x87 unit rounding to 53 bits computes other
// digits; the start-up step of the extended programs restores 64 bits.
TEST(FpEnvironment, StartUpStepUndoesA53BitPrecisionControl) {
  const unsigned short original = fp_environment::x87_control_word();
  fp_environment::set_x87_control_word(static_cast<unsigned short>(
      (original & ~fp_environment::x87_precision_mask) | fp_environment::x87_precision_53_bits));
  const std::string at_53_bits = plain_elimination_of_s4();

  fp_environment::use_exact_extended_arithmetic();
  const std::string after_start_up = plain_elimination_of_s4();
  const unsigned short control = fp_environment::x87_control_word();
  fp_environment::set_x87_control_word(original);

  EXPECT_NE(at_53_bits, "16.954\n1.44781\n9.68999\n-55.5236\n") << "the 53-bit control did not take effect";
  EXPECT_EQ(after_start_up, "16.954\n1.44781\n9.68999\n-55.5236\n");
  EXPECT_EQ(control & fp_environment::x87_precision_mask, fp_environment::x87_precision_64_bits);
}
#endif

TEST(FpEnvironment, StartUpStepRoundsToNearestAndMasksDivisionByZero) {
  std::fesetround(FE_UPWARD);
  fp_environment::use_exact_extended_arithmetic();
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
  volatile double zero = 0.0;
  EXPECT_EQ(1.0 / zero, std::numeric_limits<double>::infinity());
}

}  // namespace
