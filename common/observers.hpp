// The kernels hand their steps to the caller through an observer, a callable
// that each kernel documents (the step number and the values of the step).
// This is the default of them all.
#ifndef SUITE_COMMON_OBSERVERS_HPP
#define SUITE_COMMON_OBSERVERS_HPP

namespace observers {

// The observer that observes nothing: takes any step, costs nothing.
struct none {
  template <typename... Values>
  void operator()(const Values&...) const {}
};

}  // namespace observers

#endif
