// The programs' module in the page: loading it, and running a program on
// given bytes of standard input in a fresh instance.
//
// The module's bytes come with this script (web/bundle.py puts the program
// table, emscripten's loader and the module in base64 before this file, in
// one function scope): they are decoded and compiled, once, as soon as the
// script runs, so that the module compiles while the rest of the page is
// parsed.
(function (space) {
  'use strict';

  function moduleBytes() {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(SuiteProgramsWasm);
    const text = atob(SuiteProgramsWasm);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  let compiled = null;
  function load() {
    if (!compiled) compiled = WebAssembly.compile(moduleBytes());
    return compiled;
  }

  function programOf(name) {
    return SuiteProgramTable.find(function (program) { return program.name === name; }) || null;
  }

  // A fresh instance of the module; with arguments, it runs main on them.
  function instantiate(module, options) {
    options.instantiateWasm = function (imports, done) {
      WebAssembly.instantiate(module, imports).then(function (instance) { done(instance, module); });
      return {};
    };
    return SuitePrograms(options);
  }

  // Runs program `name` on the bytes input, then their end. Resolves with
  // {output, errors: the bytes of its standard output and error, status:
  // its exit status, waitedAt and reads: as its stdin feed saw them
  // (stdin_feed.js)}.
  function run(name, input) {
    return load().then(function (module) {
      const output = [];
      const errors = [];
      const feed = space.stdinFeed(input, function () { return output.length; });
      let status = null;
      return new Promise(function (resolve) {
        function finish() {
          resolve({output: Uint8Array.from(output), errors: Uint8Array.from(errors), status: status,
                   waitedAt: feed.waitedAt, reads: feed.reads, input: input});
        }
        instantiate(module, {
          arguments: [name],
          readStdin: feed.read,
          stdout: function (byte) { if (byte !== null) output.push(byte); },
          stderr: function (byte) { if (byte !== null) errors.push(byte); },
          onExit: function (code) { status = code; },
          quit: function (code, reason) { status = code; throw reason; },
          onAbort: function () { if (status === null) status = 'abort'; finish(); },
          print: function () {},
          printErr: function () {},
        }).then(finish, finish);
      });
    });
  }

  // One round of an iterative program or root finder traced by the module's
  // observers (web_trace_sweeps, web_trace_steps): {values, count}.
  let tracer = null;
  function traceRound(program, numbers) {
    if (!tracer) tracer = load().then(function (module) { return instantiate(module, {noInitialRun: true}); });
    return tracer.then(function (module) {
      const capacity = 10000;
      const nameBytes = module.lengthBytesUTF8(program.name) + 1;
      const namePointer = module._malloc(nameBytes);
      module.stringToUTF8(program.name, namePointer, nameBytes);
      const values = module._malloc(8 * capacity);
      const counted = module._malloc(4);
      let observed, count;
      if (program.input.indexOf('start-value') === 0) {
        observed = module._web_trace_steps(namePointer, numbers[0], values, capacity, counted);
        count = module.HEAP32[counted >> 2];
      } else {
        count = module._web_trace_sweeps(namePointer, numbers[0], numbers.length > 1 ? numbers[1] : 0, values, capacity);
        observed = Math.min(count, capacity);
      }
      const result = {values: Array.from(new Float64Array(module.HEAPF64.buffer, values, Math.max(0, observed))),
                      count: count};
      module._free(counted);
      module._free(values);
      module._free(namePointer);
      return result;
    });
  }

  space.engine = {load: load, run: run, programOf: programOf, traceRound: traceRound,
                  programs: function () { return SuiteProgramTable; }};
})(typeof SuiteRunPanels === 'object' ? SuiteRunPanels : module.exports);
