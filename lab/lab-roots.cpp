// lab-roots: the student's own f(x) by bisection, Newton, the secant method
// or regula falsi, or g(x) by fixed-point iteration or Steffensen's method,
// with the root finders' loops and steps (roots/bisection.hpp,
// roots/iteration.hpp, roots/secant_step.hpp, roots/fixed_point.hpp,
// roots/regula_falsi.hpp) and f, g evaluated as lab/expression.hpp says.
// Each step's stopping measure (stop = change, relative, residual or width)
// is rounded once where the text of docs/lab.md says. The run ends early
// where the method has ended: the one-point methods at the first step whose
// iterate, value or change is not finite, bisection and regula falsi at a
// point where f is exactly 0 or NaN (regula falsi also at an iterate that is
// not finite) (verdict.hpp). f, f', g and the steps are computed in the
// problem's arithmetic (arithmetic.hpp).
//
// `derive = df` asks for f' alone: the line `df = ...` that Newton would
// print, nothing else, the rest of the problem but f unread.
//
// In the browser edition the run reports what a page draws through the run
// trace (common/run_trace.hpp): the start values, each step's values, df,
// the verdict and the order as keys, and f (or g) sampled over the range of
// the run after it (docs/lab.md, "The run's records"). Natively none of it
// is computed.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "arithmetic.hpp"
#include "bisection.hpp"
#include "convergence.hpp"
#include "expression.hpp"
#include "fixed_point.hpp"
#include "iteration.hpp"
#include "lab_texts.hpp"
#include "number_line.hpp"
#include "order_estimate.hpp"
#include "problem.hpp"
#include "regula_falsi.hpp"
#include "run.hpp"
#include "run_trace.hpp"
#include "verdict.hpp"

