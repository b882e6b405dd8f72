#include "expression.hpp"

#include <mpfr.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <unordered_map>
#include <utility>
#include <vector>

#include "binary_format.hpp"
#include "lab_texts.hpp"
#include "problem.hpp"

namespace lab {

namespace {

// The functions an expression names, each computed by its MPFR function and
// correctly rounded to double or single; abs (exact) has none. ln is log by
// another name.
struct NamedFunction {
  const char* name;
  Function function;
  int (*mpfr)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
};
const NamedFunction functions[] = {
    {"sqrt", Function::sqrt, mpfr_sqrt},    {"exp", Function::exp, mpfr_exp},       {"log", Function::log, mpfr_log},
    {"sin", Function::sin, mpfr_sin},       {"cos", Function::cos, mpfr_cos},       {"tan", Function::tan, mpfr_tan},
    {"atan", Function::atan, mpfr_atan},    {"abs", Function::abs, nullptr},        {"sinh", Function::sinh, mpfr_sinh},
    {"cosh", Function::cosh, mpfr_cosh},    {"tanh", Function::tanh, mpfr_tanh},    {"asin", Function::asin, mpfr_asin},
    {"acos", Function::acos, mpfr_acos},    {"ln", Function::log, mpfr_log},        {"log10", Function::log10, mpfr_log10},
    {"log2", Function::log2, mpfr_log2},    {"cbrt", Function::cbrt, mpfr_cbrt}};
const char* const function_list = "sqrt exp log sin cos tan atan abs sinh cosh tanh asin acos ln log10 log2 cbrt";

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_name_char(char c) { return is_letter(c) || (c >= '0' && c <= '9') || c == '_'; }

Expression make(Node::Kind kind, Expression left = nullptr, Expression right = nullptr) {
  auto node = std::make_shared<Node>();
  node->kind = kind;
  node->left = std::move(left);
  node->right = std::move(right);
  return node;
}

Expression make_number(const std::string& text, double value) {
  auto node = std::make_shared<Node>();
  node->kind = Node::number;
  node->text = text;
  node->value = value;
  return node;
}

Expression make_function(const std::string& name, Expression operand) {
  auto node = std::make_shared<Node>();
  node->kind = Node::function;
  node->text = name;
  node->left = std::move(operand);
  return node;
}

class Parser {
 public:
  Parser(const std::string& text, bool constant) : text_(text), constant_(constant) {}

  Expression parse() {
    if (text_.size() > max_expression_length) {
      throw ExpressionError(max_expression_length,
                            say(Text::expression_too_long, {std::to_string(max_expression_length)}));
    }
    skip_blanks();
    if (at_ == text_.size()) {
      throw ExpressionError(at_, text(constant_ ? Text::expected_constant_number : Text::expected_expression));
    }
    Expression result = expression(0);
    skip_blanks();
    if (at_ != text_.size()) {
      throw ExpressionError(at_, say(Text::expected_operator, {found()}));
    }
    return result;
  }

