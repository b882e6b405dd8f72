// The software extended type against the x87 hardware, bit for bit: seeded
// random and edge-case operands through the four operations, the comparisons,
// the conversions to and from double and from integers, and the stream's
// output. NaNs compare by NaN-ness and sign. Set SOFT_EXTENDED_SEED to repeat
// a failing run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "soft_extended.hpp"

static_assert(std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384,
              "the property test compares with an x87 long double");

namespace {

constexpr std::uint64_t integer_bit = std::uint64_t{1} << 63;

struct Fields {
  std::uint16_t sign_exponent;
  std::uint64_t significand;
};

Fields fields_of(long double value) {
  Fields fields{};
  std::memcpy(&fields.significand, &value, sizeof fields.significand);
  std::memcpy(&fields.sign_exponent, reinterpret_cast<const unsigned char*>(&value) + sizeof fields.significand,
              sizeof fields.sign_exponent);
  return fields;
}

long double hardware_value(Fields fields) {
  long double value = 0;
  std::memcpy(&value, &fields.significand, sizeof fields.significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + sizeof fields.significand, &fields.sign_exponent,
              sizeof fields.sign_exponent);
  return value;
}

std::string describe(Fields fields) {
  std::ostringstream text;
  text << std::hex << std::setfill('0') << std::setw(4) << fields.sign_exponent << ':' << std::setw(16)
       << fields.significand;
  return text.str();
}

// Same bits, or both NaNs with the same sign.
::testing::AssertionResult same_value(long double hardware, const soft_extended& software) {
  const Fields expected = fields_of(hardware);
  const Fields actual{software.sign_exponent(), software.significand()};
  const bool same = std::isnan(hardware)
                        ? software.is_nan() && std::signbit(hardware) == software.is_negative()
                        : expected.sign_exponent == actual.sign_exponent && expected.significand == actual.significand;
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "hardware " << describe(expected) << ", software " << describe(actual);
}

::testing::AssertionResult same_double(double hardware, double software) {
  std::uint64_t expected;
  std::uint64_t actual;
  std::memcpy(&expected, &hardware, sizeof expected);
  std::memcpy(&actual, &software, sizeof actual);
  const bool same = std::isnan(hardware) ? std::isnan(software) && std::signbit(hardware) == std::signbit(software)
                                         : expected == actual;
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hex << "hardware " << expected << ", software " << actual;
}

std::uint64_t seed_of_run() {
  if (const char* given = std::getenv("SOFT_EXTENDED_SEED")) return std::strtoull(given, nullptr, 0);
  return (std::uint64_t{std::random_device{}()} << 32) | std::random_device{}();
}

// Operands: canonical encodings of every class, weighted towards the edges
// of the range, the subnormals, the signed zeros, the infinities and NaNs.
class Operands {
 public:
  explicit Operands(std::uint64_t seed) : random_(seed) {}

  Fields next() {
    const std::uint16_t sign = (random_() & 1) ? 0x8000 : 0;
    const std::uint64_t bits = random_();
    switch (random_() % 12) {
      case 0:  // anywhere in the range
        return normal(sign, 1 + static_cast<int>(random_() % 0x7FFE), bits);
      case 1:  // near overflow
        return normal(sign, 0x7FFE - static_cast<int>(random_() % 80), bits);
      case 2:  // near the subnormal boundary
        return normal(sign, 1 + static_cast<int>(random_() % 80), bits);
      case 3:  // subnormal, with few or many significant bits
        return {sign, bits >> (1 + random_() % 63)};
      case 4:
        return {sign, 0};
      case 5:
        return {static_cast<std::uint16_t>(sign | 0x7FFF), integer_bit};
      case 6:  // quiet NaN with a payload
        return {static_cast<std::uint16_t>(sign | 0x7FFF), integer_bit | (std::uint64_t{1} << 62) | (bits >> 40)};
      case 7:  // significands with few bits set, so that ties and exact results occur
        return normal(sign, 0x3FFF - 70 + static_cast<int>(random_() % 140),
                      (bits & 0xF) << (random_() % 61) | (random_() & 1));
      case 8: {  // a widened double
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return fields_of(static_cast<long double>(value));
      }
      default:  // moderate magnitudes, where most arithmetic happens
        return normal(sign, 0x3FFF - 70 + static_cast<int>(random_() % 140), bits);
    }
  }

  std::mt19937_64& random() { return random_; }

 private:
  static Fields normal(std::uint16_t sign, int biased_exponent, std::uint64_t bits) {
    return {static_cast<std::uint16_t>(sign | biased_exponent), integer_bit | bits};
  }

