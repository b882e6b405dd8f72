// How a loop with a step budget ended, the same for every kernel that has
// one (the root finders' steps, the iterative solvers' sweeps): a loop that
// reached its limit is told apart from one whose stopping rule held at the
// last step the budget allowed.
#ifndef SUITE_COMMON_BOUNDED_LOOP_HPP
#define SUITE_COMMON_BOUNDED_LOOP_HPP

namespace bounded_loop {

// After `steps` steps: settled when the loop's stopping rule held at the
// last of them, not settled when the step limit was reached first.
struct Outcome {
  int steps;
  bool settled;
};

}  // namespace bounded_loop

#endif
