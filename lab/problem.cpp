#include "problem.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "expression.hpp"
#include "lab_texts.hpp"
#include "number_input.hpp"
#include "stream_failure_record.hpp"

namespace lab {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool is_name_start(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_name_char(char c) { return is_name_start(c) || (c >= '0' && c <= '9') || c == '_'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// What may follow a number: a blank, ',', ';', ']', a comment, the end of the line.
bool ends_number(char c) { return c == '\n' || is_blank(c) || c == ',' || c == ';' || c == ']' || c == '#'; }

std::string shape_name(Shape shape) {
  switch (shape) {
    case Shape::number:
      return text(Text::shape_number);
    case Shape::exact:
      return text(Text::shape_exact);
    case Shape::bits:
      return text(Text::shape_bits);
    case Shape::arithmetic:
      return text(Text::shape_arithmetic);
    case Shape::word:
      return text(Text::shape_word);
    case Shape::vector:
      return text(Text::shape_vector);
    case Shape::matrix:
      return text(Text::shape_matrix);
    case Shape::expression:
      return text(Text::shape_expression);
  }
  return "";
}

// The byte at text[at] for a message, or the end of the text.
std::string described(const std::string& text, std::size_t at) {
  return at < text.size() ? described_byte(text[at]) : lab::text(Text::end_of_text);
}

// The text, walked byte by byte with its line and column.
class Cursor {
 public:
  explicit Cursor(const std::string& text) : text_(text) {}
  bool at_end() const { return at_ == text_.size(); }
  char peek() const { return at_end() ? '\0' : text_[at_]; }
  Position position() const { return position_; }
  std::size_t offset() const { return at_; }
  void advance() {
    if (text_[at_] == '\n') {
      ++position_.line;
      position_.column = 1;
    } else {
      ++position_.column;
    }
    ++at_;
  }
  // Moves to offset `to` on the same line.
  void advance_to(std::size_t to) {
    while (at_ < to) advance();
  }
  void skip_blanks() {
    while (!at_end() && is_blank(peek())) advance();
  }
  // Skips a comment to the end of its line (the line end stays).
  void skip_comment() {
    if (peek() != '#') return;
    while (!at_end() && peek() != '\n') advance();
  }
  [[noreturn]] void refuse(const std::string& what) const { throw ProblemError(position_.line, position_.column, what); }
  // What stands at the cursor, for a message.
  std::string found() const { return described(text_, at_); }
  const std::string& text() const { return text_; }

 private:
  const std::string& text_;
  std::size_t at_ = 0;
  Position position_;
};

// A bracket: rows of numbers, rows split by ';' or line ends, entries by
// blanks or ','. Comments may end any of its lines. No row is empty: a ';'
// ends a row of entries, and so does a line end, or follows the ';' that
// ended it; the one line end right after '[' and the one right before ']'
// only lay the rows out. Any other ';' or line end (a blank line, ';;',
// a ';' before ']') is refused where it stands.
std::vector<std::vector<Number>> read_bracket(Cursor& cursor) {
  const Position opening = cursor.position();
  cursor.advance();  // '['
  std::vector<std::vector<Number>> rows(1);
  bool after_comma = false;
  bool any_entry = false;
  bool semicolon = false;  // a ';' since the latest entry
  int line_ends = 0;       // since the latest entry or ';'
  const auto refuse_empty_row = [&] {
    cursor.refuse(say(Text::row_empty, {std::to_string(rows.size()), cursor.found()}));
  };
  for (;;) {
    cursor.skip_blanks();
    cursor.skip_comment();
    const char c = cursor.peek();
    if (cursor.at_end()) {
      throw ProblemError(opening.line, opening.column, text(Text::bracket_not_closed));
    }
    const bool row_started = !rows.back().empty();
    if (c == ']') {
      if (after_comma) cursor.refuse(text(Text::number_after_comma));
      if (!row_started && any_entry && !(line_ends == 1 && !semicolon)) refuse_empty_row();
      cursor.advance();
      break;
    }
    if (c == ';' || c == '\n') {
      if (after_comma) cursor.refuse(text(Text::number_after_comma));
      if (c == ';') {
        if (!row_started) refuse_empty_row();
        semicolon = true;
      } else {
        if (!row_started && !(line_ends == 0 && (semicolon || !any_entry))) refuse_empty_row();
        ++line_ends;
      }
      if (row_started) rows.emplace_back();
      cursor.advance();
      continue;
    }
    if (c == ',') {
      if (!row_started || after_comma) cursor.refuse(text(Text::number_before_comma));
      after_comma = true;
      cursor.advance();
      continue;
    }
    std::size_t at = cursor.offset();
    Number number = read_number(cursor.text(), at, cursor.position());
    cursor.advance_to(at);
    rows.back().push_back(number);
    after_comma = false;
    any_entry = true;
    semicolon = false;
    line_ends = 0;
  }
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

}  // namespace

std::string described_byte(char c) {
  if (c == '\n') return text(Text::end_of_line);
  if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
    return say(Text::byte_named, {code});
  }
  return shown_token(std::string(1, c));
}

std::string shown_token(const std::string& token) {
  number_input::ShownToken shown('\'');
  for (char byte : token) {
    shown.add(byte);
    if (shown.full()) break;
  }
  if (token.size() > static_cast<std::size_t>(stream_failure_record::shown_token_bytes)) shown.add(token.back());
  return shown.finish();
}

std::size_t reader_token(const std::string& text, std::size_t at, std::size_t end, double& value, bool& failed) {
  std::istringstream in(text.substr(at, end - at));
  in.unsetf(std::ios_base::skipws);
  value = 0;
  number_input::read(in, value, 0);  // not standard input: no round is named
  failed = in.fail();
  in.clear();
  const std::streamoff position = in.tellg();
  return position < 0 ? end - at : static_cast<std::size_t>(position);
}

Number read_number(const std::string& text, std::size_t& at, Position position, bool beyond_double) {
  std::size_t line_end = text.find('\n', at);
  if (line_end == std::string::npos) line_end = text.size();
  double value = 0;
  bool failed = false;
  const std::string token = text.substr(at, reader_token(text, at, line_end, value, failed));
  if (token.empty()) {
    throw ProblemError(position.line, position.column,
                       say(Text::expected_number_found, {described(text, at)}));
  }
  if (failed && !(beyond_double && value != 0)) {
    if (value != 0) {
      throw ProblemError(position.line, position.column,
                         say(Text::number_beyond_double, {shown_token(token)}));
    }
    throw ProblemError(position.line, position.column, say(Text::expected_number_found, {shown_token(token)}));
  }
  check_number_end(text, at, at + token.size(), position);
  at += token.size();
  return {token, value, position};
}

namespace {

// The digits of text from at on (of is_hex_digit or is_digit): where they end.
template <typename IsDigit>
std::size_t digits_end(const std::string& text, std::size_t at, IsDigit&& is_digit_of) {
  while (at < text.size() && is_digit_of(text[at])) ++at;
  return at;
}

// A value of Shape::exact at text[at..] (a hexadecimal float, p/q, or a
// decimal by read_number, beyond the double range too); moves at past it.
Number read_exact(const std::string& text, std::size_t& at, Position position) {
  const auto refuse_at = [&](std::size_t offset, const std::string& what) {
    throw ProblemError(position.line, position.column + static_cast<int>(offset - at), what);
  };
  const auto shown_to = [&](std::size_t offset) { return shown_token(text.substr(at, offset - at)); };
  std::size_t end = at;
  if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
  if (end + 1 < text.size() && text[end] == '0' && (text[end + 1] == 'x' || text[end + 1] == 'X')) {
    const std::size_t first = end + 2;
    end = digits_end(text, first, is_hex_digit);
    std::size_t digits = end - first;
    if (end < text.size() && text[end] == '.') {
      const std::size_t after_point = end + 1;
      end = digits_end(text, after_point, is_hex_digit);
      digits += end - after_point;
    }
    if (digits == 0) {
      refuse_at(end, say(Text::hex_digit_in, {shown_to(end), described(text, end)}));
    }
    if (end == text.size() || (text[end] != 'p' && text[end] != 'P')) {
      refuse_at(end, say(Text::hex_exponent, {shown_to(end), described(text, end)}));
    }
    ++end;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    const std::size_t exponent = end;
    end = digits_end(text, exponent, is_digit);
    if (end == exponent) {
      refuse_at(end, say(Text::exponent_digits, {shown_to(end), described(text, end)}));
    }
  } else {
    const std::size_t numerator_end = digits_end(text, end, is_digit);
    if (numerator_end > end && numerator_end < text.size() && text[numerator_end] == '/') {
      const std::size_t denominator = numerator_end + 1;
      end = digits_end(text, denominator, is_digit);
      if (end == denominator) {
        refuse_at(end, say(Text::denominator_expected, {described(text, end)}));
      }
      if (text.find_first_not_of('0', denominator) >= end) {
        refuse_at(denominator, say(Text::fraction_zero, {shown_to(end)}));
      }
    } else {
      std::size_t line_end = text.find('\n', at);
      if (line_end == std::string::npos) line_end = text.size();
      double value = 0;
      bool failed = false;
      const std::size_t taken = reader_token(text, at, line_end, value, failed);
      if (taken > 0 && at + taken < text.size() && text[at + taken] == '/') {
        refuse_at(at, say(Text::fraction_whole, {shown_to(at + taken)}));
      }
      return read_number(text, at, position, true);
    }
  }
  check_number_end(text, at, end, position);
  Number number{text.substr(at, end - at), 0, position};
  at = end;
  return number;
}

}  // namespace

void check_number_end(const std::string& text, std::size_t at, std::size_t end, Position position) {
  if (end < text.size() && !ends_number(text[end])) {
    throw ProblemError(position.line, position.column + static_cast<int>(end - at),
                       say(Text::number_end, {shown_token(text.substr(at, end - at)), described(text, end)}));
  }
}

Problem parse_problem(const std::string& text, const std::vector<Field>& fields) {
  Problem problem;
  Cursor cursor(text);
  for (;;) {
    cursor.skip_blanks();
    cursor.skip_comment();
    if (cursor.at_end()) break;
    if (cursor.peek() == '\n') {
      cursor.advance();
      continue;
    }
    const Position name_at = cursor.position();
    if (!is_name_start(cursor.peek())) cursor.refuse(say(Text::expected_name, {cursor.found()}));
    std::string name;
    while (!cursor.at_end() && is_name_char(cursor.peek())) {
      name += cursor.peek();
      cursor.advance();
    }
    const Field* field = nullptr;
    std::string names;
    for (const Field& candidate : fields) {
      if (candidate.name == name) field = &candidate;
      names += (names.empty() ? "" : lab::text(Text::list_comma)) + candidate.name;
    }
    if (field == nullptr) {
      throw ProblemError(name_at.line, name_at.column, say(Text::unknown_name, {shown_token(name), names}));
    }
    if (problem.has(name)) {
      const Position first = problem.at(name).at;
      throw ProblemError(name_at.line, name_at.column,
                         say(Text::given_twice, {name, std::to_string(first.line)}));
    }
    cursor.skip_blanks();
    if (cursor.peek() != '=') cursor.refuse(say(Text::expected_equals, {name, cursor.found()}));
    cursor.advance();
    cursor.skip_blanks();
    Value value;
    value.at = cursor.position();
    const char first = cursor.peek();
    if (cursor.at_end() || first == '\n' || first == '#') {
      cursor.refuse(say(Text::shape_after, {shape_name(field->shape), name}));
    }
    switch (field->shape) {
      case Shape::number: {
        // A constant expression, the rest of the line (expression.hpp): a
        // plain decimal is its nearest double, anything else is evaluated.
        std::string typed;
        while (!cursor.at_end() && cursor.peek() != '\n' && cursor.peek() != '#') {
          typed += cursor.peek();
          cursor.advance();
        }
        while (!typed.empty() && is_blank(typed.back())) typed.pop_back();
        try {
          value.number = {typed, constant_value(typed), value.at};
        } catch (const ExpressionError& error) {
          throw ProblemError(value.at.line, value.at.column + static_cast<int>(error.offset), error.what());
        }
        if (!std::isfinite(value.number.value)) {
          throw ProblemError(value.at.line, value.at.column,
                             say(Text::not_finite, {name, shown_token(typed),
                                                    std::isnan(value.number.value) ? "nan"
                                                    : value.number.value > 0       ? "inf"
                                                                                   : "-inf"}));
        }
        break;
      }
      case Shape::exact: {
        std::size_t at = cursor.offset();
        value.number = read_exact(text, at, cursor.position());
        cursor.advance_to(at);
        break;
      }
      case Shape::bits: {
        const std::size_t start = cursor.offset();
        const std::string digits = std::to_string(field->hex_digits);
        if (!(first == '0' && start + 1 < text.size() && (text[start + 1] == 'x' || text[start + 1] == 'X'))) {
          cursor.refuse(say(Text::bits_expected, {digits, name, cursor.found()}));
        }
        const std::size_t end = digits_end(text, start + 2, is_hex_digit);
        cursor.advance_to(end);
        if (static_cast<int>(end - start - 2) != field->hex_digits) {
          if (!cursor.at_end() && !is_blank(cursor.peek()) && cursor.peek() != '#' && cursor.peek() != '\n') {
            cursor.refuse(say(Text::bits_digit, {name, cursor.found()}));
          }
          throw ProblemError(value.at.line, value.at.column,
                             say(Text::bits_count, {name, digits, std::to_string(end - start - 2),
                                                    shown_token(text.substr(start, end - start))}));
        }
        value.text = text.substr(start, end - start);
        break;
      }
      case Shape::arithmetic: {
        while (!cursor.at_end() && (is_name_char(cursor.peek()) || cursor.peek() == '-')) {
          value.text += cursor.peek();
          cursor.advance();
        }
        const bool counted = value.text == "round" || value.text == "chop";
        if (!counted && value.text != "double" && value.text != "single") {
          throw ProblemError(value.at.line, value.at.column,
                             say(Text::arithmetic_must,
                                 {name, value.text.empty() ? cursor.found() : shown_token(value.text)}));
        }
        if (!counted) break;
        cursor.skip_blanks();
        if (cursor.at_end() || cursor.peek() == '\n' || cursor.peek() == '#') {
          cursor.refuse(say(Text::digits_k_expected, {value.text, cursor.found()}));
        }
        std::size_t at = cursor.offset();
        value.number = read_number(text, at, cursor.position());
        const double k = value.number.value;
        if (!(k >= 1 && k <= most_decimal_digits) || k != std::floor(k)) {
          cursor.refuse(say(Text::k_whole, {std::to_string(most_decimal_digits), shown_token(value.number.text)}));
        }
        cursor.advance_to(at);
        break;
      }
      case Shape::word: {
        while (!cursor.at_end() && (is_name_char(cursor.peek()) || cursor.peek() == '-')) {
          value.text += cursor.peek();
          cursor.advance();
        }
        bool known = false;
        for (const std::string& word : field->words) known = known || word == value.text;
        if (!known) {
          throw ProblemError(value.at.line, value.at.column,
                             say(Text::word_must, {name, choice_list(field->words),
                                                   value.text.empty() ? cursor.found() : shown_token(value.text)}));
        }
        break;
      }
      case Shape::vector:
      case Shape::matrix: {
        if (first != '[') cursor.refuse(say(Text::shape_after_found, {shape_name(field->shape), name, cursor.found()}));
        value.rows = read_bracket(cursor);
        if (value.rows.empty()) {
          throw ProblemError(value.at.line, value.at.column, say(Text::value_empty, {name, shape_name(field->shape)}));
        }
        if (field->shape == Shape::vector && value.rows.size() != 1) {
          throw ProblemError(value.at.line, value.at.column,
                             say(Text::vector_rows, {name, std::to_string(value.rows.size())}));
        }
        if (field->shape == Shape::matrix) {
          const std::size_t columns = value.rows[0].size();
          for (std::size_t r = 1; r < value.rows.size(); ++r) {
            if (value.rows[r].size() != columns) {
              const Position row_at = value.rows[r][0].at;
              throw ProblemError(row_at.line, row_at.column,
                                 say(Text::row_entries, {name, std::to_string(r + 1),
                                                         std::to_string(value.rows[r].size()), std::to_string(columns)}));
            }
          }
        }
        break;
      }
      case Shape::expression: {
        while (!cursor.at_end() && cursor.peek() != '\n' && cursor.peek() != '#') {
          value.text += cursor.peek();
          cursor.advance();
        }
        while (!value.text.empty() && is_blank(value.text.back())) value.text.pop_back();
        break;
      }
    }
    cursor.skip_blanks();
    cursor.skip_comment();
    if (!cursor.at_end() && cursor.peek() != '\n') {
      cursor.refuse(say(Text::line_end_expected, {name, cursor.found()}));
    }
    problem.values_[name] = value;
  }
  problem.end_ = cursor.position();
  return problem;
}

void Problem::refuse(const std::string& name, const std::string& what) const {
  const Position at = values_.at(name).at;
  throw ProblemError(at.line, at.column, what);
}

void Problem::refuse_missing(const std::string& name, const std::string& shape) const {
  throw ProblemError(end_.line, end_.column, say(Text::missing, {name, shape}));
}

Arithmetic Problem::arithmetic() const {
  Arithmetic arithmetic;
  if (!has("arithmetic")) return arithmetic;
  const Value& value = at("arithmetic");
  if (value.text == "single") arithmetic.kind = Arithmetic::binary32;
  if (value.text == "round") arithmetic.kind = Arithmetic::round;
  if (value.text == "chop") arithmetic.kind = Arithmetic::chop;
  if (arithmetic.kind == Arithmetic::round || arithmetic.kind == Arithmetic::chop) {
    arithmetic.digits = static_cast<int>(value.number.value);
  }
  return arithmetic;
}

double Problem::number_or(const std::string& name, double otherwise) const {
  return has(name) ? at(name).number.value : otherwise;
}

int Problem::whole_number_or(const std::string& name, int lowest, int highest, int otherwise) const {
  if (!has(name)) return otherwise;
  const double value = at(name).number.value;
  if (!(value >= lowest && value <= highest) || value != std::floor(value)) {
    refuse(name, say(Text::whole_number, {name, std::to_string(lowest), std::to_string(highest),
                                          shown_token(at(name).number.text)}));
  }
  return static_cast<int>(value);
}

std::vector<Number> Problem::vector(const std::string& name) const { return at(name).rows.at(0); }

int Problem::square_matrix(const std::string& name, int most) const {
  if (!has(name)) refuse_missing(name, "[a11 a12 ...; a21 a22 ...]");
  const Value& matrix = at(name);
  const int n = static_cast<int>(matrix.rows.size());
  const std::string size = std::to_string(n);
  if (static_cast<int>(matrix.rows[0].size()) != n) {
    refuse(name, say(Text::not_square, {name, size, std::to_string(matrix.rows[0].size())}));
  }
  if (n > most) {
    refuse(name, say(Text::too_large, {name, size, std::to_string(most)}));
  }
  return n;
}

void Problem::check_size(const std::string& name, int n, const std::string& matrix) const {
  if (!has(name)) return;
  const std::size_t entries = vector(name).size();
  if (static_cast<int>(entries) != n) {
    const std::string size = std::to_string(n);
    refuse(name, say(Text::size_mismatch, {name, std::to_string(entries), size, matrix}));
  }
}

Language language_asked(const std::string& text) {
  std::size_t line_start = 0;
  while (line_start < text.size()) {
    std::size_t line_end = text.find('\n', line_start);
    if (line_end == std::string::npos) line_end = text.size();
    std::size_t at = line_start;
    const auto skip_blanks = [&] {
      while (at < line_end && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r')) ++at;
    };
    const auto take = [&](const char* piece) {
      const std::size_t size = std::strlen(piece);
      if (text.compare(at, size, piece) != 0) return false;
      at += size;
      return true;
    };
    skip_blanks();
    if (take("language")) {
      skip_blanks();
      if (take("=")) {
        skip_blanks();
        if (take("en")) {
          skip_blanks();
          if (at == line_end || text[at] == '#') return Language::en;
        }
      }
    }
    line_start = line_end + 1;
  }
  return Language::zh;
}

bool read_problem_text(std::istream& in, std::string& text) {
  std::streambuf& buffer = *in.rdbuf();
  char chunk[4096];
  int line = 1;
  int column = 1;
  for (;;) {
    const std::streamsize got = buffer.sgetn(chunk, sizeof chunk);
    for (std::streamsize i = 0; i < got; ++i) {
      if (text.size() == largest_problem) {
        throw ProblemError(line, column,
                           say(Text::problem_too_long, {std::to_string(largest_problem)}));
      }
      text += chunk[i];
      if (chunk[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    // A pipe may hand over fewer bytes than asked for: only no byte at all
    // is the end of the input.
    if (got <= 0) break;
  }
  if (std::ferror(stdin)) {
    stream_failure_record::note_input(errno);
    return false;
  }
  return true;
}

}  // namespace lab
