// The worker that runs a module's programs off the page's thread (the lab's,
// so that a run of 100,000 sweeps leaves the page free). bundle.py --worker
// joins stdin_feed.js, run_trace.js, engine.js, this file and the module's
// emscripten loader into one text that the module's script carries; the
// page starts it as a Worker from a Blob of that text (worker_runs.js),
// which works from file://, where a Worker of a file URL is refused.
//
// Messages in: {wasm: the compiled WebAssembly.Module}, once, first; then
// {id, name, input: bytes, earlyLines}, one a run, run one after another.
// Out: {id, early: the output's first bytes} once the output has earlyLines
// line feeds, while the program runs on (a long run's first lines on screen
// at once); then {id, output, errors, status, trace, records}
// (engine.runModule's), one a
// run, in that order.
(function (space) {
  'use strict';

  let module = null;
  let queue = Promise.resolve();
  self.onmessage = function (event) {
    const message = event.data;
    if (message.wasm) {
      module = {wasm: message.wasm, loader: space.workerLoader};
      return;
    }
    queue = queue.then(function () {
      const early = message.earlyLines ? {lines: message.earlyLines, then: function (bytes) {
        self.postMessage({id: message.id, early: bytes}, [bytes.buffer]);
      }} : null;
      return space.engine.runModule(module, message.name, message.input, early).then(function (done) {
        self.postMessage({id: message.id, output: done.output, errors: done.errors, status: done.status,
                          trace: done.trace.slice(), records: done.records},
                         [done.output.buffer, done.errors.buffer]);
      });
    });
  };
})(SuiteRunPanels);
