#!/usr/bin/env node
// node run.js <program>: runs one of the suite's programs from its
// WebAssembly module (the program table's module: suite-programs for the
// thirty, lab-programs for the lab's four) on this process's standard input, writes its standard
// output and error byte for byte, and exits with its status.
// node run.js --help lists the programs; a name that is not one of them is
// refused with status 64 (EX_USAGE), which no program uses.
'use strict';
const path = require('path');
const zlib = require('zlib');
const texts = require(path.join(__dirname, 'node-command-texts.js'));

const USAGE_STATUS = 64;
const MEMORY_FAILURE = 3;

// A name between single quotes as coreutils quotes it in its messages in the
// C locale: a byte outside printable ASCII, a quote and a backslash as C's
// escapes, so that no name sends a control character to the terminal.
// bytes: the name as given (node decodes its arguments as UTF-8, so the
// bytes come from /proc/self/cmdline where there is one).
function quoted(bytes) {
  const named = {7: 'a', 8: 'b', 9: 't', 10: 'n', 11: 'v', 12: 'f', 13: 'r', 39: "'", 92: '\\'};
  let text = "'";
  for (const byte of bytes) {
    if (named[byte]) text += '\\' + named[byte];
    else if (byte < 0x20 || byte >= 0x7f) text += '\\' + byte.toString(8).padStart(3, '0');
    else text += String.fromCharCode(byte);
  }
  return text + "'";
}

function lastArgumentBytes() {
  try {
    const words = require('fs').readFileSync('/proc/self/cmdline');
    const parts = [];
    for (let start = 0, end; start < words.length; start = end + 1) {
      end = words.indexOf(0, start);
      if (end < 0) end = words.length;
      parts.push(words.subarray(start, end));
    }
    if (parts.length === process.execArgv.length + process.argv.length) return parts[parts.length - 1];
  } catch (error) {
    // no /proc: the name as node decoded it
  }
  return Buffer.from(process.argv[process.argv.length - 1]);
}

function usage() {
  const width = Math.max(...texts.programs.map(([name]) => name.length));
  return 'usage: node run.js <program>   runs the program on standard input, one of:\n' +
    texts.programs.map(([name, shows]) => '  ' + name.padEnd(width) + '  ' + shows + '\n').join('');
}

const given = process.argv.slice(2);
if (given.length === 1 && (given[0] === '--help' || given[0] === '-h')) {
  process.stdout.write(usage());
  process.exit(0);
}
if (given.length !== 1) {
  process.stderr.write(usage());
  process.exit(USAGE_STATUS);
}
const name = given[0];
if (!texts.programs.some(([known]) => known === name)) {
  process.stderr.write('run.js: no program ' + quoted(lastArgumentBytes()) + '\n' + usage());
  process.exit(USAGE_STATUS);
}

const moduleName = require(path.join(__dirname, 'suite-program-table.js'))
  .find(function (program) { return program.name === name; }).module;
const loader = require(path.join(__dirname, moduleName + '.js'));
const wasmBinary = zlib.gunzipSync(Buffer.from(require(path.join(__dirname, moduleName + '-wasm.js')).wasm, 'base64'));
// The module's own streams (node_streams.js) are this process's descriptors;
// its exit ends this process with the program's status. Where node cannot
// give the module its memory (an address-space limit: V8 reserves some
// 10 GB for a WebAssembly memory), the run ends as the program ends when its
// memory is exhausted, with the program's one line and status 3.
loader({
  arguments: [name],
  instantiateWasm(imports, receive) {
    WebAssembly.instantiate(wasmBinary, imports).then(function (result) {
      receive(result.instance);
    }, function (error) {
      if (!(error instanceof RangeError)) throw error;
      process.stderr.write(Buffer.from(name + ': ' + texts.memoryExhausted + ': Out of memory\n', 'latin1'));
      process.exit(MEMORY_FAILURE);
    });
    return {};
  },
});
