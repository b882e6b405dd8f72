// The lab page's pure parts (web/panel/lab_text.js, lab_records.js,
// lab_figures.js, worker_runs.js) under node's test runner: the problem
// text a form's values make, every lab program's run read from its run
// trace's records into the figures' data, and the lab page's own links.
//   node --test lab_test.js
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const panel = path.join(__dirname, '..', 'panel');
const space = require(path.join(panel, 'lab_text.js'));
space.link = require(path.join(panel, 'link.js')).link;
const lab = space.lab;
const records = require(path.join(panel, 'lab_records.js')).labRecords;
const figureSpace = require(path.join(panel, 'lab_figures.js'));
figureSpace.lab = lab;
figureSpace.labRecords = records;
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

test("the English edition's problems end with language = en, the Chinese edition's with nothing more", function () {
  const system = {A: [['4', '-1'], ['-1', '4']], b: ['1', '2'], x0: ['', ''], method: 'jacobi', digits: ''};
  assert.equal(lab.problemText('lab-iterate', system, true),
               'A = [4 -1; -1 4]\nb = [1 2]\nmethod = jacobi\nlanguage = en\n');
  assert.equal(lab.problemText('lab-iterate', system, false), 'A = [4 -1; -1 4]\nb = [1 2]\nmethod = jacobi\n');
  assert.equal(lab.problemText('lab-float', {x: '0.1', digits: '3'}, true), 'x = 0.1\ndigits = 3\nlanguage = en\n');
  ['lab-solve', 'lab-roots'].forEach(function (program) {
    const values = {A: [['1']], b: ['1'], method: program === 'lab-solve' ? 'lu' : 'newton', f: 'x', x0: '1'};
    assert.match(lab.problemText(program, values, true), /\nlanguage = en\n$/);
    assert.doesNotMatch(lab.problemText(program, values, false), /language/);
  });
});

// lab-iterate's records for A = [4 -1; -1 4], b = [3 3] by Jacobi from 0
// (x* = [1 1]): sweep 1 is x = [0.75 0.75], change 0.75, error 0.25,
// residual 3 - (4 * 0.75 - 0.75) = 0.75; sweep 2 x = (3 + 0.75) / 4 =
// 0.9375, change 0.1875, error 0.0625, residual 3 - 3 * 0.9375 = 0.1875;
// Jacobi's rho = |a12 a21 / (a11 a22)|^(1/2) = 0.25.
const JACOBI_RECORDS = [
  {name: 'method', values: [1], text: 'jacobi'}, {name: 'stop', values: [0.2], text: 'change'},
  {name: 'norm', values: [], text: 'inf'}, {name: 'digits', values: [6], text: ''},
  {name: 'system', values: [2, 4, -1, -1, 4, 3, 3], text: ''}, {name: 'start', values: [0, 0], text: ''},
  {name: 'solution', values: [1, 1], text: ''},
  {name: 'sweep', values: [1, 0.75, 0.75, 0.25, 0.75, 0.75, 0.75], text: ''},
  {name: 'sweep', values: [2, 0.1875, 0.1875, 0.0625, 0.1875, 0.9375, 0.9375], text: ''},
  {name: 'verdict', values: [2], text: 'settled'}, {name: 'rho', values: [0.25], text: ''},
  {name: 'dominance', values: [0], text: ''}];

test("lab-iterate's records give its system, x*, sweeps, verdict and rho; no record, no run", function () {
  const run = records.iterateRun(JACOBI_RECORDS);
  assert.deepEqual([run.n, run.A, run.b, run.x0, run.solution], [2, [[4, -1], [-1, 4]], [3, 3], [0, 0], [1, 1]]);
  assert.deepEqual([run.method, run.omega, run.stop, run.tolerance, run.norm, run.digits], ['jacobi', 1, 'change', 0.2, 'inf', 6]);
  assert.deepEqual(run.sweeps[1], {k: 2, measure: 0.1875, change: 0.1875, error: 0.0625, residual: 0.1875, x: [0.9375, 0.9375]});
  assert.deepEqual([run.verdict, run.rho, run.rhoUndefined, run.dominance], [{key: 'settled', at: 2}, 0.25, false, 0]);
  assert.equal(records.iterateRun([]), null);
  assert.equal(records.iterateRun(undefined), null);
  const singular = records.iterateRun([{name: 'system', values: [1, 0, 1], text: ''},
                                       {name: 'rho', values: [], text: 'zero-diagonal'}]);
  assert.deepEqual([singular.solution, singular.rho, singular.rhoUndefined, singular.x0], [null, null, true, [0]]);
});

