// The lab's problem text: what a student types for one run of a lab program.
//
//     # a comment, to the end of the line
//     A = [4 1 0; 1 4 1; 0 1 4]      a matrix, rows split by ';' or line ends
//     b = [1, 2, 3]                  a vector, entries split by blanks or ','
//     method = jacobi                a word
//     tol = 1e-8                     a value: a constant expression (x0 = pi/4)
//     f = x^3 - 2*x - 5              an expression: the rest of the line
//
// One statement `name = value` a line; blank lines and comments are skipped.
// A bracket may span lines (each line end inside it ends a row). Every
// entry of a bracket is one token of common/number_input.hpp's rule,
// converted as it converts it; a token the rule does not take whole, or one
// beyond the double range, is refused. A value (Shape::number) is the rest
// of its line, a constant expression of expression.hpp evaluated as it says
// (a plain decimal is the reader's nearest double); one that names x or is
// not finite is refused. An exact number (Shape::exact, lab-float's x) is
// one token standing for the value it writes, never evaluated in double.
// Each program names what it reads (Field), and the
// parser refuses an unknown name, a name given twice, a value of another
// shape and a required name left out, with the line and column where it
// stopped and what it expected (ProblemError). Within the limits nothing is
// truncated, rounded other than by the reader, or guessed.
#ifndef SUITE_LAB_PROBLEM_HPP
#define SUITE_LAB_PROBLEM_HPP

#include <istream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "lab_texts.hpp"

namespace lab {

// The status of a run whose problem was refused: nothing was computed
// (sysexits.h's EX_DATAERR, which no other program of the suite uses).
inline constexpr int bad_problem_status = 65;

// The largest problem text taken, in bytes.
inline constexpr std::size_t largest_problem = 100000;

// Where the text stopped making sense, one-based, and what was expected.
struct ProblemError : std::runtime_error {
  ProblemError(int line, int column, const std::string& what)
      : std::runtime_error(what), line(line), column(column) {}
  int line;
  int column;
};

// A position in the problem text, one-based (columns count bytes).
struct Position {
  int line = 1;
  int column = 1;
};

// One number as typed: its token's text (a decimal, exactly as written) and
// the double the reader converts it to.
struct Number {
  std::string text;
  double value = 0;
  Position at;
};

// number: a constant expression's double (text: the expression as typed);
// exact: a token of the reader's rule, taken also beyond the double range
// (what it writes is what counts), a fraction p/q of two whole numbers (p
// signed, q not 0) or a hexadecimal float (C's: a sign, 0x, hexadecimal
// digits with at most one '.', a p exponent in decimal), each standing for
// the exact value it writes, never a double's rounding of it; bits: 0x and
// exactly Field::hex_digits hexadecimal digits; arithmetic: double, single,
// round K or chop K (K a whole number from 1 to most_decimal_digits, one
// token of the reader's rule).
enum class Shape { number, exact, word, vector, matrix, expression, bits, arithmetic };

// A name a program reads: its shape; for a word the words it takes, for bits
// the number of hexadecimal digits.
struct Field {
  std::string name;
  Shape shape;
  std::vector<std::string> words = {};
  int hex_digits = 0;
};

// The largest K of arithmetic = round K and chop K: the digits a double
// holds for every decimal of that many digits.
inline constexpr int most_decimal_digits = 15;

// The arithmetic a run works in: IEEE-754 binary64 or binary32, or decimal
// numbers of K significant digits, each result rounded to nearest (ties
// away from zero) or chopped (toward zero).
struct Arithmetic {
  enum Kind { binary64, binary32, round, chop };
  Kind kind = binary64;
  int digits = 0;  // K, for round and chop
};

// One statement's value, by its field's shape.
struct Value {
  Position at;                           // where the value starts
  Number number;                         // Shape::number and exact (a value for a decimal only); K of arithmetic
  std::string text;                      // Shape::word, expression, bits; arithmetic's word
  std::vector<std::vector<Number>> rows; // Shape::vector (one row) and Shape::matrix
};

// The statements of a problem, by name.
class Problem {
 public:
  bool has(const std::string& name) const { return values_.count(name) != 0; }
  const Value& at(const std::string& name) const { return values_.at(name); }
  // Where the text ended: a required name that is missing is reported here.
  Position end() const { return end_; }