namespace {

constexpr int default_steps = 100;
constexpr int most_steps = 100000;

#ifdef SUITE_RUN_TRACE
constexpr bool traced = true;
#else
constexpr bool traced = false;
#endif
// f (or g) is sampled at this many abscissae for the figure of the run.
constexpr int sample_count = 61;

// make(), which reports to the run trace, where the run is traced; natively
// nothing.
template <typename Make>
void where_traced([[maybe_unused]] Make&& make) {
  if constexpr (traced) make();
}

// The smallest and the largest finite value of the run's start values and
// iterates: the range f is sampled over.
struct Span {
  double low = INFINITY;
  double high = -INFINITY;
  void add(double value) {
    if (!std::isfinite(value)) return;
    low = std::min(low, value);
    high = std::max(high, value);
  }
};

// The samples record: sample_count abscissae evenly across span widened by
// 8% of its width on each side (by 1 where it is one point, [-1, 1] where
// it is empty; held within the doubles), each stored in Real, and f there,
// as pairs x, f(x); a point where f is not finite is left out.
template <typename Real, typename Function>
void record_samples(const Span& span, const Function& f, const char* name) {
  using std::isfinite;
  double low = span.low, high = span.high;
  if (!(low <= high)) {
    low = -1;
    high = 1;
  } else if (!(high > low)) {
    low -= 1;
    high += 1;
  }
  const double pad = high * 0.08 - low * 0.08;
  low = std::max(-DBL_MAX, low - pad);
  high = std::min(DBL_MAX, high + pad);
  std::vector<double> pairs;
  for (int k = 0; k < sample_count; ++k) {
    const double t = static_cast<double>(k) / (sample_count - 1);
    const Real x = Real(low * (1 - t) + high * t);
    const Real y = f(x);
    if (!isfinite(y)) continue;
    pairs.push_back(static_cast<double>(x));
    pairs.push_back(static_cast<double>(y));
  }
  run_trace::record("samples", pairs, name);
}

// The verdict and the order as keys: verdict settled | limit | overflow |
// exact-root | no-sign with the step (and bisection's point m), order
// estimated (p) | too-few | not-finite where the order line is written.
void record_verdict(const lab::EarlyEnd& early, const roots::Outcome& outcome, lab::OrderEstimate& order) {
  switch (early.kind) {
    case lab::EarlyEnd::overflow:
      run_trace::record("verdict", {static_cast<double>(early.step)}, "overflow");
      return;
    case lab::EarlyEnd::exact_root:
    case lab::EarlyEnd::no_sign:
      run_trace::record("verdict", {static_cast<double>(early.step), early.midpoint},
                        early.kind == lab::EarlyEnd::exact_root ? "exact-root" : "no-sign");
      return;
    case lab::EarlyEnd::none:
      break;
  }
  run_trace::record("verdict", {static_cast<double>(outcome.steps)}, outcome.settled ? "settled" : "limit");
  if (!outcome.settled) return;
  switch (order.kind()) {
    case lab::OrderEstimate::estimated:
      run_trace::record("order", {order.order()}, "estimated");
      break;
    case lab::OrderEstimate::too_few:
      run_trace::record_text("order", "too-few");
      break;
    case lab::OrderEstimate::not_finite:
      run_trace::record_text("order", "not-finite");
      break;
  }
}

// The expression of name; an error in it is refused at its own column.
lab::Expression expression_of(const lab::Problem& problem, const std::string& name) {
  const lab::Value& value = problem.at(name);
  try {
    return lab::parse_expression(value.text);
  } catch (const lab::ExpressionError& error) {
    throw lab::ProblemError(value.at.line, value.at.column + static_cast<int>(error.offset),
                            name + ": " + error.what());
  }
}

void refuse_unless(const lab::Problem& problem, const std::string& method, const std::vector<std::string>& wanted,
                   const std::vector<std::string>& others) {
  for (const std::string& name : wanted) {
    const lab::Text shape = name == "g" ? lab::Text::expression_shape : lab::Text::number_shape;
    if (!problem.has(name)) problem.refuse_missing(name, lab::text(shape));
  }
  for (const std::string& name : others) {
    if (problem.has(name)) problem.refuse(name, lab::say(lab::Text::not_used, {name, method}));
  }
}

// The ends of a bracket in increasing order, as a line shows them.
template <typename Real>
void write_bracket(lab::NumberLine& line, const Real& u, const Real& v) {
  line << (v < u ? v : u) << ' ' << (v < u ? u : v);
}

// The stopping measure: the change |p_k - p_{k-1}| (the secant's: of the
// pair that made the step), that over |p_k|, the residual, or the width.
enum Stop { change, relative, residual, width };

// The measure's name as a problem writes it, the last column's in the header.
const char* measure_name(Stop stop) {
  return stop == relative ? "relative" : stop == residual ? "residual" : stop == width ? "width" : "change";
}

// What compute reads before the run.
struct Run {
  std::string method;
  bool on_g;       // fixed-point, steffensen: g, not f
  bool bracketed;  // bisection, regula-falsi
  Stop stop;
  lab::Expression f;  // f, or g for the fixed-point methods
  lab::Expression df;
  std::string derived;
  int limit;
  int digits;
};

template <typename Real>
void find_root(const lab::Problem& problem, const Run& run);

// f' as Newton derives it, written; a derivative longer than 100000
// characters is refused.
std::pair<lab::Expression, std::string> derived_of(const lab::Problem& problem, const lab::Expression& f) {
  lab::Expression df = lab::derive(f);
  std::string written = lab::write(df);
  if (written.empty()) {
    problem.refuse("f", lab::text(lab::Text::derivative_too_long));
  }
  return {std::move(df), std::move(written)};
}

// derive = df: f' alone, the line `df = ...`; f required, g and df refused.
void derive_only(const lab::Problem& problem) {
  for (const char* name : {"g", "df"}) {
    if (problem.has(name)) problem.refuse(name, lab::say(lab::Text::derive_unused, {name}));
  }
  if (!problem.has("f")) problem.refuse_missing("f", lab::text(lab::Text::expression_shape));
  const std::string derived = derived_of(problem, expression_of(problem, "f")).second;
  std::cout << "df = " << derived << '\n' << std::flush;
  where_traced([&] { run_trace::record("df", {1.0}, derived); });
}

void compute(const lab::Problem& problem) {
  if (problem.has("derive")) {
    derive_only(problem);
    return;
  }
  const std::string method = problem.has("method") ? problem.at("method").text : "";
  const bool on_g = method == "fixed-point" || method == "steffensen";
  lab::Expression f;
  if (!on_g) {
    if (!problem.has("f")) problem.refuse_missing("f", lab::text(lab::Text::expression_shape));
    f = expression_of(problem, "f");
  }
  if (method.empty()) {
    problem.refuse_missing("method", lab::text(lab::Text::roots_methods));
  }
  const bool bracketed = method == "bisection" || method == "regula-falsi";
  if (bracketed) {
    refuse_unless(problem, method, {"a", "b"}, {"x0", "x1", "df", "g"});
  } else if (method == "newton") {
    refuse_unless(problem, method, {"x0"}, {"a", "b", "x1", "g"});
  } else if (method == "secant") {
    refuse_unless(problem, method, {"x0", "x1"}, {"a", "b", "df", "g"});
  } else {
    refuse_unless(problem, method, {"g", "x0"}, {"f", "df", "a", "b", "x1"});
    f = expression_of(problem, "g");
  }
  Stop stop = method == "bisection" ? width : change;
  if (problem.has("stop")) {
    const std::string& word = problem.at("stop").text;
    stop = word == "width" ? width : word == "relative" ? relative : word == "residual" ? residual : change;
    if (stop == width && !bracketed) {
      problem.refuse("stop", lab::say(lab::Text::width_bracketed_only, {method}));
    }
  }
  lab::Expression df;
  std::string derived;
  if (method == "newton") {
    if (problem.has("df")) {
      df = expression_of(problem, "df");
    } else {
      std::tie(df, derived) = derived_of(problem, f);
    }
  }
  const int limit = problem.whole_number_or("max", 1, most_steps, default_steps);
  const lab::Arithmetic arithmetic = problem.arithmetic();
  const int digits = lab::printed_digits(problem, arithmetic);
  const Run run{method, on_g, bracketed, stop, f, df, derived, limit, digits};
  lab::in_arithmetic(arithmetic, [&](auto zero) { find_root<decltype(zero)>(problem, run); });
}

// The run in the working type Real, every number of the problem stored in
// it first, f, f' and g evaluated in it; the tolerance compared as the
// double of its stored value, each measure computed in Real.
template <typename Real>
void find_root(const lab::Problem& problem, const Run& run) {
  using std::fabs;
  using std::isfinite;
  using std::isnan;
  const std::string& method = run.method;
  const bool on_g = run.on_g;
  const bool bracketed = run.bracketed;
  const Stop stop = run.stop;
  const int digits = run.digits;
  const double tolerance =
      problem.has("tol") ? static_cast<double>(lab::stored<Real>(problem.at("tol").number)) : 1e-10;
  // f, or g for the fixed-point methods.
  const lab::WorkingEvaluator<Real> value_of(run.f);

  Real a = Real(0);
  Real b = Real(0);
  Real fa = Real(0);
  Real fb = Real(0);
  if (bracketed) {
    a = lab::stored<Real>(problem.at("a").number);
    b = lab::stored<Real>(problem.at("b").number);
    fa = value_of(a);
    fb = value_of(b);
    if (!((fa < 0 && fb > 0) || (fa > 0 && fb < 0))) {
      std::ostringstream format;
      format.precision(digits);
      lab::NumberLine at_a(format);
      lab::NumberLine at_b(format);
      at_a << fa;
      at_b << fb;
      problem.refuse("a", lab::say(lab::Text::no_sign_change, {at_a.text(), at_b.text()}));
    }
  }

  std::ostream& out = std::cout;
  out.precision(digits);
  if (!run.derived.empty()) out << "df = " << run.derived << '\n';
  lab::OrderEstimate order;
  lab::EarlyEnd early;
  lab::NumberLine step_line(out);
  step_line << (bracketed              ? "n a_n b_n p_n f(p_n) "
                : method == "steffensen" ? "n p0 p1 p2 p "
                : on_g                   ? "n p_n "
                                         : "n p_n f(p_n) ")
            << measure_name(stop) << '\n';
  step_line.write_to(out);
  where_traced([&] {
    run_trace::record_text("method", method);
    run_trace::record_text("stop", measure_name(stop));
    if (method == "newton") {
      run_trace::record("df", {run.derived.empty() ? 0.0 : 1.0},
                        run.derived.empty() ? problem.at("df").text : run.derived);
    }
  });
  const auto ended = [&](int, const Real&, const Real&) { return early.happened(); };
  const roots::StepLimit steps(run.limit);
  roots::Outcome outcome{};
  // The latest step's measure; the loops ask settled() after each step
  // (bisection before the next).
  Real measure = Real(0);
  const auto settled = [&](const Real&, const Real&) { return !(measure > tolerance); };
  // The measure of the step from previous to p with the given change: the
  // residual r as given.
  const auto measured = [&](const Real& change_made, const Real& p, const Real& r) -> Real {
    switch (stop) {
      case relative:
        return change_made / fabs(p);
      case residual:
        return fabs(r);
      default:
        return change_made;
    }
  };
  // The range of the start values and the iterates, where traced.
  Span span;
  const auto spanned = [&](std::initializer_list<Real> values) {
    where_traced([&] {
      for (const Real& value : values) span.add(static_cast<double>(value));
    });
  };
  // A step's values (the measure last) as a record, where traced.
  const auto record_step = [&](std::initializer_list<Real> values) {
    where_traced([&] {
      std::vector<double> numbers;
      for (const Real& value : values) numbers.push_back(static_cast<double>(value));
      numbers.push_back(static_cast<double>(measure));
      run_trace::record("step", numbers);
    });
  };
  // A line's end: the measure, then the line written.
  const auto end_line = [&] {
    step_line << ' ' << measure << '\n';
    step_line.write_to(out);
  };
  if (bracketed) {
    // The bracket the step divides, as typed before step 1.
    Real low = a;
    Real high = b;
    Real previous = b;  // p_0: the change of step 1 is |p_1 - b|
    int taken = 0;
    where_traced([&] {
      run_trace::record("start", {static_cast<double>(a), static_cast<double>(fa), static_cast<double>(b),
                                  static_cast<double>(fb)});
    });
    spanned({a, b});
    const auto bracket_step = [&](int step, const Real& p, const Real& value, const Real& change_made, const Real& u,
                                  const Real& v) {
      step_line << step << ' ';
      write_bracket(step_line, low, high);
      step_line << ' ' << p << ' ' << value;
      measure = stop == width ? fabs(v - u) : measured(change_made, p, value);
      end_line();
      record_step({high < low ? high : low, high < low ? low : high, p, value});
      spanned({p});
      low = u;
      high = v;
      previous = p;
      taken = step;
    };
    if (method == "bisection") {
      Real left = a;
      Real right = b;
      if (fa > 0) std::swap(left, right);
      low = left;
      high = right;
      // The midpoint each step evaluates f at, and f there, kept for its line.
      Real midpoint = Real(0);
      Real midpoint_value = Real(0);
      const auto recording = [&](const Real& m) {
        midpoint = m;
        return midpoint_value = value_of(m);
      };
      const auto bracket_width = [](const Real& l, const Real& r) { return fabs(r - l); };
      outcome = roots::bisect(
          recording, left, right, steps,
          [&](const Real& l, const Real& r) {
            if (stop == width) return !(bracket_width(l, r) > tolerance);
            return taken > 0 && settled(l, r);
          },
          [&](int step, const Real& l, const Real& r) {
            bracket_step(step, midpoint, midpoint_value, fabs(midpoint - previous), l, r);
            order.add_above(static_cast<double>(bracket_width(l, r)), lab::rounding_floor(l, r));
            if (midpoint_value == 0) early.record(lab::EarlyEnd::exact_root, step, midpoint);
            if (isnan(midpoint_value)) early.record(lab::EarlyEnd::no_sign, step, midpoint);
          },
          ended);
    } else {
      outcome = roots::regula_falsi(
          value_of, a, b, steps, settled,
          [&](int step, const Real& end, const Real& p, const Real& change_made) {
            const Real value = value_of(p);
            const Real replaced = previous;
            bracket_step(step, p, value, change_made, end, p);
            order.add_above(static_cast<double>(change_made), lab::rounding_floor(replaced, p));
            if (!isfinite(p)) {
              early.record(lab::EarlyEnd::overflow, step);
            } else if (value == 0) {
              early.record(lab::EarlyEnd::exact_root, step, p);
            } else if (isnan(value)) {
              early.record(lab::EarlyEnd::no_sign, step, p);
            }
          },
          ended);
    }
  } else {
    // The two numbers each step's change is the distance of.
    Real before = lab::stored<Real>(problem.at("x0").number);
    Real after = method == "secant" ? lab::stored<Real>(problem.at("x1").number) : before;
    // Steffensen's two fixed-point values of each step, p1 = g(p0) and
    // p2 = g(p1), for its line: k p0 p1 p2 p measure.
    Real mapped[2] = {Real(0), Real(0)};
    int calls = 0;
    // Where traced: f (or g) at before and after; Newton's f and f' at the
    // point its step starts from. (Set before they are read; natively never.)
    Real value_before = before;
    Real value_after = before;
    Real tangent[2] = {before, before};
    where_traced([&] {
      value_before = value_of(before);
      value_after = value_of(after);
      if (method == "secant") {
        run_trace::record("start", {static_cast<double>(before), static_cast<double>(value_before),
                                    static_cast<double>(after), static_cast<double>(value_after)});
      } else {
        run_trace::record("start", {static_cast<double>(before), static_cast<double>(value_before)});
      }
    });
    spanned({before, after});
    const auto observe = [&](int step, const Real& x, const Real& change_made) {
      const Real value = on_g ? Real(0) : value_of(x);
      step_line << step;
      if (method == "steffensen") step_line << ' ' << after << ' ' << mapped[0] << ' ' << mapped[1];
      step_line << ' ' << x;
      if (!on_g) step_line << ' ' << value;
      // The fixed-point residual |g(p_k) - p_k|: g evaluated, the difference rounded.
      measure = measured(change_made, x, on_g ? (stop == residual ? value_of(x) - x : Real(0)) : value);
      end_line();
      if (method == "newton") {
        record_step({after, tangent[0], tangent[1], x, value});
      } else if (method == "secant") {
        record_step({before, value_before, after, value_after, x, value});
        value_before = value_after;
        value_after = value;
      } else if (method == "steffensen") {
        record_step({after, mapped[0], mapped[1], x});
        spanned({mapped[0], mapped[1]});
      } else {
        record_step({after, x});
      }
      spanned({x});
      if (method == "secant") {
        order.add_above(static_cast<double>(change_made), lab::rounding_floor(before, after));
        before = after;
      } else {
        order.add_above(static_cast<double>(change_made), lab::rounding_floor(after, x));
      }
      after = x;
      if (!(isfinite(x) && isfinite(value) && isfinite(change_made))) {
        early.record(lab::EarlyEnd::overflow, step);
      }
    };
    Real x0 = lab::stored<Real>(problem.at("x0").number);
    if (method == "newton") {
      // A derived df shares f's parts: each is evaluated once a point.
      const lab::WorkingEvaluator<Real> slope_at(run.df);
      const auto newton_step = [&](const Real& x) {
        const Real value = value_of(x);
        const Real slope = slope_at(x);
        where_traced([&] {
          tangent[0] = value;
          tangent[1] = slope;
        });
        const Real quotient = value / slope;
        return x - quotient;
      };
      outcome = roots::iterate(newton_step, x0, steps, settled, observe, ended);
    } else if (method == "secant") {
      Real x1 = lab::stored<Real>(problem.at("x1").number);
      outcome = roots::iterate_secant(value_of, x0, x1, steps, settled, observe, ended);
    } else if (method == "fixed-point") {
      outcome = roots::fixed_point(value_of, x0, steps, settled, observe, ended);
    } else {
      const auto recording = [&](const Real& p) { return mapped[calls++ % 2] = value_of(p); };
      outcome = roots::steffensen(recording, x0, steps, settled, observe, ended);
    }
  }

  lab::write_verdict(out, early, outcome, lab::Unit::step);
  if (!early.happened() && outcome.settled) lab::write_order(out, order);
  out << std::flush;
  where_traced([&] {
    record_verdict(early, outcome, order);
    record_samples<Real>(span, value_of, on_g ? "g" : "f");
  });
}

}  // namespace

int main() {
  using lab::Shape;
  return lab::run({{"f", Shape::expression},
                   {"g", Shape::expression},
                   {"df", Shape::expression},
                   {"method",
                    Shape::word,
                    {"bisection", "newton", "secant", "fixed-point", "steffensen", "regula-falsi"}},
                   {"stop", Shape::word, {"change", "relative", "residual", "width"}},
                   {"a", Shape::number},
                   {"b", Shape::number},
                   {"x0", Shape::number},
                   {"x1", Shape::number},
                   {"tol", Shape::number},
                   {"max", Shape::number},
                   {"digits", Shape::number},
                   {"arithmetic", Shape::arithmetic},
                   {"derive", Shape::word, {"df"}}},
                  compute);
}
