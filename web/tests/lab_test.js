// The lab page's pure parts (web/panel/lab_text.js, lab_figures.js,
// worker_runs.js) under node's test runner: the
// problem text a form's values make, the steps, verdict and spectral radius
// read back from the programs' printed lines (their format is docs/lab.md's),
// and the lab page's own links.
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

test("lab-roots' lines give its derivative, columns, steps (bisection's bracket), verdict and order", function () {
  const newton = 'df = 3*x^2 - 2\nn p_n f(p_n) change\n1 2.1 0.061 0.1\n2 2.09457 0.000185723 0.00543188\n5 2.09455 -8.88178e-16 0\n' +
                 'settled at step 5\norder = 2.0003\n';
  const parsed = lab.parseRoots(newton);
  assert.equal(parsed.df, '3*x^2 - 2');
  assert.deepEqual(parsed.columns, ['n', 'p_n', 'f(p_n)', 'change']);
  assert.deepEqual(parsed.steps[0], {step: 1, x: 2.1, f: 0.061, change: 0.1, tokens: ['1', '2.1', '0.061', '0.1']});
  assert.equal(parsed.steps[2].f, -8.88178e-16);
  assert.deepEqual(parsed.verdict, {kind: 'settled', at: 5});
  assert.equal(parsed.order, 2.0003);
  const bisection = lab.parseRoots('n a_n b_n p_n f(p_n) width\n1 2 3 2.5 5.625 0.5\n2 2 2.5 2.25 1.89062 0.25\nstep limit reached after 2 steps\n');
  assert.deepEqual(bisection.steps[1], {step: 2, x: null, left: 2, right: 2.5, p: 2.25, f: 1.89062, change: 0.25,
                                       tokens: ['2', '2', '2.5', '2.25', '1.89062', '0.25']});
  assert.deepEqual(lab.parseRoots('1 0.540302 0.459698\n').steps[0],
                   {step: 1, x: 0.540302, f: null, change: 0.459698, tokens: ['1', '0.540302', '0.459698']});
  assert.deepEqual(bisection.verdict, {kind: 'limit', at: 2});
  assert.deepEqual(lab.parseRoots('1 -1 1 0 2\nexact root at step 1: f(0) = 0\n').verdict, {kind: 'exact', at: 1});
  assert.deepEqual(lab.parseRoots('2 -1 0.5 nan 1.5\nno sign at step 2: f(-0.25) = nan\n').verdict,
                   {kind: 'no-sign', at: 2});
  assert.equal(bisection.df, null);
  assert.equal(bisection.measure, 'width');
  assert.equal(lab.parseRoots('1 0.540302 0.459698\n').columns, null);
  assert.equal(bisection.order, null);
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

test('f at x is one Newton step with df = 1/0, its printed x and f(x) read back', function () {
  assert.equal(lab.sampleProblem('x^2 - 2', '0.5'),
               'f = x^2 - 2\nmethod = newton\nx0 = 0.5\ndf = 1/0\nmax = 1\ndigits = 17\n');
  assert.deepEqual(lab.sampledPoint('1 0.5 -1.75 0\nsettled at step 1\norder: too few nonzero changes to estimate\n'),
                   {x: 0.5, f: -1.75, tokens: ['0.5', '-1.75']});
  assert.ok(Number.isNaN(lab.sampledPoint('1 nan nan nan\noverflowed to inf or nan at step 1\n').f));
  assert.equal(lab.sampledPoint(''), null);
  assert.deepEqual(lab.sampleAbscissae([-1, 1], 5), ['-1', '-0.5', '0', '0.5', '1']);
  assert.deepEqual(lab.paddedRange([1, 2, Infinity, NaN]), [0.92, 2.08]);
  assert.deepEqual(lab.paddedRange([3, 3]), [1.84, 4.16]);
});

test("a tangent runs from each point to the next point's x on the axis, a chord from the two before it", function () {
  const points = [{x: 2, f: -1}, {x: 2.1, f: 0.061}, {x: 2.09457, f: 0.000185723}, {x: NaN, f: NaN}];
  assert.deepEqual(lab.tangentSegments(points.slice(0, 3), 'newton'),
                   [[2, -1, 2.1, 0], [2.1, 0.061, 2.09457, 0]]);
  assert.deepEqual(lab.tangentSegments(points.slice(0, 3), 'secant'), [[2, -1, 2.09457, 0], [2.1, 0.061, 2.09457, 0]]);
  assert.deepEqual(lab.tangentSegments(points, 'newton'), [[2, -1, 2.1, 0], [2.1, 0.061, 2.09457, 0]]);
  assert.deepEqual(lab.tangentSegments(points.slice(0, 1), 'newton'), []);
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
  const fixed = figures.cobwebSteps([{tokens: ['1', '0.540302', '0.459698']}, {tokens: ['2', '0.857553', '0.317251']}]);
  assert.deepEqual(figures.cobwebSegments(1, fixed, '1').map(function (m) { return [m.from, m.to, m.kind, m.printed]; }), [
    [[1, 1], [1, 0.540302], 'to-g', '1 0.540302'], [[1, 0.540302], [0.540302, 0.540302], 'to-diagonal', '0.540302 0.540302'],
    [[0.540302, 0.540302], [0.540302, 0.857553], 'to-g', '0.540302 0.857553'],
    [[0.540302, 0.857553], [0.857553, 0.857553], 'to-diagonal', '0.857553 0.857553']]);
  const steffensen = figures.cobwebSteps([{tokens: ['1', '1', '0.540302', '0.857553', '0.72801', '0.27199']},
                                          {tokens: ['2', '0.72801', '0.7465', '0.73407', '0.739067', '0.0110566']}]);
  const moves = figures.cobwebSegments(1, steffensen, '1');
  assert.deepEqual(moves.map(function (m) { return m.kind; }),
                   ['to-g', 'to-diagonal', 'to-g', 'to-diagonal', 'aitken', 'to-g', 'to-diagonal', 'to-g', 'to-diagonal', 'aitken']);
  assert.deepEqual([moves[4].from, moves[4].to, moves[5].from], [[0.857553, 0.857553], [0.72801, 0.72801], [0.72801, 0.72801]]);
  assert.deepEqual(figures.cobwebSegments(1, figures.cobwebSteps([{tokens: ['1', 'inf', 'inf']}]), '1'), []);
});

test("regula falsi's chord runs from each end, with f as printed there, to the step's p on the axis", function () {
  const starts = [{x: 1, f: -5}, {x: 2, f: 14}];
  const steps = [{left: 1, right: 2, p: 1.26316, f: -1.60227}, {left: 1.26316, right: 2, p: 1.33883, f: -0.430365},
                 {left: 7, right: 2, p: 1.5, f: 0}];
  assert.deepEqual(figures.falsePositionChords(starts, steps), [[1, -5, 1.26316, 0], [2, 14, 1.26316, 0],
    [1.26316, -1.60227, 1.33883, 0], [2, 14, 1.33883, 0], [2, 14, 1.5, 0]]);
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

test("a format's bits come from its printed hexadecimal, split into sign, exponent and significand", function () {
  const bits = function (hex, format) {
    const boxes = figures.bitBoxes(hex, format);
    return ['sign', 'exponent', 'significand'].map(function (field) {
      return boxes.filter(function (b) { return b.field === field; }).map(function (b) { return b.bit; }).join('');
    });
  };
  assert.deepEqual(bits('0x3dcccccd', 'single'), ['0', '01111011', '10011001100110011001101']);
  assert.deepEqual(bits('0x3fb999999999999a', 'double'),
                   ['0', '01111111011', '1001100110011001100110011001100110011001100110011010']);
  assert.deepEqual(bits('0x7fffc000010000000000', 'extended'),
                   ['0', '111111111111111', '1100000000000000000000010000000000000000000000000000000000000000']);
  assert.equal(figures.bitBoxes('0x3dcccccd', 'double'), null);
  const printed = 'x = 0.1\nsingle: sign 0, exponent 01111011, significand 10011001100110011001101\n  hex = 0x3dcccccd\n' +
                  '  value = 0.100000001490116119384765625\n  hex float = 0x1.99999ap-4\n  error = 1.49012e-09\n' +
                  'double: sign 0, exponent 11111111111, significand 1000000000000000000000100000000000000000000000000000 (quiet nan)\n' +
                  '  hex = 0x7ff8000020000000\nround 4: fl(x) = 0.1000\n  hex = 0x1\n';
  assert.deepEqual(figures.floatFormats(printed), [{format: 'single', hex: '0x3dcccccd', hexFloat: '0x1.99999ap-4'},
                                                   {format: 'double', hex: '0x7ff8000020000000', hexFloat: null}]);
});
