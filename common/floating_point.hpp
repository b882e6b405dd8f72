// The floating-point model every program of the suite relies on, checked at
// compile time.
//
// - Each operation on a double or a float is evaluated in its own type
//   (FLT_EVAL_METHOD == 0): no wider intermediates that would round twice.
// - No value-changing optimisation (-ffast-math, -Ofast): they reassociate
//   sums, flush subnormals and assume that no NaN occurs, and the programs
//   print the digits that exact IEEE-754 rounding gives.
// - `extended` is a binary floating type with a 64-bit significand and the
//   15-bit exponent of the x87 extended format. The six programs that work on
//   the 4x4 test system print the digits of that format and no other.
//
// Contraction of a*b+c into a fused multiply-add is switched off by the build
// (-ffp-contract=off); no macro tells it, so the build checks its own flags.
#ifndef SUITE_COMMON_FLOATING_POINT_HPP
#define SUITE_COMMON_FLOATING_POINT_HPP

#include <cfloat>
#include <limits>

#if defined(__FAST_MATH__)
#error "This suite prints the digits of exact IEEE-754 arithmetic; -ffast-math and -Ofast change them. Build without them."
#endif

#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error "float and double operations must be evaluated in their own type (FLT_EVAL_METHOD == 0); use SSE arithmetic, not -mfpmath=387."
#endif

using extended = long double;

static_assert(std::numeric_limits<extended>::radix == 2 && std::numeric_limits<extended>::digits == 64 &&
                  std::numeric_limits<extended>::max_exponent == 16384 &&
                  std::numeric_limits<extended>::min_exponent == -16381,
              "These programs need a long double with a 64-bit significand and a 15-bit exponent (the x87 "
              "extended format of x86 machines). On this platform long double is another format, so the "
              "programs would print other digits than the exercises show.");

static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<float>::is_iec559,
              "double and float must be IEEE-754 binary64 and binary32.");

#endif
