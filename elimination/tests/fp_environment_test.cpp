#include <gtest/gtest.h>

#include <cfenv>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>

#include "elimination_program.hpp"
#include "fp_environment.hpp"
#include "direct_systems.hpp"

namespace {

// The x87 precision control matters only where extended is the hardware type.
#if (defined(__x86_64__) || defined(__i386__)) && SUITE_EXTENDED_IS_HARDWARE
std::string plain_elimination_of_s4() {
  extended a[4][5];
  direct_systems::fill_s4_augmented(a, direct_systems::power_factor());
  std::ostringstream out;
  elimination::solve_and_print(a, pivoting::none, out);
  return out.str();
}

// A process started with the x87 unit rounding to 53 bits computes other
// digits; the start-up step of the extended programs restores 64 bits.
TEST(FpEnvironment, StartUpStepUndoesA53BitPrecisionControl) {
  const unsigned short original = fp_environment::x87_control_word();
  fp_environment::set_x87_control_word(static_cast<unsigned short>(
      (original & ~fp_environment::x87_precision_mask) | fp_environment::x87_precision_53_bits));
  const std::string at_53_bits = plain_elimination_of_s4();

  fp_environment::set_program_environment();
  const std::string after_start_up = plain_elimination_of_s4();
  const unsigned short control = fp_environment::x87_control_word();
  fp_environment::set_x87_control_word(original);

  EXPECT_NE(at_53_bits, "16.954\n1.44781\n9.68999\n-55.5236\n") << "the 53-bit control did not take effect";
  EXPECT_EQ(after_start_up, "16.954\n1.44781\n9.68999\n-55.5236\n");
  EXPECT_EQ(control & fp_environment::x87_precision_mask, fp_environment::x87_precision_64_bits);
}
#endif

TEST(FpEnvironment, StartUpStepRoundsToNearest) {
  std::fesetround(FE_UPWARD);
  fp_environment::set_program_environment();
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

// Exceptions are masked by default, so the start-up step is shown to mask
// one that a process started with: a division-by-zero trap, enabled with
// glibc's feenableexcept, ends a process with SIGFPE, and after the
// start-up step the same division gives an infinity.
#if defined(__GLIBC__) && (defined(__x86_64__) || defined(__i386__))
double divide_one_by_zero() {
  volatile double zero = 0.0;
  volatile double quotient = 1.0 / zero;  // kept, so the division is done
  return quotient;
}

TEST(FpEnvironmentDeathTest, StartUpStepMasksAnEnabledDivisionByZeroTrap) {
  // Killed by SIGFPE, or, under AddressSanitizer, reported and exited.
  EXPECT_DEATH(
      {
        feenableexcept(FE_DIVBYZERO);
        divide_one_by_zero();
        std::_Exit(0);
      },
      "")
      << "the trap did not take effect";
  EXPECT_EXIT(
      {
        feenableexcept(FE_DIVBYZERO);
        fp_environment::set_program_environment();
        std::_Exit(divide_one_by_zero() == std::numeric_limits<double>::infinity() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
