// Newton's method for x^3 + x^2 - 3x - 3 = 0, in double, in ten rounds, each
// from a start value read from standard input (the round: rounds.hpp).
#include <iostream>

#include "end_of_run.hpp"
#include "floating_point.hpp"
#include "number_input.hpp"
#include "rounds.hpp"
#include "texts.hpp"

int main() {
  const int rounds = 10;
  // A read that stores nothing (end of input, or any read after a failed one)
  // leaves x as it is, so such a round starts from the last iterate of the
  // round before. Before the first read x is 0, the value that a read of a
  // non-number stores.
  double x = 0.0;
  for (int round = 1; round <= rounds; ++round) {
    // Standard input is tied to standard output: the read flushes the prompt.
    std::cout << texts::newton_start_prompt;
    number_input::read(std::cin, x, round);
    const int counter =
        root_rounds::tangent_prompt::run(round, x, [](int, double new_x, double) { std::cout << new_x << std::endl; });
    std::cout << texts::step_count << counter << std::endl;
  }
  return end_of_run::exit_status(0);
}
