// The run trace: what a program's own run did, round by round, for a caller
// outside the program that draws it (the browser edition's run panels). The
// drivers of the kernels' loops (the iterative solvers' round driver, the root
// finders' rounds) report through it each round's start, each step and each
// round's end.
//
// Natively these are empty inline functions: a program's object code is the
// same with them as without. Where SUITE_RUN_TRACE is defined (the wasm
// build) they call the functions of web/run_trace_hook.cpp, which hand every
// event to the JavaScript of the page that runs the program
// (Module.onRunTrace, see web/run_trace.js).
#ifndef SUITE_COMMON_RUN_TRACE_HPP
#define SUITE_COMMON_RUN_TRACE_HPP

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>
#include <utility>

#include "bounded_loop.hpp"

#ifdef SUITE_RUN_TRACE
extern "C" {
void suite_run_trace_start(int round, double parameter);
void suite_run_trace_step(int round, int step, double value);
void suite_run_trace_end(int round, int steps, int ending);
void suite_run_trace_record(const char* name, const double* values, int count, const char* text);
}
#endif

namespace run_trace {

// How a round ended: its stopping rule held, its step limit was reached
// first, or its last value is not finite (an infinity or a NaN, whichever of
// the other two ended it).
enum class Ending { settled = 0, limit_reached = 1, overflowed = 2 };

// A round begins; parameter is what the round was given: the tolerance of a
// sweep round, the start value of a root finder's round. Rounds are numbered
// from 1 in a run.
inline void round_start([[maybe_unused]] int round, [[maybe_unused]] double parameter) {
#ifdef SUITE_RUN_TRACE
  suite_run_trace_start(round, parameter);
#endif
}

// Step 1, 2, ... of a round: the largest change of a sweep, or the iterate
// of a root finder's step.
inline void step([[maybe_unused]] int round, [[maybe_unused]] int step, [[maybe_unused]] double value) {
#ifdef SUITE_RUN_TRACE
  suite_run_trace_step(round, step, value);
#endif
}

// The round's end after outcome.steps steps; last is its last value (the
// step value above, or the entries of the last iterate), which decides
// whether it overflowed.
template <typename... Values>
void round_end([[maybe_unused]] int round, [[maybe_unused]] bounded_loop::Outcome outcome,
               [[maybe_unused]] const Values&... last) {
#ifdef SUITE_RUN_TRACE
  bool finite = true;
  const auto all_finite = [&finite](const auto& value) {
    using std::isfinite;
    if constexpr (std::is_arithmetic_v<std::decay_t<decltype(value)>>) {
      if (!isfinite(value)) finite = false;
    } else {
      for (const auto& entry : value) {
        if (!isfinite(entry)) finite = false;
      }
    }
  };
  (all_finite(last), ...);
  const Ending ending = !finite ? Ending::overflowed : outcome.settled ? Ending::settled : Ending::limit_reached;
  suite_run_trace_end(round, outcome.steps, static_cast<int>(ending));
#endif
}

// A named record of the run beside its rounds: numbers (and a text) the
// caller draws from, such as a system and its solution, an iterate, samples
// of a function, an elimination stage. Records keep their order; a name may
// recur (one record a step). text is UTF-8 (an expression, a verdict's
// name); values are handed as they are, not rounded again.
inline void record([[maybe_unused]] const char* name, [[maybe_unused]] const double* values,
                   [[maybe_unused]] int count, [[maybe_unused]] const char* text = "") {
#ifdef SUITE_RUN_TRACE
  suite_run_trace_record(name, values, count, text);
#endif
}

inline void record([[maybe_unused]] const char* name, [[maybe_unused]] const std::vector<double>& values,
                   [[maybe_unused]] const std::string& text = std::string()) {
#ifdef SUITE_RUN_TRACE
  suite_run_trace_record(name, values.data(), static_cast<int>(values.size()), text.c_str());
#endif
}

// A record of a text alone.
inline void record_text([[maybe_unused]] const char* name, [[maybe_unused]] const std::string& text) {
#ifdef SUITE_RUN_TRACE
  suite_run_trace_record(name, nullptr, 0, text.c_str());
#endif
}

// The observer a driver hands a kernel's loop: each step to the trace as
// step(round, number, value_of(values...)), then to the driver's own
// observer. Natively value_of is never called.
template <typename ValueOf, typename Observer>
struct Forwarding {
  int round;
  ValueOf value_of;
  Observer observe;

  template <typename... Values>
  void operator()(int number, const Values&... values) {
#ifdef SUITE_RUN_TRACE
    step(round, number, value_of(values...));
#endif
    observe(number, values...);
  }
};

template <typename ValueOf, typename Observer>
Forwarding<ValueOf, std::decay_t<Observer>> forwarding(int round, ValueOf value_of, Observer&& observe) {
  return {round, value_of, std::forward<Observer>(observe)};
}

// A round on the trace: round_start(round, parameter), then loop(observer)
// with the forwarding observer of value_of and observe, then round_end with
// last, the variable the loop leaves its last value in. Returns the loop's
// outcome.
template <typename Last, typename ValueOf, typename Observer, typename Loop>
bounded_loop::Outcome traced_round(int round, double parameter, const Last& last, ValueOf value_of, Observer&& observe,
                                   Loop&& loop) {
  round_start(round, parameter);
  const bounded_loop::Outcome outcome = loop(forwarding(round, value_of, std::forward<Observer>(observe)));
  round_end(round, outcome, last);
  return outcome;
}

}  // namespace run_trace

#endif
