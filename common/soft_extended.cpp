#include "soft_extended.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <new>
#include <ostream>
#include <string>

#include <stdint.h>  // before mpfr.h: declares its intmax_t functions
#include <mpfr.h>

namespace {

// GMP's allocations, and through them MPFR's. GMP's own functions abort where
// malloc finds no memory; these hand the failure to the C++ new-handler as
// operator new does (the programs' handler ends the run with its status for
// exhausted memory, common/end_of_run.hpp), and abort only where none is set.
// They allocate with malloc as GMP's own do, so a block GMP took before they
// were installed is released alike.
void* allocate(std::size_t size) {
  for (;;) {
    if (void* block = std::malloc(size)) return block;
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) std::abort();
    handler();
  }
}

void* reallocate(void* block, std::size_t, std::size_t size) {
  for (;;) {
    if (void* moved = std::realloc(block, size)) return moved;
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) std::abort();
    handler();
  }
}

void release(void* block, std::size_t) { std::free(block); }

const bool gmp_allocation_installed = (mp_set_memory_functions(allocate, reallocate, release), true);

constexpr mpfr_prec_t significand_bits = 64;
constexpr int exponent_bias = 16383;
constexpr std::uint64_t integer_bit = std::uint64_t{1} << 63;
constexpr std::uint64_t quiet_bit = std::uint64_t{1} << 62;
// The exponent of a subnormal's lowest significand bit, and of the lowest
// bit of a normal value with biased exponent e: e - bias - 63.
constexpr int subnormal_scale = 1 - exponent_bias - 63;

// MPFR writes a value as 0.1b... * 2^e. The format's largest finite value is
// just below 2^16384 and its least subnormal is 2^-16445 = 0.1b * 2^-16444.
constexpr mpfr_exp_t least_exponent = -16444;
constexpr mpfr_exp_t greatest_exponent = 16384;

// MPFR's exponent range and its exception flags are per-thread state that
// other MPFR code in the process (a library, the program itself) relies on.
// Each operation sets the format's range for its own steps and gives back
// the range and the flags it found, so that nothing of the type leaks out.
class format_range {
 public:
  format_range()
      : saved_least_(mpfr_get_emin()), saved_greatest_(mpfr_get_emax()), saved_flags_(mpfr_flags_save()) {
    mpfr_set_emin(least_exponent);
    mpfr_set_emax(greatest_exponent);
  }
  ~format_range() {
    mpfr_set_emin(saved_least_);
    mpfr_set_emax(saved_greatest_);
    mpfr_flags_restore(saved_flags_, MPFR_FLAGS_ALL);
  }
  format_range(const format_range&) = delete;
  format_range& operator=(const format_range&) = delete;

 private:
  const mpfr_exp_t saved_least_;
  const mpfr_exp_t saved_greatest_;
  const mpfr_flags_t saved_flags_;
};

constexpr soft_extended default_nan =
    soft_extended::from_fields(soft_extended::sign_field | soft_extended::exponent_field, integer_bit | quiet_bit);

// The value of a number that is not a NaN, exactly.
void load(mpfr_ptr target, const soft_extended& value) {
  const int sign = value.is_negative() ? -1 : 1;
  const int biased_exponent = value.sign_exponent() & soft_extended::exponent_field;
  if (biased_exponent == soft_extended::exponent_field) {
    mpfr_set_inf(target, sign);
  } else if (value.significand() == 0) {
    mpfr_set_zero(target, sign);
  } else {
    const int scale = biased_exponent == 0 ? subnormal_scale : biased_exponent - exponent_bias - 63;
    mpfr_set_uj_2exp(target, value.significand(), scale, MPFR_RNDN);  // exact: 64 bits fit
    if (sign < 0) mpfr_neg(target, target, MPFR_RNDN);
  }
}

// A value already rounded to the format (precision 64, exponent range and
// subnormal grid), in the format's fields. MPFR's NaN is an invalid
// operation's result: the default NaN.
soft_extended store(mpfr_srcptr value) {
  if (mpfr_nan_p(value)) return default_nan;
  const std::uint16_t sign = mpfr_signbit(value) ? soft_extended::sign_field : 0;
  if (mpfr_inf_p(value)) {
    return soft_extended::from_fields(sign | soft_extended::exponent_field, integer_bit);
  }
  if (mpfr_zero_p(value)) return soft_extended::from_fields(sign, 0);

  const mpfr_exp_t exponent = mpfr_get_exp(value);
  const long biased_exponent = static_cast<long>(exponent) - 1 + exponent_bias;
  MPFR_DECL_INIT(scaled, significand_bits);
  if (biased_exponent >= 1) {
    mpfr_mul_2si(scaled, value, significand_bits - exponent, MPFR_RNDN);  // into [2^63, 2^64)
  } else {
    mpfr_mul_2si(scaled, value, -subnormal_scale, MPFR_RNDN);  // a whole number below 2^63
  }
  mpfr_abs(scaled, scaled, MPFR_RNDN);
  const std::uint64_t significand = mpfr_get_uj(scaled, MPFR_RNDN);
  const std::uint16_t field = biased_exponent >= 1 ? static_cast<std::uint16_t>(biased_exponent) : 0;
  return soft_extended::from_fields(sign | field, significand);
}

