// The stopping measures of lab-iterate's sweeps, `stop = change | relative |
// error | residual` in `norm = inf | 1 | 2`: the change ||x(k) - x(k-1)||,
// the relative change ||x(k) - x(k-1)|| / ||x(k)||, the error ||x(k) - x*||
// against the exact solution x* of the system as typed, and the residual
// ||b - A x(k)|| of the system as typed. Each is computed exactly from the
// iterates' values (GMP rationals: a double or a single as the dyadic number
// it is, a K-digit decimal as the decimal it is), the 2-norm's square root
// correctly rounded, and rounded once to double; the round driver compares
// it with the tolerance (iterative/round_driver.hpp).
//
// Failure contract: an iterate with an entry that is not finite has no exact
// measure. The change in the infinity norm is then the driver's own largest
// change of the entries (iterative::largest_change); every other measure,
// and the error column, is inf. Where x(k) is 0 the relative change is 0
// if x(k-1) is 0 too, else inf.
#ifndef SUITE_LAB_ITERATION_MEASURE_HPP
#define SUITE_LAB_ITERATION_MEASURE_HPP

#include <limits>
#include <string>
#include <vector>

#include "decimal.hpp"
#include "exact_decimal.hpp"
#include "problem.hpp"
#include "round_driver.hpp"

namespace lab {

enum class Stop { change, relative, error, residual };
enum class Norm { infinity, one, two };

// The names a problem writes: change, relative, error, residual; inf, 1, 2.
Stop stop_named(const std::string& name);
Norm norm_named(const std::string& name);

// The square root of a nonnegative rational, correctly rounded to double.
double rounded_square_root(const Rational& square);

// The norm of an exact vector, rounded once to double.
double rounded_norm(const std::vector<Rational>& v, Norm norm);

class IterationMeasure {
 public:
  // exact is x*, empty where there is none (A singular, or a typed value
  // beyond the exact limits); then stop must not be error.
  IterationMeasure(Stop stop, Norm norm, const Value& matrix, const std::vector<Number>& rhs, int n,
                   std::vector<Rational> exact);

  // The measure of the sweep from old to next.
  template <typename Vector>
  double operator()(const Vector& old, const Vector& next) const {
    if (!finite(old) || !finite(next)) {
      if (stop_ == Stop::change && norm_ == Norm::infinity) return iterative::largest_change(old, next, n_);
      return std::numeric_limits<double>::infinity();
    }
    // The error and the residual read next alone.
    const bool reads_old = stop_ == Stop::change || stop_ == Stop::relative;
    return exact_measure(reads_old ? exact_vector(old) : std::vector<Rational>(), exact_vector(next));
  }

  // ||next - x*|| in the infinity norm, rounded once; inf where next has an
  // entry that is not finite. Only where has_exact().
  template <typename Vector>
  double error(const Vector& next) const {
    if (!finite(next)) return std::numeric_limits<double>::infinity();
    return rounded_norm(difference(exact_vector(next), exact_), Norm::infinity);
  }

  bool has_exact() const { return !exact_.empty(); }

 private:
  static void set_exact(Rational& exact, double v) { mpq_set_d(exact.get(), v); }
  static void set_exact(Rational& exact, const decimal::Decimal& v) { exact.set_decimal(v.text()); }

  template <typename Vector>
  bool finite(const Vector& v) const {
    using std::isfinite;
    for (int i = 0; i < n_; ++i) {
      if (!isfinite(v[i])) return false;
    }
    return true;
  }

  template <typename Vector>
  std::vector<Rational> exact_vector(const Vector& v) const {
    std::vector<Rational> exact(n_);
    for (int i = 0; i < n_; ++i) set_exact(exact[i], v[i]);
    return exact;
  }

  static std::vector<Rational> difference(const std::vector<Rational>& u, const std::vector<Rational>& v);
  double exact_measure(const std::vector<Rational>& old, const std::vector<Rational>& next) const;

  Stop stop_;
  Norm norm_;
  int n_;
  std::vector<std::vector<Rational>> a_;
  std::vector<Rational> b_;
  std::vector<Rational> exact_;
};

}  // namespace lab

#endif
