// Runs one program of the WebAssembly build on many inputs in one node
// process, each run in a fresh instance of the program: its glue code
// evaluated anew and its module instantiated anew (fresh memory, fresh C
// library), main called once. The compiled module is shared, which is what
// saves a node start and a compile per input.
//
//   node batch_node.js <manifest> <program.js> [arguments...]
//
// Each line of <manifest> is "<input> TAB <output> TAB <error> TAB <status>"
// (four paths): the run reads its standard input from the first file, its
// standard output and error go into the next two, and once it has ended
// its exit status is written into the fourth (python/suitetools/batch_runs.py).
//
// The streams are those of node_streams.js, in memory: each read() of the
// program's C library gets what one 64 KiB read of the input file would
// give, 0 bytes at its end; each byte written is kept. The exit status is
// main's, or exit()'s; a program that aborts ends with status 1 and its
// message on standard error, as under node alone.
'use strict';
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const [manifestPath, programPath, ...programArguments] = process.argv.slice(2);
const wasmPath = programPath.replace(/\.js$/, '.wasm');
const compiled = new WebAssembly.Module(fs.readFileSync(wasmPath));
const glue = new vm.Script('(function (Module, require, __filename, __dirname, process) {' +
                           fs.readFileSync(programPath, 'utf8') + '\n})', {filename: programPath})
  .runInThisContext();

const READ_SIZE = 65536;

function runOnce(input) {
  const stdout = [];
  const stderr = [];
  let inputOffset = 0;
  let chunkEnd = 0;
  let lastWasByte = false;
  function reader() {
    if (inputOffset < chunkEnd) {
      lastWasByte = true;
      return input[inputOffset++];
    }
    if (lastWasByte) {
      lastWasByte = false;
      return null;
    }
    chunkEnd = Math.min(input.length, inputOffset + READ_SIZE);
    if (inputOffset === chunkEnd) return null;
    lastWasByte = true;
    return input[inputOffset++];
  }
  function writer(bytes) {
    return function (byte) {
      if (byte !== null) bytes.push(byte);
    };
  }
  function textWriter(bytes) {
    return function (text) {
      for (const byte of Buffer.from(text + '\n')) bytes.push(byte);
    };
  }
  let status = null;
  const programProcess = Object.create(process, {
    argv: {value: [process.argv[0], programPath]},
    on: {value: function () { return programProcess; }},
    exit: {value: function (code) { throw new Error('process.exit(' + code + ') from the program'); }},
    exitCode: {value: undefined, writable: true},
  });
  const Module = {
    arguments: programArguments,
    thisProgram: programPath,
    stdin: reader,
    stdout: writer(stdout),
    stderr: writer(stderr),
    print: textWriter(stdout),
    printErr: textWriter(stderr),
    quit: function (code, toThrow) {
      status = code;
      throw toThrow;
    },
    instantiateWasm: function (imports, receiveInstance) {
      const instance = new WebAssembly.Instance(compiled, imports);
      receiveInstance(instance, compiled);
      return instance.exports;
    },
  };
  try {
    glue(Module, require, programPath, path.dirname(programPath), programProcess);
  } catch (error) {
    if (!(error && error.name === 'ExitStatus')) {
      textWriter(stderr)('batch_node.js: the program threw ' + (error && error.stack || error));
      if (status === null || status === 0) status = 1;
    }
  }
  if (status === null) {
    textWriter(stderr)('batch_node.js: the program ended without exit');
    status = 1;
  }
  return {status, stdout: Buffer.from(stdout), stderr: Buffer.from(stderr)};
}

for (const line of fs.readFileSync(manifestPath, 'utf8').split('\n')) {
  if (line === '') continue;
  const [inputPath, outputPath, errorPath, statusPath] = line.split('\t');
  const run = runOnce(fs.readFileSync(inputPath));
  fs.writeFileSync(outputPath, run.stdout);
  fs.writeFileSync(errorPath, run.stderr);
  fs.writeFileSync(statusPath + '.part', String(run.status) + '\n');
  fs.renameSync(statusPath + '.part', statusPath);
}
