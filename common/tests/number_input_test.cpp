// number_input::read on hostile texts: what it stores (to the bit), the
// stream's state after the read and what it leaves in the stream. Built with
// GCC's libstdc++, each row holds for `stream >> double` too, the rule the
// reader follows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ios>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>

#include "number_input.hpp"

namespace {

using State = std::ios_base::iostate;
constexpr State good = std::ios_base::goodbit;
constexpr State fail = std::ios_base::failbit;
constexpr State eof = std::ios_base::eofbit;
constexpr double largest = std::numeric_limits<double>::max();
constexpr double smallest_subnormal = 0x1p-1074;
// Stands in the variable before the read: a read never stores a NaN.
const double untouched = std::numeric_limits<double>::quiet_NaN();

std::uint64_t bits_of(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

struct Row {
  std::string input;
  bool stored;
  double value;  // after the read, where stored
  State state;
  std::string rest;  // what the stream still holds
};

struct Outcome {
  double value;
  State state;
  std::string rest;
};

template <typename Read>
Outcome read_once(const std::string& input, Read read) {
  std::istringstream in(input);
  double value = untouched;
  read(in, value);
  const State state = in.rdstate();
  in.clear();
  std::string rest{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return {value, state, rest};
}

std::string printable(const std::string& text) {
  std::string shown;
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f) {
      shown += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      shown += escape;
    }
  }
  return '"' + shown + '"';
}

const Row rows[] = {
    {"1.5", true, 1.5, eof, ""},
    {" \t\n\v\f\r1.5 2", true, 1.5, good, " 2"},
    {"", false, 0, fail | eof, ""},
    {" \n\t\r\n", false, 0, fail | eof, ""},
    {"+", true, 0, fail | eof, ""},
    {"-", true, 0, fail | eof, ""},
    {".", true, 0, fail | eof, ""},
    {"-.", true, 0, fail | eof, ""},
    {"+-1", true, 0, fail, "-1"},
    {"--2", true, 0, fail, "-2"},
    {"e5", true, 0, fail, "e5"},
    {".e5", true, 0, fail, "e5"},
    {"1e", true, 0, fail | eof, ""},
    {"1.5e+", true, 0, fail | eof, ""},
    {"1.5e+x", true, 0, fail, "x"},
    {"1e+-3", true, 0, fail, "-3"},
    {"1e5x", true, 1e5, good, "x"},
    {"1E3", true, 1000, eof, ""},
    {"1e3e4", true, 1000, good, "e4"},
    {"1.5.5", true, 1.5, good, ".5"},
    {"0.0.1", true, 0, good, ".1"},
    {"1,5", true, 1, good, ",5"},
    {"0x1p3", true, 0, good, "x1p3"},
    {"nan", true, 0, fail, "nan"},
    {"inf", true, 0, fail, "inf"},
    {"-inf", true, 0, fail, "inf"},
    {"infinity", true, 0, fail, "infinity"},
    {std::string("\0 1", 3), true, 0, fail, std::string("\0 1", 3)},
    {"\xef\xbc\x91", true, 0, fail, "\xef\xbc\x91"},  // a full-width 1
    {"00012", true, 12, eof, ""},
    {"-000", true, -0.0, eof, ""},
    {"+.5", true, 0.5, eof, ""},
    {"5.", true, 5, eof, ""},
    {"0.1", true, 0x1.999999999999ap-4, eof, ""},
    {"1e400", true, largest, fail | eof, ""},
    {"-1e99999 ", true, -largest, fail, " "},
    {"1.7976931348623157e308", true, largest, eof, ""},
    {"1.7976931348623159e308", true, largest, fail | eof, ""},  // past the last half unit: infinite
    {"1e-400", true, 0, eof, ""},
    {"-1e-400", true, -0.0, eof, ""},
    {"1e-310", true, 1e-310, eof, ""},
    {"4.9e-324", true, smallest_subnormal, eof, ""},
    {"2.5e-324", true, smallest_subnormal, eof, ""},
    {"2.4e-324", true, 0, eof, ""},
    // 2^53 + 1, a tie between two doubles, goes to the even one; anything
    // above the tie, however far down, goes up. Longer than the reader's own
    // space for a token.
    {"9007199254740993", true, 0x1p53, eof, ""},
    {"9007199254740993." + std::string(80, '0') + "1", true, 0x1.0000000000001p53, eof, ""},
    {"0." + std::string(100, '0') + "1e101", true, 1, eof, ""},
    {std::string(100, '0') + "7", true, 7, eof, ""},
};

TEST(NumberInput, StoresWhatTheRuleGivesAndLeavesTheRest) {
  for (const Row& row : rows) {
    const Outcome read = read_once(row.input, [](std::istream& in, double& value) { number_input::read(in, value, 1); });
    const double expected = row.stored ? row.value : untouched;
    EXPECT_EQ(bits_of(read.value), bits_of(expected))
        << printable(row.input) << ": stored " << std::hexfloat << read.value << ", expected " << expected;
    EXPECT_EQ(read.state, row.state) << printable(row.input);
    EXPECT_EQ(read.rest, row.rest) << printable(row.input);
#ifdef __GLIBCXX__
    const Outcome extraction = read_once(row.input, [](std::istream& in, double& value) { in >> value; });
    EXPECT_EQ(bits_of(extraction.value), bits_of(expected)) << printable(row.input) << ": libstdc++'s extraction";
    EXPECT_EQ(extraction.state, row.state) << printable(row.input) << ": libstdc++'s extraction";
    EXPECT_EQ(extraction.rest, row.rest) << printable(row.input) << ": libstdc++'s extraction";
#endif
  }
}

// Once a read has failed, or has met the end of the input, every later read
// fails and stores nothing.
TEST(NumberInput, AfterAFailureOrTheEndNothingIsStored) {
  for (const char* input : {"x 1 2", "1e999 1 2", "1.5"}) {
    std::istringstream in(input);
    double value = untouched;
    number_input::read(in, value, 1);
    const std::uint64_t first = bits_of(value);
    for (int read = 0; read < 2; ++read) {
      number_input::read(in, value, 1);
      EXPECT_TRUE(in.fail()) << input;
      EXPECT_EQ(bits_of(value), first) << input;
    }
  }
}

// The tied stream is flushed before the read waits for input, as a prompt
// needs; a stream without a tie is not.
TEST(NumberInput, FlushesTheTiedStreamFirst) {
  struct CountingBuffer : std::stringbuf {
    int syncs = 0;
    int sync() override {
      ++syncs;
      return std::stringbuf::sync();
    }
  };
  CountingBuffer prompt_buffer;
  std::ostream prompt(&prompt_buffer);
  std::istringstream in("1");
  double value = 0;
  number_input::read(in, value, 1);
  EXPECT_EQ(prompt_buffer.syncs, 0);
  in.tie(&prompt);
  in.clear();
  in.str("2");
  number_input::read(in, value, 1);
  EXPECT_EQ(prompt_buffer.syncs, 1);
  EXPECT_EQ(value, 2);
}

std::string repeated(const std::string& text, int times) {
  std::string whole;
  for (int i = 0; i < times; ++i) whole += text;
  return whole;
}

// The token of a bad read as its message shows it.
TEST(NumberInput, ShownTokenEscapesAndCuts) {
  const struct {
    std::string token;
    std::string shown;
  } rows[] = {
      {"abc", "\"abc\""},
      {"", "\"\""},
      {std::string("a\0b", 3), "\"a\\x00b\""},
      {"\x01\x1f\x7f\x80\xff", "\"\\x01\\x1f\\x7f\\x80\\xff\""},
      {"\xef\xbc\x91", "\"\\xef\\xbc\\x91\""},
      {"a\\b\"c", "\"a\\\\b\\\"c\""},
      {std::string(41, '7'), "\"" + std::string(40, '7') + "\"..."},
      {std::string(40, '\x02'), "\"" + repeated("\\x02", 40) + "\""},
  };
  for (const auto& row : rows) {
    number_input::ShownToken shown;
    for (char byte : row.token) shown.add(byte);
    EXPECT_EQ(shown.full(), row.token.size() >= 40) << printable(row.token);
    EXPECT_EQ(std::string(shown.finish()), row.shown) << printable(row.token);
  }
}

TEST(NumberInput, WithoutSkipwsWhiteSpaceIsNoNumber) {
  std::istringstream in(" 1");
  in.unsetf(std::ios_base::skipws);
  double value = untouched;
  number_input::read(in, value, 1);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(in.rdstate(), fail);
}

}  // namespace
