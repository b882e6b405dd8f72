// The lab page's pure parts (web/panel/lab_text.js, lab_figures.js,
// worker_runs.js) under node's test runner: the
// problem text a form's values make, lab-iterate's steps, verdict and
// spectral radius read back from its printed lines (their format is
// docs/lab.md's), lab-roots' and lab-float's records read into what their
// figures draw, and the lab page's own links.
//   node --test lab_test.js
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const panel = path.join(__dirname, '..', 'panel');
const space = require(path.join(panel, 'lab_text.js'));
space.link = require(path.join(panel, 'link.js')).link;
const lab = space.lab;
const figureSpace = require(path.join(panel, 'lab_figures.js'));
figureSpace.lab = lab;
const figures = figureSpace.labFigures;
const workerRuns = require(path.join(panel, 'worker_runs.js')).workerRuns.workerRuns;

test('a system form writes the text lab-iterate reads, only the names its method reads', function () {
  const values = {A: [['4', '-1'], [' -1', '4 ']], b: ['1', '2'], x0: ['', ''], method: 'jacobi', omega: '1.25',
                  tol: '1e-8', max: '', digits: '17'};
  assert.equal(lab.problemText('lab-iterate', values),
               'A = [4 -1; -1 4]\nb = [1 2]\nmethod = jacobi\ntol = 1e-8\ndigits = 17\n');
  values.method = 'sor';
  values.x0 = ['0.5', ''];
  assert.equal(lab.problemText('lab-iterate', values),
               'A = [4 -1; -1 4]\nb = [1 2]\nx0 = [0.5 0]\nmethod = sor\nomega = 1.25\ntol = 1e-8\ndigits = 17\n');
  assert.equal(lab.problemText('lab-solve', {A: [['0.0001', '1'], ['1', '1']], b: ['1', '2'], method: 'plain',
                                             digits: ''}),
               'A = [0.0001 1; 1 1]\nb = [1 2]\nmethod = plain\n');
  values.stop = 'error';
  values.norm = '2';
  values.arithmetic = 'round 4';
  assert.equal(lab.problemText('lab-iterate', values),
               'A = [4 -1; -1 4]\nb = [1 2]\nx0 = [0.5 0]\nmethod = sor\nomega = 1.25\ntol = 1e-8\nstop = error\n' +
               'norm = 2\narithmetic = round 4\ndigits = 17\n');
  assert.equal(lab.problemText('lab-solve', {A: [['1']], b: ['1'], method: 'lu', arithmetic: 'chop 3', digits: ''}),
               'A = [1]\nb = [1]\nmethod = lu\narithmetic = chop 3\n');
  assert.equal(lab.problemText('lab-solve', {A: [['2', '1'], ['1', '3']], b: ['1', '2'], method: 'cholesky', refine: '2',
                                             arithmetic: '', digits: ''}),
               'A = [2 1; 1 3]\nb = [1 2]\nmethod = cholesky\nrefine = 2\n');
});

test('a roots form writes each method its own names; a required blank stays for the program to name', function () {
  const values = {f: 'x^3-2*x-5', df: '3*x^2 - 2', method: 'newton', a: '2', b: '3', x0: '2', x1: '3', tol: '',
                  max: '50', digits: ''};
  assert.equal(lab.problemText('lab-roots', values), 'f = x^3-2*x-5\nmethod = newton\nx0 = 2\ndf = 3*x^2 - 2\nmax = 50\n');
  values.method = 'secant';
  assert.equal(lab.problemText('lab-roots', values), 'f = x^3-2*x-5\nmethod = secant\nx0 = 2\nx1 = 3\nmax = 50\n');
  values.method = 'bisection';
  values.b = ' ';
  assert.equal(lab.problemText('lab-roots', values), 'f = x^3-2*x-5\nmethod = bisection\na = 2\nb = \nmax = 50\n');
  values.method = 'regula-falsi';
  values.stop = 'width';
  assert.equal(lab.problemText('lab-roots', values),
               'f = x^3-2*x-5\nmethod = regula-falsi\na = 2\nb = \nstop = width\nmax = 50\n');
  values.method = 'steffensen';
  values.g = 'cos(x)';
  values.stop = '';
  assert.equal(lab.problemText('lab-roots', values), 'g = cos(x)\nmethod = steffensen\nx0 = 2\nmax = 50\n');
  assert.equal(lab.problemText('lab-float', {x: '0.1', digits: '3'}), 'x = 0.1\ndigits = 3\n');
  assert.equal(lab.problemText('lab-float', {x: '1/3', bits32: '', bits64: '', arithmetic: 'round 4', digits: ''}),
               'x = 1/3\narithmetic = round 4\n');
  assert.equal(lab.problemText('lab-float', {x: ' ', bits32: '0x3dcccccd', bits64: '', arithmetic: '', digits: ''}),
               'bits32 = 0x3dcccccd\n');
  assert.equal(lab.problemText('lab-float', {x: '', bits32: '', bits64: '', arithmetic: '', digits: ''}), 'x = \n');
});