test("the sweeps' log plot: change, error and residual as measured, rho^k through the first change; a series without values left out", function () {
  const run = records.iterateRun(JACOBI_RECORDS);
  assert.deepEqual(records.sweepSeries(run, 2), [{key: 'change', values: [0.75, 0.1875]}, {key: 'error', values: [0.25, 0.0625]},
    {key: 'residual', values: [0.75, 0.1875]}, {key: 'rho', values: [0.75, 0.1875]}]);
  assert.deepEqual(records.sweepSeries(run, 1).map(function (s) { return s.values.length; }), [1, 1, 1, 1]);
  assert.deepEqual(records.rhoLine(0.5, 2, 4), [2, 1, 0.5, 0.25]);
  // No x* (error NaN), an overflow (inf), no radius: the error and rho^k left out, inf kept for the plot to mark.
  const overflowed = records.iterateRun([{name: 'system', values: [1, 1, 1], text: ''},
    {name: 'sweep', values: [1, 2, 2, NaN, 3, 2], text: ''}, {name: 'sweep', values: [2, Infinity, Infinity, NaN, Infinity, Infinity], text: ''},
    {name: 'verdict', values: [2], text: 'overflow'}]);
  assert.deepEqual(records.sweepSeries(overflowed, 2), [{key: 'change', values: [2, Infinity]}, {key: 'residual', values: [3, Infinity]}]);
  assert.deepEqual(overflowed.verdict, {key: 'overflow', at: 2});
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
  assert.equal(lab.deriveText('x^2', true), 'f = x^2\nderive = df\nlanguage = en\n');
  assert.equal(lab.derivedOf(NEWTON_RECORDS), '2*x');
  assert.equal(lab.derivedOf([]), null);
});

