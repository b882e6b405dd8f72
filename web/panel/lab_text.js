// The lab page's problem texts and the programs' printed lines: the pure
// parts of the lab page (lab.js), tested under node (web/tests/lab_test.js).
//
// A form's values make the problem text the console program reads
// (docs/lab.md); the programs' output is read back into steps, verdicts,
// rho and the order; a lab link (lab.html#lab=NAME&input=BYTES) is read as a
// run link is (link.js), its bytes as they are. Every figure is drawn from
// numbers a program printed: f at x is one run of lab-roots (sampleProblem).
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

  // lab-roots' output: {df: the derivative it printed or null, columns: the
  // header's names (n p_n f(p_n) change, n a_n b_n p_n f(p_n) width, ...) or
  // null, measure: the last of them, steps: [{step,
  // x, f, change, tokens} (fixed-point: f null; bisection and regula falsi,
  // and Steffensen's k p0 p1 p2 p measure alike: {step, left: a_n, right: b_n,
  // p, f: f(p_n), change: the line's measure, tokens}, x null)], verdict, order
  // (a number, or null)}.
  function parseRoots(text) {
    const lines = text.split('\n');
    const steps = stepLines(text).map(function (line) { return line.split(' '); })
      .filter(function (tokens) { return tokens.length >= 3 && tokens.length <= 6 && tokens.length !== 5; })
      .map(function (tokens) {
        const n = tokens.map(printedNumber);
        if (tokens.length === 3) return {step: n[0], x: n[1], f: null, change: n[2], tokens: tokens};
        return tokens.length === 6
          ? {step: n[0], x: null, left: n[1], right: n[2], p: n[3], f: n[4], change: n[5], tokens: tokens}
          : {step: n[0], x: n[1], f: n[2], change: n[3], tokens: tokens};
      });
    const orderLine = lines.find(function (l) { return /^order = /.test(l); });
    const columns = headerOf(text, 'n');
    return {df: derivativeOf(text), columns: columns, measure: columns ? columns[columns.length - 1] : null,
            steps: steps, verdict: verdictOf(lines, 'step'), order: orderLine ? printedNumber(orderLine.slice(8)) : null};
  }

  // The derivative lab-roots printed on its first line `df = ...`, or null.
  function derivativeOf(text) {
    const match = /^df = (.*)$/m.exec(text);
    return match ? match[1] : null;
  }

  // The value of statement `name = value` in a problem text as the programs
  // read it (the rest of the line, up to a #, blanks around it dropped), or
  // null where there is no such line.
  function valueOf(text, name) {
    const match = new RegExp('^[ \\t]*' + name + '[ \\t]*=([^#\\n]*)', 'm').exec(text);
    return match ? match[1].trim() : null;
  }

  // The problem that has lab-roots print f at x (the decimal x, written as
  // typed, read by the program's reader): one Newton step with df = 1/0,
  // whose quotient f(x)/inf is 0, so the step leaves x where it is and its
  // line is `1 x f(x) 0`, printed to 17 digits.
  function sampleProblem(f, x) {
    return 'f = ' + f + '\nmethod = newton\nx0 = ' + x + '\ndf = 1/0\nmax = 1\ndigits = 17\n';
  }

  // {x, f, tokens: [x, f as printed]} of a sample run's output (sampleProblem), or null.
  function sampledPoint(output) {
    const line = stepLines(output)[0];
    if (!line) return null;
    const tokens = line.split(' ');
    if (tokens.length !== 4) return null;
    return {x: printedNumber(tokens[1]), f: printedNumber(tokens[2]), tokens: [tokens[1], tokens[2]]};
  }

  // count decimals evenly across [low, high], as JavaScript writes a double
  // (the shortest text that reads back as the same double).
  function sampleAbscissae(range, count) {
    const values = [];
    for (let k = 0; k < count; ++k) values.push(String(range[0] + (range[1] - range[0]) * k / (count - 1)));
    return values;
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

  // The segments a root finder's points draw on f, points being the start
  // values with f at them and then the printed steps, each {x, f}: Newton's
  // tangent at each point to where it meets the axis, the next point's x;
  // the secant's chord through two points, drawn from each of them to where
  // it meets the axis, the x of the point after them. [[x, y, x, 0]...].
  function tangentSegments(points, method) {
    const segments = [];
    const reach = method === 'secant' ? 2 : 1;
    for (let k = 0; k + reach < points.length; ++k) {
      const axis = points[k + reach].x;
      for (let j = k; j < k + reach; ++j) segments.push([points[j].x, points[j].f, axis, 0]);
    }
    return segments.filter(function (s) { return s.every(isFinite); });
  }

  space.lab = {PROGRAMS: PROGRAMS, problemText: problemText, parseIterate: parseIterate, parseRoots: parseRoots,
               derivativeOf: derivativeOf, valueOf: valueOf, sampleProblem: sampleProblem, sampledPoint: sampledPoint,
               sampleAbscissae: sampleAbscissae, paddedRange: paddedRange, finiteRange: finiteRange, rowWindow: rowWindow, labHash: labHash,
               parseLabHash: parseLabHash, rhoCurve: rhoCurve, withMethod: withMethod,
               comparisonText: comparisonText, systemOf: systemOf,
               typedSystemOf: typedSystemOf,
               tangentSegments: tangentSegments, printedNumber: printedNumber, stepLines: stepLines};

})(typeof SuiteRunPanels === 'object' ? SuiteRunPanels : module.exports);
