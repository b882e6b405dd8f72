// The lab page's problem texts and the programs' printed lines: the pure
// parts of the lab page (lab.js), tested under node (web/tests/lab_test.js).
//
// A form's values make the problem text the console program reads
// (docs/lab.md); lab-iterate's and lab-solve's runs are read from their run
// trace's records (lab_records.js), lab-roots' and lab-float's from the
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
  //   lab-iterate {A: rows of entries, b, x0: entries, method, omega, tol, stop, norm, max, rho, arithmetic, digits}
  //   lab-solve   {A, b, method, refine, arithmetic, digits}
  //   lab-roots   {f, g, df, method, a, b, x0, x1, tol, stop, max, arithmetic, digits}
  //   lab-float   {x, bits32, bits64, arithmetic, digits}
  // Entries and values go as typed. A required value left blank is written
  // blank (the program names what it expected); tol, max, digits, df and an
  // all-zero x0 left blank, arithmetic left blank, and stop and norm left at
  // their blank defaults, are left out,
  // so the program's defaults hold; lab-float's x is written where it is
  // given or no bits are.
  // Only the names the method reads are written. english: the page's
  // edition is the English one, whose problems end with language = en (the
  // programs write Chinese unless a problem asks for English).
  function problemText(program, values, english) {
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
        optional('rho', values.rho);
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
    if (english) lines.push('language = en');
    return lines.join('\n') + '\n';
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

  // The text that asks lab-roots for f' alone (derive = df: its line
  // `df = ...` and the df record, nothing else), with the English edition's
  // language line where english is true (a refusal in the reader's language).
  function deriveText(f, english) {
    return 'f = ' + (given(f) ? String(f).trim() : '') + '\nderive = df\n' + (english ? 'language = en\n' : '');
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

  space.lab = {PROGRAMS: PROGRAMS, problemText: problemText, valueOf: valueOf,
               deriveText: deriveText, derivedOf: derivedOf, rootsOfRecords: rootsOfRecords, rootsSegments: rootsSegments,
               rootsStepLines: rootsStepLines, floatFormatsOf: floatFormatsOf, paddedRange: paddedRange, finiteRange: finiteRange, rowWindow: rowWindow,
               labHash: labHash, parseLabHash: parseLabHash, typedSystemOf: typedSystemOf};

})(typeof SuiteRunPanels === 'object' ? SuiteRunPanels : module.exports);
