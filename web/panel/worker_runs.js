// Runs in a worker, with a way to stop them: workerRuns(start), start() a
// promise of a fresh worker (its messages as lab_worker.js's). The
// returned {run, stop, busy}:
//   run(name, input, early): resolves with {output, errors, status} of the
//     run, in the order asked; rejects with an error whose `stopped` is true
//     where stop() ends it first, or with the worker's error; early:
//     {lines, then(bytes)}, then called with the output's first bytes once
//     they hold `lines` line feeds, while the run goes on;
//   stop(): ends the worker at once (whatever it runs, however long) and
//     rejects every run not yet answered; the next run starts a fresh one;
//   busy(): whether a run is not yet answered.
// moduleWorker(module) is the page's start: the worker that the module's
// worker script (lab-worker.js, worker_start.js) started as it ran, once;
// after that (after stop()) a fresh one of the same script.
(function (space) {
  'use strict';

  function stoppedError() {
    const error = new Error('stopped');
    error.stopped = true;
    return error;
  }

  function workerRuns(start) {
    let worker = null;
    let pending = {};
    let next = 0;
    function rejectAll(error) {
      const waiting = pending;
      pending = {};
      Object.keys(waiting).forEach(function (id) { waiting[id].reject(error); });
    }
    function current() {
      if (!worker) {
        worker = start().then(function (made) {
          made.onmessage = function (event) {
            const waiting = pending[event.data.id];
            if (!waiting) return;
            if (event.data.early) {
              if (waiting.early) waiting.early.then(event.data.early);
              return;
            }
            delete pending[event.data.id];
            if (event.data.failed !== undefined) waiting.reject(new Error(event.data.failed));
            else waiting.resolve(event.data);
          };
          made.onerror = function (event) {
            if (event && event.preventDefault) event.preventDefault();
            made.terminate();
            worker = null;
            rejectAll(new Error('the worker failed: ' + (event && event.message)));
          };
          return made;
        });
      }
      return worker;
    }
    function run(name, input, early) {
      const id = ++next;
      return new Promise(function (resolve, reject) {
        pending[id] = {resolve: resolve, reject: reject, early: early || null};
        current().then(function (made) {
          if (pending[id]) made.postMessage({id: id, name: name, input: input, earlyLines: early ? early.lines : 0});
        }, function (error) {
          delete pending[id];
          reject(error);
        });
      });
    }
    function stop() {
      if (worker) worker.then(function (made) { made.terminate(); }, function () {});
      worker = null;
      rejectAll(stoppedError());
    }
    return {run: run, stop: stop, busy: function () { return Object.keys(pending).length > 0; }};
  }

  // A worker of module `name` that its worker script started (the first
  // time, the one started as that script ran), or a rejection where the
  // module has no worker script.
  function moduleWorker(name) {
    return space.engine.moduleWorker(name).then(function (handed) {
      if (!handed) throw new Error('module ' + name + ' has no worker');
      const started = handed.started;
      handed.started = null;
      return started || handed.start();
    });
  }

  space.workerRuns = {workerRuns: workerRuns, moduleWorker: moduleWorker};
})(typeof SuiteRunPanels === 'object' ? SuiteRunPanels : module.exports);
