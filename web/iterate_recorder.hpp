// The observer of a root finder's loop for the run panels: the iterates the
// loop hands it, the first `capacity` of them into `iterates`.
#ifndef SUITE_WEB_ITERATE_RECORDER_HPP
#define SUITE_WEB_ITERATE_RECORDER_HPP

struct IterateRecorder {
  double* iterates;
  int capacity;
  int steps_seen = 0;

  void operator()(int step, double new_x, double) {
    if (step <= capacity) iterates[step - 1] = new_x;
    steps_seen = step;
  }

  // How many iterates were recorded: the steps seen, at most the capacity.
  int recorded() const { return steps_seen < capacity ? steps_seen : capacity; }
};

#endif
