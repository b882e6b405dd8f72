// The floating-point experiments observed:
//   - the forward and central difference quotients of x^3 at 1
//     (floating::forward_quotient, central_quotient) in double and in float
//     for h = 10^(-j/8), their error against the derivative 3;
//   - the recurrence of the integrals I_n run forwards and backwards
//     (floating::run_forward, run_backward) with each step's value handed
//     out, against I_n computed to 256 bits;
//   - float-sum's hundred additions (floating::repeated_sum) against the
//     exact sums of the same single operands.
//
// Writes quotients_<type>.dat, recurrence_forward.dat, recurrence_backward.dat,
// sum_drift.dat and floating_facts.tsv.
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include <boost/multiprecision/cpp_bin_float.hpp>

#include "data_files.hpp"
#include "difference_quotients.hpp"
#include "recurrence.hpp"
#include "single_precision.hpp"

namespace {

using reference = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<256, boost::multiprecision::digit_base_2>,
    boost::multiprecision::et_off>;

// The steps run from h = 1 down to h = 10^-(last_j/8). The error of the
// quotient is taken exactly: the quotient is widened to double and 3 is
// subtracted, which is exact for these magnitudes (Sterbenz) or rounds
// only far below the error itself.
template <typename Real>
void trace_quotients(const std::string& folder, const std::string& type, int last_j, book::Facts& facts) {
  auto file = book::open_data_file(folder, "quotients_" + type + ".dat");
  file << "# h forward_error central_error\n";
  double best_forward = INFINITY, best_forward_h = 0, best_central = INFINITY, best_central_h = 0;
  for (int j = 0; j <= last_j; ++j) {
    const Real h = static_cast<Real>(std::pow(10.0, -j / 8.0));
    const double forward = std::fabs(static_cast<double>(floating::forward_quotient(h)) - 3.0);
    const double central = std::fabs(static_cast<double>(floating::central_quotient(h)) - 3.0);
    file << static_cast<double>(h) << ' ' << forward << ' ' << central << '\n';
    // An error of exactly 0 is a coincidence of rounding, not a balance.
    if (forward > 0 && forward < best_forward) {
      best_forward = forward;
      best_forward_h = h;
    }
    if (central > 0 && central < best_central) {
      best_central = central;
      best_central_h = h;
    }
  }
  facts.fact("epsilon_" + type, static_cast<double>(std::numeric_limits<Real>::epsilon()));
  facts.fact("forward_best_h_" + type, best_forward_h);
  facts.fact("forward_best_error_" + type, best_forward);
  facts.fact("central_best_h_" + type, best_central_h);
  facts.fact("central_best_error_" + type, best_central);
}

// I_0 .. I_last by the backward recurrence I_{n-1} = (1/n - I_n)/5 in 256
// bits from I_{4 last} taken as 0: the error of that start, below 1/(4 last),
// is divided by 5 at each of the 3 last steps down to I_last.
void exact_integrals(reference (&integrals)[floating::forward_last_step + 1]) {
  const int last = floating::forward_last_step;
  reference value = 0;
  for (int n = 4 * last; n >= 1; --n) {
    value = (reference(1) / n - value) / 5;
    if (n - 1 <= last) integrals[n - 1] = value;
  }
}

void trace_recurrence(const std::string& folder, book::Facts& facts) {
  reference integrals[floating::forward_last_step + 1];
  exact_integrals(integrals);
  facts.fact("integral_0", integrals[0].str(20));
  facts.fact("forward_start_error", static_cast<double>(abs(floating::forward_start - integrals[0])));
  facts.fact("backward_start_error", static_cast<double>(abs(floating::backward_start - integrals[100])));

  auto forward = book::open_data_file(folder, "recurrence_forward.dat");
  forward << "# n y_n error\n";
  double previous_error = static_cast<double>(abs(floating::forward_start - integrals[0]));
  double ratio_product_log = 0;
  int ratios = 0;
  floating::run_forward(floating::forward_start, [&](int n, double y) {
    const double error = static_cast<double>(abs(y - integrals[n]));
    forward << n << ' ' << y << ' ' << error << '\n';
    ratio_product_log += std::log(error / previous_error);
    ++ratios;
    previous_error = error;
  });
  facts.fact("forward_error_factor", std::exp(ratio_product_log / ratios));
  facts.fact("forward_last_error", previous_error);

  auto backward = book::open_data_file(folder, "recurrence_backward.dat");
  backward << "# n z error  (z after the step for n approximates I_{n-1})\n";
  double last_error = 0;
  floating::run_backward(floating::backward_start, [&](int n, double z) {
    last_error = static_cast<double>(abs(z - integrals[n - 1]));
    backward << n - 1 << ' ' << z << ' ' << last_error << '\n';
  });
  facts.fact("backward_last_error", last_error);
}

// The drift of each sum from the exact sum start + k * increment of the same
// single operands, formed in 256 bits (exactly), in units of 2^-23, the unit
// in the last place of a single in [1, 2).
void trace_sum(const std::string& folder, book::Facts& facts) {
  auto file = book::open_data_file(folder, "sum_drift.dat");
  file << "# addition repeated_sum exact_sum drift_in_units_of_2^-23\n";
  const double unit = std::ldexp(1.0, -23);
  double drift = 0;
  floating::repeated_sum(floating::sum_start, floating::sum_increment, floating::sum_additions,
                         [&](int counter, float sum) {
                           const reference exact =
                               reference(floating::sum_start) + reference(counter) * reference(floating::sum_increment);
                           drift = static_cast<double>((reference(sum) - exact) / unit);
                           file << counter << ' ' << static_cast<double>(sum) << ' ' << static_cast<double>(exact)
                                << ' ' << drift << '\n';
                         });
  const float multiplied =
      floating::multiplied_sum(floating::sum_start, floating::sum_increment, floating::sum_multiplier);
  const reference exact = reference(floating::sum_start) +
                          reference(floating::sum_additions) * reference(floating::sum_increment);
  facts.fact("sum_increment_units", static_cast<double>(floating::sum_increment) / unit);
  facts.fact("sum_repeated_drift_units", drift);
  facts.fact("sum_multiplied_drift_units", static_cast<double>((reference(multiplied) - exact) / unit));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = book::data_folder(argc, argv);
  book::Facts facts(folder, "floating_facts");
  trace_quotients<double>(folder, "double", 128, facts);
  trace_quotients<float>(folder, "float", 64, facts);
  trace_recurrence(folder, facts);
  trace_sum(folder, facts);
  return 0;
}
