// The root finders observed: roots::bisect, roots::iterate and
// roots::iterate_secant run on each program's function (equations.hpp) and
// start values (rounds.hpp), every step handed to an observer, in double (the
// programs' arithmetic) and in 256-bit binary (further than double can
// resolve, for the order of convergence); and tangent-prompt's round from
// starts in [-3, 3].
//
// Each program's own round (rounds.hpp, the one the program runs) is run here
// once more and printed with the stream's default six significant digits into
// printed_<program>.txt, which the book's property test compares with what
// the program printed on its sample input.
//
// Writes roots_<method>_double.dat, roots_<method>_256.dat (step, x, |x - r|),
// roots_basins.dat, roots_samples.dat, printed_<program>.txt and roots_facts.
//   roots-tracer <data folder> "<tangent-prompt's sample>" "<heron-prompt's sample>"
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <boost/math/tools/roots.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>

#include "bisection.hpp"
#include "data_files.hpp"
#include "equations.hpp"
#include "iteration.hpp"
#include "rounds.hpp"
#include "secant_step.hpp"

namespace {

using reference = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<256, boost::multiprecision::digit_base_2>,
    boost::multiprecision::et_off>;

const auto never = [](const auto&, const auto&) { return false; };

// One run's errors |x_k - root| for k = 1, 2, ..., written to a file.
struct Trace {
  std::vector<double> errors;
  std::vector<double> signed_errors;  // x_k - root
  std::vector<double> widths;         // bisection's bracket widths
  int zero_error_step = 0;            // the step whose iterate is the root exactly
};

template <typename Real>
class Recorder {
 public:
  Recorder(const std::string& folder, const std::string& name, const reference& root)
      : file_(book::open_data_file(folder, name)), root_(root) {
    file_ << "# step x error\n";
  }
  // Steps after an iterate that is the root itself, or not finite (a secant
  // step 0/0 once both points are the root), are not recorded.
  void operator()(int step, const Real& x) {
    const double signed_error = static_cast<double>(reference(x) - root_);
    if (!std::isfinite(signed_error) || (!trace.errors.empty() && trace.errors.back() == 0)) return;
    file_ << step << ' ' << static_cast<double>(x) << ' ' << std::fabs(signed_error) << '\n';
    if (signed_error == 0) trace.zero_error_step = step;
    trace.errors.push_back(std::fabs(signed_error));
    trace.signed_errors.push_back(signed_error);
  }
  Trace trace;

