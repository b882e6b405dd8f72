// The start of a module's worker, carried with the worker's text
// (SuiteModuleWorker {name, text, moduleScript}) and module_bytes.js by the
// worker's own script (lab-worker.js, bundle.py --worker-of), which the lab
// page holds inline in its head: as the page is parsed, long before the
// module's script (lab-panel.js, some 2.3 MB) has been read and the page's
// scripts have started a run, a worker of that text is started (from a
// data: address: a Worker of a file URL is refused from file://, and a
// Blob's address costs the page's thread a synchronous call to the
// browser), and once the module's script has run, the module's bytes are
// handed to it: the worker's start, the module's script and the page's own
// start overlap, and the worker compiles the module itself (lab_worker.js).
// The text goes with the worker's start, not in a message: a message to a
// worker not yet running waits for the page's thread, which the page's
// parse, first layout and scripts keep busy. The module's script is the
// one the element's data-module names (the inline script's), else
// moduleScript beside this script. The element carries suiteModuleWorker
// {name, start(), started, ready}: start() a fresh worker handed the
// module the same way (after Stop), started the one started now, for
// worker_runs.js to take (null once taken, or where none could start),
// ready a promise resolved once started has run its text (or failed).
(function (space, carried) {
  'use strict';

  const script = document.currentScript;
  const moduleAddress = script.hasAttribute('data-module')
    ? new URL(script.getAttribute('data-module'), location.href).href
    : new URL(carried.moduleScript, script.src || location.href).href;
  let address = null;

  // The page's element of the module's script: the page's own, else one added to the head.
  function moduleScript() {
    let found = Array.prototype.find.call(document.scripts, function (s) { return s.src === moduleAddress; });
    if (!found) {
      found = document.createElement('script');
      found.async = true;
      found.src = moduleAddress;
      document.head.appendChild(found);
    }
    return found;
  }

  function handedOver(element) {
    const module = element.suiteProgramModule;
    return module && module.name === carried.name ? module : null;
  }

  // Hands worker the module's bytes (decoded here, where the page's
  // thread has them, and moved, not copied), once its script has run; or
  // the module's failure to load.
  function handModule(worker) {
    const element = moduleScript();
    function hand() {
      const module = handedOver(element);
      if (module) {
        const bytes = space.moduleBytes.wasmBytes(module.wasm);
        worker.postMessage({wasm: bytes}, [bytes.buffer]);
        return;
      }
      worker.postMessage({moduleFailed: carried.moduleScript + ' has no module ' + carried.name});
    }
    if (handedOver(element)) {
      hand();
      return;
    }
    element.addEventListener('load', hand);
    element.addEventListener('error', function () {
      worker.postMessage({moduleFailed: carried.moduleScript + ' did not load'});
    });
  }

  function start() {
    if (!address) address = 'data:text/javascript;base64,' + btoa(carried.text);
    const worker = new Worker(address);
    handModule(worker);
    return worker;
  }

  // Resolves once worker has run its text and said so (lab_worker.js's
  // {ready}), or has failed.
  function readyOf(worker) {
    return new Promise(function (resolve) {
      function heard(event) {
        if (event.type === 'message' && !(event.data && event.data.ready)) return;
        worker.removeEventListener('message', heard);
        worker.removeEventListener('error', heard);
        resolve();
      }
      worker.addEventListener('message', heard);
      worker.addEventListener('error', heard);
    });
  }

  let started = null;
  if (typeof Worker === 'function') {
    try {
      started = start();
    } catch (error) {
      started = null;
    }
  }
  script.suiteModuleWorker = {name: carried.name, start: start, started: started,
                              ready: started ? readyOf(started) : Promise.resolve()};
})(SuiteRunPanels, SuiteModuleWorker);
