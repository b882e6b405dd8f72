// The verdict line of an iteration in the lab, the same for the sweeps and
// for the root finders' steps (unit "sweep" or "step"), and the order line
// of a root finder that settled:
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

inline void write_verdict(std::ostream& out, const EarlyEnd& early, const bounded_loop::Outcome& outcome,
                          const char* unit) {
  NumberLine line(out);
  switch (early.kind) {
    case EarlyEnd::overflow:
      line << "overflowed to inf or nan at " << unit << ' ' << early.step << '\n';
      break;
    case EarlyEnd::exact_root:
      line << "exact root at " << unit << ' ' << early.step << ": f(" << early.midpoint << ") = 0\n";
      break;
    case EarlyEnd::no_sign:
      line << "no sign at " << unit << ' ' << early.step << ": f(" << early.midpoint << ") = nan\n";
      break;
    case EarlyEnd::none:
      if (outcome.settled) {
        line << "settled at " << unit << ' ' << outcome.steps << '\n';
      } else {
        line << unit << " limit reached after " << outcome.steps << ' ' << unit << "s\n";
      }
      break;
  }
  line.write_to(out);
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
    case OrderEstimate::estimated:
      line << "order = " << estimate.order() << '\n';
      break;
    case OrderEstimate::too_few:
      line << "order: too few changes above the rounding floor to estimate\n";
      break;
    case OrderEstimate::not_finite:
      line << "order: the last three changes give no finite estimate\n";
      break;
  }
  line.write_to(out);
}

}  // namespace lab

#endif
