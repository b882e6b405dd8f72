// The worker that runs a module's programs off the page's thread (the lab's,
// so that a run of 100,000 sweeps leaves the page free). bundle.py
// --worker-of joins stdin_feed.js, run_trace.js, engine.js, this file and
// the module's emscripten loader into the worker's text, which the worker's
// own script (lab-worker.js, inline in the lab page) carries;
// worker_start.js starts it as a Worker of a data: address of that text,
// which works from file://, where a Worker of a file URL is refused.
//
// Messages in: {wasm: the module's bytes} or {moduleFailed: why there is
// none}, once, at any time; and {id, name, input: bytes, earlyLines}, one a run, run one
// after another once the module is compiled (here, from its bytes).
// Out: {id, early: the output's first bytes} once the output has earlyLines
// line feeds, while the program runs on (a long run's first lines on screen
// at once); then {id, output, errors, status, trace, records}
// (engine.runModule's), one a run, in that order; or {id, failed: why}
// where there is no module; and {ready: true}, once, in a task after this
// text has run (the page's worker start waits for it: worker_start.js).
(function (space) {
  'use strict';

  let handOver = null;
  const module = new Promise(function (resolve, reject) { handOver = {resolve: resolve, reject: reject}; });
  module.catch(function () {});
  let queue = Promise.resolve();
  self.onmessage = function (event) {
    const message = event.data;
    if (message.wasm) {
      WebAssembly.compile(message.wasm).then(function (wasm) {
        handOver.resolve({wasm: wasm, loader: space.workerLoader});
      }, handOver.reject);
      return;
    }
    if (message.moduleFailed !== undefined) {
      handOver.reject(new Error(message.moduleFailed));
      return;
    }
    queue = queue.then(function () { return module; }).then(function (compiled) {
      const early = message.earlyLines ? {lines: message.earlyLines, then: function (bytes) {
        self.postMessage({id: message.id, early: bytes}, [bytes.buffer]);
      }} : null;
      return space.engine.runModule(compiled, message.name, message.input, early).then(function (done) {
        self.postMessage({id: message.id, output: done.output, errors: done.errors, status: done.status,
                          trace: done.trace.slice(), records: done.records},
                         [done.output.buffer, done.errors.buffer]);
      });
    }, function (error) {
      self.postMessage({id: message.id, failed: String(error && error.message)});
    });
  };
  setTimeout(function () { self.postMessage({ready: true}); }, 0);
})(SuiteRunPanels);
