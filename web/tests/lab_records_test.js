// The records lab-roots and lab-float hand the page (docs/lab.md, "The run's
// records"), from a run of the module itself (run_trace.js): each problem's
// start values, steps, verdict, order and samples of f (or g) against the
// same run computed here apart from the program, in JavaScript's doubles
// (f's operations exactly the IEEE-754 ones the program's expressions make:
// + - * / and x^2, whose correctly rounded square is x*x) or, for single,
// Math.fround after each; and lab-float's fields against the bits of the
// number as a DataView writes them.
//   node lab_records_test.js <node folder of the build>
'use strict';
process.setMaxListeners(0);
const path = require('path');
const assert = require('assert');
const folder = path.resolve(process.argv[2]);
const {run} = require(path.join(__dirname, 'lab_module_runs.js')).labRuns(folder);

// The records of name, their values each.
function valuesOf(records, name) {
  return records.filter(function (r) { return r.name === name; }).map(function (r) { return r.values; });
}
function textOf(records, name) {
  const found = records.find(function (r) { return r.name === name; });
  return found ? found.text : undefined;
}

// The 61 abscissae the program samples at, across the finite values spanned
// widened by 8% each side, each stored by store; f there, non-finite left out.
function samples(spanned, f, store) {
  const finite = spanned.filter(isFinite);
  let low = Math.min.apply(null, finite), high = Math.max.apply(null, finite);
  if (!(high > low)) { low -= 1; high += 1; }
  const pad = high * 0.08 - low * 0.08;
  low = Math.max(-Number.MAX_VALUE, low - pad);
  high = Math.min(Number.MAX_VALUE, high + pad);
  const pairs = [];
  for (let k = 0; k < 61; ++k) {
    const t = k / 60;
    const x = store(low * (1 - t) + high * t);
    const y = f(x);
    if (isFinite(y)) pairs.push(x, y);
  }
  return pairs;
}

const same = function (x) { return x; };
const cases = [];

// Newton on x^2 - 2 from 1, three steps: the tangent's point, f and f' there, the new iterate and f at it, the change.
cases.push(['newton', 'f = x^2 - 2\nmethod = newton\nx0 = 1\nmax = 3\n', function (records) {
  const f = function (x) { return x * x - 2; };
  const steps = [];
  const spanned = [1];
  let x = 1;
  for (let k = 0; k < 3; ++k) {
    const value = f(x), slope = 2 * x, next = x - value / slope;
    steps.push([x, value, slope, next, f(next), Math.abs(next - x)]);
    spanned.push(next);
    x = next;
  }
  assert.strictEqual(textOf(records, 'method'), 'newton');
  assert.strictEqual(textOf(records, 'stop'), 'change');
  assert.deepStrictEqual(valuesOf(records, 'df'), [[1]]);
  assert.strictEqual(textOf(records, 'df'), '2*x');
  assert.deepStrictEqual(valuesOf(records, 'start'), [[1, -1]]);
  assert.deepStrictEqual(valuesOf(records, 'step'), steps);
  assert.deepStrictEqual(valuesOf(records, 'verdict'), [[3]]);
  assert.strictEqual(textOf(records, 'verdict'), 'limit');
  assert.deepStrictEqual(valuesOf(records, 'order'), []);
  assert.deepStrictEqual(valuesOf(records, 'samples'), [samples(spanned, f, same)]);
  assert.strictEqual(textOf(records, 'samples'), 'f');
}]);

// The secant from 1 and 2, settled: each step's chord through the pair, its order estimated.
cases.push(['secant', 'f = x^2 - 2\nmethod = secant\nx0 = 1\nx1 = 2\ntol = 1e-6\n', function (records) {
  const f = function (x) { return x * x - 2; };
  let x0 = 1, x1 = 2;
  const steps = [];
  const spanned = [1, 2];
  for (;;) {
    const x2 = (f(x1) * x0 - f(x0) * x1) / (f(x1) - f(x0));
    const change = Math.abs(x1 - x0);
    steps.push([x0, f(x0), x1, f(x1), x2, f(x2), change]);
    spanned.push(x2);
    x0 = x1;
    x1 = x2;
    if (!(change > 1e-6)) break;
  }
  assert.deepStrictEqual(valuesOf(records, 'start'), [[1, -1, 2, 2]]);
  assert.deepStrictEqual(valuesOf(records, 'step'), steps);
  assert.deepStrictEqual(valuesOf(records, 'verdict'), [[steps.length]]);
  assert.strictEqual(textOf(records, 'verdict'), 'settled');
  assert.strictEqual(textOf(records, 'order'), 'estimated');
  const order = valuesOf(records, 'order')[0][0];
  assert.ok(order > 1.4 && order < 1.9, 'the secant\'s order near 1.618: ' + order);
  assert.deepStrictEqual(valuesOf(records, 'samples'), [samples(spanned, f, same)]);
}]);

// Bisection of 1/x on [-1, 1]: the midpoint 0 has f = inf (a sign: it goes
// on); the sample at 0 is left out, 60 of 61 remain.
cases.push(['bisection', 'f = 1/x\nmethod = bisection\na = -1\nb = 1\nmax = 3\n', function (records) {
  const f = function (x) { return 1 / x; };
  let left = -1, right = 1;
  const steps = [];
  for (let k = 0; k < 3; ++k) {
    const m = (left + right) / 2, value = f(m);
    const bracket = [Math.min(left, right), Math.max(left, right)];
    if (value < 0) left = m; else right = m;
    steps.push(bracket.concat([m, value, Math.abs(right - left)]));
  }
  assert.deepStrictEqual(valuesOf(records, 'start'), [[-1, -1, 1, 1]]);
  assert.deepStrictEqual(valuesOf(records, 'step'), steps);
  assert.strictEqual(steps[0][3], Infinity);
  assert.strictEqual(textOf(records, 'stop'), 'width');
  const sampled = valuesOf(records, 'samples')[0];
  assert.strictEqual(sampled.length, 2 * 60);
  assert.deepStrictEqual(sampled, samples([-1, 1].concat(steps.map(function (step) { return step[2]; })), f, same));
}]);

