// The run trace's hook in the wasm build (common/run_trace.hpp): each event
// of the run goes to Module.onRunTrace(kind, round, step, value) when the
// JavaScript that started the module gave one (web/run_trace.js collects
// them), and nowhere otherwise. The hook's functions are defined here, in
// the program, so that a program that reports its run links this file (and
// with it the JavaScript below) from the library.
#include <emscripten.h>

#include "run_trace.hpp"

namespace {

EM_JS(void, page_run_trace_start, (int round, double parameter), {
  if (Module['onRunTrace']) Module['onRunTrace']('start', round, 0, parameter);
});

EM_JS(void, page_run_trace_step, (int round, int step, double value), {
  if (Module['onRunTrace']) Module['onRunTrace']('step', round, step, value);
});

// ending: run_trace::Ending, settled (0), limit_reached (1), overflowed (2).
EM_JS(void, page_run_trace_end, (int round, int steps, int ending), {
  if (Module['onRunTrace']) Module['onRunTrace']('end', round, steps, ['settled', 'limit', 'overflow'][ending]);
});

}  // namespace

void suite_run_trace_start(int round, double parameter) { page_run_trace_start(round, parameter); }

void suite_run_trace_step(int round, int step, double value) { page_run_trace_step(round, step, value); }

void suite_run_trace_end(int round, int steps, int ending) { page_run_trace_end(round, steps, ending); }
