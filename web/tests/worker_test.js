// The lab's worker under node's test runner: a module's bytes read back from
// the form web/bundle.py gives them in a page's script (module_bytes.js);
// the worker (panel/lab_worker.js) holding the runs asked before the module
// has come and running them once it is compiled, and answering them as
// failed where the module did not come; worker_runs.js rejecting a run so
// answered; the worker saying it has started.
//   node --test worker_test.js
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const vm = require('vm');
const panel = path.join(__dirname, '..', 'panel');
const wasmBytes = require(path.join(panel, 'module_bytes.js')).moduleBytes.wasmBytes;
const workerRuns = require(path.join(panel, 'worker_runs.js')).workerRuns.workerRuns;

// The smallest WebAssembly module: its magic number and version.
const EMPTY_MODULE = new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]);

test('a module\'s bytes come back whole from a page script bundle.py made', function () {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'worker-test-'));
  try {
    // Every byte value, so that every base64 character (+ and / among them) is in the text.
    const bytes = new Uint8Array(1000).map(function (_, k) { return (k * 7) % 256; });
    fs.writeFileSync(path.join(folder, 'tiny-programs.wasm'), bytes);
    fs.writeFileSync(path.join(folder, 'loader.js'), 'var TinyPrograms = function () {};\n');
    const script = path.join(folder, 'tiny-panel.js');
    const done = childProcess.spawnSync(process.env.PYTHON || 'python3',
                                        [path.join(__dirname, '..', 'bundle.py'), '--scope', script,
                                         path.join(folder, 'loader.js'), path.join(folder, 'tiny-programs.wasm')]);
    assert.equal(done.status, 0, String(done.stderr));
    const element = {};
    vm.runInNewContext(fs.readFileSync(script, 'ascii'), {document: {currentScript: element}});
    const module = element.suiteProgramModule;
    assert.equal(module.name, 'tiny-programs');
    assert.deepEqual(wasmBytes(module.wasm), bytes);
    assert.deepEqual(wasmBytes(String(module.wasm)), bytes);
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
});

// A fresh lab_worker.js in this process (its self, the global one, until
// the next): what it posts, and its onmessage; runModule answers at once.
function freshWorker() {
  const posted = [];
  const self = {postMessage: function (message) { posted.push(message); }};
  global.self = self;
  global.SuiteRunPanels = {workerLoader: 'the loader', engine: {
    runModule: function (module, name, input) {
      return Promise.resolve({output: new Uint8Array([input.length]), errors: new Uint8Array(0), status: 0,
                              trace: [], records: [], module: module, name: name});
    }}};
  const file = require.resolve(path.join(panel, 'lab_worker.js'));
  delete require.cache[file];
  require(file);
  delete global.SuiteRunPanels;
  return {posted: posted, send: function (data) { self.onmessage({data: data}); }};
}

function settled() { return new Promise(function (resolve) { setTimeout(resolve, 20); }); }

test('the worker says it is ready, holds a run asked before its module, and runs it once the module is compiled', async function () {
  const worker = freshWorker();
  worker.send({id: 1, name: 'lab-roots', input: new Uint8Array(3), earlyLines: 0});
  await settled();
  assert.deepEqual(worker.posted.splice(0), [{ready: true}]);
  worker.send({wasm: EMPTY_MODULE});
  worker.send({id: 2, name: 'lab-float', input: new Uint8Array(5), earlyLines: 0});
  await settled();
  assert.deepEqual(worker.posted.map(function (m) { return [m.id, m.status, m.output[0]]; }), [[1, 0, 3], [2, 0, 5]]);
});

test('a module that did not come answers every run as failed, and workerRuns rejects them', async function () {
  const worker = freshWorker();
  worker.send({id: 1, name: 'lab-roots', input: new Uint8Array(0), earlyLines: 0});
  worker.send({moduleFailed: 'lab-panel.js did not load'});
  worker.send({id: 2, name: 'lab-roots', input: new Uint8Array(0), earlyLines: 0});
  await settled();
  assert.deepEqual(worker.posted.filter(function (m) { return !m.ready; }),
                   [{id: 1, failed: 'lab-panel.js did not load'}, {id: 2, failed: 'lab-panel.js did not load'}]);
  const fake = {postMessage: function (message) { fake.onmessage({data: {id: message.id, failed: 'no module'}}); },
                terminate: function () {}};
  const runs = workerRuns(function () { return Promise.resolve(fake); });
  await assert.rejects(runs.run('lab-roots', new Uint8Array(0)), /no module/);
  assert.equal(runs.busy(), false);
});