test('a comparison run is the form\'s values with the method replaced and the radius left out', function () {
  const values = {A: [['4', '-1'], ['-1', '4']], b: ['1', '2'], x0: ['', ''], method: 'sor', omega: '1.5', tol: '', max: '',
                  digits: ''};
  assert.equal(lab.problemText('lab-iterate', Object.assign({}, values, {method: 'jacobi', rho: 'no'})),
               'A = [4 -1; -1 4]\nb = [1 2]\nmethod = jacobi\nrho = no\n');
  assert.equal(lab.problemText('lab-iterate', Object.assign({}, values, {rho: 'no'})),
               'A = [4 -1; -1 4]\nb = [1 2]\nmethod = sor\nomega = 1.5\nrho = no\n');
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

test('a system typed is read back into the form from any layout the programs take; x0 zeros where left out', function () {
  assert.deepEqual(lab.typedSystemOf('A = [4 -1; 2, 5]\nb = [1 2]\nmethod = jacobi\n'),
                   {A: [['4', '-1'], ['2', '5']], b: ['1', '2'], x0: ['0', '0']});
  assert.deepEqual(lab.typedSystemOf('A = [4, -1  # mine\n  2 5e0]\nb=[1 2]\nx0 = [1 -0.5]\n'),
                   {A: [['4', '-1'], ['2', '5e0']], b: ['1', '2'], x0: ['1', '-0.5']});
  assert.equal(lab.typedSystemOf('A = [4 -1; 2]\nb = [1 2]\n'), null);
  assert.equal(lab.typedSystemOf('A = [4 -1; 2 5]\nb = [1 2]\nx0 = [1]\n'), null);
  assert.equal(lab.typedSystemOf('A = [4 -1; 2 5\nb = [1 2]\n'), null);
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

test("lab-solve's records give its stages with pivots, multipliers and arrays; the marks fall on the pivot's column", function () {
  const stage = function (values, text) { return {name: 'stage', values: values, text: text || ''}; };
  const complete = records.solveRun([{name: 'method', values: [], text: 'complete-pivot'}, {name: 'digits', values: [6], text: ''},
    {name: 'system', values: [3, 1, 2, 8, 2.75, 0.5, 2, 1.875, 4.75, 1, 3.25, 6.625, 11], text: ''},
    stage([1, 1, 3, 4, 2, 0.25, 0.125, 8, 2, 1, 11, 0, 0.5, 2.75, 3.25, 0, 4.75, 1.875, 6.625]),
    stage([2, 3, 2, 4, 1, 0.10526315789473684, 8, 2, 1, 11, 0, 4.75, 1.875, 6.625, 0, 0, 2.5526315789473686, 2.5526315789473686]),
    {name: 'column-order', values: [3, 2, 1], text: ''}, {name: 'verdict', values: [0], text: 'solved'},
    {name: 'x', values: [1, 1, 1], text: ''}, {name: 'growth', values: [1], text: ''}]);
  assert.equal(complete.stages.length, 2);
  assert.deepEqual(complete.stages[1], {stage: 2, pivotRow: 3, pivotColumn: 2, multipliers: [0.10526315789473684], zero: false,
    rows: [[8, 2, 1], [0, 4.75, 1.875], [0, 0, 2.5526315789473686]], rhs: [11, 6.625, 2.5526315789473686]});
  assert.deepEqual([complete.verdict, complete.x, complete.growth, complete.exact], [{key: 'solved', at: 0}, [1, 1, 1], 1, null]);
  assert.deepEqual(figures.stageMarks(complete.stages[0], 'complete-pivot'), {pivot: [0, 0], zeroPivot: null, cell: 'eliminated',
    reduced: [{row: 1, multiplier: 0.25}, {row: 2, multiplier: 0.125}]});
  const jordan = records.solveRun([{name: 'method', values: [], text: 'gauss-jordan'},
    {name: 'system', values: [3, 2, 0, 0, 0, 0.5, 0, 0, 0, -1, 4, 1.5, 1], text: ''},
    stage([3, 3, 3, 4, 2, 2, -0.5, 2, 0, 0, 4, 0, 0.5, 0, 1.5, 0, 0, -1, 1])]);
  assert.equal(jordan.stages[0].pivotColumn, null);
  assert.deepEqual(figures.stageMarks(jordan.stages[0], 'gauss-jordan').reduced, [{row: 0, multiplier: 2}, {row: 1, multiplier: -0.5}]);
  const lu = records.solveRun([{name: 'method', values: [], text: 'lu-pivot'}, {name: 'system', values: [2, 1, 3, 2, 1, 1, 1], text: ''},
    stage([1, 2, 1, 2, 1, 0.5, 2, 1, 0.5, 3]), {name: 'factor', values: [2, 2, 1, 0, 0.5, 1], text: 'L'},
    {name: 'exact', values: [0.25, 0.5], text: ''}]);
  assert.deepEqual([lu.stages[0].rows, lu.stages[0].rhs, lu.factors, lu.exact],
                   [[[2, 1], [0.5, 3]], null, [{name: 'L', rows: [[1, 0], [0.5, 1]]}], [0.25, 0.5]]);
  assert.equal(figures.stageMarks(lu.stages[0], 'lu-pivot').cell, 'multiplier');
  const zero = records.solveRun([{name: 'method', values: [], text: 'plain'}, {name: 'system', values: [2, 1, 1, 1, 1, 2, 0], text: ''},
    stage([2, 0, 0, 3, 0, 1, 1, 2, 0, 0, 0], 'zero-pivot'), {name: 'verdict', values: [2], text: 'zero-pivot'}]);
  assert.deepEqual([zero.stages[0].zero, zero.stages[0].pivotRow, zero.stages[0].rows, zero.verdict],
                   [true, null, [[1, 1], [0, 0]], {key: 'zero-pivot', at: 2}]);
  assert.deepEqual(figures.stageMarks(zero.stages[0], 'plain'), {pivot: null, zeroPivot: [1, 1], reduced: [], cell: null});
  const crout = records.solveRun([{name: 'system', values: [1, 0, 1], text: ''}, stage([1, 0, 0, 0, 0], 'zero-pivot')]);
  assert.deepEqual(crout.stages[0].rows, []);
  assert.equal(records.solveRun([]), null);
});

test("a stage's entry is written as C's %g writes it with the run's digits", function () {
  const table = [[0.0001, 6, '0.0001'], [1e-5, 6, '1e-05'], [123456, 6, '123456'], [1234567, 6, '1.23457e+06'],
                 [0.30000000000000004, 17, '0.30000000000000004'], [0.30000000000000004, 6, '0.3'],
                 [2.5526315789473686, 6, '2.55263'], [-0, 6, '-0'], [NaN, 6, 'nan'], [-Infinity, 6, '-inf'],
                 [100, 2, '1e+02'], [0.9999, 4, '0.9999'], [1.000100010001e-8, 4, '1e-08'], [-2.5e-300, 3, '-2.5e-300'],
                 [99999.5, 5, '1e+05'], [12, 6, '12'],
                 // Exact ties go to the even digit, as C rounds them: 0.125 is 1/8, 2.5 and 1e+23's
                 // neighbours are not ties (1e23 is 99999999999999991611392).
                 [0.125, 2, '0.12'], [0.375, 2, '0.38'], [-0.125, 2, '-0.12'], [2.5, 1, '2'], [3.5, 1, '4'],
                 [1e23, 1, '1e+23'], [1e23, 17, '9.9999999999999992e+22'], [0.0625, 1, '0.06'],
                 [1.0000000000000002, 16, '1'], [1.0000000000000002, 17, '1.0000000000000002']];
  for (const [value, digits, text] of table) assert.equal(records.numberText(value, digits), text, value + ' ' + digits);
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
