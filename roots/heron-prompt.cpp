// Heron's iteration x <- (5/x + x)/2 for sqrt(5), in double, in five rounds,
// each from a start value read from standard input (the round: rounds.hpp).
#include <iostream>

#include "end_of_run.hpp"
#include "floating_point.hpp"
#include "number_input.hpp"
#include "rounds.hpp"
#include "texts.hpp"

int main() {
  const int rounds = 5;
  // A read that stores nothing leaves x as it is, so such a round starts from
  // the result of the round before. Before the first read x is 0, the value
  // that a read of a non-number stores.
  double x = 0.0;
  for (int round = 1; round <= rounds; ++round) {
    // Standard input is tied to standard output: the read flushes the prompt.
    std::cout << texts::heron_start_prompt;
    number_input::read(std::cin, x, round);
    const int count = root_rounds::heron_prompt::run(round, x);
    std::cout << x << texts::step_count << count << std::endl;
  }
  return end_of_run::exit_status(0);
}
