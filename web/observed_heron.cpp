// heron-prompt's round observed: the program's own map f (its source is
// compiled here once more, its main unused), with the stopping rule of its
// rounds; the count it gives is the one the program prints (steps + 1).
// web.observers checks both against the program's output.
#include <iostream>

#include "iterate_recorder.hpp"

#define main web_heron_prompt_main_unused
#include "heron-prompt.cpp"
#undef main

int web_trace_heron(double start, double* iterates, int capacity, int* count) {
  double x = start;
  IterateRecorder recorder{iterates, capacity};
  const roots::Outcome outcome =
      roots::iterate(f, x, roots::no_step_limit, roots::relative_change_not_above(1e-5), recorder);
  *count = outcome.steps + 1;
  return recorder.recorded();
}