  // The error at the start of name's value.
  [[noreturn]] void refuse(const std::string& name, const std::string& what) const;
  // The error for a required name that the text does not give.
  [[noreturn]] void refuse_missing(const std::string& name, const std::string& shape) const;

  // The number of name, or the given default where it is absent.
  double number_or(const std::string& name, double otherwise) const;
  // A whole number from lowest to highest, or the default where absent.
  int whole_number_or(const std::string& name, int lowest, int highest, int otherwise) const;
  // digits = N, 1 to 17, default 6.
  int digits() const { return whole_number_or("digits", 1, 17, 6); }
  // arithmetic = ..., binary64 where absent.
  Arithmetic arithmetic() const;
  // The entries of a vector.
  std::vector<Number> vector(const std::string& name) const;
  // The size n of the square matrix name, 1 <= n <= most; refused where it is
  // missing, not square or larger.
  int square_matrix(const std::string& name, int most) const;
  // Refuses a vector name given with other than n entries, n the size of the
  // square matrix named matrix.
  void check_size(const std::string& name, int n, const std::string& matrix) const;

 private:
  friend Problem parse_problem(const std::string& text, const std::vector<Field>& fields);
  std::map<std::string, Value> values_;
  Position end_;
};

// The statements of text; throws ProblemError.
Problem parse_problem(const std::string& text, const std::vector<Field>& fields);

// A token of the text as a message shows it, by the rule of the thirty
// programs' messages (common/number_input.hpp, ShownToken): its first 40
// bytes in single quotes, a byte outside printable ASCII written \xNN, '\'
// and the quote escaped, "..." after the quote where the token is longer.
std::string shown_token(const std::string& token);

// One byte of the text as a message names it: a printable one as its token,
// a line end as "the end of the line", any other (a NUL byte among them) as
// "the byte 0xNN".
std::string described_byte(char c);

// The reader's token at text[at..end): number_input::read on those
// characters alone. Returns the characters it took (leading zeros it skips
// included); value and failed as the read leaves them.
std::size_t reader_token(const std::string& text, std::size_t at, std::size_t end, double& value, bool& failed);

// One number at text[at..], by the reader's rule, followed by a separator
// (blank, ',', ';', ']', '#', the end of the line); throws ProblemError.
// Returns the number and moves at past it.
// With beyond_double, a token the reader takes whole but finds beyond the
// double range is taken too (its value the largest double of its sign).
Number read_number(const std::string& text, std::size_t& at, Position position, bool beyond_double = false);

// Refuses a number at text[at..end) that a separator does not follow (a
// blank, ',', ';', ']', '#', the end of the line).
void check_number_end(const std::string& text, std::size_t at, std::size_t end, Position position);

// The language a problem text asks for: English where a line of it is
// `language = en` (blanks around the '=', a comment after it, as anywhere),
// else Chinese. Looked for before the text is parsed, so that the parser's
// own refusals are in that language too; the parser then refuses a
// language other than zh and en as it refuses any word a name does not take.
Language language_asked(const std::string& text);

// The name every lab program reads beside its own: the language of its texts
// (made when a run asks, not before main, where no memory may be left).
inline Field language_field() { return {"language", Shape::word, {"zh", "en"}}; }

// Standard input whole, at most largest_problem bytes. false where the read
// failed (the failure is recorded for end_of_run); a longer text throws
// ProblemError.
bool read_problem_text(std::istream& in, std::string& text);

}  // namespace lab

#endif
