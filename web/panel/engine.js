// The programs' modules in the page: loading them, and running a program on
// given bytes of standard input in a fresh instance of its module.
//
// Each module's bytes come with a script: web/bundle.py puts emscripten's
// loader and the module in base64 (a comment in a function: module_bytes.js) in it
// and hands both over as the property
// suiteProgramModule of the script's element. suite-programs, the thirty,
// comes with suite-panel.js, lab-programs, the lab's four, with
// lab-panel.js: the program table (SuiteProgramTable, from programs.tsv)
// names each program's module, SuiteModuleScripts the script of each, and
// SuiteWorkerScripts the script of a module's worker (lab-worker.js, which
// the lab page holds inline: worker_start.js, worker_runs.js). A
// module is decoded and compiled once, when first needed, and those whose
// scripts the page holds as soon as this script runs (panels.js), or as soon
// as theirs has run after it, so that they compile while the rest of the
// page is parsed. A module whose script the
// page has not run is fetched by a <script src> element beside this
// script's own (which works from file://, where a page may fetch no .wasm).
(function (space) {
  'use strict';

  // This script's address, for the addresses of the others beside it.
  const ownAddress = typeof document === 'object' && document.currentScript ? document.currentScript.src : '';

  // The address of script `file` (SuiteModuleScripts', SuiteWorkerScripts'), beside this one.
  function addressOf(file) {
    return new URL(file, ownAddress || location.href).href;
  }

  // The page's element of script `file`, or null.
  function elementOf(file) {
    const address = addressOf(file);
    return Array.prototype.find.call(document.scripts, function (s) { return s.src === address; }) || null;
  }

  function scriptOf(name) { return elementOf(SuiteModuleScripts[name]); }

  // Module `name` as its script handed it over ({name, loader, wasm}), or
  // null while that script has not run.
  function handedOver(name) {
    const script = scriptOf(name);
    const module = script && script.suiteProgramModule;
    return module && module.name === name ? module : null;
  }

  // Resolves with the element of script `file` once it has run: the
  // page's own element of it if it has one, else one added to the head.
  function fileRun(file) {
    let script = elementOf(file);
    if (!script) {
      script = document.createElement('script');
      script.async = true;
      script.src = addressOf(file);
      document.head.appendChild(script);
    }
    return new Promise(function (resolve, reject) {
      script.addEventListener('load', function () { resolve(script); });
      script.addEventListener('error', function () { reject(new Error(file + ' did not load')); });
    });
  }

  // Resolves once the script of module `name` has run.
  function scriptRun(name) { return fileRun(SuiteModuleScripts[name]); }

  // Resolves once the script of module `name` has run (at once where it
  // has); rejects where it did not load.
  function moduleScriptRun(name) { return handedOver(name) ? Promise.resolve() : scriptRun(name); }

  // Resolves with module `name`: {wasm: compiled, loader}.
  const loaded = {};
  function load(name) {
    if (!loaded[name]) {
      loaded[name] = moduleScriptRun(name).then(function () {
        const module = handedOver(name);
        if (!module) throw new Error(SuiteModuleScripts[name] + ' has no module ' + name);
        return WebAssembly.compile(space.moduleBytes.wasmBytes(module.wasm)).then(function (wasm) {
          return {wasm: wasm, loader: module.loader};
        });
      });
    }
    return loaded[name];
  }

  // Starts to compile every module whose script the page holds: at once
  // where it has run, else once it has (a failed load is left to the run that needs it).
  function loadPresent() {
    Object.keys(SuiteModuleScripts).forEach(function (name) {
      if (handedOver(name) || scriptOf(name)) load(name).then(null, function () {});
    });
  }

  function programOf(name) {
    return SuiteProgramTable.find(function (program) { return program.name === name; }) || null;
  }

  // A fresh instance of a module; with arguments, it runs main on them.
  function instantiate(module, options) {
    options.instantiateWasm = function (imports, done) {
      WebAssembly.instantiate(module.wasm, imports).then(function (instance) { done(instance, module.wasm); });
      return {};
    };
    return module.loader(options);
  }

  // A growing byte buffer: push(byte), length, bytes() (a copy of what was pushed).
  // An output of millions of bytes (a run of 100,000 sweeps) stays one typed array.
  function byteSink() {
    let buffer = new Uint8Array(4096);
    const sink = {
      length: 0,
      push: function (byte) {
        if (sink.length === buffer.length) {
          const larger = new Uint8Array(buffer.length * 2);
          larger.set(buffer);
          buffer = larger;
        }
        buffer[sink.length++] = byte;
      },
      bytes: function () { return buffer.slice(0, sink.length); },
    };
    return sink;
  }

  // Runs program `name` of module {wasm: compiled, loader} on the bytes
  // input, then their end. Resolves with {output, errors: the bytes of its
  // standard output and error, status: its exit status, waitedAt and reads:
  // as its stdin feed saw them (stdin_feed.js), trace: its rounds as its own
  // drivers reported them (run_trace.js), each with startsAt and endsAt, the
  // length of the output when the round started and ended, records: the run's
// named records (run_trace.js)}. Needs no page:
  // a worker runs the lab's programs with it (lab_worker.js). early:
  // {lines, then(bytes)}, then called once, with the output so far, as soon
  // as it holds `lines` line feeds (while the program runs on), or not at all.
  function runModule(module, name, input, early) {
    const output = byteSink();
    const errors = byteSink();
    const feed = space.stdinFeed(input, function () { return output.length; });
    let status = null;
    let lineFeeds = 0;
    return new Promise(function (resolve) {
      const options = {
        arguments: [name],
        readStdin: feed.read,
        stdout: function (byte) {
          if (byte === null) return;
          output.push(byte);
          if (byte === 10 && early && ++lineFeeds === early.lines) early.then(output.bytes());
        },
        stderr: function (byte) { if (byte !== null) errors.push(byte); },
        onExit: function (code) { status = code; },
        quit: function (code, reason) { status = code; throw reason; },
        onAbort: function () { if (status === null) status = 'abort'; finish(); },
        print: function () {},
        printErr: function () {},
      };
      const trace = collectRunTrace(options);
      const collect = options.onRunTrace;
      options.onRunTrace = function (kind, round, step, value) {
        collect(kind, round, step, value);
        if (kind === 'record') return;
        const entry = trace[trace.length - 1];
        if (entry.startsAt === undefined) entry.startsAt = output.length;
        if (kind === 'end') entry.endsAt = output.length;
      };
      let finished = false;
      function finish() {
        if (finished) return;
        finished = true;
        resolve({output: output.bytes(), errors: errors.bytes(), status: status,
                 waitedAt: feed.waitedAt, reads: feed.reads, input: input, trace: trace,
                 records: trace.records});
      }
      instantiate(module, options).then(finish, finish);
    });
  }

  // Runs program `name` on the bytes input in the page (runModule).
  function run(name, input) {
    const program = programOf(name);
    if (!program) return Promise.reject(new Error('no program ' + name));
    return load(program.module).then(function (module) { return runModule(module, name, input); });
  }

  // Resolves with what the script of module `name`'s worker hands over
  // (worker_start.js: {name, start(), started}): the page's own (the lab
  // page holds it inline), else the script's once it has run; null where
  // the module has no worker script.
  function moduleWorker(name) {
    const own = Array.prototype.find.call(document.scripts, function (s) {
      return s.suiteModuleWorker && s.suiteModuleWorker.name === name;
    });
    if (own) return Promise.resolve(own.suiteModuleWorker);
    const file = typeof SuiteWorkerScripts === 'object' ? SuiteWorkerScripts[name] : undefined;
    if (!file) return Promise.resolve(null);
    return fileRun(file).then(function (script) {
      const worker = script.suiteModuleWorker;
      return worker && worker.name === name ? worker : null;
    });
  }

  space.engine = {load: load, loadPresent: loadPresent, moduleScriptRun: moduleScriptRun, run: run, runModule: runModule,
                  moduleWorker: moduleWorker,
                  programOf: programOf, byteSink: byteSink};
})(typeof SuiteRunPanels === 'object' ? SuiteRunPanels : module.exports);
