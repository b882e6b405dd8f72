// The verdict line of an iteration in the lab, the same for the sweeps and
// for the root finders' steps (Unit), and the order line of a root finder
// that settled (in English; lab_texts.hpp holds them in both languages):
//     overflowed to inf or nan at <unit> k   an iterate, value or change was not finite at step k first
//     exact root at step k: f(m) = 0         bisection met a midpoint m where f is exactly 0
//     no sign at step k: f(m) = nan          bisection met a midpoint m where f is NaN
//     settled at <unit> k                    the stopping rule ended it at step k
//     <unit> limit reached after k <unit>s   the limit did
// The first three end the run where they happen (the kernels' early end,
// observers.hpp), whatever the stopping rule and the limit say of that step.
#ifndef SUITE_LAB_VERDICT_HPP
#define SUITE_LAB_VERDICT_HPP

#include <ostream>

#include "bounded_loop.hpp"
#include "lab_texts.hpp"
#include "number_line.hpp"
#include "order_estimate.hpp"

namespace lab {

// What ended a run before its loop's own rules did: the kind, the step and,
// for bisection, the midpoint m.
struct EarlyEnd {
  enum Kind { none, overflow, exact_root, no_sign };
  Kind kind = none;
  int step = 0;
  double midpoint = 0;

  void record(Kind what, int at, double m = 0) {
    if (kind != none) return;
    kind = what;
    step = at;
    midpoint = m;
  }
  bool happened() const { return kind != none; }
};

// What a run counts: the sweeps of lab-iterate, the steps of lab-roots (the
// only ones that meet an exact root or a point without a sign).
enum class Unit { sweep, step };

inline void write_verdict(std::ostream& out, const EarlyEnd& early, const bounded_loop::Outcome& outcome, Unit unit) {
  const bool sweeps = unit == Unit::sweep;
  NumberLine midpoint(out);
  midpoint << early.midpoint;
  const std::string step = std::to_string(early.step);
  const std::string steps = std::to_string(outcome.steps);
  std::string verdict;
  switch (early.kind) {
    case EarlyEnd::overflow:
      verdict = say(sweeps ? Text::overflow_sweep : Text::overflow_step, {step});
      break;
    case EarlyEnd::exact_root:
      verdict = say(Text::exact_root, {step, midpoint.text()});
      break;
    case EarlyEnd::no_sign:
      verdict = say(Text::no_sign, {step, midpoint.text()});
      break;
    case EarlyEnd::none:
      if (outcome.settled) {
        verdict = say(sweeps ? Text::settled_sweep : Text::settled_step, {steps});
      } else {
        verdict = say(sweeps ? Text::limit_sweeps : Text::limit_steps, {steps});
      }
      break;
  }
  out << verdict << '\n';
}

// The verdict as a key the caller of the run trace reads whatever the
// language of the printed line: overflow, exact-root, no-sign, settled or
// limit; verdict_step is its step k.
inline const char* verdict_key(const EarlyEnd& early, const bounded_loop::Outcome& outcome) {
  switch (early.kind) {
    case EarlyEnd::overflow:
      return "overflow";
    case EarlyEnd::exact_root:
      return "exact-root";
    case EarlyEnd::no_sign:
      return "no-sign";
    case EarlyEnd::none:
      break;
  }
  return outcome.settled ? "settled" : "limit";
}

inline int verdict_step(const EarlyEnd& early, const bounded_loop::Outcome& outcome) {
  return early.happened() ? early.step : outcome.steps;
}

// order = p, or why there is none (order_estimate.hpp).
inline void write_order(std::ostream& out, OrderEstimate& estimate) {
  NumberLine line(out);
  switch (estimate.kind()) {
    case OrderEstimate::estimated: {
      NumberLine order(out);
      order << estimate.order();
      line << say(Text::order_estimated, {order.text()}) << '\n';
      break;
    }
    case OrderEstimate::too_few:
      line << text(Text::order_too_few) << '\n';
      break;
    case OrderEstimate::not_finite:
      line << text(Text::order_not_finite) << '\n';
      break;
  }
  line.write_to(out);
}

}  // namespace lab

#endif
