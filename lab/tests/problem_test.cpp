#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "problem.hpp"

namespace {

// lab_test reads the messages of the parser and the expressions in English
// (language = en); lab_texts_test.cpp checks the Chinese texts.
class EnglishTexts : public ::testing::Environment {
 public:
  void SetUp() override { lab::text_language = lab::Language::en; }
};

const ::testing::Environment* const english_texts = ::testing::AddGlobalTestEnvironment(new EnglishTexts);

using lab::Field;
using lab::Shape;

const std::vector<Field> fields = {{"A", Shape::matrix},
                                   {"b", Shape::vector},
                                   {"method", Shape::word, {"jacobi", "sor"}},
                                   {"tol", Shape::number},
                                   {"x", Shape::exact},
                                   {"f", Shape::expression}};

// The position and message of the refusal of text ("" where it parses).
std::string refusal(const std::string& text, const std::vector<Field>& read = fields) {
  try {
    lab::parse_problem(text, read);
  } catch (const lab::ProblemError& error) {
    return std::to_string(error.line) + ":" + std::to_string(error.column) + " " + error.what();
  }
  return "";
}

TEST(Problem, ReadsEveryShapeWithCommentsBlankLinesAndRowsOnLines) {
  const lab::Problem problem = lab::parse_problem(
      "# a system\n\nA = [4, 1   # first row\n     1 4]\nb=[1,2]\n  method = sor # factor below\ntol = 1e-3\n"
      "f = x^2 - 2  # the rest of the line\n",
      fields);
  const lab::Value& a = problem.at("A");
  ASSERT_EQ(a.rows.size(), 2u);
  EXPECT_EQ(a.rows[1][0].text, "1");
  EXPECT_EQ(a.rows[1][1].value, 4);
  EXPECT_EQ(a.rows[1][0].at.line, 4);
  EXPECT_EQ(a.rows[1][0].at.column, 6);
  EXPECT_EQ(problem.vector("b")[1].value, 2);
  EXPECT_EQ(problem.at("method").text, "sor");
  EXPECT_EQ(problem.at("tol").number.value, 1e-3);
  EXPECT_EQ(problem.at("f").text, "x^2 - 2");
  EXPECT_EQ(problem.digits(), 6);
}

// A number-valued name takes a constant expression, each operation rounded
// once as the expressions round it; a plain decimal is the reader's nearest
// double (0.3 here, where 0.1 + 0.2 is 0.30000000000000004).
TEST(Problem, ConstantExpressionsAsNumbers) {
  const std::vector<Field> numbers = {{"tol", Shape::number}};
  const auto value = [&](const std::string& text) {
    return lab::parse_problem("tol = " + text + "  # a comment\n", numbers).at("tol").number.value;
  };
  EXPECT_EQ(value("0.3"), 0.3);
  EXPECT_EQ(value("0.1 + 0.2"), 0.30000000000000004);
  EXPECT_EQ(value("3/10"), 0.3);
  EXPECT_EQ(value("-0.1"), -0.1);
  EXPECT_EQ(value("10^-8"), 1e-8);
  EXPECT_EQ(value("1 + 1/4"), 1.25);
  EXPECT_EQ(value("pi/4"), 0.78539816339744828);
  EXPECT_EQ(value("-sqrt(2)"), -1.4142135623730951);
  EXPECT_EQ(value("e"), 2.718281828459045);
  EXPECT_EQ(lab::parse_problem("tol = pi/4\n", numbers).at("tol").number.text, "pi/4");
}

// Every number is the reader's token, converted as the reader converts it:
// leading zeros kept as typed in the text, the value correctly rounded.
TEST(Problem, NumbersByTheReadersRule) {
  const lab::Problem problem = lab::parse_problem("b = [007 0.1 -2.5e-3 +4 1e-320]\nx = 1e400\n", fields);
  const std::vector<lab::Number> b = problem.vector("b");
  EXPECT_EQ(b[0].text, "007");
  EXPECT_EQ(b[0].value, 7);
  EXPECT_EQ(b[1].value, 0.1);
  EXPECT_EQ(b[2].value, -2.5e-3);
  EXPECT_EQ(b[3].value, 4);
  EXPECT_EQ(b[4].value, 1e-320);
  EXPECT_EQ(problem.at("x").number.text, "1e400");
}

TEST(Problem, RefusesWithLineColumnAndWhatWasExpected) {
  struct Case {
    const char* text;
    const char* refused;
  };
  const Case cases[] = {
      {"A = [4 1 0; 1 4; 0 1 4]\n", "1:13 A row 2 has 2 entries, expected 3"},
      {"A = [1 2\n3]\n", "2:1 A row 2 has 1 entries, expected 2"},
      {"b = [1 2; 3 4]\n", "1:5 b has 2 rows, expected a vector (one row, entries split by blanks or ',')"},
      {"b = [1,,2]\n", "1:8 expected a number before ','"},
      {"b = [1, 2,]\n", "1:11 expected a number after ','"},
      {"b = [1 2\n", "1:5 the '[' here is not closed by a ']'"},
      {"b = []\n", "1:5 b is empty, expected a vector [v1 v2 ...]"},
      {"b = 1 2\n", "1:5 expected a vector [v1 v2 ...] after b =, found '1'"},
      {"tol = 1e400\n", "1:7 the number '1e400' is beyond the double range"},
      {"tol = 1e\n", "1:7 expected a number, found '1e'"},
      {"tol = inf\n", "1:7 unknown name 'inf', expected pi, e or one of sqrt exp log sin cos tan atan abs sinh cosh tanh asin acos ln log10 log2 cbrt"},
      {"tol = 1.5.2\n", "1:10 expected an operator (+ - * / ^) or the end of the expression, found '.'"},
      {"tol = 1 2\n", "1:9 expected an operator (+ - * / ^) or the end of the expression, found '2'"},
      {"tol = 2x\n", "1:8 write '2*x' for '2x'"},
      {"tol = 1/x\n", "1:9 expected a constant: x has no value here"},
      {"tol = 1/0\n", "1:7 tol = '1/0' is inf, expected a finite number"},
      {"tol = log(-1)\n", "1:7 tol = 'log(-1)' is nan, expected a finite number"},
      {"tol = (1\n", "1:9 expected ')', found the end of the expression"},
      {"tol =\n", "1:6 expected a number after tol ="},
      {"tol 1\n", "1:5 expected '=' after tol, found '1'"},
      {"method = newton\n", "1:10 method must be jacobi or sor, not 'newton'"},
      {"omega = 1\n", "1:1 unknown name 'omega', expected one of A, b, method, tol, x, f"},
      {"tol = 1\ntol = 2\n", "2:1 tol is given twice (first on line 1)"},
      {"= 1\n", "1:1 expected a name, found '='"},
      {"\xe2\x80\x83tol = 1\n", "1:1 expected a name, found the byte 0xE2"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal(c.text), c.refused) << c.text;
  EXPECT_EQ(refusal("tol = 1\n"), "");
}

// No row of a bracket is empty: a ';' or a line end with no entry since the
// row before (a blank line, ';;', a ';' before ']') is refused where it
// stands. A line end after a ';', after '[' and before ']' only lays the
// rows out.
TEST(Problem, RefusesAnEmptyRow) {
  struct Case {
    const char* text;
    const char* refused;
  };
  const Case cases[] = {
      {"A = [1;]\n", "1:8 row 2 is empty: expected a number before ']'"},
      {"A=[1;]\n", "1:6 row 2 is empty: expected a number before ']'"},
      {"A = [1 2\n\n3 4]\n", "2:1 row 2 is empty: expected a number before the end of the line"},
      {"A = [1 2  # first\n  # a note\n3 4]\n", "2:11 row 2 is empty: expected a number before the end of the line"},
      {"A = [1 2;; 3 4]\n", "1:10 row 2 is empty: expected a number before ';'"},
      {"A = [;1 2]\n", "1:6 row 1 is empty: expected a number before ';'"},
      {"A = [1 2\n;3 4]\n", "2:1 row 2 is empty: expected a number before ';'"},
      {"A = [\n\n1 2]\n", "2:1 row 1 is empty: expected a number before the end of the line"},
      {"A = [1 2;\n3 4;\n]\n", "3:1 row 3 is empty: expected a number before ']'"},
      {"A = [1 2\n3 4\n\n]\n", "3:1 row 3 is empty: expected a number before the end of the line"},
      {"b = [1 2;]\n", "1:10 row 2 is empty: expected a number before ']'"},
      {"A = [1 2;\n3 4]\n", ""},
      {"A = [\n1 2\n3 4\n]\n", ""},
      {"A = [  # a 2x2\n  1 2\n  3 4  # last row\n]\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal(c.text), c.refused) << c.text;
  EXPECT_EQ(lab::parse_problem("A = [\n1 2;\n3 4\n]\n", fields).at("A").rows.size(), 2u);
  EXPECT_EQ(refusal("b = [\n]\n"), "1:5 b is empty, expected a vector [v1 v2 ...]");
}

// A NUL byte is a byte of the text like any other, named by its code, never
// taken for the end of the text nor for a separator.
TEST(Problem, NamesANulByte) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    const char* refused;
  };
  const Case cases[] = {
      {"A = [1 \0 2]\n"s, "1:8 expected a number, found the byte 0x00"},
      {"tol = 1\0\n"s, "1:8 expected an operator (+ - * / ^) or the end of the expression, found the byte 0x00"},
      {"b = [1 2]\0\n"s, "1:10 expected the end of the line after b's value, found the byte 0x00"},
      {"\0tol = 1\n"s, "1:1 expected a name, found the byte 0x00"},
      {"tol = \0\n"s, "1:7 expected a number, pi, e, a function or '(', found the byte 0x00"},
      {"method = \0\n"s, "1:10 method must be jacobi or sor, not the byte 0x00"},
      {"b = [1 2]\nmethod\0= sor\n"s, "2:7 expected '=' after method, found the byte 0x00"},
      {"tol = 1"s, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal(c.text), c.refused) << c.text;
}

// A token in a message is shown as the thirty programs show a bad token: its
// first 40 bytes, and "..." where it is longer.
TEST(Problem, ShowsAtMostFortyBytesOfAToken) {
  const std::string forty(40, 'a');
  struct Case {
    std::string text;
    std::string refused;
  };
  const Case cases[] = {
      {forty + " = 1\n", "1:1 unknown name '" + forty + "', expected one of A, b, method, tol, x, f"},
      {forty + "b = 1\n", "1:1 unknown name '" + forty + "'..., expected one of A, b, method, tol, x, f"},
      {std::string(99990, 'n') + " = 1\n", "1:1 unknown name '" + std::string(40, 'n') +
                                               "'..., expected one of A, b, method, tol, x, f"},
      {"method = " + forty + "z\n", "1:10 method must be jacobi or sor, not '" + forty + "'..."},
      {"tol = 1" + std::string(400, '0') + "\n",
       "1:7 the number '1" + std::string(39, '0') + "'... is beyond the double range"},
      {"tol = 1" + std::string(50, '0') + "e\n", "1:7 expected a number, found '1" + std::string(39, '0') + "'..."},
      {"tol = " + std::string(45, '2') + "x\n",
       "1:52 write '" + std::string(40, '2') + "'... for '" + std::string(40, '2') + "'..."},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal(c.text), c.refused) << c.text.substr(0, 60);
  EXPECT_EQ(lab::shown_token("it's\x01\\"), "'it\\'s\\x01\\\\'");
}

// x as a decimal, p/q or a hexadecimal float; bits as 0x and a fixed count
// of hexadecimal digits; the arithmetic as a word and its K.
TEST(Problem, ExactNumbersBitsAndArithmetic) {
  const std::vector<Field> forms = {
      {"x", Shape::exact}, {"bits32", Shape::bits, {}, 8}, {"arithmetic", Shape::arithmetic}};
  struct Case {
    const char* text;
    const char* refused;
  };
  const Case cases[] = {
      {"x = -2/7\n", ""},
      {"x = +0x1.8P-3 # a comment\n", ""},
      {"x = 0X.8p0\n", ""},
      {"x = 1e400\n", ""},
      {"bits32 = 0X3DCCCCCD\n", ""},
      {"arithmetic = chop\t15\n", ""},
      {"x = 1/0\n", "1:7 the fraction '1/0' has no value: its denominator is 0"},
      {"x = -3/000\n", "1:8 the fraction '-3/000' has no value: its denominator is 0"},
      {"x = 1/\n", "1:7 expected the whole number q of p/q after '/', found the end of the line"},
      {"x = 1/-2\n", "1:7 expected the whole number q of p/q after '/', found '-'"},
      {"x = 1.5/2\n", "1:5 p and q of p/q are whole numbers, not '1.5'"},
      {"x = pi/4\n", "1:5 expected a number, found 'p'"},  // exact: never a double's constant expression
      {"x = 1/2/3\n", "1:8 expected a blank, ',', ';' or ']' after the number '1/2', found '/'"},
      {"x = 0x\n", "1:7 expected a hexadecimal digit in '0x', found the end of the line"},
      {"x = 0x.p1\n", "1:8 expected a hexadecimal digit in '0x.', found 'p'"},
      {"x = 0x10\n", "1:9 expected the exponent p of the hexadecimal float '0x10', found the end of the line"},
      {"x = 0x1g\n", "1:8 expected the exponent p of the hexadecimal float '0x1', found 'g'"},
      {"x = 0x1p\n", "1:9 expected the decimal digits of the exponent of '0x1p', found the end of the line"},
      {"x = 0x1p3.5\n", "1:10 expected a blank, ',', ';' or ']' after the number '0x1p3', found '.'"},
      {"bits32 = 3dcccccd\n", "1:10 expected 0x and 8 hexadecimal digits after bits32 =, found '3'"},
      {"bits32 = 0x3dcccccd0\n", "1:10 bits32 takes 8 hexadecimal digits after 0x, not 9: '0x3dcccccd0'"},
      {"bits32 = 0x3dcg\n", "1:15 expected a hexadecimal digit of bits32, found 'g'"},
      {"bits32 = 0x3dcccccd5 # 9\n", "1:10 bits32 takes 8 hexadecimal digits after 0x, not 9: '0x3dcccccd5'"},
      {"arithmetic = decimal\n", "1:14 arithmetic must be double, single, round K or chop K, not 'decimal'"},
      {"arithmetic = round\n", "1:19 expected the number of digits K after 'round', found the end of the line"},
      {"arithmetic = round 2.5\n", "1:20 K must be a whole number from 1 to 15, not '2.5'"},
      {"arithmetic = double 4\n", "1:21 expected the end of the line after arithmetic's value, found '4'"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal(c.text, forms), c.refused) << c.text;
  EXPECT_EQ(lab::parse_problem("x = 0x1.8P-3\n", forms).at("x").number.text, "0x1.8P-3");
  EXPECT_EQ(lab::parse_problem("bits32 = 0x3dcccccd\n", forms).at("bits32").text, "0x3dcccccd");
  const lab::Arithmetic chop = lab::parse_problem("arithmetic = chop 1e1\n", forms).arithmetic();
  EXPECT_EQ(chop.kind, lab::Arithmetic::chop);
  EXPECT_EQ(chop.digits, 10);
  EXPECT_EQ(lab::parse_problem("arithmetic = single\n", forms).arithmetic().kind, lab::Arithmetic::binary32);
  EXPECT_EQ(lab::parse_problem("\n", forms).arithmetic().kind, lab::Arithmetic::binary64);
}

TEST(Problem, WholeNumbersAndDigitsWithinTheirRanges) {
  const std::vector<Field> counted = {{"max", Shape::number}, {"digits", Shape::number}};
  EXPECT_EQ(lab::parse_problem("max = 1e3\ndigits = 17\n", counted).whole_number_or("max", 1, 100000, 5), 1000);
  EXPECT_EQ(lab::parse_problem("digits = 17\n", counted).digits(), 17);
  for (const char* text : {"digits = 0\n", "digits = 18\n", "digits = 2.5\n", "max = 100001\n"}) {
    const lab::Problem problem = lab::parse_problem(text, counted);
    EXPECT_THROW(
        {
          problem.digits();
          problem.whole_number_or("max", 1, 100000, 5);
        },
        lab::ProblemError)
        << text;
  }
}

TEST(Problem, TheTextHasALimit) {
  const std::vector<Field> none;
  EXPECT_NO_THROW(lab::parse_problem(std::string(lab::largest_problem - 2, '#') + "\n", none));
}

}  // namespace
