// The lab page's problem texts and the programs' printed lines: the pure
// parts of the lab page (lab.js), tested under node (web/tests/lab_test.js).
//
// A form's values make the problem text the console program reads
// (docs/lab.md); lab-iterate's output is read back into steps, verdicts,
// rho and the order; lab-roots' and lab-float's runs are read from the
// records they hand the page (docs/lab.md, "The run's records": rootsOfRecords,
// floatFormatsOf), never from a printed word; a lab link
// (lab.html#lab=NAME&input=BYTES) is read as a run link is (link.js), its
// bytes as they are.
(function (space) {
  'use strict';

  const PROGRAMS = ['lab-iterate', 'lab-roots', 'lab-solve', 'lab-float'];

  function vectorText(entries) {
    return '[' + entries.map(function (entry) { return String(entry).trim(); }).join(' ') + ']';
  }

  function matrixText(rows) {
    return '[' + rows.map(function (row) {
      return row.map(function (entry) { return String(entry).trim(); }).join(' ');
    }).join('; ') + ']';
  }

  function given(value) {
    return value !== undefined && value !== null && String(value).trim() !== '';
  }

  // The problem text of `program` (one of PROGRAMS) for the form's values:
  //   lab-iterate {A: rows of entries, b, x0: entries, method, omega, tol, stop, norm, max, arithmetic, digits}
  //   lab-solve   {A, b, method, refine, arithmetic, digits}
  //   lab-roots   {f, g, df, method, a, b, x0, x1, tol, stop, max, arithmetic, digits}
  //   lab-float   {x, bits32, bits64, arithmetic, digits}
  // Entries and values go as typed. A required value left blank is written
  // blank (the program names what it expected); tol, max, digits, df and an
  // all-zero x0 left blank, arithmetic left blank, and stop and norm left at
  // their blank defaults, are left out,
  // so the program's defaults hold; lab-float's x is written where it is
  // given or no bits are.
  // Only the names the method reads are written.
  function problemText(program, values) {
    const lines = [];
    function line(name, value) { lines.push(name + ' = ' + (given(value) ? String(value).trim() : '')); }
    function optional(name, value) { if (given(value)) line(name, value); }
    if (program === 'lab-iterate' || program === 'lab-solve') {
      lines.push('A = ' + matrixText(values.A));
      lines.push('b = ' + vectorText(values.b));
      if (program === 'lab-iterate') {
        if (values.x0 && values.x0.some(given)) {
          lines.push('x0 = ' + vectorText(values.x0.map(function (v) { return given(v) ? v : '0'; })));
        }
        line('method', values.method);
        if (values.method === 'sor') line('omega', values.omega);
        optional('tol', values.tol);
        optional('stop', values.stop);
        optional('norm', values.norm);
        optional('max', values.max);
      } else {
        line('method', values.method);
        optional('refine', values.refine);
      }
    } else if (program === 'lab-roots') {
      const onG = values.method === 'fixed-point' || values.method === 'steffensen';
      line(onG ? 'g' : 'f', onG ? values.g : values.f);
      line('method', values.method);
      if (values.method === 'bisection' || values.method === 'regula-falsi') {
        line('a', values.a);
        line('b', values.b);
      } else {
        line('x0', values.x0);
        if (values.method === 'secant') line('x1', values.x1);
        if (values.method === 'newton') optional('df', values.df);
      }
      optional('tol', values.tol);
      optional('stop', values.stop);
      optional('max', values.max);
    } else if (program === 'lab-float') {
      if (given(values.x) || !(given(values.bits32) || given(values.bits64))) line('x', values.x);
      optional('bits32', values.bits32);
      optional('bits64', values.bits64);
    } else {
      throw new Error('not a lab program: ' + program);
    }
    optional('arithmetic', values.arithmetic);
    optional('digits', values.digits);
    return lines.join('\n') + '\n';
  }

  // A number as the programs print it (C's %g: inf, -inf, nan, -nan).
  function printedNumber(token) {
    if (/^[+-]?inf$/.test(token)) return token[0] === '-' ? -Infinity : Infinity;
    if (/^[+-]?nan$/.test(token)) return NaN;
    return Number(token);
  }

  const STEP_LINE = /^[0-9]+( \S+)+$/;
  const NUMBER = /^[+-]?(inf|nan|[0-9.]+(e[+-]?[0-9]+)?)$/;

  // The lines of text that are a step's: a whole number, then numbers, split by single blanks.
  function stepLines(text) {
    return text.split('\n').filter(function (line) {
      return STEP_LINE.test(line) && line.split(' ').every(function (token) { return NUMBER.test(token); });
    });
  }

  // {kind: 'settled' | 'limit' | 'overflow' | 'exact' | 'no-sign', at} of a
  // verdict line, or null (bisection's early ends: an exact root, no sign).
  function verdictOf(lines, unit) {
    for (const text of lines) {
      let match = new RegExp('^settled at ' + unit + ' ([0-9]+)$').exec(text);
      if (match) return {kind: 'settled', at: Number(match[1])};
      match = new RegExp('^' + unit + ' limit reached after ([0-9]+) ' + unit + 's$').exec(text);
      if (match) return {kind: 'limit', at: Number(match[1])};
      match = new RegExp('^overflowed to inf or nan at ' + unit + ' ([0-9]+)$').exec(text);
      if (match) return {kind: 'overflow', at: Number(match[1])};
      match = new RegExp('^(exact root|no sign) at ' + unit + ' ([0-9]+): ').exec(text);
      if (match) return {kind: match[1] === 'exact root' ? 'exact' : 'no-sign', at: Number(match[2])};
    }
    return null;
  }

  // The column names of a table's header line (a line of names, the first
  // one `first`, none of them a number), or null where no line names them.
  function headerOf(text, first) {
    const line = text.split('\n').find(function (l) {
      const names = l.split(' ');
      return names[0] === first && names.length > 1 && !names.some(function (name) { return NUMBER.test(name); });
    });
    return line ? line.split(' ') : null;
  }

  // lab-iterate's output: {columns: the header's names (k x1 ... xn, error
  // where x* exists, the measure last), measure: the measure's name, steps:
  // [{sweep, x: [n entries], error (or null), change: the line's measure,
  // tokens: the line's tokens}], verdict, rho (a number, or null where
  // undefined), rhoText (its value as printed), dominant}. Without a header
  // every number between the sweep and the last is an entry of x.
  function parseIterate(text) {
    const lines = text.split('\n');
    const columns = headerOf(text, 'k');
    const errorAt = columns ? columns.indexOf('error') : -1;
    const steps = stepLines(text).map(function (line) {
      const tokens = line.split(' ');
      const numbers = tokens.map(printedNumber);
      const last = numbers.length - 1;
      const x = columns ? numbers.filter(function (v, i) { return /^x[0-9]+$/.test(columns[i]); })
                        : numbers.slice(1, last);
      return {sweep: numbers[0], x: x, error: errorAt > 0 && errorAt < last ? numbers[errorAt] : null,
              change: numbers[last], tokens: tokens};
    });
    const rhoMatch = lines.map(function (l) { return /^rho = (\S+)$/.exec(l); }).find(Boolean);
    const dominantLine = lines.find(function (l) { return l.indexOf('strictly diagonally dominant: ') === 0; });
    return {columns: columns, measure: columns ? columns[columns.length - 1] : 'change', steps: steps,
            verdict: verdictOf(lines, 'sweep'), rho: rhoMatch ? printedNumber(rhoMatch[1]) : null,
            rhoText: rhoMatch ? rhoMatch[1] : '', dominant: dominantLine ? dominantLine.slice(30) : ''};
  }

  // The value of statement `name = value` in a problem text as the programs
  // read it (the rest of the line, up to a #, blanks around it dropped), or
  // null where there is no such line.
  function valueOf(text, name) {
    const match = new RegExp('^[ \\t]*' + name + '[ \\t]*=([^#\\n]*)', 'm').exec(text);
    return match ? match[1].trim() : null;
  }

  // [low, high] of the finite values (a loop, not Math.min.apply, which
  // overflows the stack on 100,000 values), or null where none is finite.
  function finiteRange(values) {
    let low = Infinity, high = -Infinity;
    for (let k = 0; k < values.length; ++k) {
      const value = values[k];
      if (!isFinite(value)) continue;
      if (value < low) low = value;
      if (value > high) high = value;
    }
    return low <= high ? [low, high] : null;
  }

  // [low, high] of the finite values, widened by 8% of its width on each
  // side (by 1 where all are the same), within the doubles; [-1, 1] where none is finite.
  function paddedRange(values) {
    const range = finiteRange(values);
    if (!range) return [-1, 1];
    let low = range[0], high = range[1];
    if (!(high > low)) { low -= 1; high += 1; }
    // In parts that cannot overflow, the ends held to the largest double: the sides stay finite near 1e308.
    const pad = high * 0.08 - low * 0.08;
    return [Math.max(-Number.MAX_VALUE, low - pad), Math.min(Number.MAX_VALUE, high + pad)];
  }

  // The lab page's own link of a problem: #lab=NAME&input=BYTES, its bytes
  // as a run link has them (link.js).
  function labHash(name, input) {
    return space.link.runLinkHash(name, input).replace(/^#run=/, '#lab=');
  }

  // A lab page's hash read as a run link is (link.js: %HH the byte HH,
  // input64= base64url): null where it is no lab link, else {name, input}
  // of a program of PROGRAMS, or {name, error}: 'program' where the name is
  // none of them, 'input64' where input64= is not base64url.
  function parseLabHash(hash) {
    const text = hash.replace(/^#/, '');
    if (!/^lab=/.test(text)) return null;
    const linked = space.link.parseRunLink('#run=' + text.slice(4));
    if (linked.error) return linked;
    if (PROGRAMS.indexOf(linked.name) < 0) return {name: linked.name, error: 'program'};
    return linked;
  }

  // The rows of a table of count rows that are shown when at most
  // head + tail fit: {head: [0, h), tail: [t, count), hidden: t - h}, the
  // first head rows and the last tail ones with the count of those between.
  function rowWindow(count, head, tail) {
    if (count <= head + tail) return {head: [0, count], tail: [count, count], hidden: 0};
    return {head: [0, head], tail: [count - tail, count], hidden: count - head - tail};
  }

  // The reference curve c rho^(k-1) through the first change, at sweeps 1..count.
  function rhoCurve(rho, first, count) {
    const values = [];
    for (let k = 0; k < count; ++k) values.push(first * Math.pow(rho, k));
    return values;
  }

  // The text with its method (and omega) lines replaced: the same system by another method.
  function withMethod(text, method, omega) {
    const kept = text.split('\n').filter(function (l) { return !/^\s*(method|omega)\s*=/.test(l); });
    while (kept.length && kept[kept.length - 1] === '') kept.pop();
    kept.push('method = ' + method);
    if (method === 'sor') kept.push('omega = ' + omega);
    return kept.join('\n') + '\n';
  }

  // The text of one of the runs that compare the methods: the system by
  // method, its spectral radius left out (rho = no; the plot draws only the
  // changes).
  function comparisonText(text, method, omega) {
    const kept = withMethod(text, method, omega).split('\n').filter(function (l) { return !/^\s*rho\s*=/.test(l); });
    kept.pop();
    kept.push('rho = no');
    return kept.join('\n') + '\n';
  }

  // The rows of the bracket `name = [...]` in a problem text, each row its
  // entries as typed: rows split by ';' or by line ends, entries by blanks
  // or ',', comments to the end of a line dropped. null where there is none
  // or it is not closed.
  function bracketOf(text, name) {
    const opening = new RegExp('^[ \\t]*' + name + '[ \\t]*=[ \\t]*\\[', 'm').exec(text);
    if (!opening) return null;
    const rest = text.slice(opening.index + opening[0].length);
    const inside = rest.split('\n').map(function (line) { return line.replace(/#.*$/, ''); }).join('\n');
    const end = inside.indexOf(']');
    if (end < 0) return null;
    return inside.slice(0, end).split(/[;\n]/).map(function (row) {
      return row.trim().split(/[ \t,]+/).filter(function (e) { return e !== ''; });
    }).filter(function (row) { return row.length > 0; });
  }

  // {A, b, x0} of a problem text as typed (entries as text), x0 zeros where
  // it is left out; null where A is not square, or b or x0 not one row of n.
  function typedSystemOf(text) {
    const A = bracketOf(text, 'A');
    const b = bracketOf(text, 'b');
    const x0 = bracketOf(text, 'x0') || (A ? [A.map(function () { return '0'; })] : null);
    if (!A || !b || !x0 || b.length !== 1 || x0.length !== 1) return null;
    const n = A.length;
    const square = A.every(function (row) { return row.length === n; }) && b[0].length === n && x0[0].length === n;
    return square ? {A: A, b: b[0], x0: x0[0]} : null;
  }

  // typedSystemOf's system in numbers, or null where an entry is not a finite number.
  function systemOf(text) {
    const typed = typedSystemOf(text);
    if (!typed) return null;
    const numbers = function (row) { return row.map(Number); };
    const system = {A: typed.A.map(numbers), b: numbers(typed.b), x0: numbers(typed.x0)};
    const finite = system.A.concat([system.b, system.x0]).every(function (row) { return row.every(isFinite); });
    return finite ? system : null;
  }

  // The text that asks lab-roots for f' alone (derive = df: its line
  // `df = ...` and the df record, nothing else).
  function deriveText(f) {
    return 'f = ' + (given(f) ? String(f).trim() : '') + '\nderive = df\n';
  }

  // The derivative a run reported (its df record's text), or null.
  function derivedOf(records) {
    const found = (records || []).find(function (r) { return r.name === 'df'; });
    return found ? found.text : null;
  }

  // A lab-roots run as its records give it, or null where they hold no method
  // (a refused problem, or no records):
  //   {method, stop, df (text or null), dfDerived (printed on its own line), starts: [{x, f}] (f: g for
  //    fixed-point and Steffensen), steps, verdict: {kind: 'settled' |
  //    'limit' | 'overflow' | 'exact-root' | 'no-sign', at, point (the
  //    bracket methods' p where f is 0 or nan)} or null, order: {kind:
  //    'estimated' | 'too-few' | 'not-finite', value} or null, samples:
  //    [{x, f}], sampled: 'f' or 'g'}
  // each step {step, p, f (f(p), null for g), change: its measure} and, by method,
  //   bisection, regula-falsi: left, right (the bracket it divides, a_n < b_n)
  //   newton: from, fFrom, slope (the tangent's point and f' there)
  //   secant: chord: [[x, f], [x, f]] (the pair it is the chord of)
  //   fixed-point: from (p = g(from)); steffensen: from, p1, p2 (p1 = g(from), p2 = g(p1)).
  function rootsOfRecords(records) {
    const named = function (name) { return (records || []).filter(function (r) { return r.name === name; }); };
    const method = named('method')[0];
    if (!method) return null;
    const m = method.text;
    const pairs = function (values) {
      const points = [];
      for (let k = 0; k + 1 < values.length; k += 2) points.push({x: values[k], f: values[k + 1]});
      return points;
    };
    const steps = named('step').map(function (record, k) {
      const v = record.values;
      const step = {step: k + 1, change: v[v.length - 1]};
      if (m === 'bisection' || m === 'regula-falsi') {
        step.left = v[0]; step.right = v[1]; step.p = v[2]; step.f = v[3];
      } else if (m === 'newton') {
        step.from = v[0]; step.fFrom = v[1]; step.slope = v[2]; step.p = v[3]; step.f = v[4];
      } else if (m === 'secant') {
        step.chord = [[v[0], v[1]], [v[2], v[3]]]; step.p = v[4]; step.f = v[5];
      } else if (m === 'steffensen') {
        step.from = v[0]; step.p1 = v[1]; step.p2 = v[2]; step.p = v[3]; step.f = null;
      } else {
        step.from = v[0]; step.p = v[1]; step.f = null;
      }
      return step;
    });
    const verdict = named('verdict')[0];
    const order = named('order')[0];
    const samples = named('samples')[0];
    const df = named('df')[0];
    const start = named('start')[0];
    return {method: m, stop: named('stop').length ? named('stop')[0].text : null, df: df ? df.text : null,
            dfDerived: !!df && df.values[0] === 1,
            starts: start ? pairs(start.values) : [], steps: steps,
            verdict: verdict ? {kind: verdict.text, at: verdict.values[0],
                                point: verdict.values.length > 1 ? verdict.values[1] : null} : null,
            order: order ? {kind: order.text, value: order.values.length ? order.values[0] : null} : null,
            samples: samples ? pairs(samples.values) : [], sampled: samples ? samples.text : null};
  }

  // The segments a root finder's run draws on f, each [x, y, x, 0] from a
  // point on f to where its line meets the axis, the step's p: Newton's
  // tangent from the point its step starts from; the secant's chord, from
  // each of its two points; regula falsi's chord from each end of the
  // bracket, f there known from the start values or an earlier step's p (an
  // end with no finite value known draws none). Segments with a coordinate
  // that is not finite are left out. Of the first `shown` steps.
  function rootsSegments(run, shown) {
    const segments = [];
    const steps = run.steps.slice(0, shown);
    if (run.method === 'newton') {
      steps.forEach(function (s) { segments.push([s.from, s.fFrom, s.p, 0]); });
    } else if (run.method === 'secant') {
      steps.forEach(function (s) { s.chord.forEach(function (c) { segments.push([c[0], c[1], s.p, 0]); }); });
    } else if (run.method === 'regula-falsi') {
      const known = new Map();
      run.starts.forEach(function (p) { known.set(p.x, p.f); });
      steps.forEach(function (s) {
        [s.left, s.right].forEach(function (end) { segments.push([end, known.get(end), s.p, 0]); });
        known.set(s.p, s.f);
      });
    }
    return segments.filter(function (s) { return s.every(isFinite); });
  }

  // The printed step lines of a lab-roots run (run: rootsOfRecords), by
  // their place, not by their words: the run's count of steps, after the
  // header line and the `df = ...` line where f' was derived (docs/lab.md).
  function rootsStepLines(printed, run) {
    const lines = printed.split('\n');
    const first = run.df !== null && run.dfDerived ? 2 : 1;
    return lines.slice(first, first + run.steps.length);
  }

  // lab-float's formats as its records give them: [{format, sign, exponent,
  // significand (bits as text), hex, kind, value (the double nearest, or
  // inf or nan), valueText (its exact decimal), hexFloat (or null)}].
  function floatFormatsOf(records) {
    const formats = [];
    (records || []).forEach(function (r) {
      if (r.name === 'format') {
        formats.push({format: r.text, sign: '', exponent: '', significand: '', hex: null, kind: null, value: null,
                      valueText: null, hexFloat: null});
        return;
      }
      const current = formats[formats.length - 1];
      if (!current) return;
      if (r.name === 'sign' || r.name === 'exponent' || r.name === 'significand' || r.name === 'hex' || r.name === 'kind') {
        current[r.name] = r.text;
      } else if (r.name === 'value') {
        current.value = r.values[0];
        current.valueText = r.text;
      } else if (r.name === 'hex-float') {
        current.hexFloat = r.text;
      }
    });
    return formats.filter(function (f) { return f.hex !== null; });
  }

  space.lab = {PROGRAMS: PROGRAMS, problemText: problemText, parseIterate: parseIterate, valueOf: valueOf,
               deriveText: deriveText, derivedOf: derivedOf, rootsOfRecords: rootsOfRecords, rootsSegments: rootsSegments,
               rootsStepLines: rootsStepLines, floatFormatsOf: floatFormatsOf, paddedRange: paddedRange, finiteRange: finiteRange, rowWindow: rowWindow,
               labHash: labHash, parseLabHash: parseLabHash, rhoCurve: rhoCurve, withMethod: withMethod,
               comparisonText: comparisonText, systemOf: systemOf, typedSystemOf: typedSystemOf,
               printedNumber: printedNumber, stepLines: stepLines};

})(typeof SuiteRunPanels === 'object' ? SuiteRunPanels : module.exports);