 private:
  std::ofstream file_;
  reference root_;
};

// The orders log(e[k+1]/e[k]) / log(e[k]/e[k-1]) while all three errors lie
// above floor; the last one is the best estimate (the asymptotic regime).
double observed_order(const std::vector<double>& e, double floor) {
  double order = NAN;
  for (std::size_t k = 1; k + 1 < e.size(); ++k) {
    if (e[k + 1] <= floor || e[k] <= 0 || e[k - 1] <= 0) break;
    order = std::log(e[k + 1] / e[k]) / std::log(e[k] / e[k - 1]);
  }
  return order;
}

// The ratio e[k+1]/e[k] signed by the side of the root, at the deepest step
// above floor (for the linear methods).
double last_ratio(const Trace& t, double floor) {
  double ratio = NAN;
  for (std::size_t k = 0; k + 1 < t.errors.size(); ++k) {
    if (t.errors[k + 1] <= floor || t.errors[k] <= 0) break;
    ratio = t.signed_errors[k + 1] / t.signed_errors[k];
  }
  return ratio;
}

// The asymptotic constant of a superlinear method at the deepest step above
// floor: e[k+1] / (e[k] e[k]) for Newton's, e[k+1] / (e[k] e[k-1]) for the
// secant (lag 0 or 1), which tends to f''(r) / (2 f'(r)).
double observed_constant(const std::vector<double>& e, double floor, std::size_t lag) {
  double constant = NAN;
  for (std::size_t k = 1; k + 1 < e.size(); ++k) {
    if (e[k + 1] <= floor || e[k] <= 0 || e[k - 1] <= 0) break;
    constant = e[k + 1] / e[k] / e[k - lag];
  }
  return constant;
}

// The geometric mean of the error ratios over the first steps errors.
double mean_ratio(const std::vector<double>& e, std::size_t steps) {
  return std::pow(e[steps - 1] / e[0], 1.0 / static_cast<double>(steps - 1));
}

template <typename Real>
Trace trace_method(const std::string& folder, const std::string& method, const std::string& type,
                   const reference& root, int steps) {
  Recorder<Real> record(folder, "roots_" + method + "_" + type + ".dat", root);
  const auto on_step = [&record](int step, const Real& x, const Real&) { record(step, x); };
  using namespace equations;
  if (method == "halving") {
    Real left = Real(root_rounds::halving::start_left), right = Real(root_rounds::halving::start_right);
    roots::bisect(sqrt3_cubic<Real>, left, right, steps, never,
                  [&record](int step, const Real& l, const Real& r) {
                    record(step, (l + r) / Real(2));
                    record.trace.widths.push_back(static_cast<double>(r - l));
                  });
  } else if (method == "tangent_fixed") {
    Real x = Real(root_rounds::tangent_fixed::start);
    roots::iterate(wallis_cubic_newton_map<Real>, x, steps, never, on_step);
  } else if (method == "chord_cubic") {
    Real x0 = Real(root_rounds::chord_cubic::start_x0), x1 = Real(root_rounds::chord_cubic::start_x1);
    roots::iterate_secant(wallis_cubic<Real>, x0, x1, steps, never, on_step);
  } else if (method == "chord_step") {
    Real x0 = Real(root_rounds::chord_step::start_x0), x1 = Real(root_rounds::chord_step::start_x1);
    roots::iterate_secant(sqrt3_cubic<Real>, x0, x1, steps, never, on_step);
  } else if (method == "chord_anchored") {
    // chord-anchored's start, the derivative at the anchor (exactly 6.75)
    const Real anchor = Real(root_rounds::chord_anchored::anchor);
    Real x = sqrt3_cubic_derivative(anchor);
    const auto chord_zero = [&anchor](const Real& current) {
      return roots::anchored_secant_step(sqrt3_cubic<Real>, anchor, current);
    };
    roots::iterate(chord_zero, x, steps, never, on_step);
  } else if (method == "heron_prompt") {
    Real x = Real(2);  // the first sample start value
    roots::iterate(sqrt5_heron_map<Real>, x, steps, never, on_step);
  }
  return record.trace;
}

// The programs' runs in double, their numbers printed as the programs print
// them (default stream format), one line per printed line, texts left out.
class Printed {
 public:
  Printed(const std::string& folder, const std::string& program)
      : file_(book::open_data_file(folder, "printed_" + program + ".txt")) {
    file_.precision(6);
  }
  template <typename... Numbers>
  void line(const Numbers&... numbers) {
    const char* separator = "";
    ((file_ << separator << numbers, separator = " "), ...);
    file_ << '\n';
  }

