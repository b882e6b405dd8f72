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
// The streams are node_streams.js's own (the program's pre-js, as under
// node alone): each read() and write() of the program's C library is one
// readSync or writeSync of its descriptor. Here the glue's require('fs')
// gives descriptors 0, 1 and 2 of the run in memory: a read of 0 gets what
// the same read of the input file would give (all that is asked, as far as
// the file goes; 0 bytes at its end), each byte written to 1 or 2 is kept.
// The exit status is main's, or exit()'s; a program that aborts ends with
// status 1 and its message on standard error, as under node alone.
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

function runOnce(input) {
  const stdout = [];
  const stderr = [];
  let inputOffset = 0;
  // fs as the glue sees it: the run's descriptors 0, 1 and 2 in memory.
  const runFs = Object.create(fs, {
    readSync: {value: function (fd, buffer, offset, length, position) {
      if (fd !== 0) return fs.readSync(fd, buffer, offset, length, position);
      const count = Math.max(0, Math.min(length, input.length - inputOffset));
      // buffer: the module's memory, an Int8Array.
      new Uint8Array(buffer.buffer, buffer.byteOffset, buffer.length)
        .set(input.subarray(inputOffset, inputOffset + count), offset);
      inputOffset += count;
      return count;
    }},
    writeSync: {value: function (fd, buffer, offset, length, position) {
      if (fd !== 1 && fd !== 2) return fs.writeSync(fd, buffer, offset, length, position);
      const bytes = fd === 1 ? stdout : stderr;
      const from = offset || 0;
      const count = length === undefined ? buffer.length - from : length;
      for (let i = from; i < from + count; i++) bytes.push(buffer[i] & 0xff);
      return count;
    }},
  });
  function runRequire(name) {
    return name === 'fs' ? runFs : require(name);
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
    glue(Module, runRequire, programPath, path.dirname(programPath), programProcess);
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