// Fixed-point and Steffensen on g = x/2 + 1/x (the fixed point sqrt(2)) in
// single: every value, and every sample's abscissa, a single.
const g = function (x) { const s = Math.fround; return s(s(x / 2) + s(1 / x)); };
cases.push(['fixed-point single', 'g = x/2 + 1/x\nmethod = fixed-point\nx0 = 1\nmax = 4\narithmetic = single\n',
  function (records) {
    let p = 1;
    const steps = [];
    const spanned = [1];
    for (let k = 0; k < 4; ++k) {
      const next = g(p), change = Math.fround(Math.abs(Math.fround(next - p)));
      steps.push([p, next, change]);
      spanned.push(next);
      p = next;
      if (!(change > 1e-10)) break;
    }
    assert.deepStrictEqual(valuesOf(records, 'start'), [[1, g(1)]]);
    assert.deepStrictEqual(valuesOf(records, 'step'), steps);
    assert.deepStrictEqual(valuesOf(records, 'samples'), [samples(spanned, g, Math.fround)]);
    assert.strictEqual(textOf(records, 'samples'), 'g');
  }]);
cases.push(['steffensen', 'g = x/2 + 1/x\nmethod = steffensen\nx0 = 1\nmax = 2\narithmetic = single\n', function (records) {
  const s = Math.fround;
  let p = 1;
  const steps = [];
  const spanned = [1];
  for (let k = 0; k < 2; ++k) {
    const p1 = g(p), p2 = g(p1);
    const d = s(p1 - p), denominator = s(s(p2 - s(2 * p1)) + p);
    const next = denominator === 0 ? p2 : s(p - s(s(d * d) / denominator));
    steps.push([p, p1, p2, next, s(Math.abs(s(next - p)))]);
    spanned.push(p1, p2, next);
    p = next;
  }
  assert.deepStrictEqual(valuesOf(records, 'step'), steps);
  assert.deepStrictEqual(valuesOf(records, 'samples'), [samples(spanned, g, s)]);
}]);

// lab-float: each format's fields of 0.1 against the bits a DataView writes
// (single, double) and 2^67/10 rounded (the extended significand).
function bitsOf(bytes) {
  return Array.from(bytes).map(function (b) { return b.toString(2).padStart(8, '0'); }).join('');
}
cases.push(['lab-float', 'x = 0.1\n', function (records) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat32(0, 0.1);
  const single = bitsOf(new Uint8Array(view.buffer, 0, 4));
  view.setFloat64(0, 0.1);
  const double = bitsOf(new Uint8Array(view.buffer, 0, 8));
  const significand = ((2n ** 68n + 10n) / 20n).toString(2);  // 2^67/10 to the nearest whole number
  const expected = [['single', single[0], single.slice(1, 9), single.slice(9), Math.fround(0.1)],
                    ['double', double[0], double.slice(1, 12), double.slice(12), 0.1],
                    ['extended', '0', (16383 - 4).toString(2).padStart(15, '0'), significand, 0.1]];
  const names = records.filter(function (r) { return r.name === 'format'; }).map(function (r) { return r.text; });
  assert.deepStrictEqual(names, ['single', 'double', 'extended']);
  expected.forEach(function (format, k) {
    const field = function (name) { return records.filter(function (r) { return r.name === name; })[k]; };
    assert.deepStrictEqual([field('format').text, field('sign').text, field('exponent').text, field('significand').text,
                            field('value').values[0]], format, format[0]);
    const bits = format[1] + format[2] + format[3];
    const hex = '0x' + BigInt('0b' + bits).toString(16).padStart(bits.length / 4, '0');
    assert.strictEqual(field('hex').text, hex, format[0]);
    assert.strictEqual(field('kind').text, 'normal', format[0]);
  });
  assert.strictEqual(records.filter(function (r) { return r.name === 'value'; })[1].text,
                     '0.1000000000000000055511151231257827021181583404541015625');
}]);
cases.push(['lab-float nan', 'bits32 = 0x7f800001\n', function (records) {
  const kinds = records.filter(function (r) { return r.name === 'kind'; }).map(function (r) { return r.text; });
  assert.deepStrictEqual(kinds, ['signalling-nan', 'quiet-nan', 'quiet-nan']);
  const values = records.filter(function (r) { return r.name === 'value'; });
  assert.ok(values.every(function (r) { return r.text === 'nan' && Number.isNaN(r.values[0]); }));
  assert.strictEqual(records.filter(function (r) { return r.name === 'hex'; })[0].text, '0x7f800001');
}]);

async function main() {
  let failures = 0;
  for (const [name, text, check] of cases) {
    const program = name.startsWith('lab-float') ? 'lab-float' : 'lab-roots';
    const done = await run(program, text);
    try {
      if (!done.records.length) throw new Error('no records: ' + done.output);
      check(done.records);
      console.log('ok ' + name);
    } catch (error) {
      failures += 1;
      console.log('FAILED ' + name + ': ' + error.message);
    }
  }
  process.exitCode = failures ? 1 : 0;
}
main();
