#!/usr/bin/env node
// node run.js <program>: runs one of the suite's programs from the
// WebAssembly module on this process's standard input, writes its standard
// output and error byte for byte, and exits with its status.
'use strict';
const path = require('path');
const zlib = require('zlib');
const SuitePrograms = require(path.join(__dirname, 'suite-programs.js'));
const { SuiteProgramsWasm } = require(path.join(__dirname, 'suite-programs-wasm.js'));

if (process.argv.length !== 3) {
  process.stderr.write('usage: node run.js <program>\n');
  process.exit(64);
}
// The module's own streams (node_streams.js) are this process's descriptors;
// its exit ends this process with the program's status.
SuitePrograms({
  arguments: [process.argv[2]],
  wasmBinary: zlib.gunzipSync(Buffer.from(SuiteProgramsWasm, 'base64')),
});
