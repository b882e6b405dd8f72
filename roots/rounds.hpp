// The root finders' rounds, each program's once: its function (f, and ff
// where it has one, named as the program names them), its start data, its
// step limit and its stopping rule, run by the loops of bisection.hpp and
// iteration.hpp. A program does its input and output around them; the book's
// tracers run the same rounds. Every round goes to the run trace
// (run_trace.hpp): its start, each step's iterate (for bisection the midpoint
// of the new bracket), its end.
//
// The observer of a round is the loop's own (iteration.hpp, bisection.hpp),
// called for every step before the stopping rule is asked.
#ifndef SUITE_ROOTS_ROUNDS_HPP
#define SUITE_ROOTS_ROUNDS_HPP

#include <utility>

#include "bisection.hpp"
#include "convergence.hpp"
#include "equations.hpp"
#include "floating_point.hpp"
#include "iteration.hpp"
#include "observers.hpp"
#include "run_trace.hpp"
#include "secant_step.hpp"
#include "step_budget.hpp"

namespace root_rounds {

// The iterate of a one-point or secant step, as the loops hand it over.
inline constexpr auto iterate_of_step = [](double x, double) { return x; };

// Bisection of [1.4, 1.8] for sqrt3_cubic, at most 19 steps (the integer
// part of the bound log2(1e6): a step number k, converted to double, is at
// most the bound exactly when k is at most 19); before each step it stops
// unless |f(midpoint)| > 1e-9. left and right hold the last bracket.
namespace halving {
inline double f(double x) { return equations::sqrt3_cubic(x); }
inline constexpr double start_left = 1.4;   // f(1.4) < 0
inline constexpr double start_right = 1.8;  // f(1.8) > 0
inline constexpr double step_bound = 19.931568569324174;
inline constexpr double residual_tolerance = 1e-9;

template <typename Observer = observers::none>
roots::Outcome run(double& left, double& right, Observer&& observe = Observer{}) {
  left = start_left;
  right = start_right;
  const auto midpoint = [](double new_left, double new_right) { return (new_left + new_right) / 2.0; };
  return run_trace::traced_round(1, left, left, midpoint, std::forward<Observer>(observe), [&](auto&& observer) {
    return roots::bisect(f, left, right, static_cast<int>(step_bound),
                         roots::midpoint_residual_not_above(f, residual_tolerance), observer);
  });
}
}  // namespace halving

// Newton's method for x^3 - 2x - 5 from 2: at most 200 steps, stops after the
// step whose change is at most 0.0005. x holds the last iterate.
namespace tangent_fixed {
inline double f(double x) { return equations::wallis_cubic_newton_map(x); }
inline constexpr double start = 2.0;

template <typename Observer = observers::none>
roots::Outcome run(double& x, Observer&& observe = Observer{}) {
  x = start;
  return run_trace::traced_round(1, x, x, iterate_of_step, std::forward<Observer>(observe), [&](auto&& observer) {
    return roots::iterate(f, x, 200, roots::change_at_most(0.0005), observer);
  });
}
}  // namespace tangent_fixed

// Newton's method for x^3 + x^2 - 3x - 3 from a typed start x: at most 2000
// steps, stops after the step whose change is at most 1e-6, or whose new
// iterate has |ff| strictly below 1e-9 (both fail for a NaN). Returns the
// step counter the program prints: the step at which a test held, or, when
// the limit was reached first, one past it (2001). x holds the last iterate.
namespace tangent_prompt {
inline double f(double x) { return equations::sqrt3_cubic_newton_map(x); }
inline double ff(double x) { return equations::sqrt3_cubic(x); }
inline constexpr int step_limit = 2000;
inline constexpr double change_tolerance = 1e-6;
inline constexpr double residual_tolerance = 1e-9;

template <typename Observer = observers::none>
int run(int round, double& x, Observer&& observe = Observer{}) {
  const roots::Outcome outcome =
      run_trace::traced_round(round, x, x, iterate_of_step, std::forward<Observer>(observe), [&](auto&& observer) {
        return roots::iterate(
            f, x, step_limit,
            roots::either(roots::change_at_most(change_tolerance), roots::residual_below(ff, residual_tolerance)), observer);
      });
  return outcome.settled ? outcome.steps : outcome.steps + 1;
}
}  // namespace tangent_prompt

// The two-point secant method for x^3 - 2x - 5 from the points 2 and 2.2: at
// most 200 steps, stops after the step whose pair of points lay at most
// 0.0005 apart. x0 and x1 hold the last pair after the shift.
namespace chord_cubic {
inline double f(double x) { return equations::wallis_cubic(x); }
inline constexpr double start_x0 = 2.0;
inline constexpr double start_x1 = 2.2;

template <typename Observer = observers::none>
roots::Outcome run(double& x0, double& x1, Observer&& observe = Observer{}) {
  x0 = start_x0;
  x1 = start_x1;
  return run_trace::traced_round(1, x1, x1, iterate_of_step, std::forward<Observer>(observe), [&](auto&& observer) {
    return roots::iterate_secant(f, x0, x1, 200, roots::change_at_most(0.0005), observer);
  });
}
}  // namespace chord_cubic

// The two-point secant method for x^3 + x^2 - 3x - 3 from the points 1.5 and
// 1.6: at most 200 steps, stops after the step whose pair of points lay less
// than 1e-6 apart, or whose new iterate has |f| below 1e-9. x0 and x1 hold
// the last pair after the shift.
namespace chord_step {
inline double f(double x) { return equations::sqrt3_cubic(x); }
inline constexpr double start_x0 = 1.5;
inline constexpr double start_x1 = 1.6;

// The stopping rule of chord-step and of chord-anchored, the two tolerances
// held in double variables.
inline auto change_or_residual_rule() {
  const double step_tolerance = 1e-6;
  const double residual_tolerance = 1e-9;
  return roots::either(roots::change_below(step_tolerance), roots::residual_below(f, residual_tolerance));
}

template <typename Observer = observers::none>
roots::Outcome run(double& x0, double& x1, Observer&& observe = Observer{}) {
  x0 = start_x0;
  x1 = start_x1;
  return run_trace::traced_round(1, x1, x1, iterate_of_step, std::forward<Observer>(observe), [&](auto&& observer) {
    return roots::iterate_secant(f, x0, x1, 200, change_or_residual_rule(), observer);
  });
}
}  // namespace chord_step

// The secant anchored at 1.5 for x^3 + x^2 - 3x - 3: each new point is where
// the chord from (1.5, f(1.5)) through (x, f(x)) crosses zero, from the start
// ff(1.5) (exactly 6.75); at most 200 steps, stops after the step whose
// change is below 1e-6, or whose new iterate has |f| below 1e-9. x holds the
// last iterate.
namespace chord_anchored {
inline double f(double x) { return equations::sqrt3_cubic(x); }
inline double ff(double x) { return equations::sqrt3_cubic_derivative(x); }
inline constexpr double anchor = 1.5;

template <typename Observer = observers::none>
roots::Outcome run(double& x, Observer&& observe = Observer{}) {
  x = ff(anchor);
  const auto chord_zero = [](double current) { return roots::anchored_secant_step(f, anchor, current); };
  // The change |new - x| is |x - new| exactly: rounding to nearest is
  // symmetric. The rule is chord-step's, on the same f.
  return run_trace::traced_round(1, x, x, iterate_of_step, std::forward<Observer>(observe), [&](auto&& observer) {
    return roots::iterate(chord_zero, x, 200, chord_step::change_or_residual_rule(), observer);
  });
}
}  // namespace chord_anchored

// Heron's iteration for sqrt(5) from a typed start x: at least one step, on
// while the relative change |(previous - x) / x| is strictly above 1e-5; a
// NaN change (from an infinite iterate) ends it. No step limit: that test
// ends every run, since the iterates settle near sqrt(5) or -sqrt(5) (from
// the largest double in about a thousand steps), or, where 5/x overflows (x
// zero among them), the first iterate is infinite. Returns the count the
// program prints, one above the number of steps; x holds the result.
namespace heron_prompt {
inline double f(double x) { return equations::sqrt5_heron_map(x); }
inline constexpr double tolerance = 1e-5;

template <typename Observer = observers::none>
int run(int round, double& x, Observer&& observe = Observer{}) {
  const roots::Outcome outcome =
      run_trace::traced_round(round, x, x, iterate_of_step, std::forward<Observer>(observe), [&](auto&& observer) {
        return roots::iterate(f, x, roots::no_step_limit, roots::relative_change_not_above(tolerance), observer);
      });
  return outcome.steps + 1;
}
}  // namespace heron_prompt

}  // namespace root_rounds

#endif
