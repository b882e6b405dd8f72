// Heron's iteration x <- (5/x + x)/2 for sqrt(5), in double, in five rounds,
// each from a start value read from standard input.
#include <iostream>

#include "convergence.hpp"
#include "end_of_run.hpp"
#include "floating_point.hpp"
#include "iteration.hpp"
#include "number_input.hpp"
#include "texts.hpp"

namespace {

// (5/x + x)/2, each operation rounded to double: 5 divided by x, plus x, then
// divided by 2.
double f(double x) {
  const double quotient = 5.0 / x;
  return (quotient + x) / 2.0;
}

}  // namespace

int main() {
  const int rounds = 5;
  const double tolerance = 1e-5;
  // A read that stores nothing leaves x as it is, so such a round starts from
  // the result of the round before. Before the first read x is 0, the value
  // that a read of a non-number stores.
  double x = 0.0;
  for (int round = 1; round <= rounds; ++round) {
    // Standard input is tied to standard output: the read flushes the prompt.
    std::cout << texts::heron_start_prompt;
    number_input::read(std::cin, x, round);
    // At least one step; the iteration goes on while the relative change
    // |(previous - x) / x| is strictly above the tolerance, and a NaN change
    // (from an infinite iterate) ends it. No step limit: that test ends every
    // run, since the iterates settle near sqrt(5) or -sqrt(5) (from the
    // largest double in about a thousand steps), or, where 5/x overflows (x
    // zero among them), the first iterate is infinite. The count printed is
    // one above the number of steps.
    const roots::Outcome outcome =
        roots::iterate(f, x, roots::no_step_limit, roots::relative_change_not_above(tolerance));
    std::cout << x << texts::step_count << outcome.steps + 1 << std::endl;
  }
  return end_of_run::exit_status(0);
}