  std::mt19937_64 random_;
};

class SoftExtendedAgainstHardware : public ::testing::Test {
 protected:
  const std::uint64_t seed_ = seed_of_run();
};

TEST_F(SoftExtendedAgainstHardware, Arithmetic) {
  SCOPED_TRACE("SOFT_EXTENDED_SEED=" + std::to_string(seed_));
  Operands operands(seed_);
  int failures = 0;
  for (int round = 0; round < 400000 && failures < 10; ++round) {
    const Fields a_fields = operands.next();
    const Fields b_fields = operands.next();
    const volatile long double a = hardware_value(a_fields);
    const volatile long double b = hardware_value(b_fields);
    const soft_extended x = soft_extended::from_fields(a_fields.sign_exponent, a_fields.significand);
    const soft_extended y = soft_extended::from_fields(b_fields.sign_exponent, b_fields.significand);
    const std::string operands_text = describe(a_fields) + " and " + describe(b_fields);
    const struct {
      const char* operation;
      long double hardware;
      soft_extended software;
    } results[] = {{"+", a + b, x + y}, {"-", a - b, x - y}, {"*", a * b, x * y}, {"/", a / b, x / y}};
    for (const auto& r : results) {
      const auto same = same_value(r.hardware, r.software);
      if (!same) ++failures;
      EXPECT_TRUE(same) << r.operation << " of " << operands_text;
    }
    const bool comparisons[][2] = {{a == b, x == y}, {a != b, x != y}, {a < b, x < y},
                                   {a <= b, x <= y}, {a > b, x > y},   {a >= b, x >= y}};
    for (const auto& c : comparisons) EXPECT_EQ(c[0], c[1]) << "comparison of " << operands_text;
    EXPECT_TRUE(same_value(-a, -x)) << "negation of " << describe(a_fields);

    const auto to_double = same_double(static_cast<double>(a), static_cast<double>(x));
    if (!to_double) ++failures;
    EXPECT_TRUE(to_double) << "rounding " << describe(a_fields) << " to double";
  }
}

// Values near the double range's ends and ties between doubles, rounded to
// double; and doubles of every class, widened.
TEST_F(SoftExtendedAgainstHardware, ConversionsWithDouble) {
  SCOPED_TRACE("SOFT_EXTENDED_SEED=" + std::to_string(seed_));
  std::mt19937_64 random(seed_);
  for (int round = 0; round < 200000; ++round) {
    const std::uint16_t sign = (random() & 1) ? 0x8000 : 0;
    // Biased exponents from below the least subnormal double to above the
    // largest double; the low eleven bits are those rounded away.
    const int exponent = 0x3FFF - 1100 + static_cast<int>(random() % 2160);
    std::uint64_t significand = integer_bit | random();
    if (random() & 1) significand = (significand & ~std::uint64_t{0x7FF}) | (random() & 1 ? 0x400 : 0x401);
    const Fields fields{static_cast<std::uint16_t>(sign | exponent), significand};
    const volatile long double hardware = hardware_value(fields);
    const soft_extended software = soft_extended::from_fields(fields.sign_exponent, fields.significand);
    ASSERT_TRUE(same_double(static_cast<double>(hardware), static_cast<double>(software)))
        << "rounding " << describe(fields) << " to double";

    const std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    ASSERT_TRUE(same_value(static_cast<long double>(value), soft_extended(value))) << "widening " << std::hex << bits;
  }
}

// Integers of up to 64 bits, signed and unsigned: the ends of each type and
// their neighbours, powers of two and their neighbours, and random ones with
// every bit length.
TEST_F(SoftExtendedAgainstHardware, ConversionsFromIntegers) {
  SCOPED_TRACE("SOFT_EXTENDED_SEED=" + std::to_string(seed_));
  std::vector<std::uint64_t> values = {0, 1, 2, 3};
  for (int bit = 1; bit < 64; ++bit) {
    const std::uint64_t power = std::uint64_t{1} << bit;
    values.insert(values.end(), {power - 1, power, power + 1, ~power, ~(power - 1)});
  }
  std::mt19937_64 random(seed_);
  for (int round = 0; round < 10000; ++round) values.push_back(random() >> (random() % 64));
  for (const std::uint64_t u : values) {
    const auto i = static_cast<std::int64_t>(u);
    EXPECT_TRUE(same_value(static_cast<long double>(u), soft_extended(u))) << "uint64_t " << u;
    EXPECT_TRUE(same_value(static_cast<long double>(i), soft_extended(i))) << "int64_t " << i;
    const auto u32 = static_cast<std::uint32_t>(u);
    const auto i32 = static_cast<std::int32_t>(u32);
    EXPECT_TRUE(same_value(static_cast<long double>(u32), soft_extended(u32))) << "uint32_t " << u32;
    EXPECT_TRUE(same_value(static_cast<long double>(i32), soft_extended(i32))) << "int32_t " << i32;
  }
}

std::string printed(const std::ostringstream& settings, long double hardware) {
  std::ostringstream out;
  out.copyfmt(settings);
  out << hardware << '|' << hardware;
  return out.str();
}

std::string printed(const std::ostringstream& settings, const soft_extended& software) {
  std::ostringstream out;
  out.copyfmt(settings);
  out << software << '|' << software;
  return out.str();
}

// The printing the programs use: the default notation at any precision,
// right-adjusted to a width with a fill.
TEST_F(SoftExtendedAgainstHardware, Printing) {
  SCOPED_TRACE("SOFT_EXTENDED_SEED=" + std::to_string(seed_));
  Operands operands(seed_);
  const std::streamsize precisions[] = {6, 6, 6, 0, 1, 2, 3, 10, 17, 18, 20, 21, 25, -1};
  const int widths[] = {0, 0, 12, 12, 30};
  std::vector<long double> ties = {0.5L, 1.5L, 2.5L, 0.125L, 0.375L, 123456.5L, 1234565.0L, 9.5L, 99.5L};
  int failures = 0;
  for (int round = 0; round < 40000 && failures < 10; ++round) {
    std::mt19937_64& random = operands.random();
    Fields fields = operands.next();
    if (round % 8 == 0) fields = fields_of(ties[random() % ties.size()] * ((random() & 1) ? 1 : -1));
    const std::streamsize precision = precisions[random() % std::size(precisions)];

    std::ostringstream settings;
    if (random() % 2 == 0) settings.setf(std::ios_base::right, std::ios_base::adjustfield);
    settings.precision(precision);
    settings.width(widths[random() % std::size(widths)]);
    if (random() % 2 == 0) settings.fill('*');

    const std::string hardware = printed(settings, hardware_value(fields));
    const std::string software =
        printed(settings, soft_extended::from_fields(fields.sign_exponent, fields.significand));
    if (hardware != software) ++failures;
    EXPECT_EQ(hardware, software) << describe(fields) << " precision " << precision << " width "
                                  << settings.width();
  }
}

}  // namespace
