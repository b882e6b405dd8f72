// lab-iterate's and lab-solve's run trace records from their wasm module,
// against values computed here apart from the programs: the sweeps of a
// 2x2 system by Jacobi and by Gauss-Seidel in doubles as the kernels make
// them (iterative/sweeps.hpp), each measure exact from the iterates and
// rounded once (BigInt dyadic rationals), x*, rho (|a12 a21 / (a11 a22)|,
// its root for Jacobi), the verdict's key; lab-solve's stage (pivot row,
// multiplier, the array as elimination/gaussian_elimination.hpp leaves it),
// its solution and its x*; and a refused problem hands no record.
//   node lab_trace_test.js <node folder of the build>
'use strict';
process.setMaxListeners(0);  // every instance of the module listens to the process
const assert = require('node:assert/strict');
const path = require('path');
const folder = path.resolve(process.argv[2]);
const {run} = require(path.join(__dirname, 'lab_module_runs.js')).labRuns(folder);

// A double as the exact dyadic m / 2^SHIFT (BigInt m), and back, rounded once
// (Number of a BigInt rounds to nearest, the division by a power of two is exact).
const SHIFT = 600n;  // the values here are above 2^-600 and below 2^400
function exact(value) {
  if (value === 0) return 0n;
  let [mantissa, exponent] = [Math.abs(value), 0];
  while (!Number.isInteger(mantissa)) { mantissa *= 2; exponent -= 1; }
  return (value < 0 ? -1n : 1n) * BigInt(mantissa) * (1n << (SHIFT + BigInt(exponent)));
}
// Correctly rounded while the numerator's rounding leaves a normal double (the values here are far from 2^-1022).
function rounded(numerator) {
  return Number(numerator) / 2 ** Number(SHIFT);
}
const abs = function (v) { return v < 0n ? -v : v; };
function norm(entries, which) {
  if (which === 'inf') return entries.map(abs).reduce(function (a, b) { return a > b ? a : b; }, 0n);
  return entries.map(abs).reduce(function (a, b) { return a + b; }, 0n);
}

// The sweeps of A x = b (integer A and b) from x0 by method, until the stop
// measure is not above tol: each [k, measure, change, error, residual, x1, x2] in norm.
function modelSweeps(A, b, solution, method, stop, which, tol) {
  const sweeps = [];
  let x = [0, 0];
  for (let k = 1; k <= 1000; ++k) {
    const y = [0, 0];
    for (let i = 0; i < 2; ++i) {
      const j = 1 - i;
      const other = method === 'jacobi' || j > i ? x[j] : y[j];
      const s = 0 + other * A[i][j];
      y[i] = (b[i] - s) / A[i][i];
    }
    const change = rounded(norm([0, 1].map(function (i) { return exact(y[i]) - exact(x[i]); }), which));
    const error = rounded(norm([0, 1].map(function (i) { return exact(y[i]) - exact(solution[i]); }), which));
    const residual = rounded(norm([0, 1].map(function (i) {
      return exact(b[i]) - BigInt(A[i][0]) * exact(y[0]) - BigInt(A[i][1]) * exact(y[1]);
    }), which));
    const measure = {change: change, error: error, residual: residual}[stop];
    sweeps.push([k, measure, change, error, residual, y[0], y[1]]);
    x = y;
    if (!(measure > tol)) break;
  }
  return sweeps;
}

function named(records, name) { return records.filter(function (r) { return r.name === name; }); }
function only(records, name) {
  const found = named(records, name);
  assert.equal(found.length, 1, 'one ' + name + ' record');
  return found[0];
}

async function main() {
  const A = [[4, -1], [-1, 4]], b = [3, 3];
  const cases = [
    // The error and the residual measured beside the change, in the 1-norm; the change and the error beside the residual.
    {method: 'jacobi', stop: 'change', norm: '1', rho: 0.25,
     text: 'A = [4 -1; -1 4]\nb = [3 3]\nmethod = jacobi\ntol = 1e-12\nnorm = 1\n'},
    {method: 'gauss-seidel', stop: 'residual', norm: 'inf', rho: 0.0625,
     text: 'A = [4 -1; -1 4]\nb = [3 3]\nmethod = gauss-seidel\ntol = 1e-12\nstop = residual\n'},
  ];
  for (const c of cases) {
    const done = await run('lab-iterate', c.text + 'language = en\n');
    const records = done.records;
    const where = c.method + ': ';
    assert.deepEqual(only(records, 'system').values, [2, 4, -1, -1, 4, 3, 3], where + 'system');
    assert.deepEqual(only(records, 'start').values, [0, 0], where + 'start');
    assert.deepEqual(only(records, 'solution').values, [1, 1], where + 'x*');
    assert.deepEqual([only(records, 'method').text, only(records, 'stop').text, only(records, 'stop').values,
                      only(records, 'norm').text], [c.method, c.stop, [1e-12], c.norm], where + 'method, stop, norm');
    const expected = modelSweeps(A, b, [1, 1], c.method, c.stop, c.norm, 1e-12);
    const sweeps = named(records, 'sweep').map(function (r) { return r.values; });
    assert.ok(expected.length > 5, where + expected.length + ' sweeps');
    assert.deepEqual(sweeps, expected, where + 'the sweeps');
    assert.deepEqual([only(records, 'verdict').text, only(records, 'verdict').values], ['settled', [expected.length]],
                     where + 'verdict');
    const rho = only(records, 'rho').values[0];
    assert.ok(Math.abs(rho - c.rho) <= 1e-15, where + 'rho ' + rho);
    assert.deepEqual(only(records, 'dominance').values, [0], where + 'dominance');
    // The printed sweep lines are one a sweep record, after the header.
    assert.equal(done.output.split('\n')[expected.length + 1], 'settled at sweep ' + expected.length, where + 'output');
  }

  // Column pivoting on A = [1 2; 3 4], b = [5 6]: row 2 is the pivot's, m = 1/3, the row reduced as the kernel does.
  const solved = (await run('lab-solve', 'A = [1 2; 3 4]\nb = [5 6]\nmethod = pivot\n')).records;
  const m = 1 / 3;
  assert.deepEqual(only(solved, 'stage').values, [1, 2, 1, 3, 1, m, 3, 4, 6, 0, 2 - 4 * m, 5 - 6 * m], 'the stage');
  const x2 = (5 - 6 * m) / (2 - 4 * m);
  assert.deepEqual(only(solved, 'x').values, [(6 - 4 * x2) / 3, x2], 'x');
  assert.deepEqual([only(solved, 'verdict').text, only(solved, 'exact').values], ['solved', [-4, 4.5]], 'verdict, x*');

  const refused = await run('lab-iterate', 'A = [4 -1; -1]\nb = [3 3]\nmethod = jacobi\n');
  assert.deepEqual(refused.records, [], 'a refused problem');
  console.log('lab-iterate and lab-solve hand the records computed apart from them');
}

main().catch(function (error) {
  console.error(error.message || error);
  process.exit(1);
});
