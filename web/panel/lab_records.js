// lab-iterate's and lab-solve's runs as their records on the run trace
// (result.records of engine.runModule and of the worker: [{name, values,
// text}], the layouts in the doc comments of lab/lab-iterate.cpp and
// lab/lab-solve.cpp, docs/lab.md), read into what the lab page draws: the
// pure parts, tested under node (web/tests/lab_test.js). Nothing here reads
// a printed line or the problem text: a refused problem has no records (its
// line on standard error is the page's to show), and a run's words may be
// in either language.
(function (space) {
  'use strict';

  function named(records, name) {
    return (records || []).filter(function (r) { return r.name === name; });
  }
  function first(records, name) {
    return named(records, name)[0] || null;
  }

  // n, A (n rows) and b of a system record [n, A row by row, b].
  function systemOf(record) {
    const v = record.values;
    const n = v[0];
    const A = [];
    for (let i = 0; i < n; ++i) A.push(v.slice(1 + i * n, 1 + (i + 1) * n));
    return {n: n, A: A, b: v.slice(1 + n * n, 1 + n * n + n)};
  }

  // {key: settled | limit | overflow | solved | zero-pivot | not-positive, at} of a verdict record, or null.
  function verdictOf(records) {
    const verdict = first(records, 'verdict');
    return verdict ? {key: verdict.text, at: verdict.values[0]} : null;
  }

  // lab-iterate's run: {method, omega, stop, tolerance, norm, digits, n, A,
  // b, x0, solution (x*, or null), sweeps: [{k, measure, change, error,
  // residual, x}], verdict: {key, at}, rho (a number, or null where none was
  // computed), rhoUndefined (a zero on the diagonal), dominance (0, or the
  // first row not strictly dominant)}; null where the records hold no
  // system (a refused problem, or no records).
  function iterateRun(records) {
    const system = first(records, 'system');
    if (!system) return null;
    const run = systemOf(system);
    const method = first(records, 'method');
    const stop = first(records, 'stop');
    const norm = first(records, 'norm');
    const digits = first(records, 'digits');
    const start = first(records, 'start');
    const solution = first(records, 'solution');
    const rho = first(records, 'rho');
    const dominance = first(records, 'dominance');
    const n = run.n;
    run.method = method ? method.text : null;
    run.omega = method ? method.values[0] : 1;
    run.stop = stop ? stop.text : 'change';
    run.tolerance = stop ? stop.values[0] : null;
    run.norm = norm ? norm.text : 'inf';
    run.digits = digits ? digits.values[0] : 6;
    run.x0 = start ? start.values.slice() : run.b.map(function () { return 0; });
    run.solution = solution ? solution.values.slice() : null;
    run.sweeps = named(records, 'sweep').map(function (r) {
      const v = r.values;
      return {k: v[0], measure: v[1], change: v[2], error: v[3], residual: v[4], x: v.slice(5, 5 + n)};
    });
    run.verdict = verdictOf(records);
    run.rho = rho && rho.values.length ? rho.values[0] : null;
    run.rhoUndefined = !!rho && rho.text === 'zero-diagonal';
    run.dominance = dominance ? dominance.values[0] : null;
    return run;
  }

  // The reference line c rho^(k-1) through the first value, at sweeps 1..count.
  function rhoLine(rho, firstValue, count) {
    const values = [];
    for (let k = 0; k < count; ++k) values.push(firstValue * Math.pow(rho, k));
    return values;
  }

  // The series of the sweeps' log plot for the first `count` sweeps:
  // [{key: 'change' | 'error' | 'residual' | 'rho', values}], the change,
  // the error and the residual as the program measured them, a series the
  // run has no value of (no x*, a typed value beyond the exact limits: NaN
  // throughout) left out, and the line rho^k through the first change
  // where rho is a finite number and the first change is finite.
  function sweepSeries(run, count) {
    const sweeps = run.sweeps.slice(0, count);
    const series = [];
    ['change', 'error', 'residual'].forEach(function (key) {
      if (!run.sweeps.some(function (s) { return !Number.isNaN(s[key]); })) return;
      series.push({key: key, values: sweeps.map(function (s) { return s[key]; })});
    });
    const start = run.sweeps.length ? run.sweeps[0].change : NaN;
    if (run.rho !== null && isFinite(run.rho) && isFinite(start)) {
      series.push({key: 'rho', values: rhoLine(run.rho, start, sweeps.length)});
    }
    return series;
  }

  // A number as C's %g writes it with `digits` significant digits (inf,
  // -inf, nan; the exponent with a sign and at least two digits; trailing
  // zeros dropped), rounded as C rounds it: to nearest, an exact tie to the
  // even digit (JavaScript's toExponential takes a tie away from zero, so a
  // tie is found in the exact expansion, which toExponential(99) holds in
  // full wherever the value is a tie at 100 digits or fewer): the entries of
  // the stages' tables.
  function numberText(value, digits) {
    if (Number.isNaN(value)) return 'nan';
    if (!isFinite(value)) return value > 0 ? 'inf' : '-inf';
    if (value === 0) return Object.is(value, -0) ? '-0' : '0';
    const precision = Math.max(1, Math.min(99, digits || 6));
    const size = Math.abs(value);
    let [mantissa, power] = size.toExponential(precision - 1).split('e');
    const [exactMantissa, exactPower] = size.toExponential(99).split('e');
    const exact = exactMantissa.replace('.', '');
    if (exact[precision] === '5' && /^0*$/.test(exact.slice(precision + 1)) && Number(exact[precision - 1]) % 2 === 0) {
      mantissa = exact[0] + (precision > 1 ? '.' + exact.slice(1, precision) : '');
      power = exactPower;
    }
    const exponent = Number(power);
    const shown = mantissa.replace('.', '');
    const sign = value < 0 ? '-' : '';
    const trimmed = function (text) { return text.indexOf('.') >= 0 ? text.replace(/0+$/, '').replace(/\.$/, '') : text; };
    if (exponent < -4 || exponent >= precision) {
      return sign + trimmed(mantissa) + 'e' + (exponent < 0 ? '-' : '+') + String(Math.abs(exponent)).padStart(2, '0');
    }
    const fixed = exponent >= 0
      ? shown.slice(0, exponent + 1) + '.' + shown.slice(exponent + 1)
      : '0.' + '0'.repeat(-exponent - 1) + shown;
    return sign + trimmed(fixed);
  }

  // lab-solve's run: {method, digits, n, A, b, stages: [{stage, pivotRow,
  // pivotColumn (null but for complete pivoting), multipliers: [numbers],
  // zero: true at a zero pivot, rows: [[numbers]] (the array after the
  // stage; none where the kernel keeps none), rhs: [numbers] of [A | b] or
  // null}], factors: [{name, rows}], x, residual, growth (or null), verdict,
  // exact (x*, or null), singular (A's rank where it is singular, else
  // null), error}; null where the records hold no system.
  function solveRun(records) {
    const system = first(records, 'system');
    if (!system) return null;
    const run = systemOf(system);
    const method = first(records, 'method');
    const digits = first(records, 'digits');
    run.method = method ? method.text : null;
    run.digits = digits ? digits.values[0] : 6;
    const complete = run.method === 'complete-pivot';
    run.stages = named(records, 'stage').map(function (r) {
      const v = r.values;
      const columns = v[3], count = v[4];
      const multipliers = v.slice(5, 5 + count);
      const array = v.slice(5 + count);
      const rows = [], rhs = [];
      for (let i = 0; columns > 0 && i < run.n; ++i) {
        const row = array.slice(i * columns, (i + 1) * columns);
        if (columns > run.n) rhs.push(row[run.n]);
        rows.push(row.slice(0, run.n));
      }
      const zero = r.text === 'zero-pivot';
      return {stage: v[0], pivotRow: zero ? null : v[1], pivotColumn: complete && !zero ? v[2] : null,
              multipliers: multipliers, zero: zero, rows: rows, rhs: columns > run.n ? rhs : null};
    });
    run.factors = named(records, 'factor').map(function (r) {
      const rowsOf = r.values[0], columnsOf = r.values[1];
      const rows = [];
      for (let i = 0; i < rowsOf; ++i) rows.push(r.values.slice(2 + i * columnsOf, 2 + (i + 1) * columnsOf));
      return {name: r.text, rows: rows};
    });
    const vector = function (name) { const r = first(records, name); return r ? r.values.slice() : null; };
    run.x = vector('x');
    run.residual = vector('residual');
    const growth = first(records, 'growth');
    run.growth = growth ? growth.values[0] : null;
    run.verdict = verdictOf(records);
    run.exact = vector('exact');
    const singular = first(records, 'singular');
    run.singular = singular ? singular.values[0] : null;
    run.error = vector('error');
    return run;
  }

  space.labRecords = {iterateRun: iterateRun, solveRun: solveRun, sweepSeries: sweepSeries, rhoLine: rhoLine,
                      numberText: numberText, verdictOf: verdictOf};
})(typeof SuiteRunPanels === 'object' ? SuiteRunPanels : module.exports);