test("lab-iterate's header names its columns: the error column is not an entry of x", function () {
  const table = [
    {printed: 'k x1 x2 error residual\n1 0.5 1 0.25 2\n2 0.75 1.25 0.125 0.5\nsettled at sweep 2\n',
     measure: 'residual', second: {sweep: 2, x: [0.75, 1.25], error: 0.125, change: 0.5}},
    {printed: 'k x1 x2 x3 error\n1 6 3 -5.25 3\nsettled at sweep 1\n',
     measure: 'error', second: null, first: {sweep: 1, x: [6, 3, -5.25], error: null, change: 3}},
  ];
  for (const c of table) {
    const parsed = lab.parseIterate(c.printed);
    assert.equal(parsed.measure, c.measure);
    assert.equal(parsed.columns[0], 'k');
    const step = c.second ? parsed.steps[1] : parsed.steps[0];
    const wanted = c.second || c.first;
    assert.deepEqual({sweep: step.sweep, x: step.x, error: step.error, change: step.change}, wanted);
  }
});

test("lab-iterate's lines give its sweeps, verdict, rho and dominance", function () {
  const printed = '1 0.5 1 2.5 2.5\n2 0.75 1.75 2.75 0.75\n15 1 2 3 7.15256e-07\n16 inf -nan 3 inf\n' +
                  'settled at sweep 15\nrho = 0.353553\nstrictly diagonally dominant: no (row 2)\n';
  const parsed = lab.parseIterate(printed);
  assert.equal(parsed.steps.length, 4);
  assert.deepEqual(parsed.steps[1], {sweep: 2, x: [0.75, 1.75, 2.75], error: null, change: 0.75,
                                     tokens: ['2', '0.75', '1.75', '2.75', '0.75']});
  assert.equal(parsed.columns, null);
  assert.equal(parsed.steps[2].change, 7.15256e-07);
  assert.equal(parsed.steps[3].x[0], Infinity);
  assert.ok(Number.isNaN(parsed.steps[3].x[1]));
  assert.deepEqual(parsed.verdict, {kind: 'settled', at: 15});
  assert.equal(parsed.rho, 0.353553);
  assert.equal(parsed.dominant, 'no (row 2)');
  assert.deepEqual(lab.parseIterate('sweep limit reached after 1000 sweeps\nrho undefined: a zero on the diagonal\n').verdict,
                   {kind: 'limit', at: 1000});
  assert.equal(lab.parseIterate('rho undefined: a zero on the diagonal\n').rho, null);
  assert.deepEqual(lab.parseIterate('overflowed to inf or nan at sweep 7\n').verdict, {kind: 'overflow', at: 7});
});

// The records of a lab-roots run as the trace hands them (docs/lab.md, "The run's records").
function record(name, values, text) { return {name: name, values: values || [], text: text || ''}; }
const NEWTON_RECORDS = [record('method', [], 'newton'), record('stop', [], 'change'), record('df', [1], '2*x'),
  record('start', [1, -1]), record('step', [1, -1, 2, 1.5, 0.25, 0.5]),
  record('step', [1.5, 0.25, 3, 1.4166666666666667, 0.006944444444444642, 0.08333333333333326]),
  record('verdict', [2], 'settled'), record('order', [1.99], 'estimated'),
  record('samples', [0.9, -1.19, 1.2, -0.56, 1.6, 0.56], 'f')];

