// The root finders hand each step to the caller through an observer, a
// callable on_step(step, a, b) with the step number (1, 2, ...) and two values
// of the working type that each loop names (iteration.hpp, bisection.hpp).
#ifndef SUITE_ROOTS_OBSERVER_HPP
#define SUITE_ROOTS_OBSERVER_HPP

namespace roots {

// The observer that observes nothing, the loops' default.
struct no_observer {
  template <typename Real>
  void operator()(int, const Real&, const Real&) const {}
};

}  // namespace roots

#endif
