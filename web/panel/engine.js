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
  // {output, errors: the bytes of its standard output and error, status: its
  // exit status, waitedAt and reads: as its stdin feed saw them
  // (stdin_feed.js), trace: its rounds as its own drivers reported them
  // (run_trace.js), each with startsAt and endsAt, the length of the output
  // when the round started and ended}.
  function run(name, input) {
    return load().then(function (module) {
      const output = [];
      const errors = [];
      const feed = space.stdinFeed(input, function () { return output.length; });
      let status = null;
      return new Promise(function (resolve) {
        const options = {
          arguments: [name],
          readStdin: feed.read,
          stdout: function (byte) { if (byte !== null) output.push(byte); },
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
          const entry = trace[trace.length - 1];
          if (entry.startsAt === undefined) entry.startsAt = output.length;
          if (kind === 'end') entry.endsAt = output.length;
        };
        function finish() {
          resolve({output: Uint8Array.from(output), errors: Uint8Array.from(errors), status: status,
                   waitedAt: feed.waitedAt, reads: feed.reads, input: input, trace: trace});
        }
        instantiate(module, options).then(finish, finish);
      });
    });
  }

  space.engine = {load: load, run: run, programOf: programOf};
})(typeof SuiteRunPanels === 'object' ? SuiteRunPanels : module.exports);