test("lab-roots' records give its method, stop, df, start values, each method's steps, verdict, order and samples", function () {
  const run = lab.rootsOfRecords(NEWTON_RECORDS);
  assert.deepEqual([run.method, run.stop, run.df, run.dfDerived], ['newton', 'change', '2*x', true]);
  assert.deepEqual(run.starts, [{x: 1, f: -1}]);
  assert.deepEqual(run.steps[1], {step: 2, from: 1.5, fFrom: 0.25, slope: 3, p: 1.4166666666666667,
                                  f: 0.006944444444444642, change: 0.08333333333333326});
  assert.deepEqual(run.verdict, {kind: 'settled', at: 2, point: null});
  assert.deepEqual(run.order, {kind: 'estimated', value: 1.99});
  assert.deepEqual(run.samples, [{x: 0.9, f: -1.19}, {x: 1.2, f: -0.56}, {x: 1.6, f: 0.56}]);
  assert.equal(run.sampled, 'f');
  const of = function (method, values) { return lab.rootsOfRecords([record('method', [], method), record('step', values)]).steps[0]; };
  assert.deepEqual(of('bisection', [0, 2, 1, -1, 1]), {step: 1, left: 0, right: 2, p: 1, f: -1, change: 1});
  assert.deepEqual(of('secant', [1, -1, 2, 2, 1.3333333333333333, -0.2222222222222223, 1]),
                   {step: 1, chord: [[1, -1], [2, 2]], p: 1.3333333333333333, f: -0.2222222222222223, change: 1});
  assert.deepEqual(of('fixed-point', [1, 0.5403023058681398, 0.45969769413186023]),
                   {step: 1, from: 1, p: 0.5403023058681398, f: null, change: 0.45969769413186023});
  assert.deepEqual(of('steffensen', [1, 0.54, 0.86, 0.728, 0.272]),
                   {step: 1, from: 1, p1: 0.54, p2: 0.86, p: 0.728, f: null, change: 0.272});
  const early = lab.rootsOfRecords([record('method', [], 'bisection'), record('verdict', [1, 0], 'exact-root')]);
  assert.deepEqual([early.verdict, early.order, early.samples], [{kind: 'exact-root', at: 1, point: 0}, null, []]);
  assert.equal(lab.rootsOfRecords([]), null);
  assert.equal(lab.rootsOfRecords(undefined), null);
});

test("lab-roots' step lines are taken by their place: after the header, and after the df line where f' was derived", function () {
  const printed = 'df = 2*x\nn p_n f(p_n) change\n1 1.5 0.25 0.5\n2 1.41667 0.00694444 0.0833333\nsettled at step 2\norder = 1.99\n';
  const run = lab.rootsOfRecords(NEWTON_RECORDS);
  assert.deepEqual(lab.rootsStepLines(printed, run), ['1 1.5 0.25 0.5', '2 1.41667 0.00694444 0.0833333']);
  const typed = lab.rootsOfRecords(NEWTON_RECORDS.map(function (r) { return r.name === 'df' ? record('df', [0], '2*x') : r; }));
  assert.deepEqual(lab.rootsStepLines(printed.replace('df = 2*x\n', ''), typed),
                   ['1 1.5 0.25 0.5', '2 1.41667 0.00694444 0.0833333']);
});

test("Derive is one run of derive = df, its derivative the df record's text", function () {
  assert.equal(lab.deriveText(' x^3 - 2*x - 5 '), 'f = x^3 - 2*x - 5\nderive = df\n');
  assert.equal(lab.deriveText(''), 'f = \nderive = df\n');
  assert.equal(lab.derivedOf(NEWTON_RECORDS), '2*x');
  assert.equal(lab.derivedOf([]), null);
});

