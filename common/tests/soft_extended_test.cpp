// Fixed cases of the software extended type, with the fields and texts the
// x87 format gives; they run on every machine the type is built for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

#include <stdint.h>  // before mpfr.h: declares its intmax_t functions
#include <mpfr.h>

#include "soft_extended.hpp"

namespace {

using limits = std::numeric_limits<soft_extended>;

constexpr std::uint64_t integer_bit = std::uint64_t{1} << 63;

// (1 + 2^-63 * low) * 2^exponent, a normal value.
soft_extended normal(int exponent, std::uint64_t low = 0, bool negative = false) {
  const auto field = static_cast<std::uint16_t>((negative ? soft_extended::sign_field : 0) | (exponent + 16383));
  return soft_extended::from_fields(field, integer_bit | low);
}

struct Fields {
  std::uint16_t sign_exponent;
  std::uint64_t significand;
};

void expect_fields(const soft_extended& value, Fields expected, const char* what) {
  EXPECT_EQ(value.sign_exponent(), expected.sign_exponent) << what;
  EXPECT_EQ(value.significand(), expected.significand) << what << std::hex << " got 0x" << value.significand();
}

std::string printed(const soft_extended& value, int width = 0) {
  std::ostringstream out;
  out << std::setw(width) << value;
  return out.str();
}

TEST(SoftExtended, RoundsEachOperationToNearestEven) {
  const soft_extended one = 1;
  const soft_extended half_unit = normal(-64);  // half a unit in the last place of 1
  const struct {
    const char* what;
    soft_extended result;
    Fields expected;
  } cases[] = {
      {"1/3 rounds up", one / soft_extended(3), {0x3FFD, 0xAAAAAAAAAAAAAAABu}},
      {"a tie below an even significand rounds down", one + half_unit, {0x3FFF, integer_bit}},
      {"a tie below an odd significand rounds up", normal(0, 1) + half_unit, {0x3FFF, integer_bit | 2}},
      {"widening a double is exact", soft_extended(59.14), {0x4004, 0xEC8F5C28F5C29000u}},
      {"the largest value times 2 overflows", limits::max() * soft_extended(2), {0x7FFF, integer_bit}},
      {"the largest value plus a tie overflows", limits::max() + normal(16383 - 64), {0x7FFF, integer_bit}},
      {"1 - 1 is +0", one - one, {0x0000, 0}},
      {"-0 + -0 is -0", -soft_extended(0) + -soft_extended(0), {0x8000, 0}},
      {"-0 * 5 is -0", -soft_extended(0) * soft_extended(5), {0x8000, 0}},
      {"1 / -inf is -0", one / -limits::infinity(), {0x8000, 0}},
      {"-1 / 0 is -inf", -one / soft_extended(0), {0xFFFF, integer_bit}},
  };
  for (const auto& c : cases) expect_fields(c.result, c.expected, c.what);
}

// Every integer of up to 64 bits is a value of the format, exactly; the
// unsigned ones from 2^63 up have their top bit set and must not be read as
// negative.
TEST(SoftExtended, ConvertsIntegersExactly) {
  constexpr std::uint64_t two_to_63 = std::uint64_t{1} << 63;
  const struct {
    const char* what;
    soft_extended value;
    Fields expected;
  } cases[] = {
      {"0u", soft_extended(0u), {0x0000, 0}},
      {"-1", soft_extended(-1), {0xBFFF, integer_bit}},
      {"UINT32_MAX", soft_extended(std::uint32_t{0xFFFFFFFFu}), {0x401E, 0xFFFFFFFF00000000u}},
      {"INT64_MAX", soft_extended(std::numeric_limits<std::int64_t>::max()), {0x403D, 0xFFFFFFFFFFFFFFFEu}},
      {"INT64_MIN", soft_extended(std::numeric_limits<std::int64_t>::min()), {0xC03E, integer_bit}},
      {"2^63", soft_extended(two_to_63), {0x403E, integer_bit}},
      {"2^63 + 1", soft_extended(two_to_63 + 1), {0x403E, integer_bit | 1}},
      {"UINT64_MAX - 1", soft_extended(~std::uint64_t{1}), {0x403E, 0xFFFFFFFFFFFFFFFEu}},
      {"UINT64_MAX", soft_extended(~std::uint64_t{0}), {0x403E, 0xFFFFFFFFFFFFFFFFu}},
  };
  for (const auto& c : cases) expect_fields(c.value, c.expected, c.what);
}

// Below 2^-16382 the result is rounded once, to the subnormal grid: rounding
// first to 64 bits and then to the grid would round some results twice.
TEST(SoftExtended, RoundsSubnormalResultsOnce) {
  const soft_extended denorm_min = limits::denorm_min();
  const struct {
    const char* what;
    soft_extended result;
    Fields expected;
  } cases[] = {
      // (1 + 2^-63)^2 * 2^-16384 = (1 + 2^-62 + 2^-126) * 2^-16384: the 2^-62
      // is half of the grid's unit 2^-16445 and the 2^-126 puts it above the
      // tie, so it rounds up; rounded to 64 bits first it would be a tie and
      // round to even, down.
      {"just above a tie rounds up", normal(-8192, 1) * normal(-8192, 1), {0x0000, (std::uint64_t{1} << 61) + 1}},
      {"half the least subnormal is a tie and rounds to +0", denorm_min / soft_extended(2), {0x0000, 0}},
      {"three halves of it round to two", denorm_min * soft_extended(3) / soft_extended(2), {0x0000, 2}},
      {"the least normal less the least subnormal", limits::min() - denorm_min, {0x0000, integer_bit - 1}},
      {"a subnormal sum that reaches the normal range", soft_extended::from_fields(0, integer_bit - 1) + denorm_min,
       {0x0001, integer_bit}},
      {"a negative result too small for the grid is -0", -denorm_min * normal(-1), {0x8000, 0}},
  };
  for (const auto& c : cases) expect_fields(c.result, c.expected, c.what);
}

TEST(SoftExtended, RoundsToDoubleOnce) {
  const double double_denorm_min = std::numeric_limits<double>::denorm_min();
  const struct {
    const char* what;
    soft_extended value;
    double expected;
  } cases[] = {
      // 1 + 2^-53 + 2^-63: above the tie between two doubles.
      {"above a tie", normal(0, (std::uint64_t{1} << 10) + 1), 1.0 + std::ldexp(1.0, -52)},
      {"a tie rounds to even", normal(0, std::uint64_t{1} << 10), 1.0},
      // (1 + 2^-62) * 2^-1075: above half of the least subnormal double.
      {"above half the least subnormal double", normal(-1075, 2), double_denorm_min},
      {"exactly half of it", normal(-1075), 0.0},
      {"beyond the double range", normal(1024), std::numeric_limits<double>::infinity()},
      {"a tiny negative value", -limits::denorm_min(), -0.0},
  };
  for (const auto& c : cases) {
    const double result = static_cast<double>(c.value);
    EXPECT_EQ(result, c.expected) << c.what;
    EXPECT_EQ(std::signbit(result), std::signbit(c.expected)) << c.what;
  }
  EXPECT_EQ(static_cast<double>(soft_extended(0.1)), 0.1);
  EXPECT_EQ(static_cast<double>(soft_extended(double_denorm_min)), double_denorm_min);
}

// The x87 rules for NaNs.
TEST(SoftExtended, NotANumbers) {
  const soft_extended inf = limits::infinity();
  const soft_extended zero = 0;
  const soft_extended positive_1 = soft_extended::from_fields(0x7FFF, 0xC000000000000001u);
  const soft_extended negative_2 = soft_extended::from_fields(0xFFFF, 0xC000000000000002u);
  const soft_extended negative_1 = soft_extended::from_fields(0xFFFF, 0xC000000000000001u);
  const soft_extended signalling = soft_extended::from_fields(0xFFFF, 0x8000000000000001u);
  const Fields default_nan{0xFFFF, 0xC000000000000000u};
  const struct {
    const char* what;
    soft_extended result;
    Fields expected;
  } cases[] = {
      {"inf - inf", inf - inf, default_nan},
      {"0 * inf", zero * inf, default_nan},
      {"0 / 0", zero / zero, default_nan},
      {"inf / -inf", inf / -inf, default_nan},
      {"the larger significand wins", positive_1 + negative_2, {0xFFFF, 0xC000000000000002u}},
      {"and so in either order", negative_2 * positive_1, {0xFFFF, 0xC000000000000002u}},
      {"on equal significands the positive one", negative_1 - positive_1, {0x7FFF, 0xC000000000000001u}},
      {"one NaN keeps its sign", soft_extended(1) - negative_2, {0xFFFF, 0xC000000000000002u}},
      {"a signalling NaN is quieted", signalling / soft_extended(1), {0xFFFF, 0xC000000000000001u}},
      {"negation flips a NaN's sign", -negative_1, {0x7FFF, 0xC000000000000001u}},
  };
  for (const auto& c : cases) expect_fields(c.result, c.expected, c.what);

  const double double_nan = static_cast<double>(zero / zero);
  EXPECT_TRUE(std::isnan(double_nan));
  EXPECT_TRUE(std::signbit(double_nan));
  EXPECT_FALSE(soft_extended(std::fabs(double_nan)).is_negative());
  EXPECT_TRUE(soft_extended(-std::fabs(double_nan)).is_nan());
}

TEST(SoftExtended, ComparesLikeIeee) {
  const soft_extended nan = limits::quiet_NaN();
  const soft_extended one = 1;
  EXPECT_TRUE(soft_extended(0) == -soft_extended(0));
  EXPECT_FALSE(soft_extended(0) < -soft_extended(0));
  EXPECT_TRUE(one < normal(0, 1));
  EXPECT_TRUE(-limits::infinity() < limits::lowest());
  EXPECT_TRUE(limits::denorm_min() > soft_extended(0));
  for (const soft_extended& other : {one, nan}) {
    EXPECT_FALSE(nan == other);
    EXPECT_TRUE(nan != other);
    EXPECT_FALSE(nan < other || nan <= other || nan > other || nan >= other);
    EXPECT_FALSE(other < nan || other <= nan || other > nan || other >= nan);
  }
}

// MPFR's exponent range and flags belong to the thread, and other MPFR code
// sets its own: the type computes in the format's range whatever the caller
// set, and leaves the caller's range and flags as they were.
TEST(SoftExtended, LeavesTheCallersMpfrStateAlone) {
  const mpfr_exp_t least = mpfr_get_emin();
  const mpfr_exp_t greatest = mpfr_get_emax();
  mpfr_set_emin(-100);
  mpfr_set_emax(100);
  mpfr_clear_flags();
  mpfr_set_divby0();

  // 2^200, beyond the caller's range; an overflow, an inexact and an
  // underflowing result, and a printed value.
  const soft_extended big = normal(100) * normal(100);
  const soft_extended overflow = limits::max() * soft_extended(2);
  const soft_extended third = soft_extended(1) / soft_extended(3);
  const soft_extended tiny = limits::denorm_min() / soft_extended(3);
  const std::string text = printed(normal(-200));

  const mpfr_exp_t least_after = mpfr_get_emin();
  const mpfr_exp_t greatest_after = mpfr_get_emax();
  const mpfr_flags_t flags_after = mpfr_flags_save();
  mpfr_set_emin(least);
  mpfr_set_emax(greatest);
  mpfr_clear_flags();

  expect_fields(big, {0x3FFF + 200, integer_bit}, "2^100 * 2^100");
  expect_fields(overflow, {0x7FFF, integer_bit}, "the largest value times 2");
  expect_fields(third, {0x3FFD, 0xAAAAAAAAAAAAAAABu}, "1/3");
  expect_fields(tiny, {0x0000, 0}, "a third of the least subnormal");
  EXPECT_EQ(text, "6.22302e-61");
  EXPECT_EQ(least_after, -100);
  EXPECT_EQ(greatest_after, 100);
  EXPECT_EQ(flags_after, MPFR_FLAGS_DIVBY0);
}

TEST(SoftExtended, PrintsAsTheStreamPrintsALongDouble) {
  const soft_extended zero = 0;
  const struct {
    soft_extended value;
    int width;
    const char* text;
  } cases[] = {
      {soft_extended(1) / soft_extended(3), 0, "0.333333"},
      {soft_extended(10000000), 0, "1e+07"},
      {soft_extended(123456.5), 0, "123456"},  // a tie at the sixth digit goes to even
      {soft_extended(0.0001), 0, "0.0001"},
      {soft_extended(-0.00001), 0, "-1e-05"},
      {limits::max(), 0, "1.18973e+4932"},
      {limits::denorm_min(), 0, "3.6452e-4951"},
      {-zero, 0, "-0"},
      {limits::infinity(), 0, "inf"},
      {-limits::infinity(), 6, "  -inf"},
      {zero / zero, 0, "-nan"},
      {-(zero / zero), 0, "nan"},
      {soft_extended(-2.60547), 12, "    -2.60547"},
      {soft_extended(-1.04303e18), 12, "-1.04303e+18"},
      {soft_extended(std::uint64_t{1} << 63), 0, "9.22337e+18"},
      {soft_extended(~std::uint64_t{0}), 0, "1.84467e+19"},
  };
  for (const auto& c : cases) EXPECT_EQ(printed(c.value, c.width), c.text);

  std::ostringstream out;
  out << std::setw(8) << soft_extended(1) << '|' << soft_extended(2);
  EXPECT_EQ(out.str(), "       1|2") << "the width applies to one number only";

  std::ostringstream filled;
  filled << std::setfill('*') << std::setprecision(3) << std::right << std::setw(7) << soft_extended(2.0 / 3);
  EXPECT_EQ(filled.str(), "**0.667");
}

// Notations and flags the programs never use are refused, not approximated.
TEST(SoftExtended, RefusesThePrintingItDoesNotDo) {
  struct comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  const struct {
    const char* what;
    void (*set)(std::ostream&);
  } cases[] = {
      {"fixed", [](std::ostream& out) { out << std::fixed; }},
      {"scientific", [](std::ostream& out) { out << std::scientific; }},
      {"hexfloat", [](std::ostream& out) { out << std::hexfloat; }},
      {"showpos", [](std::ostream& out) { out << std::showpos; }},
      {"showpoint", [](std::ostream& out) { out << std::showpoint; }},
      {"uppercase", [](std::ostream& out) { out << std::uppercase; }},
      {"left", [](std::ostream& out) { out << std::left; }},
      {"internal", [](std::ostream& out) { out << std::internal; }},
      {"a decimal comma", [](std::ostream& out) { out.imbue(std::locale(out.getloc(), new comma)); }},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    c.set(out);
    out << soft_extended(1.5);
    EXPECT_TRUE(out.fail()) << c.what;
    EXPECT_EQ(out.str(), "") << c.what;
  }
}

}  // namespace