soft_extended quieted(const soft_extended& nan) {
  return soft_extended::from_fields(nan.sign_exponent(), nan.significand() | quiet_bit);
}

// The x87 choice of result when an operand is a NaN.
soft_extended propagated_nan(const soft_extended& a, const soft_extended& b) {
  if (!b.is_nan()) return quieted(a);
  if (!a.is_nan()) return quieted(b);
  const std::uint64_t a_payload = a.significand() | quiet_bit;
  const std::uint64_t b_payload = b.significand() | quiet_bit;
  if (a_payload != b_payload) return quieted(a_payload > b_payload ? a : b);
  return quieted(a.is_negative() ? b : a);
}

using mpfr_operation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// One operation, rounded to nearest at 64 bits and, below the normal range,
// to the subnormal grid: mpfr_subnormalize uses the sign of the first
// rounding's error, so the two steps round as one.
soft_extended apply(mpfr_operation operation, const soft_extended& a, const soft_extended& b) {
  if (a.is_nan() || b.is_nan()) return propagated_nan(a, b);
  const format_range range;
  MPFR_DECL_INIT(x, significand_bits);
  MPFR_DECL_INIT(y, significand_bits);
  MPFR_DECL_INIT(result, significand_bits);
  load(x, a);
  load(y, b);
  const int ternary = operation(result, x, y, MPFR_RNDN);
  mpfr_subnormalize(result, ternary, MPFR_RNDN);
  return store(result);
}

// Signed comparison of two values that are not NaNs.
int compare(const soft_extended& a, const soft_extended& b) {
  const format_range range;
  MPFR_DECL_INIT(x, significand_bits);
  MPFR_DECL_INIT(y, significand_bits);
  load(x, a);
  load(y, b);
  return mpfr_cmp(x, y);
}

constexpr bool long_double_is_x87 = std::numeric_limits<long double>::digits == 64 &&
                                    std::numeric_limits<long double>::max_exponent == 16384 &&
                                    std::numeric_limits<long double>::radix == 2;

}  // namespace

soft_extended::soft_extended(double value) {
  if (std::isnan(value)) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint16_t sign = (bits >> 63) != 0 ? sign_field : 0;
    const std::uint64_t payload = (bits & ((std::uint64_t{1} << 52) - 1)) << 11;
    *this = from_fields(sign | exponent_field, integer_bit | quiet_bit | payload);
    return;
  }
  const format_range range;
  MPFR_DECL_INIT(x, significand_bits);
  mpfr_set_d(x, value, MPFR_RNDN);  // exact
  *this = store(x);
}

soft_extended::soft_extended(long double value) {
  if constexpr (long_double_is_x87) {
    std::memcpy(&significand_, &value, sizeof significand_);
    std::memcpy(&sign_exponent_, reinterpret_cast<const unsigned char*>(&value) + sizeof significand_,
                sizeof sign_exponent_);
  } else if (std::isnan(value)) {
    *this = from_fields((std::signbit(value) ? sign_field : 0) | exponent_field, integer_bit | quiet_bit);
  } else {
    const format_range range;
    MPFR_DECL_INIT(x, significand_bits);
    const int ternary = mpfr_set_ld(x, value, MPFR_RNDN);
    mpfr_subnormalize(x, ternary, MPFR_RNDN);
    *this = store(x);
  }
}

soft_extended soft_extended::from_integer(std::int64_t value) {
  const format_range range;
  MPFR_DECL_INIT(x, significand_bits);
  mpfr_set_sj(x, value, MPFR_RNDN);  // exact: 64 bits fit
  return store(x);
}

soft_extended soft_extended::from_integer(std::uint64_t value) {
  const format_range range;
  MPFR_DECL_INIT(x, significand_bits);
  mpfr_set_uj(x, value, MPFR_RNDN);  // exact: 64 bits fit
  return store(x);
}