test('the same system by another method: the method and omega lines replaced, the rest as typed', function () {
  const text = 'A = [4 -1; -1 4]  # mine\nmethod = sor\nomega = 1.5\ntol = 1e-8\n';
  assert.equal(lab.withMethod(text, 'jacobi', '1.5'), 'A = [4 -1; -1 4]  # mine\ntol = 1e-8\nmethod = jacobi\n');
  assert.equal(lab.withMethod(text, 'sor', '1.5'), 'A = [4 -1; -1 4]  # mine\ntol = 1e-8\nmethod = sor\nomega = 1.5\n');
});

test('a comparison run: the method replaced and the radius left out, whatever rho line was typed', function () {
  const text = 'A = [4 -1; -1 4]\nrho = yes\nmethod = jacobi\n';
  assert.equal(lab.comparisonText(text, 'sor', '1.5'), 'A = [4 -1; -1 4]\nmethod = sor\nomega = 1.5\nrho = no\n');
  assert.equal(lab.comparisonText('A = [2]\n', 'jacobi', '1'), 'A = [2]\nmethod = jacobi\nrho = no\n');
});

test("the lab page's own link carries the text's bytes and reads back", function () {
  const input = new TextEncoder().encode('f = x^2-2 # two\nmethod = newton\nx0 = 1\n');
  const hash = lab.labHash('lab-roots', input);
  assert.match(hash, /^#lab=lab-roots&input=f%20%3D%20x%5E2-2%20%23%20two%0Amethod/);
  const back = lab.parseLabHash(hash);
  assert.equal(back.name, 'lab-roots');
  assert.deepEqual(Array.from(back.input), Array.from(input));
  assert.equal(lab.parseLabHash('#run=lab-roots&input=x'), null);
});

test('rho^k is drawn through the first change', function () {
  assert.deepEqual(lab.rhoCurve(0.5, 2, 4), [2, 1, 0.5, 0.25]);
});

test('a system is read back as typed from any layout the programs take; x0 zeros where left out', function () {
  assert.deepEqual(lab.systemOf('A = [4 -1; 2, 5]\nb = [1 2]\nmethod = jacobi\n'),
                   {A: [[4, -1], [2, 5]], b: [1, 2], x0: [0, 0]});
  assert.deepEqual(lab.typedSystemOf('A = [4, -1  # mine\n  2 5e0]\nb=[1 2]\nx0 = [1 -0.5]\n'),
                   {A: [['4', '-1'], ['2', '5e0']], b: ['1', '2'], x0: ['1', '-0.5']});
  assert.equal(lab.systemOf('A = [4 -1; 2]\nb = [1 2]\n'), null);
  assert.equal(lab.systemOf('A = [4 -1; 2 5]\nb = [1 2]\nx0 = [1]\n'), null);
  assert.equal(lab.systemOf('A = [4 -1; 2 5\nb = [1 2]\n'), null);
  assert.equal(lab.systemOf('A = [4 -1; 2 x]\nb = [1 2]\n'), null);
});

test('a value is read as the programs read it: the rest of its line up to a #', function () {
  const text = 'f = x^2 - 2*sin(x)   # mine\n  x0=1.5\nmethod = newton\n';
  assert.equal(lab.valueOf(text, 'f'), 'x^2 - 2*sin(x)');
  assert.equal(lab.valueOf(text, 'x0'), '1.5');
  assert.equal(lab.valueOf(text, 'x1'), null);
});

test('a range is padded by 8% of its width on each side, by 1 about one point', function () {
  assert.deepEqual(lab.paddedRange([1, 2, Infinity, NaN]), [0.92, 2.08]);
  assert.deepEqual(lab.paddedRange([3, 3]), [1.84, 4.16]);
});

test("Newton's tangent runs from its step's point to p on the axis; the secant's chord from both its points; regula falsi's from the bracket's ends", function () {
  const newton = lab.rootsOfRecords(NEWTON_RECORDS);
  assert.deepEqual(lab.rootsSegments(newton, 2), [[1, -1, 1.5, 0], [1.5, 0.25, 1.4166666666666667, 0]]);
  assert.deepEqual(lab.rootsSegments(newton, 1), [[1, -1, 1.5, 0]]);
  const secant = lab.rootsOfRecords([record('method', [], 'secant'), record('start', [1, -1, 2, 2]),
    record('step', [1, -1, 2, 2, 4 / 3, -2 / 9, 1]), record('step', [2, 2, 4 / 3, -2 / 9, 1.4, -0.04, 2 / 3]),
    record('step', [4 / 3, -2 / 9, 1.4, -0.04, Infinity, NaN, 0.1])]);
  assert.deepEqual(lab.rootsSegments(secant, 3), [[1, -1, 4 / 3, 0], [2, 2, 4 / 3, 0], [2, 2, 1.4, 0],
                                                  [4 / 3, -2 / 9, 1.4, 0]]);
  // f at each end: a start's or an earlier p's; the end 7 has no value known and draws none.
  const falsi = lab.rootsOfRecords([record('method', [], 'regula-falsi'), record('start', [1, -5, 2, 14]),
    record('step', [1, 2, 1.26316, -1.60227, 0.7]), record('step', [1.26316, 2, 1.33883, -0.430365, 0.07]),
    record('step', [7, 2, 1.5, 0, 0.1])]);
  assert.deepEqual(lab.rootsSegments(falsi, 3), [[1, -5, 1.26316, 0], [2, 14, 1.26316, 0],
    [1.26316, -1.60227, 1.33883, 0], [2, 14, 1.33883, 0], [2, 14, 1.5, 0]]);
  assert.deepEqual(lab.rootsSegments(lab.rootsOfRecords([record('method', [], 'bisection'),
                                                         record('step', [0, 2, 1, -1, 1])]), 1), []);
});

test('the solution is the last p of a run that settled or met an exact root, once its last step is shown', function () {
  const newton = lab.rootsOfRecords(NEWTON_RECORDS);
  assert.equal(figures.solutionOf(newton, 2), 1.4166666666666667);
  assert.equal(figures.solutionOf(newton, 1), null);
  const limit = lab.rootsOfRecords(NEWTON_RECORDS.map(function (r) {
    return r.name === 'verdict' ? record('verdict', [2], 'limit') : r;
  }));
  assert.equal(figures.solutionOf(limit, 2), null);
  const overflow = lab.rootsOfRecords([record('method', [], 'newton'), record('step', [1, 1, 0, Infinity, NaN, Infinity]),
                                      record('verdict', [1], 'settled')]);
  assert.equal(figures.solutionOf(overflow, 1), null);
});

test('a lab link carries any bytes as a run link does, and says why it is refused', function () {
  const cases = [
    ['#lab=lab-float&input=x%20%3D%20%FF%0A', {name: 'lab-float', input: [0x78, 0x20, 0x3d, 0x20, 0xff, 0x0a]}],
    ['#lab=lab-float&input64=eCA9IP8K', {name: 'lab-float', input: [0x78, 0x20, 0x3d, 0x20, 0xff, 0x0a]}],
    ['#lab=lab-float&input=%E4%B8%80%zz', {name: 'lab-float', input: [0xe4, 0xb8, 0x80, 0x25, 0x7a, 0x7a]}],
    ['#lab=lab-nothing&input=x', {name: 'lab-nothing', error: 'program'}],
    ['#lab=%3Cscript%3E&input=x', {name: '<script>', error: 'program'}],
    ['#lab=lab-roots&input64=not*base64', {name: 'lab-roots', error: 'input64'}],
    ['#lab=lab-roots&input64=eCA9I', {name: 'lab-roots', error: 'input64'}],
  ];
  for (const [hash, expected] of cases) {
    const got = lab.parseLabHash(hash);
    assert.deepEqual(got.input ? {name: got.name, input: Array.from(got.input)} : got, expected, hash);
  }
  const bytes = Uint8Array.from([0xff, 0x00, 0x0a, 0x80]);
  assert.deepEqual(Array.from(lab.parseLabHash(lab.labHash('lab-float', bytes)).input), Array.from(bytes));
});

test('a long table shows its first and last rows and the count between', function () {
  const cases = [[0, {head: [0, 0], tail: [0, 0], hidden: 0}], [40, {head: [0, 40], tail: [40, 40], hidden: 0}],
                 [41, {head: [0, 20], tail: [21, 41], hidden: 1}],
                 [100000, {head: [0, 20], tail: [99980, 100000], hidden: 99960}]];
  for (const [count, expected] of cases) assert.deepEqual(lab.rowWindow(count, 20, 20), expected, String(count));
});

test('ranges of a million values, inf and nan among them, are found without spreading them as arguments', function () {
  const values = new Array(1000000).fill(0).map(function (v, k) { return k; });
  values[0] = NaN;
  values[999999] = -Infinity;
  values[500000] = Infinity;
  assert.deepEqual(lab.finiteRange(values), [1, 999998]);
  const padded = lab.paddedRange(values);
  assert.ok(padded[0] < 1 && padded[1] > 999998, String(padded));
  assert.equal(lab.finiteRange([NaN, Infinity]), null);
  assert.deepEqual(lab.paddedRange([NaN, -Infinity]), [-1, 1]);
});

test('a figure takes no coordinate from inf or nan and holds a far value near its box', function () {
  assert.equal(figures.position(NaN, [0, 1], 10, 100, false), null);
  assert.equal(figures.position(Infinity, [0, 1], 10, 100, false), null);
  assert.equal(figures.position(0.5, [0, 1], 10, 100, false), 60);
  assert.equal(figures.position(0.25, [0, 1], 10, 100, true), 85);
  assert.equal(figures.position(1e300, [0, 1], 10, 100, false), 210);
  assert.equal(figures.position(-1e300, [0, 1], 10, 100, false), -90);
  const widest = lab.paddedRange([-1.7e308, 1.7e308]);
  assert.deepEqual(widest, [-Number.MAX_VALUE, Number.MAX_VALUE]);
  assert.equal(figures.position(Number.MAX_VALUE, widest, 10, 100, false), 110);
  assert.equal(figures.position(0, widest, 10, 100, true), 60);
  const line = figures.thinnedLine(new Array(100001).fill(0).map(function (v, k) { return [k, k % 3 ? k : NaN]; }), 400);
  assert.ok(line.length <= 402, String(line.length));
  assert.ok(line.every(function (p) { return isFinite(p[0]) && isFinite(p[1]); }));
  assert.deepEqual(line[line.length - 1], [100000, 100000]);
});

// A worker that answers each run when told to (answer()), as lab_worker.js does.
function fakeWorkers() {
  const made = [];
  function start() {
    const worker = {posted: [], terminated: false, postMessage: function (message) { worker.posted.push(message); },
                    terminate: function () { worker.terminated = true; },
                    answer: function () {
                      const message = worker.posted.shift();
                      if (message.earlyLines) worker.onmessage({data: {id: message.id, early: 'first ' + message.earlyLines}});
                      worker.onmessage({data: {id: message.id, output: message.name, errors: '', status: 0}});
                    }};
    made.push(worker);
    return Promise.resolve(worker);
  }
  return {made: made, start: start};
}

test('runs in a worker are answered in order, a long one\'s first lines first; stop ends the worker and the runs waiting, the next starts afresh', async function () {
  const workers = fakeWorkers();
  const runs = workerRuns(workers.start);
  const first = runs.run('lab-iterate', new Uint8Array(0));
  const second = runs.run('lab-roots', new Uint8Array(0));
  await new Promise(setImmediate);
  assert.equal(workers.made.length, 1);
  assert.equal(runs.busy(), true);
  workers.made[0].answer();
  assert.equal((await first).output, 'lab-iterate');
  const secondStopped = assert.rejects(second, function (error) { return error.stopped === true; });
  runs.stop();
  await new Promise(setImmediate);
  assert.equal(workers.made[0].terminated, true);
  await secondStopped;
  assert.equal(runs.busy(), false);
  const early = [];
  const third = runs.run('lab-float', new Uint8Array(0), {lines: 201, then: function (bytes) { early.push(bytes); }});
  await new Promise(setImmediate);
  assert.equal(workers.made.length, 2);
  workers.made[1].answer();
  assert.equal((await third).output, 'lab-float');
  assert.deepEqual(early, ['first 201']);
});

const plot = require(path.join(panel, 'plot.js')).plot;

test('linear ticks are the multiples of 1, 2 or 5 times a power of ten inside the side, at most the count asked', function () {
  const cases = [[[0, 1, 6], ['0', '0.2', '0.4', '0.6', '0.8', '1']], [[-0.37, 2.9, 6], ['0', '0.5', '1', '1.5', '2', '2.5']],
                 [[0.92, 2.08, 6], ['1', '1.2', '1.4', '1.6', '1.8', '2']], [[2.09, 2.1, 3], ['2.09', '2.095', '2.1']],
                 [[-1.7e308, 1.7e308, 4], ['-1e+308', '0', '1e+308']], [[1, 1, 5], []], [[NaN, 1, 5], []]];
  for (const [[low, high, most], expected] of cases) {
    assert.deepEqual(plot.niceTicks(low, high, most).map(plot.tickText), expected, low + ' ' + high);
  }
});

test("Jacobi moves both components at once; Gauss-Seidel and SOR x1, then x2: the staircase", function () {
  const iterates = [[0.6, 0.25], [0.675, -0.0875], [NaN, 1]];
  const moves = function (method) {
    return figures.staircaseSegments([0, 0], iterates.slice(0, 2), method).map(function (m) {
      return [m.from, m.to, m.sweep, m.component];
    });
  };
  assert.deepEqual(moves('jacobi'), [[[0, 0], [0.6, 0.25], 1, 0], [[0.6, 0.25], [0.675, -0.0875], 2, 0]]);
  assert.deepEqual(moves('gauss-seidel'), [[[0, 0], [0.6, 0], 1, 1], [[0.6, 0], [0.6, 0.25], 1, 2],
                                           [[0.6, 0.25], [0.675, 0.25], 2, 1], [[0.675, 0.25], [0.675, -0.0875], 2, 2]]);
  assert.deepEqual(moves('sor'), moves('gauss-seidel'));
  assert.equal(figures.staircaseSegments([0, 0], iterates, 'sor').length, 4);
  assert.deepEqual(figures.intersection([[5, -1.5], [2, 4]], [3, 1]), [13.5 / 23, -1 / 23]);
  assert.equal(figures.intersection([[1, 1], [1, 1]], [2, 2]), null);
});

test('the cobweb goes up to g and across to y = x; Steffensen jumps along y = x to its p', function () {
  const fixed = lab.rootsOfRecords([record('method', [], 'fixed-point'), record('start', [1, 0.5403]),
    record('step', [1, 0.5403, 0.4597]), record('step', [0.5403, 0.8576, 0.3173])]);
  assert.deepEqual(figures.cobwebSegments(1, figures.cobwebSteps(fixed)).map(function (m) { return [m.from, m.to, m.kind]; }), [
    [[1, 1], [1, 0.5403], 'to-g'], [[1, 0.5403], [0.5403, 0.5403], 'to-diagonal'],
    [[0.5403, 0.5403], [0.5403, 0.8576], 'to-g'], [[0.5403, 0.8576], [0.8576, 0.8576], 'to-diagonal']]);
  const steffensen = lab.rootsOfRecords([record('method', [], 'steffensen'), record('start', [1, 0.540302]),
    record('step', [1, 0.540302, 0.857553, 0.72801, 0.27199]), record('step', [0.72801, 0.7465, 0.73407, 0.739067, 0.011])]);
  const moves = figures.cobwebSegments(1, figures.cobwebSteps(steffensen));
  assert.deepEqual(moves.map(function (m) { return m.kind; }),
                   ['to-g', 'to-diagonal', 'to-g', 'to-diagonal', 'aitken', 'to-g', 'to-diagonal', 'to-g', 'to-diagonal', 'aitken']);
  assert.deepEqual([moves[4].from, moves[4].to, moves[5].from], [[0.857553, 0.857553], [0.72801, 0.72801], [0.72801, 0.72801]]);
  const overflowed = lab.rootsOfRecords([record('method', [], 'fixed-point'), record('step', [1, Infinity, Infinity])]);
  assert.deepEqual(figures.cobwebSegments(1, figures.cobwebSteps(overflowed)), []);
});

test("elimination's stages are read with their pivots, multipliers and arrays; the marks fall on the pivot's column", function () {
  const printed = 'stage 1: pivot row 1, column 3, multipliers 0.25 0.125\n  8 2 1 | 11\n  0 0.5 2.75 | 3.25\n' +
                  '  0 4.75 1.875 | 6.625\nstage 2: pivot row 3, column 2, multipliers 0.105263\n  8 2 1 | 11\n' +
                  '  0 4.75 1.875 | 6.625\n  0 0 2.55263 | 2.55263\ncolumn order 3 2 1\nx = 1 1 1\n';
  const stages = figures.parseStages(printed);
  assert.equal(stages.length, 2);
  assert.deepEqual(stages[1], {stage: 2, pivotRow: 3, pivotColumn: 2, multipliers: ['0.105263'], zero: false,
                               rows: [['8', '2', '1'], ['0', '4.75', '1.875'], ['0', '0', '2.55263']],
                               rhs: ['11', '6.625', '2.55263']});
  assert.deepEqual(figures.stageMarks(stages[0], 'complete-pivot'), {pivot: [0, 0], zeroPivot: null, cell: 'eliminated',
    reduced: [{row: 1, multiplier: '0.25'}, {row: 2, multiplier: '0.125'}]});
  const jordan = figures.parseStages('stage 3: pivot row 3, multipliers 2 -0.5\n  2 0 0 | 4\n  0 0.5 0 | 1.5\n  0 0 -1 | 1\n');
  assert.deepEqual(figures.stageMarks(jordan[0], 'gauss-jordan').reduced,
                   [{row: 0, multiplier: '2'}, {row: 1, multiplier: '-0.5'}]);
  const lu = figures.parseStages('stage 1: pivot row 2, multipliers 0.5\n  2 1\n  0.5 3\npermutation 2 1\n');
  assert.equal(lu[0].rhs, null);
  assert.equal(figures.stageMarks(lu[0], 'lu-pivot').cell, 'multiplier');
  const zero = figures.parseStages('stage 2: zero pivot, the elimination stops\n  1 1 | 2\n  0 0 | 0\n')[0];
  assert.deepEqual(figures.stageMarks(zero, 'plain'), {pivot: null, zeroPivot: [1, 1], reduced: [], cell: null});
});

test("lab-float's records give each format's fields, hexadecimal, kind and value; its bits the boxes in field order", function () {
  const records = [record('format', [], 'single'), record('sign', [], '0'), record('exponent', [], '01111011'),
    record('significand', [], '10011001100110011001101'), record('hex', [], '0x3dcccccd'), record('kind', [], 'normal'),
    record('value', [0.10000000149011612], '0.100000001490116119384765625'), record('hex-float', [], '0x1.99999ap-4'),
    record('format', [], 'double'), record('sign', [], '1'), record('exponent', [], '11111111111'),
    record('significand', [], '1' + '0'.repeat(51)), record('hex', [], '0xfff8000000000000'), record('kind', [], 'quiet-nan'),
    record('value', [NaN], 'nan')];
  const formats = lab.floatFormatsOf(records);
  assert.deepEqual(formats[0], {format: 'single', sign: '0', exponent: '01111011', significand: '10011001100110011001101',
                                hex: '0x3dcccccd', kind: 'normal', value: 0.10000000149011612,
                                valueText: '0.100000001490116119384765625', hexFloat: '0x1.99999ap-4'});
  assert.deepEqual([formats[1].kind, formats[1].valueText, formats[1].hexFloat], ['quiet-nan', 'nan', null]);
  assert.ok(Number.isNaN(formats[1].value));
  const boxes = figures.bitBoxes(formats[0]);
  assert.equal(boxes.length, 32);
  assert.deepEqual(['sign', 'exponent', 'significand'].map(function (field) {
    return boxes.filter(function (b) { return b.field === field; }).map(function (b) { return b.bit; }).join('');
  }), ['0', '01111011', '10011001100110011001101']);
  assert.deepEqual(boxes.slice(0, 2), [{field: 'sign', bit: '0'}, {field: 'exponent', bit: '0'}]);
  assert.deepEqual(lab.floatFormatsOf([record('sign', [], '0')]), []);
});
