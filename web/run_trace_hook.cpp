// The run trace's hook in the wasm build (common/run_trace.hpp): each event
// of the run goes to Module.onRunTrace(kind, round, step, value) (a record's
// value: {name, values, text}) when the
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

// A record: {name, values: the count doubles at values, text}.
EM_JS(void, page_run_trace_record, (const char* name, const double* values, int count, const char* text), {
  if (!Module['onRunTrace']) return;
  const numbers = [];
  for (let index = 0; index < count; ++index) numbers.push(HEAPF64[(values >> 3) + index]);
  Module['onRunTrace']('record', 0, 0, {name: UTF8ToString(name), values: numbers, text: UTF8ToString(text)});
});

}  // namespace

void suite_run_trace_start(int round, double parameter) { page_run_trace_start(round, parameter); }

void suite_run_trace_step(int round, int step, double value) { page_run_trace_step(round, step, value); }

void suite_run_trace_end(int round, int steps, int ending) { page_run_trace_end(round, steps, ending); }

void suite_run_trace_record(const char* name, const double* values, int count, const char* text) {
  page_run_trace_record(name, values, count, text);
}