 private:
  std::ofstream file_;
};

// A prompting program's rounds: each reads its start from the sample as the
// program reads standard input (a read that stores nothing leaves x as the
// round before left it; x is 0 before the first read), then runs.
template <typename Round>
void for_each_round(const std::string& sample, int rounds, Round round) {
  std::istringstream starts(sample);
  double x = 0.0;
  for (int k = 1; k <= rounds; ++k) {
    starts >> x;
    round(k, x);
  }
}

void print_program_runs(const std::string& folder, const std::string& tangent_sample,
                        const std::string& heron_sample) {
  const auto print_step = [](Printed& out) { return [&out](int, double x, double) { out.line(x); }; };
  {
    Printed out(folder, "halving");
    double left = 0, right = 0;
    root_rounds::halving::run(left, right, [&out](int step, double l, double r) { out.line(step, l, r); });
    out.line((left + right) / 2.0);
  }
  {
    Printed out(folder, "tangent-fixed");
    double x = 0;
    root_rounds::tangent_fixed::run(x, print_step(out));
    out.line(x);
  }
  {
    Printed out(folder, "chord-cubic");
    double x0 = 0, x1 = 0;
    root_rounds::chord_cubic::run(x0, x1, print_step(out));
    out.line(x0);
  }
  {
    Printed out(folder, "chord-step");
    double x0 = 0, x1 = 0;
    root_rounds::chord_step::run(x0, x1, print_step(out));
    out.line(x1);
  }
  {
    Printed out(folder, "chord-anchored");
    double x = 0;
    root_rounds::chord_anchored::run(x, print_step(out));
    out.line(x);
  }
  {
    Printed out(folder, "tangent-prompt");
    for_each_round(tangent_sample, 10, [&](int round, double& x) {
      out.line(root_rounds::tangent_prompt::run(round, x, print_step(out)));
    });
  }
  {
    // Each round prints its result and one more than its steps.
    Printed out(folder, "heron-prompt");
    for_each_round(heron_sample, 5, [&](int round, double& x) {
      const int count = root_rounds::heron_prompt::run(round, x);
      out.line(x, count);
    });
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: " << argv[0] << " <data folder> <tangent-prompt's sample> <heron-prompt's sample>\n";
    return 2;
  }
  const std::string folder = argv[1];
  print_program_runs(folder, argv[2], argv[3]);
  book::Facts facts(folder, "roots_facts");

  const reference sqrt3 = sqrt(reference(3));
  const reference sqrt5 = sqrt(reference(5));
  // The real root of x^3 - 2x - 5 by Boost.Math's Newton-Raphson, to 250 bits.
  const reference cubic_root = boost::math::tools::newton_raphson_iterate(
      [](const reference& x) {
        return std::make_pair(x * x * x - 2 * x - 5, 3 * x * x - 2);
      },
      reference(2), reference(2), reference(3), 250);
  facts.fact("root_sqrt3", sqrt3.str(25));
  facts.fact("root_cubic", cubic_root.str(25));
  facts.fact("root_sqrt5", sqrt5.str(25));

  const struct {
    const char* method;
    reference root;
    int double_steps;
    int reference_steps;
  } methods[] = {
      {"halving", sqrt3, 60, 120},      {"tangent_fixed", cubic_root, 8, 9},
      {"chord_cubic", cubic_root, 10, 13}, {"chord_step", sqrt3, 10, 14},
      {"chord_anchored", sqrt3, 40, 110}, {"heron_prompt", sqrt5, 8, 9},
  };
  // Errors of a 256-bit run are trusted down to 1e-70, far above its 1e-77
  // rounding level; a double run's down to 1e-13, a thousand units of its
  // rounding level.
  const double reference_floor = 1e-70;
  const double double_floor = 1e-13;
  for (const auto& m : methods) {
    const Trace in_double = trace_method<double>(folder, m.method, "double", m.root, m.double_steps);
    const Trace in_reference = trace_method<reference>(folder, m.method, "256", m.root, m.reference_steps);
    const std::string name = m.method;
    facts.fact("order_" + name, observed_order(in_reference.errors, reference_floor));
    facts.fact("order_double_" + name, observed_order(in_double.errors, double_floor));
    facts.fact("ratio_" + name, last_ratio(in_reference, reference_floor));
    facts.fact("constant_" + name, observed_constant(in_reference.errors, reference_floor,
                                                     name == "chord_cubic" || name == "chord_step" ? 1 : 0));
    facts.fact("zero_error_step_" + name + "_double", in_double.zero_error_step);
    facts.fact("zero_error_step_" + name + "_256", in_reference.zero_error_step);
    if (name == "halving") {
      facts.fact("mean_ratio_halving", mean_ratio(in_reference.errors, 100));
      double deviation = 0;
      for (std::size_t k = 1; k < in_reference.widths.size(); ++k)
        deviation = std::fmax(deviation, std::fabs(in_reference.widths[k] / in_reference.widths[k - 1] - 0.5));
      facts.fact("width_ratio_deviation_halving", deviation);
    }
    int steps_to_floor = 0;
    while (steps_to_floor < static_cast<int>(in_double.errors.size()) &&
           in_double.errors[steps_to_floor] > double_floor)
      ++steps_to_floor;
    facts.fact("double_steps_" + name, steps_to_floor + 1);
  }

  // tangent-prompt's round from each start: its budget of 2000 steps and its rule.
  const double roots_of_cubic[3] = {-std::sqrt(3.0), -1.0, std::sqrt(3.0)};
  const auto reached = [&](double start, int& steps) {
    double x = start;
    steps = root_rounds::tangent_prompt::run(1, x);
    for (int r = 0; r < 3; ++r)
      if (std::fabs(x - roots_of_cubic[r]) < 1e-5) return r;
    return -1;
  };
  auto basins = book::open_data_file(folder, "roots_basins.dat");
  basins << "# start root_index(0: -sqrt3, 1: -1, 2: sqrt3, -1: none) steps\n";
  int counts[4] = {0, 0, 0, 0};
  for (int k = -600; k <= 600; ++k) {
    const double start = k / 200.0;
    int steps = 0;
    const int root = reached(start, steps);
    basins << start << ' ' << root << ' ' << steps << '\n';
    ++counts[root + 1];
  }
  facts.fact("basin_starts", 1201);
  facts.fact("basin_none", counts[0]);
  facts.fact("basin_minus_sqrt3", counts[1]);
  facts.fact("basin_minus_one", counts[2]);
  facts.fact("basin_sqrt3", counts[3]);
  auto samples = book::open_data_file(folder, "roots_samples.dat");
  samples << "# start root_index steps\n";
  std::istringstream starts(argv[2]);
  for (double start; starts >> start;) {
    int steps = 0;
    const int root = reached(start, steps);
    samples << start << ' ' << root << ' ' << steps << '\n';
  }
  return 0;
}
