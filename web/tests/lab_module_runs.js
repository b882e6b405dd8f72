// Runs of the lab's programs in the web build's module under node, each a
// fresh instance with its run trace collected (run_trace.js), for the tests
// of the records the programs hand the page (lab_trace_test.js,
// lab_records_test.js): labRuns(folder).run(name, text) resolves with
// {output: standard output as UTF-8 text, records}.
'use strict';
const path = require('path');
const zlib = require('zlib');

function labRuns(folder) {
  const {collectRunTrace} = require(path.join(folder, 'run_trace.js'));
  const loader = require(path.join(folder, 'lab-programs.js'));
  const wasmBinary = zlib.gunzipSync(Buffer.from(require(path.join(folder, 'lab-programs-wasm.js')).wasm, 'base64'));
  function run(name, text) {
    const input = Buffer.from(text);
    let offset = 0;
    const output = [];
    const options = {
      arguments: [name], wasmBinary: wasmBinary,
      stdin: function () { return offset < input.length ? input[offset++] : null; },
      stdout: function (byte) { if (byte !== null) output.push(byte); },
      stderr: function () {},
      quit: function (code, reason) { throw reason; },
    };
    const rounds = collectRunTrace(options);
    return loader(options).then(function () {
      return {output: Buffer.from(output).toString('utf8'), records: rounds.records};
    });
  }
  return {run: run};
}

module.exports = {labRuns: labRuns};
