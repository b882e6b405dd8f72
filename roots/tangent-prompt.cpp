// Newton's method for x^3 + x^2 - 3x - 3 = 0, in double, in ten rounds, each
// from a start value read from standard input.
#include <iostream>

#include "convergence.hpp"
#include "end_of_run.hpp"
#include "floating_point.hpp"
#include "iteration.hpp"
#include "number_input.hpp"
#include "texts.hpp"

namespace {

// The Newton map (2x^3 + x^2 + 3) / (3x^2 + 2x - 3), each operation rounded to
// double: numerator 3 + (x * x + ((x + x) * x) * x), the square and the cube
// term summed before 3 is added; denominator ((x + x) + (3 * x) * x) - 3.
double f(double x) {
  const double numerator = 3.0 + (x * x + ((x + x) * x) * x);
  const double denominator = ((x + x) + (3.0 * x) * x) - 3.0;
  return numerator / denominator;
}

// The cubic itself, for the residual test: ((x * x + (x * x) * x) - 3 * x) - 3.
double ff(double x) { return ((x * x + (x * x) * x) - 3.0 * x) - 3.0; }

}  // namespace

int main() {
  const int rounds = 10;
  const int step_limit = 2000;
  const double change_tolerance = 1e-6;
  const double residual_tolerance = 1e-9;
  // A read that stores nothing (end of input, or any read after a failed one)
  // leaves x as it is, so such a round starts from the last iterate of the
  // round before. Before the first read x is 0, the value that a read of a
  // non-number stores.
  double x = 0.0;
  for (int round = 1; round <= rounds; ++round) {
    // Standard input is tied to standard output: the read flushes the prompt.
    std::cout << texts::newton_start_prompt;
    number_input::read(std::cin, x, round);
    // Stops after the step whose change is at most the change tolerance, or
    // whose new iterate has a residual strictly below the residual tolerance;
    // both tests fail for a NaN.
    const roots::Outcome outcome = roots::iterate(
        f, x, step_limit,
        roots::either(roots::change_at_most(change_tolerance), roots::residual_below(ff, residual_tolerance)),
        [](int, double new_x, double) { std::cout << new_x << std::endl; });
    // The step counter: the step at which a test held, or, when the limit was
    // reached first, one past it (2001).
    const int counter = outcome.settled ? outcome.steps : outcome.steps + 1;
    std::cout << texts::step_count << counter << std::endl;
  }
  return end_of_run::exit_status(0);
}