soft_extended::operator double() const {
  if (is_nan()) {
    const std::uint64_t bits = (std::uint64_t{is_negative()} << 63) | (std::uint64_t{0x7FF} << 52) |
                               (std::uint64_t{1} << 51) | ((significand_ >> 11) & ((std::uint64_t{1} << 52) - 1));
    double result;
    std::memcpy(&result, &bits, sizeof result);
    return result;
  }
  const format_range range;
  MPFR_DECL_INIT(x, significand_bits);
  load(x, *this);
  return mpfr_get_d(x, MPFR_RNDN);
}

soft_extended::operator long double() const {
  if constexpr (long_double_is_x87) {
    long double result = 0;
    std::memcpy(&result, &significand_, sizeof significand_);
    std::memcpy(reinterpret_cast<unsigned char*>(&result) + sizeof significand_, &sign_exponent_,
                sizeof sign_exponent_);
    return result;
  } else if (is_nan()) {
    return is_negative() ? -std::numeric_limits<long double>::quiet_NaN()
                         : std::numeric_limits<long double>::quiet_NaN();
  } else {
    const format_range range;
    MPFR_DECL_INIT(x, significand_bits);
    load(x, *this);
    return mpfr_get_ld(x, MPFR_RNDN);  // exact where long double is wider
  }
}

soft_extended operator+(const soft_extended& a, const soft_extended& b) { return apply(mpfr_add, a, b); }
soft_extended operator-(const soft_extended& a, const soft_extended& b) { return apply(mpfr_sub, a, b); }
soft_extended operator*(const soft_extended& a, const soft_extended& b) { return apply(mpfr_mul, a, b); }
soft_extended operator/(const soft_extended& a, const soft_extended& b) { return apply(mpfr_div, a, b); }

bool operator==(const soft_extended& a, const soft_extended& b) {
  return !a.is_nan() && !b.is_nan() && compare(a, b) == 0;
}
bool operator<(const soft_extended& a, const soft_extended& b) {
  return !a.is_nan() && !b.is_nan() && compare(a, b) < 0;
}
bool operator<=(const soft_extended& a, const soft_extended& b) {
  return !a.is_nan() && !b.is_nan() && compare(a, b) <= 0;
}

// The stream's steps for a long double in its default notation: printf's
// %Lg at the stream's precision (6 when negative), then the fill on the
// left up to the width, and the width reset. The digits are MPFR's correctly
// rounded decimal conversion, to nearest with ties to even, as glibc's printf
// gives them; infinities and NaNs are written as glibc writes them.
std::ostream& operator<<(std::ostream& out, const soft_extended& value) {
  const std::ostream::sentry ready(out);
  if (!ready) return out;

  const std::ios_base::fmtflags flags = out.flags();
  const std::ios_base::fmtflags adjustment = flags & std::ios_base::adjustfield;
  const std::ios_base::fmtflags unsupported = std::ios_base::floatfield | std::ios_base::showpos |
                                              std::ios_base::showpoint | std::ios_base::uppercase;
  if ((flags & unsupported) != 0 || (adjustment != 0 && adjustment != std::ios_base::right) ||
      std::use_facet<std::numpunct<char>>(out.getloc()).decimal_point() != '.') {
    out.setstate(std::ios_base::failbit);
    return out;
  }

  std::string text;
  const int biased_exponent = value.sign_exponent() & soft_extended::exponent_field;
  if (value.is_nan() || biased_exponent == soft_extended::exponent_field) {
    text = value.is_negative() ? "-" : "";
    text += value.is_nan() ? "nan" : "inf";
  } else {
    const std::streamsize precision = out.precision() < 0 ? 6 : out.precision();
    const format_range range;
    MPFR_DECL_INIT(x, significand_bits);
    load(x, value);
    char* digits = nullptr;
    const int length =
        mpfr_asprintf(&digits, "%.*RNg", precision > INT32_MAX ? INT32_MAX : static_cast<int>(precision), x);
    if (length < 0) {
      out.setstate(std::ios_base::badbit);
      return out;
    }
    text.assign(digits, static_cast<std::size_t>(length));
    mpfr_free_str(digits);
  }

  const std::streamsize width = out.width();
  out.width(0);
  if (width > static_cast<std::streamsize>(text.size())) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), out.fill());
  }
  if (out.rdbuf()->sputn(text.data(), static_cast<std::streamsize>(text.size())) !=
      static_cast<std::streamsize>(text.size())) {
    out.setstate(std::ios_base::badbit);
  }
  return out;
}
