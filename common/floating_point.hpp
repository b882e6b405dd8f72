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
//   Where long double is another format (64-bit ARM, most Windows and Apple
//   compilers), `extended` is a software type with that format.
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

// The build chooses the type (option SUITE_EXTENDED): the hardware long double
// where it is that format, otherwise soft_extended, the same format computed
// in software. SUITE_EXTENDED_IS_HARDWARE tells the code which one it has.
#if defined(SUITE_EXTENDED_SOFTWARE)
#include "soft_extended.hpp"
using extended = soft_extended;
#define SUITE_EXTENDED_IS_HARDWARE 0
#else
using extended = long double;
#define SUITE_EXTENDED_IS_HARDWARE 1
#endif

static_assert(std::numeric_limits<extended>::radix == 2 && std::numeric_limits<extended>::digits == 64 &&
                  std::numeric_limits<extended>::max_exponent == 16384 &&
                  std::numeric_limits<extended>::min_exponent == -16381,
              "This build uses the hardware long double for the extended-precision programs "
              "(SUITE_EXTENDED=hardware), but on this machine long double is not the x87 extended format "
              "(64-bit significand, 15-bit exponent). The programs would print other digits than the "
              "exercises show; where long double is only a double, elim-plain-4 even reports a zero pivot. "
              "Configure with -DSUITE_EXTENDED=auto or -DSUITE_EXTENDED=software: the same format is then "
              "computed in software.");

static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<float>::is_iec559,
              "double and float must be IEEE-754 binary64 and binary32.");

#endif
