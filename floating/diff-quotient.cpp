// Difference quotients of x^3 at 1 for h = 1, 0.1, ..., 1e-15: the
// truncation error shrinks with h until the rounding error takes over.
#include <iostream>

#include "difference_quotients.hpp"
#include "end_of_run.hpp"

int main() {
  for (int i = 0; i <= floating::smallest_step_exponent; ++i) {
    const double h = floating::step_size(i);
    std::cout << floating::forward_quotient(h) << " " << floating::central_quotient(h) << std::endl;
  }
  return end_of_run::exit_status(0);
}
