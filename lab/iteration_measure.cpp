#include "iteration_measure.hpp"

#include <gmp.h>
#include <mpfr.h>

#include <utility>

#include "binary_format.hpp"

namespace lab {

Stop stop_named(const std::string& name) {
  if (name == "relative") return Stop::relative;
  if (name == "error") return Stop::error;
  if (name == "residual") return Stop::residual;
  return Stop::change;
}

Norm norm_named(const std::string& name) {
  if (name == "1") return Norm::one;
  if (name == "2") return Norm::two;
  return Norm::infinity;
}

// sqrt(N/D) lies in [s, s + 1) / 2^e with s = floor(sqrt(floor(N 4^e / D))),
// e chosen so that s has more than 60 bits; (2s + 1) / 2^(e+1), where the
// root is not s / 2^e exactly, lies strictly inside that interval, which
// holds no number of 54 bits, so it rounds to double as the root does.
double rounded_square_root(const Rational& square) {
  if (mpq_sgn(square.get()) == 0) return 0;
  mpz_t numerator, denominator, root, remainder;
  mpz_inits(numerator, denominator, root, remainder, nullptr);
  mpz_set(numerator, mpq_numref(square.get()));
  mpz_set(denominator, mpq_denref(square.get()));
  const long bits = static_cast<long>(mpz_sizeinbase(denominator, 2)) - static_cast<long>(mpz_sizeinbase(numerator, 2));
  const long e = (bits + 124) / 2 + 1;
  if (e >= 0) {
    mpz_mul_2exp(numerator, numerator, static_cast<mp_bitcnt_t>(2 * e));
  } else {
    mpz_mul_2exp(denominator, denominator, static_cast<mp_bitcnt_t>(-2 * e));
  }
  mpz_tdiv_qr(root, remainder, numerator, denominator);
  bool inexact = mpz_sgn(remainder) != 0;
  mpz_sqrtrem(root, remainder, root);
  inexact = inexact || mpz_sgn(remainder) != 0;
  mpz_mul_2exp(root, root, 1);
  if (inexact) mpz_add_ui(root, root, 1);
  const double result = nearest_double(
      [&](mpfr_ptr out, mpfr_rnd_t rounding) { return mpfr_set_z_2exp(out, root, -(e + 1), rounding); });
  mpz_clears(numerator, denominator, root, remainder, nullptr);
  return result;
}

namespace {

// The norm of an exact vector, exactly: for the 2-norm the sum of squares.
Rational exact_norm_power(const std::vector<Rational>& v, Norm norm) {
  Rational sum;
  Rational term;
  for (const Rational& entry : v) {
    if (norm == Norm::two) {
      mpq_mul(term.get(), entry.get(), entry.get());
    } else {
      mpq_abs(term.get(), entry.get());
    }
    if (norm == Norm::infinity) {
      if (mpq_cmp(term.get(), sum.get()) > 0) mpq_set(sum.get(), term.get());
    } else {
      mpq_add(sum.get(), sum.get(), term.get());
    }
  }
  return sum;
}

double rounded_from_power(const Rational& power, Norm norm) {
  return norm == Norm::two ? rounded_square_root(power) : power.nearest_double();
}

}  // namespace

double rounded_norm(const std::vector<Rational>& v, Norm norm) { return rounded_from_power(exact_norm_power(v, norm), norm); }

IterationMeasure::IterationMeasure(Stop stop, Norm norm, const Value& matrix, const std::vector<Number>& rhs, int n,
                                   std::vector<Rational> exact)
    : stop_(stop), norm_(norm), n_(n), exact_(std::move(exact)) {
  if (stop_ != Stop::residual) return;
  a_.assign(n, std::vector<Rational>(n));
  b_.assign(n, Rational());
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) a_[i][j].set_decimal(matrix.rows[i][j].text);
    b_[i].set_decimal(rhs[i].text);
  }
}

std::vector<Rational> IterationMeasure::difference(const std::vector<Rational>& u, const std::vector<Rational>& v) {
  std::vector<Rational> d(u.size());
  for (std::size_t i = 0; i < u.size(); ++i) mpq_sub(d[i].get(), u[i].get(), v[i].get());
  return d;
}

double IterationMeasure::exact_measure(const std::vector<Rational>& old, const std::vector<Rational>& next) const {
  switch (stop_) {
    case Stop::change:
      return rounded_norm(difference(next, old), norm_);
    case Stop::error:
      return rounded_norm(difference(next, exact_), norm_);
    case Stop::residual: {
      std::vector<Rational> r(b_);
      Rational term;
      for (int i = 0; i < n_; ++i) {
        for (int j = 0; j < n_; ++j) {
          if (mpq_sgn(a_[i][j].get()) == 0) continue;  // adds an exact 0
          mpq_mul(term.get(), a_[i][j].get(), next[j].get());
          mpq_sub(r[i].get(), r[i].get(), term.get());
        }
      }
      return rounded_norm(r, norm_);
    }
    case Stop::relative: {
      // In the 2-norm the sums of squares, and the root of their quotient.
      const Rational change = exact_norm_power(difference(next, old), norm_);
      const Rational size = exact_norm_power(next, norm_);
      if (mpq_sgn(size.get()) == 0) {
        return mpq_sgn(change.get()) == 0 ? 0 : std::numeric_limits<double>::infinity();
      }
      Rational quotient;
      mpq_div(quotient.get(), change.get(), size.get());
      return rounded_from_power(quotient, norm_);
    }
  }
  return 0;
}

}  // namespace lab
