// The integrals I_n = integral over [0, 1] of x^n / (x + 5) by their
// recurrence I_n + 5 I_{n-1} = 1/n, run both ways.
//
// Forwards, y = 1/n - 5 y for n = 1 .. 100 from an approximate I_0: the
// starting error is multiplied by -5 at every step. Backwards,
// z = (1/n - z) / 5 for n = 100 down to 6 from an approximate I_100: the
// error is divided by -5 at every step, and after the step for n, z
// approximates I_{n-1}. Both runs go their full length whatever is printed.
//
// Rounding points: all double; 1.0 / n is rounded first, then the product
// 5 y (forwards) or the difference 1/n - z (backwards), then the last
// operation.
#ifndef SUITE_FLOATING_RECURRENCE_HPP
#define SUITE_FLOATING_RECURRENCE_HPP

#include "floating_point.hpp"
#include "observers.hpp"

namespace floating {

// 0.1823 against I_0 = ln(6/5) = 0.18232156...; 0.001815 between the bounds
// 1/606 and 1/505 of I_100.
inline constexpr double forward_start = 0.1823;
inline constexpr double backward_start = 0.001815;

inline constexpr int forward_last_step = 100;
inline constexpr int backward_first_step = 100;
inline constexpr int backward_last_step = 6;

// The steps after which a value is reported, 8, 10, 12 and 14.
inline constexpr int marked_step_count = 4;
inline bool is_marked_step(int n) { return n == 8 || n == 10 || n == 12 || n == 14; }

struct RecurrenceRun {
  double marked_values[marked_step_count];  // in the order the run meets the marked steps
  double last_value;                        // after the run's last step
};

inline double forward_step(double previous, int n) {
  const double reciprocal = 1.0 / static_cast<double>(n);
  const double product = 5.0 * previous;
  return reciprocal - product;
}

inline double backward_step(double next, int n) {
  const double reciprocal = 1.0 / static_cast<double>(n);
  const double difference = reciprocal - next;
  return difference / 5.0;
}

// y after steps 8, 10, 12, 14 (approximations of I_8, I_10, I_12, I_14) and
// after step 100. observe(n, y) sees y after each step n.
template <typename Observer = observers::none>
RecurrenceRun run_forward(double start, Observer&& observe = Observer()) {
  RecurrenceRun run{};
  int marked = 0;
  double y = start;
  for (int n = 1; n <= forward_last_step; ++n) {
    y = forward_step(y, n);
    observe(n, y);
    if (is_marked_step(n)) run.marked_values[marked++] = y;
  }
  run.last_value = y;
  return run;
}

// z just produced by the steps for 14, 12, 10, 8 (approximations of I_13,
// I_11, I_9, I_7) and after the step for 6 (I_5). observe(n, z) sees z after
// the step for n, an approximation of I_{n-1}.
template <typename Observer = observers::none>
RecurrenceRun run_backward(double start, Observer&& observe = Observer()) {
  RecurrenceRun run{};
  int marked = 0;
  double z = start;
  for (int n = backward_first_step; n >= backward_last_step; --n) {
    z = backward_step(z, n);
    observe(n, z);
    if (is_marked_step(n)) run.marked_values[marked++] = z;
  }
  run.last_value = z;
  return run;
}

}  // namespace floating

#endif
