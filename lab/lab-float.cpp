// lab-float: a number in the three binary formats of the suite, single
// (24-bit significand), double (53) and extended (64). The number is typed
// as a decimal, a fraction p/q or a hexadecimal float, each its exact value,
// or given as the bits of a single or a double (bits32, bits64), the value
// those hold, an infinity or a NaN included. For each format: the nearest
// value (ties to even, subnormals and overflow to infinity as IEEE-754 has
// them, rounded once from the exact value), its bits in binary and in
// hexadecimal, its exact decimal value and its hexadecimal float, its
// distance to the number, its ulp and its two neighbours; with arithmetic =
// round K or chop K also the number in K-digit decimal arithmetic, fl(x),
// and its relative error beside the bound. Every value is computed by MPFR
// and GMP from the text, apart from the machine's own types.
//
// In the browser edition each format is also reported through the run trace
// (common/run_trace.hpp): its sign, exponent and significand bits, the
// hexadecimal, the value and what kind of value it is (docs/lab.md, "The
// run's records"). Natively none of it is made.
#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "binary_format.hpp"
#include "exact_decimal.hpp"
#include "lab_texts.hpp"
#include "number_line.hpp"
#include "problem.hpp"
#include "run.hpp"
#include "run_trace.hpp"

namespace {

struct Format {
  lab::Text name;
  lab::BinaryFormat binary;
  int exponent_bits;  // of the encoding
  bool explicit_leading_bit;
  const char* key;  // its name on the run trace, the same in every language
  int precision() const { return static_cast<int>(binary.precision); }
  // The smallest subnormal is 2^(emin() - 1).
  long emin() const { return static_cast<long>(binary.emin); }
};

// IEEE-754 binary32 and binary64, and the x87 extended format, whose 64-bit
// significand holds its leading bit.
const Format formats[] = {
    {lab::Text::single_format, lab::binary32, 8, false, "single"},
    {lab::Text::double_format, lab::binary64, 11, false, "double"},
    {lab::Text::extended_format, lab::extended64, 15, true, "extended"},
};

// The exact decimal value of a finite binary number: all its digits.
std::string exact_decimal(mpfr_srcptr value) {
  if (mpfr_zero_p(value)) return mpfr_signbit(value) ? "-0" : "0";
  mpz_t significand;
  mpz_init(significand);
  const mpfr_exp_t exponent = mpfr_get_z_2exp(significand, value);  // value = significand * 2^exponent
  const bool negative = mpz_sgn(significand) < 0;
  mpz_abs(significand, significand);
  std::string digits;
  long point = 0;  // digits after the decimal point
  if (exponent >= 0) {
    mpz_mul_2exp(significand, significand, static_cast<mp_bitcnt_t>(exponent));
  } else {
    // significand / 2^k = significand * 5^k / 10^k
    mpz_t five;
    mpz_init(five);
    mpz_ui_pow_ui(five, 5, static_cast<unsigned long>(-exponent));
    mpz_mul(significand, significand, five);
    mpz_clear(five);
    point = -exponent;
  }
  std::vector<char> buffer(mpz_sizeinbase(significand, 10) + 2);
  mpz_get_str(buffer.data(), 10, significand);
  digits = buffer.data();
  mpz_clear(significand);
  if (point > 0) {
    if (static_cast<long>(digits.size()) <= point) digits.insert(0, static_cast<std::size_t>(point) - digits.size() + 1, '0');
    digits.insert(digits.size() - static_cast<std::size_t>(point), ".");
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
  }
  return (negative ? "-" : "") + digits;
}

// A rational rounded to 53 bits (the exponent unbounded, so that an
// extended value's tiny or huge distance still shows) and written as the
// stream writes a double with digits significant digits (%g).
std::string rounded_text(mpq_srcptr value, int digits) {
  mpfr_t rounded;
  mpfr_init2(rounded, 53);
  mpfr_set_q(rounded, value, MPFR_RNDN);
  char* text = nullptr;
  mpfr_asprintf(&text, "%.*RNg", digits, rounded);
  std::string result = text;
  mpfr_free_str(text);
  mpfr_clear(rounded);
  return result;
}

// The nearest value of the format to typed; "-0" typed keeps its sign.
void round_to_format(mpfr_ptr value, const Format& format, const lab::Rational& typed, bool negative_zero) {
  lab::rounded_in_format(format.binary, value, MPFR_RNDN,
                         [&](mpfr_ptr result, mpfr_rnd_t rounding) { return mpfr_set_q(result, typed.get(), rounding); });
  if (negative_zero) mpfr_setsign(value, value, 1, MPFR_RNDN);
}

// The neighbour of a finite value in the format, toward +inf (up) or -inf:
// the value plus or minus half the smallest subnormal, rounded up or down in
// the format (a subnormal's neighbours are a subnormal quantum away, not one
// of the 53 bits MPFR holds); false where that is an infinity.
bool neighbour(mpfr_ptr result, mpfr_srcptr value, const Format& format, bool up) {
  mpq_t shifted, half_smallest;
  mpq_inits(shifted, half_smallest, nullptr);
  mpfr_get_q(shifted, value);
  mpq_set_ui(half_smallest, 1, 1);
  mpq_div_2exp(half_smallest, half_smallest, static_cast<mp_bitcnt_t>(2 - format.emin()));
  if (up) {
    mpq_add(shifted, shifted, half_smallest);
  } else {
    mpq_sub(shifted, shifted, half_smallest);
  }
  lab::rounded_in_format(format.binary, result, up ? MPFR_RNDU : MPFR_RNDD,
                         [&](mpfr_ptr rounded, mpfr_rnd_t rounding) { return mpfr_set_q(rounded, shifted, rounding); });
  mpq_clears(shifted, half_smallest, nullptr);
  return !mpfr_inf_p(result);
}

// A value's encoding: the sign bit, the biased exponent's and the stored
// significand's bits (the x87 format stores its leading bit too), and what
// the fields line says after them.
struct Encoding {
  bool negative = false;
  std::string exponent;
  std::string significand;
  std::string remark;  // subnormal, inf, quiet nan, signalling nan or "" (in the run's language)
  std::string kind;    // subnormal, inf, quiet-nan, signalling-nan or "": the same in every language
};

int stored_bits(const Format& format) {
  return format.explicit_leading_bit ? format.precision() : format.precision() - 1;
}

Encoding encoding_of(mpfr_srcptr value, const Format& format) {
  const long bias = (1L << (format.exponent_bits - 1)) - 1;
  Encoding encoding;
  encoding.negative = mpfr_signbit(value) != 0;
  encoding.exponent.assign(static_cast<std::size_t>(format.exponent_bits), '0');
  encoding.significand.assign(static_cast<std::size_t>(stored_bits(format)), '0');
  if (mpfr_zero_p(value)) return encoding;
  mpz_t bits;
  mpz_init(bits);
  // |value| = bits * 2^(e - precision), bits of exactly precision bits.
  const mpfr_exp_t e = mpfr_get_exp(value);
  mpfr_get_z_2exp(bits, value);
  mpz_abs(bits, bits);
  const long size = static_cast<long>(mpz_sizeinbase(bits, 2));
  if (size < format.precision()) mpz_mul_2exp(bits, bits, static_cast<mp_bitcnt_t>(format.precision() - size));
  long biased = e - 1 + bias;  // |value| = 1.f * 2^(e - 1)
  if (biased <= 0) {
    encoding.remark = lab::text(lab::Text::subnormal);
    encoding.kind = "subnormal";
    mpz_fdiv_q_2exp(bits, bits, static_cast<mp_bitcnt_t>(1 - biased));
    biased = 0;
  }
  for (int i = 0; i < format.exponent_bits; ++i) {
    encoding.exponent[static_cast<std::size_t>(format.exponent_bits - 1 - i)] = ((biased >> i) & 1) ? '1' : '0';
  }
  const int stored = stored_bits(format);
  for (int i = 0; i < stored; ++i) {
    encoding.significand[static_cast<std::size_t>(stored - 1 - i)] =
        mpz_tstbit(bits, static_cast<mp_bitcnt_t>(i)) ? '1' : '0';
  }
  mpz_clear(bits);
  return encoding;
}

// An infinity or a NaN: the exponent all ones, the fraction field (the
// stored significand after the leading bit) as given, the x87 format's
// leading bit set.
Encoding special_encoding(const Format& format, bool negative, const std::string& fraction) {
  Encoding encoding;
  encoding.negative = negative;
  encoding.exponent.assign(static_cast<std::size_t>(format.exponent_bits), '1');
  encoding.significand = (format.explicit_leading_bit ? "1" : "") + fraction;
  if (fraction.find('1') == std::string::npos) {
    encoding.remark = "inf";
    encoding.kind = "inf";
  } else {
    encoding.remark = lab::text(fraction[0] == '1' ? lab::Text::quiet_nan : lab::Text::signalling_nan);
    encoding.kind = fraction[0] == '1' ? "quiet-nan" : "signalling-nan";
  }
  return encoding;
}

// The fields, as the format's line shows them after its name.
std::string fields_text(const Encoding& encoding) {
  return lab::say(lab::Text::fields, {encoding.negative ? "1" : "0", encoding.exponent, encoding.significand}) +
         (encoding.remark.empty() ? "" : lab::say(lab::Text::remark, {encoding.remark}));
}

// The encoding in hexadecimal: 0x and every bit, sign first, four a digit.
std::string hex_text(const Encoding& encoding) {
  const std::string bits = (encoding.negative ? "1" : "0") + encoding.exponent + encoding.significand;
  std::string hex = "0x";
  for (std::size_t at = 0; at < bits.size(); at += 4) {
    int nibble = 0;
    for (std::size_t i = at; i < at + 4; ++i) nibble = nibble * 2 + (bits[i] - '0');
    hex += "0123456789abcdef"[nibble];
  }
  return hex;
}

// A finite value as C's %a writes a double, the format's significand in
// place of the double's: 0x1.<the fraction's bits in hexadecimal, padded with
// zero bits to whole digits, trailing zero digits dropped>p<sign><the
// exponent in decimal>, a subnormal normalised as well; 0x0p+0 for zero.
std::string hex_float(mpfr_srcptr value, const Format& format) {
  const std::string sign = mpfr_signbit(value) ? "-" : "";
  if (mpfr_zero_p(value)) return sign + "0x0p+0";
  const int fraction_bits = format.precision() - 1;
  const int digits = (fraction_bits + 3) / 4;
  mpz_t bits;
  mpz_init(bits);
  mpfr_get_z_2exp(bits, value);
  mpz_abs(bits, bits);
  // bits = 1 f..f, the fraction's bits shifted up to whole hexadecimal digits.
  const long size = static_cast<long>(mpz_sizeinbase(bits, 2));
  const long shift = 4L * digits + 1 - size;
  if (shift > 0) mpz_mul_2exp(bits, bits, static_cast<mp_bitcnt_t>(shift));
  if (shift < 0) mpz_fdiv_q_2exp(bits, bits, static_cast<mp_bitcnt_t>(-shift));
  std::vector<char> buffer(mpz_sizeinbase(bits, 16) + 2);
  mpz_get_str(buffer.data(), 16, bits);
  mpz_clear(bits);
  std::string fraction = buffer.data() + 1;  // after the leading 1
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  const long exponent = static_cast<long>(mpfr_get_exp(value)) - 1;
  return sign + "0x1" + (fraction.empty() ? "" : "." + fraction) + "p" + (exponent < 0 ? "-" : "+") +
         std::to_string(exponent < 0 ? -exponent : exponent);
}

// The number shown: an exact value (x, or bits of a finite value), or the
// infinity or NaN that bits hold.
struct Given {
  enum Kind { finite, infinity, nan };
  Kind kind = finite;
  lab::Rational exact;
  bool negative = false;           // the sign, a zero's too
  const Format* source = nullptr;  // the format of bits
  std::string fraction;            // a NaN's fraction field in source
};

// The value of bits (hexadecimal digits after 0x) in format.
Given given_bits(const std::string& hex_digits, const Format& format) {
  std::string bits;
  for (char digit : hex_digits) {
    const int nibble = digit <= '9' ? digit - '0' : (digit | 0x20) - 'a' + 10;
    for (int i = 3; i >= 0; --i) bits += ((nibble >> i) & 1) ? '1' : '0';
  }
  Given given;
  given.source = &format;
  given.negative = bits[0] == '1';
  const std::string exponent = bits.substr(1, static_cast<std::size_t>(format.exponent_bits));
  given.fraction = bits.substr(1 + static_cast<std::size_t>(format.exponent_bits));
  if (exponent.find('0') == std::string::npos) {
    given.kind = given.fraction.find('1') == std::string::npos ? Given::infinity : Given::nan;
    return given;
  }
  // |value| = (leading bit . fraction) * 2^(biased - bias), a subnormal's
  // exponent that of the smallest normal.
  const long bias = (1L << (format.exponent_bits - 1)) - 1;
  const bool subnormal = exponent.find('1') == std::string::npos;
  const long biased = subnormal ? 1 : std::stol(exponent, nullptr, 2);
  mpq_ptr value = given.exact.get();
  mpz_set_str(mpq_numref(value), ((subnormal ? "0" : "1") + given.fraction).c_str(), 2);
  mpz_set_ui(mpq_denref(value), 1);
  const long power = biased - bias - static_cast<long>(given.fraction.size());
  if (power >= 0) {
    mpq_mul_2exp(value, value, static_cast<mp_bitcnt_t>(power));
  } else {
    mpq_div_2exp(value, value, static_cast<mp_bitcnt_t>(-power));
  }
  if (given.negative) mpq_neg(value, value);
  return given;
}

// The fraction field of an infinity.
std::string zero_fraction(const Format& format) {
  return std::string(static_cast<std::size_t>(format.precision() - 1), '0');
}

// A NaN's fraction field carried into format as the conversions of IEEE-754
// hardware carry it: unchanged in its own format; elsewhere its leading bits
// at the top of the format's fraction (zeros after them, or the last bits
// dropped), the quiet bit set.
std::string nan_fraction(const Given& given, const Format& format) {
  if (&format == given.source) return given.fraction;
  std::string fraction = given.fraction;
  fraction.resize(static_cast<std::size_t>(format.precision() - 1), '0');
  fraction[0] = '1';
  return fraction;
}

// A format's records: format (its name), sign, exponent, significand (the
// bits), hex, kind (normal, zero, subnormal, inf, quiet-nan or
// signalling-nan), value (the double nearest it, its exact decimal or inf,
// -inf, nan as text) and, for a finite value, hex-float.
// value: the format's value, finite where finite is true (null for an
// infinity or a NaN given).
void record_format([[maybe_unused]] const Format& format, [[maybe_unused]] const Encoding& encoding,
                   [[maybe_unused]] mpfr_srcptr value, [[maybe_unused]] bool finite) {
#ifdef SUITE_RUN_TRACE
  const std::string kind = encoding.kind.empty() ? (mpfr_zero_p(value) ? "zero" : "normal") : encoding.kind;
  run_trace::record_text("format", format.key);
  run_trace::record_text("sign", encoding.negative ? "1" : "0");
  run_trace::record_text("exponent", encoding.exponent);
  run_trace::record_text("significand", encoding.significand);
  run_trace::record_text("hex", hex_text(encoding));
  run_trace::record_text("kind", kind);
  const bool nan = kind == "quiet-nan" || kind == "signalling-nan";
  const double nearest = nan ? NAN : kind == "inf" ? (encoding.negative ? -INFINITY : INFINITY)
                                                   : mpfr_get_d(value, MPFR_RNDN);
  run_trace::record("value", {nearest},
                    nan ? "nan" : kind == "inf" ? (encoding.negative ? "-inf" : "inf") : exact_decimal(value));
  if (finite) run_trace::record_text("hex-float", hex_float(value, format));
#endif
}

void write_format(std::ostream& out, const Format& format, const Given& given, int digits) {
  out << lab::say(lab::Text::format_heading, {lab::text(format.name)});
  if (given.kind != Given::finite) {
    const std::string fraction = given.kind == Given::nan ? nan_fraction(given, format) : zero_fraction(format);
    const Encoding encoding = special_encoding(format, given.negative, fraction);
    out << fields_text(encoding) << '\n' << lab::text(lab::Text::hex_label) << hex_text(encoding) << '\n';
    record_format(format, encoding, nullptr, false);
    return;
  }
  mpfr_t value, other;
  mpfr_inits2(format.precision(), value, other, static_cast<mpfr_ptr>(nullptr));
  round_to_format(value, format, given.exact, given.negative && mpq_sgn(given.exact.get()) == 0);
  if (mpfr_inf_p(value)) {
    out << lab::say(lab::Text::beyond_largest, {mpfr_signbit(value) ? "-inf" : "inf", lab::text(format.name)}) << '\n';
    const Encoding infinity = special_encoding(format, mpfr_signbit(value) != 0, zero_fraction(format));
    out << lab::text(lab::Text::hex_label) << hex_text(infinity) << '\n';
#ifdef SUITE_RUN_TRACE
    record_format(format, infinity, value, false);
#endif
  } else {
    const Encoding encoding = encoding_of(value, format);
    out << fields_text(encoding) << '\n' << lab::text(lab::Text::hex_label) << hex_text(encoding) << '\n';
    out << lab::text(lab::Text::value_label) << exact_decimal(value) << '\n';
    out << lab::text(lab::Text::hex_float_label) << hex_float(value, format) << '\n';
    record_format(format, encoding, value, true);
    const lab::Rational& typed = given.exact;
    mpq_t exact, difference, ulp;
    mpq_inits(exact, difference, ulp, nullptr);
    mpfr_get_q(exact, value);
    mpq_sub(difference, exact, typed.get());
    out << lab::text(lab::Text::error_value_label) << rounded_text(difference, digits) << '\n';
    // One ulp: the weight of the last significand bit, 2^(e - precision) for
    // a normal value, the smallest subnormal for a subnormal one or zero.
    const long smallest = format.emin() - 1;
    long weight = smallest;
    if (!mpfr_zero_p(value)) weight = std::max<long>(mpfr_get_exp(value) - format.precision(), smallest);
    mpz_t one;
    mpz_init_set_ui(one, 1);
    if (weight >= 0) {
      mpz_mul_2exp(one, one, static_cast<mp_bitcnt_t>(weight));
      mpq_set_z(ulp, one);
    } else {
      mpq_set_ui(ulp, 1, 1);
      mpq_div_2exp(ulp, ulp, static_cast<mp_bitcnt_t>(-weight));
    }
    mpz_clear(one);
    out << "  ulp = " << rounded_text(ulp, digits) << '\n';
    out << lab::text(lab::Text::above_label) << (neighbour(other, value, format, true) ? exact_decimal(other) : "inf") << '\n';
    out << lab::text(lab::Text::below_label) << (neighbour(other, value, format, false) ? exact_decimal(other) : "-inf") << '\n';
    mpq_clears(exact, difference, ulp, nullptr);
  }
  mpfr_clears(value, other, static_cast<mpfr_ptr>(nullptr));
}

// The number in K-digit decimal arithmetic: fl(x), x rounded (ties away
// from zero) or chopped to K significant digits, and its relative error
// |fl(x) - x| / |x| beside the bound of the rounding, 1/2 * 10^(1 - K) or
// 10^(1 - K), compared exactly; both rounded once to the nearest double and
// written as the lab writes a double.
void write_decimal_arithmetic(std::ostream& out, const lab::Arithmetic& arithmetic, const Given& given, int digits) {
  const bool rounds = arithmetic.kind == lab::Arithmetic::round;
  const int k = arithmetic.digits;
  out << (rounds ? "round " : "chop ") << k << ": ";
  if (given.kind != Given::finite) {
    const char* const x = given.kind == Given::nan ? "nan" : given.negative ? "-inf" : "inf";
    out << lab::say(lab::Text::fl_undefined, {x}) << '\n';
    return;
  }
  const lab::Rational rounded =
      given.exact.rounded_to_digits(k, rounds ? lab::DecimalRounding::nearest_away : lab::DecimalRounding::toward_zero);
  out << "fl(x) = " << rounded.digits_text(k) << '\n';
  if (mpq_sgn(given.exact.get()) == 0) {
    out << lab::text(lab::Text::relative_error_undefined) << '\n';
    return;
  }
  lab::Rational error, bound;
  mpq_sub(error.get(), rounded.get(), given.exact.get());
  mpq_div(error.get(), error.get(), given.exact.get());
  mpq_abs(error.get(), error.get());
  mpz_set_ui(mpq_numref(bound.get()), 1);
  mpz_ui_pow_ui(mpq_denref(bound.get()), 10, static_cast<unsigned long>(k - 1));
  if (rounds) mpz_mul_2exp(mpq_denref(bound.get()), mpq_denref(bound.get()), 1);
  const int order = mpq_cmp(error.get(), bound.get());
  std::ostringstream format;
  format.precision(digits);
  lab::NumberLine error_text(format);
  lab::NumberLine bound_text(format);
  error_text << error.nearest_double();
  bound_text << bound.nearest_double();
  const char* const relation = order < 0 ? " < " : order == 0 ? " = " : " > ";
  out << lab::say(lab::Text::relative_error, {error_text.text(), relation, bound_text.text()}) << '\n';
}

const char* const value_names[] = {"x", "bits32", "bits64"};

void compute(const lab::Problem& problem) {
  // The one value given, in the text's order.
  const char* name = nullptr;
  for (const char* candidate : value_names) {
    if (!problem.has(candidate)) continue;
    if (name != nullptr) {
      const char* first = name;
      const char* second = candidate;
      const lab::Position a = problem.at(first).at, b = problem.at(second).at;
      if (b.line < a.line || (b.line == a.line && b.column < a.column)) std::swap(first, second);
      const std::string first_line = std::to_string(problem.at(first).at.line);
      problem.refuse(second, lab::say(lab::Text::second_value, {second, first, first_line}));
    }
    name = candidate;
  }
  if (name == nullptr) {
    problem.refuse_missing("x", lab::text(lab::Text::float_value_shape));
  }
  Given given;
  std::string shown;
  if (std::string(name) == "x") {
    const lab::Number& x = problem.at("x").number;
    if (!lab::exact_value_within_limits(x.text)) {
      const bool binary = x.text.find_first_of("xX") != std::string::npos;
      problem.refuse("x", lab::say(binary ? lab::Text::beyond_power_of_two : lab::Text::beyond_power_of_ten,
                                   {lab::shown_token(x.text), std::to_string(binary ? lab::largest_binary_exponent
                                                                                    : lab::largest_decimal_exponent)}));
    }
    given.exact.set_exact(x.text);
    given.negative = x.text[0] == '-';
    shown = x.text;
  } else {
    shown = problem.at(name).text;
    given = given_bits(shown.substr(2), formats[std::string(name) == "bits32" ? 0 : 1]);
  }
  const int digits = problem.digits();
  const lab::Arithmetic arithmetic = problem.arithmetic();
  std::ostream& out = std::cout;
  out << name << " = " << shown << '\n';
  for (const Format& format : formats) write_format(out, format, given, digits);
  if (arithmetic.kind == lab::Arithmetic::round || arithmetic.kind == lab::Arithmetic::chop) {
    write_decimal_arithmetic(out, arithmetic, given, digits);
  }
  out << std::flush;
}

}  // namespace

int main() {
  using lab::Shape;
  return lab::run({{"x", Shape::exact},
                   {"bits32", Shape::bits, {}, 8},
                   {"bits64", Shape::bits, {}, 16},
                   {"arithmetic", Shape::arithmetic},
                   {"digits", Shape::number}},
                  compute);
}
