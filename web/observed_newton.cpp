// tangent-prompt's round observed: the program's own Newton map f and cubic
// ff (its source is compiled here once more, its main unused), with the
// stopping rule of its rounds; web.observers checks the count and the last
// iterate against the program's output.
#include <iostream>

#include "iterate_recorder.hpp"

#define main web_tangent_prompt_main_unused
#include "tangent-prompt.cpp"
#undef main

int web_trace_newton(double start, double* iterates, int capacity, int* count) {
  double x = start;
  IterateRecorder recorder{iterates, capacity};
  const roots::Outcome outcome =
      roots::iterate(f, x, 2000, roots::either(roots::change_at_most(1e-6), roots::residual_below(ff, 1e-9)), recorder);
  // The counter the program prints: one past the limit where it was reached.
  *count = outcome.settled ? outcome.steps : outcome.steps + 1;
  return recorder.recorded();
}