 private:
  void skip_blanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r')) ++at_;
  }
  char peek() {
    skip_blanks();
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  std::string found() const {
    return at_ < text_.size() ? described_byte(text_[at_]) : text(Text::end_of_expression);
  }
  // Called at each '(' opened: a function's or a bracket's.
  void deeper(int depth) const {
    if (depth > max_expression_depth) {
      throw ExpressionError(at_, say(Text::nested_too_deep, {std::to_string(max_expression_depth)}));
    }
  }

  Expression expression(int depth) {
    Expression left = term(depth);
    for (char c = peek(); c == '+' || c == '-'; c = peek()) {
      ++at_;
      Expression right = term(depth);
      left = make(c == '+' ? Node::add : Node::subtract, left, right);
    }
    return left;
  }

  Expression term(int depth) {
    Expression left = unary(depth);
    for (char c = peek(); c == '*' || c == '/'; c = peek()) {
      ++at_;
      Expression right = unary(depth);
      left = make(c == '*' ? Node::multiply : Node::divide, left, right);
    }
    return left;
  }

  Expression unary(int depth) {
    const char c = peek();
    if (c == '-') {
      ++at_;
      return make(Node::negate, unary(depth));
    }
    if (c == '+') {
      ++at_;
      return unary(depth);
    }
    Expression base = primary(depth);
    if (peek() == '^') {
      ++at_;
      return make(Node::power, base, unary(depth));
    }
    return base;
  }

  Expression primary(int depth) {
    const char c = peek();
    if (c == '(') {
      deeper(depth + 1);
      ++at_;
      Expression inner = expression(depth + 1);
      if (peek() != ')') throw ExpressionError(at_, say(Text::expected_close, {found()}));
      ++at_;
      return inner;
    }
    if ((c >= '0' && c <= '9') || c == '.') return number();
    if (is_letter(c)) {
      const std::size_t start = at_;
      while (at_ < text_.size() && is_name_char(text_[at_])) ++at_;
      const std::string name = text_.substr(start, at_ - start);
      if (name == "x") {
        if (constant_) throw ExpressionError(start, text(Text::x_in_constant));
        return make(Node::variable);
      }
      if (name == "pi") return make_number("pi", 3.141592653589793);
      if (name == "e") return make_number("e", 2.718281828459045);
      for (const NamedFunction& function : functions) {
        if (name == function.name) {
          if (peek() != '(') throw ExpressionError(at_, say(Text::expected_open_after, {name, found()}));
          deeper(depth + 1);
          ++at_;
          Expression operand = expression(depth + 1);
          if (peek() != ')') throw ExpressionError(at_, say(Text::expected_close, {found()}));
          ++at_;
          return make_function(name, operand);
        }
      }
      throw ExpressionError(start, say(constant_ ? Text::unknown_constant_name : Text::unknown_function,
                                       {shown_token(name), function_list}));
    }
    throw ExpressionError(at_, say(constant_ ? Text::expected_constant_primary : Text::expected_primary, {found()}));
  }

  Expression number() {
    const std::size_t start = at_;
    double value = 0;
    bool failed = false;
    const std::string token = text_.substr(at_, reader_token(text_, at_, text_.size(), value, failed));
    if (failed) {
      if (value != 0) throw ExpressionError(start, say(Text::number_beyond_double, {shown_token(token)}));
      throw ExpressionError(start, say(Text::expected_number_found, {shown_token(token)}));
    }
    at_ += token.size();
    // 3x and 2(x + 1) are no products here: the '*' is asked for by name.
    if (at_ < text_.size() && (is_letter(text_[at_]) || text_[at_] == '(')) {
      std::size_t end = at_ + 1;
      while (text_[at_] != '(' && end < text_.size() && is_name_char(text_[end])) ++end;
      const std::string next = text_.substr(at_, end - at_);
      throw ExpressionError(at_,
                            say(Text::write_product, {shown_token(token + "*" + next), shown_token(token + next)}));
    }
    return make_number(token, value);
  }

  const std::string& text_;
  bool constant_;
  std::size_t at_ = 0;
};

// f's entry (the first that names it: log's, not ln's).
const NamedFunction& entry_of(Function f) {
  const NamedFunction* entry = functions;
  while (entry->function != f) ++entry;
  return *entry;
}

// v (float or double) into x, of 53 bits: exact.
void set_binary(mpfr_ptr x, double v) { mpfr_set_d(x, v, MPFR_RNDN); }
void set_binary(mpfr_ptr x, float v) { mpfr_set_flt(x, v, MPFR_RNDN); }

template <typename Binary>
Binary rounded_function(Function f, Binary v) {
  if (f == Function::abs) return std::fabs(v);
  MPFR_DECL_INIT(operand, 53);
  set_binary(operand, v);
  const auto mpfr = entry_of(f).mpfr;
  return nearest_binary<Binary>([&](mpfr_ptr result, mpfr_rnd_t rounding) { return mpfr(result, operand, rounding); });
}

// a ^ 2 is a * a: one multiplication is the correctly rounded square, the
// value MPFR's power gives (subnormal, vanishing and overflowing squares,
// infinities and -0 included). A NaN base still goes to MPFR, so that the
// NaN printed keeps its sign.
template <typename Binary>
Binary rounded_power(Binary a, Binary b) {
  if (b == 2 && a == a) return a * a;
  MPFR_DECL_INIT(base, 53);
  MPFR_DECL_INIT(exponent, 53);
  set_binary(base, a);
  set_binary(exponent, b);
  return nearest_binary<Binary>(
      [&](mpfr_ptr result, mpfr_rnd_t rounding) { return mpfr_pow(result, base, exponent, rounding); });
}

// The function a name names (one of functions').
Function named_function(const std::string& name) {
  const NamedFunction* entry = functions;
  while (name != entry->name) ++entry;
  return entry->function;
}

bool is_number(const Expression& e, double value) { return e->kind == Node::number && e->value == value; }

bool has_variable(const Expression& e) {
  if (!e) return false;
  if (e->kind == Node::variable) return true;
  return has_variable(e->left) || has_variable(e->right);
}

// A whole-number literal typed as digits alone, small enough that n - 1 is
// exact and writes as digits again.
bool is_small_whole_literal(const Expression& e) {
  if (e->kind != Node::number || e->text.empty() || e->text.size() > 15) return false;
  for (char c : e->text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

Expression number_of(long long value) {
  if (value < 0) return make(Node::negate, make_number(std::to_string(-value), static_cast<double>(-value)));
  return make_number(std::to_string(value), static_cast<double>(value));
}

bool is_negated(const Expression& e) { return e->kind == Node::negate; }
bool is_minus_one(const Expression& e) { return is_negated(e) && is_number(e->left, 1); }
// A number, or a negated one: a literal for folding.
bool is_literal(const Expression& e) { return e->kind == Node::number || (is_negated(e) && e->left->kind == Node::number); }

// A node of literals whose value is a whole number other than 0, as that
// number (the value the node evaluates to, bit for bit: no folding to 0,
// whose sign the node might have had, and which the rules of 0 would take
// further than its value allows); the node itself otherwise.
Expression folded(Expression e) {
  if (!is_literal(e->left) || (e->right && !is_literal(e->right))) return e;
  const double value = evaluate(e, 0);
  if (!(value != 0 && std::fabs(value) <= 9007199254740992.0 && value == std::floor(value))) return e;
  return number_of(static_cast<long long>(value));
}

// -u where e is -u, (-c)*v or (-c)/v (each of them -(c*v), -(c/v) bit for
// bit: rounding to nearest is symmetric in sign); null otherwise.
Expression negated_part(const Expression& e) {
  if (is_negated(e)) return e->left;
  if ((e->kind == Node::multiply || e->kind == Node::divide) && is_negated(e->left)) {
    return make(e->kind, e->left->left, e->right);
  }
  return nullptr;
}

// The builders of derive(): each simplifies only where the simpler node has
// the same value as the node it replaces for every value of its operands,
// bit for bit in double (a NaN's sign aside, which no line shows), except the
// rules of the derivative's own zeros and ones listed at derive().
Expression negation(Expression a) {
  if (is_number(a, 0)) return a;
  if (is_negated(a)) return a->left;  // --u = u
  return make(Node::negate, a);
}
Expression sum(Expression a, Expression b) {
  if (is_number(a, 0)) return b;
  if (is_number(b, 0)) return a;
  if (const Expression v = negated_part(b)) return folded(make(Node::subtract, a, v));  // u + -v = u - v
  if (const Expression u = negated_part(a)) return folded(make(Node::subtract, b, u));  // -u + v = v - u
  return folded(make(Node::add, a, b));
}
Expression difference(Expression a, Expression b) {
  if (is_number(b, 0)) return a;
  if (is_number(a, 0)) return negation(b);
  if (const Expression v = negated_part(b)) return folded(make(Node::add, a, v));  // u - -v = u + v
  return folded(make(Node::subtract, a, b));
}
Expression product(Expression a, Expression b) {
  if (is_number(a, 0) || is_number(b, 0)) return number_of(0);
  if (is_number(a, 1)) return b;
  if (is_number(b, 1)) return a;
  if (is_minus_one(a)) return negation(b);  // -1*u = -u
  if (is_minus_one(b)) return negation(a);
  return folded(make(Node::multiply, a, b));
}
Expression quotient(Expression a, Expression b) {
  if (is_number(a, 0)) return number_of(0);
  if (is_number(b, 1)) return a;
  if (is_minus_one(b)) return negation(a);
  return folded(make(Node::divide, a, b));
}
Expression raised(Expression a, Expression b) {
  if (is_number(b, 1)) return a;  // u^1 = u, NaN included
  if (is_number(b, 0)) return number_of(1);  // u^0 = 1 for every u, NaN included
  return folded(make(Node::power, a, b));
}
Expression function_of(const std::string& name, Expression operand) { return folded(make_function(name, operand)); }

// Binding strength for writing: the lowest operator of a node.
int strength(const Expression& e) {
  switch (e->kind) {
    case Node::add:
    case Node::subtract:
      return 1;
    case Node::multiply:
    case Node::divide:
      return 2;
    case Node::negate:
      return 3;
    case Node::power:
      return 4;
    default:
      return 5;
  }
}

struct TooLong {};

// Stops (TooLong) once more than budget characters would be written, so that
// a derivative that grows with every level of f is refused in bounded time.
std::string written(const Expression& e, int needed, std::size_t& budget) {
  if (budget == 0) throw TooLong{};
  --budget;
  std::string text;
  switch (e->kind) {
    case Node::number:
      text = e->text;
      break;
    case Node::variable:
      text = "x";
      break;
    case Node::function:
      text = e->text + "(" + written(e->left, 0, budget) + ")";
      break;
    case Node::negate:
      text = "-" + written(e->left, 3, budget);
      break;
    case Node::add:
      text = written(e->left, 1, budget) + " + " + written(e->right, 2, budget);
      break;
    case Node::subtract:
      text = written(e->left, 1, budget) + " - " + written(e->right, 2, budget);
      break;
    case Node::multiply:
      text = written(e->left, 2, budget) + "*" + written(e->right, 3, budget);
      break;
    case Node::divide:
      text = written(e->left, 2, budget) + "/" + written(e->right, 3, budget);
      break;
    case Node::power:
      // The base is a primary; the exponent a unary (a power or a negation).
      text = written(e->left, 5, budget) + "^" + written(e->right, 3, budget);
      break;
  }
  // A negation read where a power's base, a product's right operand or a
  // term's right operand stands needs parentheses like any weaker node.
  return strength(e) < needed ? "(" + text + ")" : text;
}

}  // namespace

Expression parse_expression(const std::string& text) { return Parser(text, false).parse(); }

Expression parse_constant(const std::string& text) { return Parser(text, true).parse(); }

double constant_value(const std::string& text) { return evaluate(parse_constant(text), 0); }

std::vector<Step> steps_of(const Expression& expression) {
  std::vector<Step> steps;
  std::unordered_map<const Node*, std::size_t> slot;
  // Post-order without recursion: a node's operands get their slots first.
  std::vector<std::pair<const Node*, bool>> pending{{expression.get(), false}};
  while (!pending.empty()) {
    const auto [node, operands_placed] = pending.back();
    pending.pop_back();
    if (slot.count(node) != 0) continue;
    if (!operands_placed) {
      pending.emplace_back(node, true);
      if (node->right) pending.emplace_back(node->right.get(), false);
      if (node->left) pending.emplace_back(node->left.get(), false);
      continue;
    }
    Step step{node->kind, Function::abs, 0, 0, node};
    if (node->left) step.left = slot.at(node->left.get());
    if (node->right) step.right = slot.at(node->right.get());
    if (node->kind == Node::function) step.function = named_function(node->text);
    slot.emplace(node, steps.size());
    steps.push_back(step);
  }
  return steps;
}

double DoubleOperations::power(double a, double b) const { return rounded_power(a, b); }
double DoubleOperations::function(Function f, double v) const { return rounded_function(f, v); }

double evaluate(const Expression& expression, double x) { return Evaluator<>(expression)(x); }

// The rules, each simplified where a part is the number 0 or 1 (0*u and
// u*0 to 0, 0 + u and u + 0 to u, u - 0 to u, 0 - u to -u, 1*u and u*1 to
// u, u/1 to u, 0/u to 0, u^1 to u, u^0 to 1, --u to u) and where the simpler
// form has the same value bit for bit (u - -v to u + v, u + -v to u - v,
// -u + v to v - u, each also where -v is (-c)*w or (-c)/w, -1*u, u*-1 and u/-1 to -u, and a node of literals whose
// value is a whole number other than 0 to that number: 2.0 - 1 to 1,
// log(e) to 1): (u + v)' = u' + v', (u - v)' = u' - v', (-u)' = -u',
// (u*v)' = u'*v + u*v', (u/v)' = (u'*v - u*v')/v^2; u^c with c free of x:
// c*u^(c - 1)*u' (c - 1 written as a literal where c is a whole-number
// literal); u^v otherwise: u^v*(v'*log(u) + v*u'/u); sqrt(u)' = u'/(2*sqrt(u)),
// exp(u)' = exp(u)*u', log(u)' = u'/u, sin(u)' = cos(u)*u',
// cos(u)' = -sin(u)*u', tan(u)' = u'/cos(u)^2, atan(u)' = u'/(1 + u^2),
// abs(u)' = u*u'/abs(u), ln as log, log10(u)' = u'/(u*log(10)),
// log2(u)' = u'/(u*log(2)), sinh(u)' = cosh(u)*u', cosh(u)' = sinh(u)*u',
// tanh(u)' = u'/cosh(u)^2, asin(u)' = u'/sqrt(1 - u^2),
// acos(u)' = -(u'/sqrt(1 - u^2)), cbrt(u)' = u'/(3*cbrt(u)^2).
Expression derive(const Expression& e) {
  switch (e->kind) {
    case Node::number:
      return number_of(0);
    case Node::variable:
      return number_of(1);
    case Node::negate:
      return negation(derive(e->left));
    case Node::add:
      return sum(derive(e->left), derive(e->right));
    case Node::subtract:
      return difference(derive(e->left), derive(e->right));
    case Node::multiply:
      return sum(product(derive(e->left), e->right), product(e->left, derive(e->right)));
    case Node::divide:
      return quotient(difference(product(derive(e->left), e->right), product(e->left, derive(e->right))),
                      raised(e->right, number_of(2)));
    case Node::power: {
      const Expression& u = e->left;
      const Expression& v = e->right;
      if (!has_variable(v)) {
        Expression lowered;
        if (is_small_whole_literal(v)) {
          lowered = number_of(std::stoll(v->text) - 1);
        } else {
          lowered = difference(v, number_of(1));
        }
        Expression power_part = is_number(lowered, 0) ? number_of(1) : raised(u, lowered);
        return product(product(v, power_part), derive(u));
      }
      return product(e, sum(product(derive(v), function_of("log", u)), quotient(product(v, derive(u)), u)));
    }
    case Node::function: {
      const Expression& u = e->left;
      const Expression du = derive(u);
      const std::string& name = e->text;
      // 1 - u^2 under asin's and acos's root.
      const auto root_of_one_less_square = [&] {
        return function_of("sqrt", difference(number_of(1), raised(u, number_of(2))));
      };
      if (name == "sqrt") return quotient(du, product(number_of(2), e));
      if (name == "exp") return product(e, du);
      if (name == "log" || name == "ln") return quotient(du, u);
      if (name == "log10" || name == "log2") {
        return quotient(du, product(u, function_of("log", number_of(name == "log10" ? 10 : 2))));
      }
      if (name == "sin") return product(function_of("cos", u), du);
      if (name == "cos") return negation(product(function_of("sin", u), du));
      if (name == "tan") return quotient(du, raised(function_of("cos", u), number_of(2)));
      if (name == "atan") return quotient(du, sum(number_of(1), raised(u, number_of(2))));
      if (name == "sinh") return product(function_of("cosh", u), du);
      if (name == "cosh") return product(function_of("sinh", u), du);
      if (name == "tanh") return quotient(du, raised(function_of("cosh", u), number_of(2)));
      if (name == "asin") return quotient(du, root_of_one_less_square());
      if (name == "acos") return negation(quotient(du, root_of_one_less_square()));
      if (name == "cbrt") return quotient(du, product(number_of(3), raised(e, number_of(2))));
      return quotient(product(u, du), e);  // abs
    }
  }
  return number_of(0);
}

std::string write(const Expression& expression, std::size_t longest) {
  std::size_t budget = longest;
  try {
    std::string text = written(expression, 0, budget);
    if (text.size() > longest) return "";
    return text;
  } catch (const TooLong&) {
    return "";
  }
}

double correctly_rounded_log(double v) { return rounded_function(Function::log, v); }
double correctly_rounded_power(double a, double b) { return rounded_power(a, b); }
float correctly_rounded_function(Function f, float v) { return rounded_function(f, v); }
float correctly_rounded_power(float a, float b) { return rounded_power(a, b); }

}  // namespace lab
