// The lab page: the student's own problem for the four lab programs.
//
// A form (a matrix grid sized by n, the vectors, the method, omega on a
// slider, the tolerance, the limit, the digits; or the function, its
// derivative, the bracket or start values; or the number) builds the problem
// text the console program reads (docs/lab.md), shown editable; Run runs the
// program on that text in the page, as the run panels run the thirty. Under
// the run: its standard output exactly, the table of its steps, a Step
// button that shows one more step at a time, the largest change on a log
// scale (with rho^k for the sweeps), and a Copy link button whose links (the
// lab page's own, lab.html#lab=NAME&input=BYTES, and the run link
// index.html#run=NAME&input=BYTES) reproduce the run. Every figure is drawn
// from the lines the program printed (parseIterate, parseRoots), never from
// a computation of the page's own: for the iterative methods the same
// system is also run by Jacobi, Gauss-Seidel and SOR and their printed
// changes drawn on one plot.
//
// The pure parts (problemText, parseIterate, parseRoots, derivativeOf,
// labHash, parseLabHash) are space.lab, tested under node
// (web/tests/lab_test.js); the page's part runs only where there is a
// document with a [data-lab] element.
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
  //   lab-iterate {A: rows of entries, b, x0: entries, method, omega, tol, max, digits}
  //   lab-solve   {A, b, method, digits}
  //   lab-roots   {f, df, method, a, b, x0, x1, tol, max, digits}
  //   lab-float   {x, digits}
  // Entries and values go as typed. A required value left blank is written
  // blank (the program names what it expected); tol, max, digits, df and an
  // all-zero x0 left blank are left out, so the program's defaults hold.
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
        optional('max', values.max);
      } else {
        line('method', values.method);
      }
    } else if (program === 'lab-roots') {
      line('f', values.f);
      line('method', values.method);
      if (values.method === 'bisection') {
        line('a', values.a);
        line('b', values.b);
      } else {
        line('x0', values.x0);
        if (values.method === 'secant') line('x1', values.x1);
        if (values.method === 'newton') optional('df', values.df);
      }
      optional('tol', values.tol);
      optional('max', values.max);
    } else if (program === 'lab-float') {
      line('x', values.x);
    } else {
      throw new Error('not a lab program: ' + program);
    }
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

  function stepsOf(lines, width) {
    const steps = [];
    lines.forEach(function (text) {
      if (!STEP_LINE.test(text)) return;
      const tokens = text.split(' ');
      if ((width && tokens.length !== width) || !tokens.every(function (t) { return NUMBER.test(t); })) return;
      steps.push(tokens.map(printedNumber));
    });
    return steps;
  }

  // {kind: 'settled' | 'limit' | 'overflow', at} of a verdict line, or null.
  function verdictOf(lines, unit) {
    for (const text of lines) {
      let match = new RegExp('^settled at ' + unit + ' ([0-9]+)$').exec(text);
      if (match) return {kind: 'settled', at: Number(match[1])};
      match = new RegExp('^' + unit + ' limit reached after ([0-9]+) ' + unit + 's$').exec(text);
      if (match) return {kind: 'limit', at: Number(match[1])};
      match = new RegExp('^overflowed to inf or nan at ' + unit + ' ([0-9]+)$').exec(text);
      if (match) return {kind: 'overflow', at: Number(match[1])};
    }
    return null;
  }

  // lab-iterate's output: {steps: [{sweep, x: [n entries], change}], verdict,
  // rho (a number, or null where undefined), rhoText (as printed), dominant}.
  function parseIterate(text) {
    const lines = text.split('\n');
    const steps = stepsOf(lines, 0).map(function (numbers) {
      return {sweep: numbers[0], x: numbers.slice(1, numbers.length - 1), change: numbers[numbers.length - 1]};
    });
    const rhoLine = lines.find(function (l) { return /^rho[ =]/.test(l); });
    const rhoMatch = rhoLine && /^rho = (\S+)$/.exec(rhoLine);
    const dominantLine = lines.find(function (l) { return l.indexOf('strictly diagonally dominant: ') === 0; });
    return {steps: steps, verdict: verdictOf(lines, 'sweep'), rho: rhoMatch ? printedNumber(rhoMatch[1]) : null,
            rhoText: rhoLine || '', dominant: dominantLine ? dominantLine.slice(30) : ''};
  }

  // lab-roots' output: {df: the derivative it printed or null, steps: [{step,
  // x (bisection: null), left, right (bisection only), f, change}], verdict,
  // order (a number, or null)}.
  function parseRoots(text) {
    const lines = text.split('\n');
    const steps = stepsOf(lines, 0).filter(function (n) { return n.length === 4 || n.length === 5; })
      .map(function (n) {
        return n.length === 5 ? {step: n[0], x: null, left: n[1], right: n[2], f: n[3], change: n[4]}
                              : {step: n[0], x: n[1], f: n[2], change: n[3]};
      });
    const orderLine = lines.find(function (l) { return /^order = /.test(l); });
    return {df: derivativeOf(text), steps: steps, verdict: verdictOf(lines, 'step'),
            order: orderLine ? printedNumber(orderLine.slice(8)) : null};
  }

  // The derivative lab-roots printed on its first line `df = ...`, or null.
  function derivativeOf(text) {
    const match = /^df = (.*)$/m.exec(text);
    return match ? match[1] : null;
  }

  // The lab page's own link of a problem: #lab=NAME&input=BYTES, its bytes
  // as a run link has them (link.js).
  function labHash(name, input) {
    return space.link.runLinkHash(name, input).replace(/^#run=/, '#lab=');
  }

  // {name, input} of a lab page's hash, or null where it is none.
  function parseLabHash(hash) {
    const text = hash.replace(/^#/, '');
    if (!/^lab=/.test(text)) return null;
    return space.link.parseRunLink('#run=' + text.slice(4));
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

  // {A, b} of a text whose A and b stand each on one line as the form writes
  // them (A = [a b; c d], b = [e f]), in numbers; null for any other layout.
  function systemOf(text) {
    const a = /^\s*A\s*=\s*\[([^\]#]*)\]\s*$/m.exec(text);
    const b = /^\s*b\s*=\s*\[([^\]#]*)\]\s*$/m.exec(text);
    if (!a || !b) return null;
    function entries(row) { return row.trim().split(/[\s,]+/).filter(function (e) { return e !== ''; }).map(Number); }
    const A = a[1].split(';').map(entries);
    const rhs = entries(b[1]);
    const n = A.length;
    const square = A.every(function (row) { return row.length === n; }) && rhs.length === n;
    const finite = A.concat([rhs]).every(function (row) { return row.every(isFinite); });
    return square && finite ? {A: A, b: rhs} : null;
  }

  // The segments a root finder's printed steps draw on f: Newton's tangent
  // from (x_k, f(x_k)) to where it meets the axis, the next iterate; the
  // secant's chord through (x_(k-1), f(x_(k-1))) and (x_k, f(x_k)) to the
  // next iterate on the axis. [[x, y, x, y]...] of the first `count` steps.
  function tangentSegments(steps, method, count) {
    const segments = [];
    for (let k = 0; k + 1 < Math.min(count, steps.length); ++k) {
      const next = steps[k + 1].x;
      if (method === 'secant' && k > 0) segments.push([steps[k - 1].x, steps[k - 1].f, next, 0]);
      segments.push([steps[k].x, steps[k].f, next, 0]);
    }
    return segments.filter(function (s) { return s.every(isFinite); });
  }

  space.lab = {PROGRAMS: PROGRAMS, systemOf: systemOf, tangentSegments: tangentSegments, problemText: problemText, parseIterate: parseIterate, parseRoots: parseRoots,
               derivativeOf: derivativeOf, labHash: labHash, parseLabHash: parseLabHash, rhoCurve: rhoCurve,
               withMethod: withMethod, printedNumber: printedNumber};

  if (typeof document === 'undefined') return;

  // ---- The page ---------------------------------------------------------------

  const chinese = /^zh/i.test(document.documentElement.lang || '');
  const LABELS = chinese ? {
    program: '程序', n: '阶数 n', method: '方法', omega: '松弛因子 ω', tol: '容差 tol', max: '上限 max',
    digits: '有效数字 digits', text: '程序读到的问题文本（可编辑）', run: '运行', step: '下一步', all: '全部',
    copyLink: '复制链接', copied: '链接已复制：', copyThis: '复制这个链接：', runLink: '运行链接：',
    status: '退出状态', output: '标准输出（原样）', derive: '求导', f: 'f(x) =', df: "f'(x) =",
    a: 'a', b: 'b', x0: 'x0', x1: 'x1', x: 'x =', A: 'A', bVector: 'b', x0Vector: 'x0',
    changes: '每次迭代的最大变化（对数坐标）', sweep: '迭代次数', stepUnit: '步数', compare: '同一方程组：雅可比、高斯-赛德尔与超松弛迭代',
    rhoCurve: function (rho) { return 'ρ^k（ρ = ' + rho + '），过第 1 次的变化'; },
    shown: function (k, n) { return '显示 ' + k + ' / ' + n + ' 步'; }, change: '变化', width: '区间宽度',
    left: '左端', right: '右端', fmid: 'f(中点)', fx: 'f(x)', logScale: '对数坐标', none: '没有可画的值',
    plane: '(x1, x2) 平面上的迭代点与两个方程的直线', tangents: '打印出的点 (x, f(x)) 与每条切线',
    chords: '打印出的点 (x, f(x)) 与每条割线',
    methodOf: {jacobi: '雅可比', 'gauss-seidel': '高斯-赛德尔', sor: '超松弛'}, settledAt: '收敛于第 ',
  } : {
    program: 'Program', n: 'Order n', method: 'Method', omega: 'Relaxation factor ω', tol: 'Tolerance tol',
    max: 'Limit max', digits: 'Digits', text: 'The problem text the program reads (editable)', run: 'Run',
    step: 'Step', all: 'All', copyLink: 'Copy link', copied: 'Link copied: ', copyThis: 'Copy this link: ',
    runLink: 'Run link: ', status: 'exit status', output: 'Standard output, exactly', derive: 'Derive',
    f: 'f(x) =', df: "f'(x) =", a: 'a', b: 'b', x0: 'x0', x1: 'x1', x: 'x =', A: 'A', bVector: 'b',
    x0Vector: 'x0', changes: 'The largest change per sweep (log scale)', sweep: 'sweep', stepUnit: 'step',
    compare: 'The same system by Jacobi, Gauss-Seidel and SOR',
    rhoCurve: function (rho) { return 'ρ^k (ρ = ' + rho + '), through sweep 1\u2019s change'; },
    shown: function (k, n) { return 'showing ' + k + ' of ' + n + ' steps'; }, change: 'change', width: 'width',
    left: 'left', right: 'right', fmid: 'f(midpoint)', fx: 'f(x)', logScale: 'log scale', none: 'no value to draw',
    plane: 'The iterates in the (x1, x2) plane with the two equations\u2019 lines',
    tangents: 'The printed points (x, f(x)) with each tangent', chords: 'The printed points (x, f(x)) with each chord',
    methodOf: {jacobi: 'Jacobi', 'gauss-seidel': 'Gauss-Seidel', sor: 'SOR'}, settledAt: 'settled at ',
  };

  const element = space.dom.element;
  const engine = space.engine;
  const encoder = new TextEncoder();
  const decoder = new TextDecoder('utf-8');

  function button(className, text) {
    const node = element('button', className, text);
    node.type = 'button';
    return node;
  }

  // A labelled field: {node (the label holding it), input}.
  function field(label, value, className, attributes) {
    const node = element('label', 'lab-field ' + (className || ''));
    node.appendChild(element('span', 'lab-label', label + ' '));
    const input = element('input', 'lab-input');
    input.value = value;
    input.setAttribute('data-name', className || label);
    for (const key in attributes || {}) input.setAttribute(key, attributes[key]);
    node.appendChild(input);
    return {node: node, input: input};
  }

  function choice(label, options, value, name) {
    const node = element('label', 'lab-field ' + name);
    node.appendChild(element('span', 'lab-label', label + ' '));
    const select = element('select', 'lab-input');
    select.setAttribute('data-name', name);
    options.forEach(function (option) {
      const item = element('option', '', option);
      item.value = option;
      select.appendChild(item);
    });
    select.value = value;
    node.appendChild(select);
    return {node: node, input: select};
  }

  // The sample system of order n: 4 on the diagonal, -1 beside it.
  function sampleEntry(i, j) { return i === j ? '4' : Math.abs(i - j) === 1 ? '-1' : '0'; }

  // The form of a system: n, the grid of A with b (and x0) beside it.
  function systemForm(form, withStart, changed) {
    const n = choice(LABELS.n, ['1', '2', '3', '4', '5', '6', '7', '8', '9', '10'], '3', 'n');
    form.appendChild(n.node);
    const grid = element('table', 'lab-grid');
    form.appendChild(grid);
    const cells = {A: [], b: [], x0: []};
    function build() {
      const size = Number(n.input.value);
      const old = {A: cells.A.map(function (row) { return row.map(function (c) { return c.value; }); }),
                   b: cells.b.map(function (c) { return c.value; }), x0: cells.x0.map(function (c) { return c.value; })};
      grid.textContent = '';
      const head = element('tr');
      head.appendChild(element('th', '', LABELS.A));
      for (let j = 1; j < size; ++j) head.appendChild(element('th'));
      head.appendChild(element('th', '', LABELS.bVector));
      if (withStart) head.appendChild(element('th', '', LABELS.x0Vector));
      grid.appendChild(head);
      const A = [], b = [], x0 = [];
      for (let i = 0; i < size; ++i) {
        const tr = element('tr');
        A.push([]);
        for (let j = 0; j < size; ++j) {
          const cell = element('input', 'lab-cell');
          cell.setAttribute('data-cell', 'A' + (i + 1) + (j + 1));
          cell.setAttribute('aria-label', 'a' + (i + 1) + ',' + (j + 1));
          cell.inputMode = 'decimal';
          cell.value = old.A[i] && old.A[i][j] !== undefined ? old.A[i][j] : sampleEntry(i, j);
          A[i].push(cell);
          const td = element('td');
          td.appendChild(cell);
          tr.appendChild(td);
        }
        [['b', b, String(i + 1)], ['x0', x0, '0']].forEach(function (column) {
          if (column[0] === 'x0' && !withStart) return;
          const cell = element('input', 'lab-cell lab-' + column[0]);
          cell.setAttribute('data-cell', column[0] + (i + 1));
          cell.setAttribute('aria-label', column[0] + ',' + (i + 1));
          cell.inputMode = 'decimal';
          cell.value = old[column[0]][i] !== undefined ? old[column[0]][i] : column[2];
          column[1].push(cell);
          const td = element('td');
          td.appendChild(cell);
          tr.appendChild(td);
        });
        grid.appendChild(tr);
      }
      cells.A = A; cells.b = b; cells.x0 = x0;
      changed();
    }
    n.input.addEventListener('change', build);
    grid.addEventListener('input', changed);
    build();
    return function values() {
      return {A: cells.A.map(function (row) { return row.map(function (c) { return c.value; }); }),
              b: cells.b.map(function (c) { return c.value; }), x0: cells.x0.map(function (c) { return c.value; })};
    };
  }

  // The form of `program` into form; returns values(), the form's values.
  function buildForm(program, form, changed, deriveInto) {
    form.textContent = '';
    const inputs = {};
    function add(name, part) {
      inputs[name] = part.input;
      form.appendChild(part.node);
      part.input.addEventListener('input', changed);
      part.input.addEventListener('change', changed);
      return part;
    }
    let system = null;
    if (program === 'lab-iterate' || program === 'lab-solve') system = systemForm(form, program === 'lab-iterate', changed);
    if (program === 'lab-iterate') {
      add('method', choice(LABELS.method, ['jacobi', 'gauss-seidel', 'sor'], 'jacobi', 'method'));
      const omega = add('omega', field(LABELS.omega, '1.25', 'omega', {type: 'range', min: '0.05', max: '1.95', step: '0.05'}));
      const shown = element('output', 'lab-omega-value', omega.input.value);
      omega.node.appendChild(shown);
      omega.input.addEventListener('input', function () { shown.textContent = omega.input.value; });
      add('tol', field(LABELS.tol, '1e-6', 'tol', {inputmode: 'decimal'}));
      add('max', field(LABELS.max, '1000', 'max', {inputmode: 'numeric'}));
    } else if (program === 'lab-solve') {
      add('method', choice(LABELS.method, ['plain', 'pivot', 'lu', 'lu-pivot'], 'plain', 'method'));
    } else if (program === 'lab-roots') {
      add('f', field(LABELS.f, 'x^3-2*x-5', 'f', {size: '30', spellcheck: 'false'}));
      add('method', choice(LABELS.method, ['newton', 'secant', 'bisection'], 'newton', 'method'));
      const df = add('df', field(LABELS.df, '', 'df', {size: '30', spellcheck: 'false'}));
      const derive = button('lab-derive', LABELS.derive);
      df.node.appendChild(derive);
      derive.addEventListener('click', function () { deriveInto(inputs.df); });
      add('a', field(LABELS.a, '2', 'a', {inputmode: 'decimal'}));
      add('b', field(LABELS.b, '3', 'b', {inputmode: 'decimal'}));
      add('x0', field(LABELS.x0, '2', 'x0', {inputmode: 'decimal'}));
      add('x1', field(LABELS.x1, '3', 'x1', {inputmode: 'decimal'}));
      add('tol', field(LABELS.tol, '1e-10', 'tol', {inputmode: 'decimal'}));
      add('max', field(LABELS.max, '100', 'max', {inputmode: 'numeric'}));
    } else {
      add('x', field(LABELS.x, '0.1', 'x', {inputmode: 'decimal', size: '30'}));
    }
    add('digits', field(LABELS.digits, '6', 'digits', {inputmode: 'numeric'}));
    // Only the fields the method reads are shown.
    function shownFields() {
      const method = inputs.method ? inputs.method.value : '';
      const uses = {omega: method === 'sor', a: method === 'bisection', b: method === 'bisection',
                    x0: method === 'newton' || method === 'secant', x1: method === 'secant', df: method === 'newton'};
      for (const name in uses) {
        if (inputs[name]) inputs[name].closest('label').hidden = !uses[name];
      }
    }
    if (inputs.method) inputs.method.addEventListener('change', shownFields);
    shownFields();
    return {inputs: inputs, values: function () {
      const values = system ? system() : {};
      for (const name in inputs) if (!(name in values)) values[name] = inputs[name].value;
      return values;
    }};
  }

  // A figure on linear axes over the points' box: draw(group, x, y) adds its
  // marks, with x(value) and y(value) the positions.
  function linearFigure(className, title, points, width, draw, labels) {
    const svgNode = space.dom.svgNode;
    const height = Math.round(Math.min(360, Math.max(220, width * 0.6)));
    const margin = {left: 56, right: 14, top: 12, bottom: 32};
    const xs = points.map(function (p) { return p[0]; }).filter(isFinite);
    const ys = points.map(function (p) { return p[1]; }).filter(isFinite);
    function range(values) {
      let low = Math.min.apply(null, values), high = Math.max.apply(null, values);
      if (!(high > low)) { low -= 1; high += 1; }
      const pad = (high - low) * 0.08;
      return [low - pad, high + pad];
    }
    const rx = range(xs), ry = range(ys);
    const x = function (v) { return margin.left + (v - rx[0]) / (rx[1] - rx[0]) * (width - margin.left - margin.right); };
    const y = function (v) { return margin.top + (ry[1] - v) / (ry[1] - ry[0]) * (height - margin.top - margin.bottom); };
    const figure = element('figure', 'run-figure ' + className);
    figure.appendChild(element('figcaption', 'run-figure-title', title));
    const svg = svgNode('svg', {viewBox: '0 0 ' + width + ' ' + height, width: width, height: height, role: 'img',
                                'aria-label': title});
    const frame = {x: margin.left, y: margin.top, width: width - margin.left - margin.right,
                   height: height - margin.top - margin.bottom};
    svg.appendChild(svgNode('rect', Object.assign({class: 'run-figure-frame'}, frame)));
    const clipId = 'lab-clip-' + className + '-' + (++figures);
    const clip = svgNode('clipPath', {id: clipId});
    clip.appendChild(svgNode('rect', frame));
    svg.appendChild(clip);
    const group = svgNode('g', {'clip-path': 'url(#' + clipId + ')'});
    svg.appendChild(group);
    [[rx[0], 'start'], [rx[1], 'end']].forEach(function (tick) {
      svg.appendChild(svgNode('text', {x: x(tick[0]), y: height - 16, 'text-anchor': tick[1]}, tick[0].toPrecision(4)));
    });
    [ry[0], ry[1]].forEach(function (value) {
      svg.appendChild(svgNode('text', {x: margin.left - 4, y: y(value) + 4, 'text-anchor': 'end'}, value.toPrecision(3)));
    });
    svg.appendChild(svgNode('text', {x: (margin.left + width - margin.right) / 2, y: height - 3, 'text-anchor': 'middle'},
                            labels[0]));
    svg.appendChild(svgNode('text', {x: 4, y: margin.top + 10}, labels[1]));
    draw(group, x, y, rx, ry);
    figure.appendChild(svg);
    return figure;
  }
  let figures = 0;

  function polyline(points, x, y, colour, className) {
    return space.dom.svgNode('polyline', {class: className || 'run-figure-line', stroke: colour, fill: 'none',
      points: points.map(function (p) { return x(p[0]).toFixed(1) + ',' + y(p[1]).toFixed(1); }).join(' ')});
  }

  // For n = 2: the iterates in the (x1, x2) plane with the two equations' lines.
  function planeFigure(system, steps, width) {
    const points = steps.map(function (s) { return s.x; }).filter(function (p) { return p.every(isFinite); });
    return linearFigure('lab-plane', LABELS.plane, points, width, function (group, x, y, rx, ry) {
      system.A.forEach(function (row, i) {
        // a1 x1 + a2 x2 = b, across the box.
        const ends = Math.abs(row[1]) >= Math.abs(row[0])
          ? [[rx[0], (system.b[i] - row[0] * rx[0]) / row[1]], [rx[1], (system.b[i] - row[0] * rx[1]) / row[1]]]
          : [[(system.b[i] - row[1] * ry[0]) / row[0], ry[0]], [(system.b[i] - row[1] * ry[1]) / row[0], ry[1]]];
        if (ends.every(function (p) { return p.every(isFinite); })) {
          group.appendChild(polyline(ends, x, y, '#999', 'lab-equation'));
        }
      });
      group.appendChild(polyline(points, x, y, space.plot.colourOf(0)));
      points.forEach(function (p) {
        group.appendChild(space.dom.svgNode('circle', {cx: x(p[0]).toFixed(1), cy: y(p[1]).toFixed(1), r: 2.5,
                                                     fill: space.plot.colourOf(0), class: 'run-figure-point'}));
      });
    }, ['x1', 'x2']);
  }

  // The root finder's iterates (x_k, f(x_k)) as printed, each tangent or chord to the next.
  function rootsFigure(steps, method, width) {
    const points = steps.map(function (s) { return [s.x, s.f]; }).filter(function (p) { return p.every(isFinite); });
    const segments = tangentSegments(steps, method, steps.length);
    const box = points.concat(segments.map(function (s) { return [s[2], s[3]]; }));
    return linearFigure('lab-tangents', method === 'secant' ? LABELS.chords : LABELS.tangents, box, width,
      function (group, x, y, rx) {
        group.appendChild(polyline([[rx[0], 0], [rx[1], 0]], x, y, '#999', 'lab-axis'));
        segments.forEach(function (s) {
          group.appendChild(polyline([[s[0], s[1]], [s[2], s[3]]], x, y, space.plot.colourOf(1), 'lab-tangent'));
        });
        points.forEach(function (p) {
          group.appendChild(space.dom.svgNode('circle', {cx: x(p[0]).toFixed(1), cy: y(p[1]).toFixed(1), r: 2.5,
                                                       fill: space.plot.colourOf(0), class: 'run-figure-point'}));
        });
      }, ['x', 'f(x)']);
  }

  // The steps' table, its first `count` rows shown.
  function stepTable(program, parsed, count) {
    const table = element('table', 'lab-steps');
    const head = element('tr');
    let columns;
    if (program === 'lab-iterate') {
      const n = parsed.steps.length ? parsed.steps[0].x.length : 0;
      columns = [LABELS.sweep];
      for (let i = 1; i <= n; ++i) columns.push('x' + i);
      columns.push(LABELS.change);
    } else {
      const bisection = parsed.steps.length && parsed.steps[0].x === null;
      columns = bisection ? [LABELS.stepUnit, LABELS.left, LABELS.right, LABELS.fmid, LABELS.width]
                          : [LABELS.stepUnit, 'x', LABELS.fx, LABELS.change];
    }
    columns.forEach(function (c) { head.appendChild(element('th', '', c)); });
    table.appendChild(head);
    return {table: table, rows: columns.length};
  }

  function printedRows(text) {
    return text.split('\n').filter(function (l) { return STEP_LINE.test(l) && l.split(' ').every(function (t) { return NUMBER.test(t); }); });
  }

  function start() {
    const host = document.querySelector('[data-lab]');
    if (!host || host.hasAttribute('data-ready')) return;
    host.setAttribute('data-ready', '');
    const top = element('div', 'lab-top');
    const programChoice = choice(LABELS.program, PROGRAMS, 'lab-iterate', 'program');
    top.appendChild(programChoice.node);
    const form = element('div', 'lab-form');
    const textLabel = element('label', 'lab-text-label', LABELS.text);
    const textArea = element('textarea', 'lab-text');
    textArea.rows = 9;
    textArea.spellcheck = false;
    textLabel.appendChild(textArea);
    const controls = element('div', 'run-controls');
    const run = button('lab-run', LABELS.run);
    const step = button('lab-step', LABELS.step);
    const all = button('lab-all', LABELS.all);
    const copy = button('lab-copy-link', LABELS.copyLink);
    const shownCount = element('span', 'lab-shown');
    [run, step, all, copy, shownCount].forEach(function (c) { controls.appendChild(c); });
    const copied = element('p', 'lab-copied');
    const status = element('p', 'run-status');
    const errors = element('p', 'run-errors');
    errors.hidden = true;
    const result = element('div', 'lab-result');
    const exact = element('details', 'run-exact');
    exact.open = true;
    exact.appendChild(element('summary', '', LABELS.output));
    const output = element('pre', 'console lab-output');
    output.lang = 'zh-CN';
    exact.appendChild(output);
    [top, form, textLabel, controls, copied, status, errors, exact, result].forEach(function (n) { host.appendChild(n); });

    let current = null;  // {program, values()}
    let last = null;     // {program, text, parsed, shown}
    function program() { return programChoice.input.value; }
    function refreshText() { textArea.value = problemText(program(), current.values()); }
    function derive(into) {
      const values = current.values();
      values.df = '';
      values.method = 'newton';
      engine.run('lab-roots', encoder.encode(problemText('lab-roots', values))).then(function (done) {
        const df = derivativeOf(decoder.decode(done.output));
        if (df !== null) {
          into.value = df;
          refreshText();
        }
      });
    }
    function newForm() {
      current = buildForm(program(), form, function () { if (current) refreshText(); }, derive);
      refreshText();
    }
    programChoice.input.addEventListener('change', function () { newForm(); result.textContent = ''; });
    newForm();

    function drawShown() {
      result.textContent = '';
      if (!last || !last.parsed) return;
      const parsed = last.parsed;
      const steps = parsed.steps.slice(0, last.shown);
      shownCount.textContent = LABELS.shown(last.shown, parsed.steps.length);
      shownCount.setAttribute('data-shown', String(last.shown));
      const made = stepTable(last.program, parsed, last.shown);
      const rows = printedRows(last.printed).slice(0, last.shown);
      rows.forEach(function (line) {
        const tr = element('tr');
        line.split(' ').forEach(function (token) { tr.appendChild(element('td', '', token)); });
        made.table.appendChild(tr);
      });
      const scroll = element('div', 'lab-steps-frame');
      scroll.appendChild(made.table);
      result.appendChild(scroll);
      const width = Math.min(720, result.clientWidth || 720);
      const series = [{values: steps.map(function (s) { return s.change; }), legend: last.program === 'lab-iterate'
        ? LABELS.changes : (steps.length && steps[0].x === null ? LABELS.width : LABELS.change)}];
      if (last.program === 'lab-iterate' && parsed.rho !== null && isFinite(parsed.rho) && steps.length) {
        series.push({values: rhoCurve(parsed.rho, steps[0].change, steps.length), legend: LABELS.rhoCurve(parsed.rhoText.slice(6))});
      }
      const drawing = element('div', 'run-drawing lab-changes');
      drawing.appendChild(space.plot.drawPlot(series, {width: width, title: LABELS.changes,
        xLabel: last.program === 'lab-iterate' ? LABELS.sweep : LABELS.stepUnit, logScale: LABELS.logScale,
        emptyNote: LABELS.none}));
      result.appendChild(drawing);
      const method = /^\s*method\s*=\s*(\S+)/m.exec(last.text);
      if (last.program === 'lab-iterate' && steps.length && steps[0].x.length === 2) {
        const system = systemOf(last.text);
        if (system) result.appendChild(planeFigure(system, steps, width));
      }
      if (last.program === 'lab-roots' && steps.length && steps[0].x !== null && method) {
        result.appendChild(rootsFigure(steps, method[1], width));
      }
      if (last.compared) {
        const compare = element('div', 'run-drawing lab-compare');
        compare.appendChild(space.plot.drawPlot(last.compared, {width: width, title: LABELS.compare,
          xLabel: LABELS.sweep, logScale: LABELS.logScale, emptyNote: LABELS.none}));
        result.appendChild(compare);
      }
    }

    // The same system by the three methods, each run by the program, drawn on one plot.
    function compareMethods(text, omega) {
      const methods = ['jacobi', 'gauss-seidel', 'sor'];
      return Promise.all(methods.map(function (method) {
        return engine.run('lab-iterate', encoder.encode(withMethod(text, method, omega || '1.25')));
      })).then(function (runs) {
        return runs.map(function (done, k) {
          const parsed = parseIterate(decoder.decode(done.output));
          const verdict = parsed.verdict ? ' (' + parsed.verdict.kind + ' ' + parsed.verdict.at + ')' : '';
          return {values: parsed.steps.map(function (s) { return s.change; }),
                  legend: LABELS.methodOf[methods[k]] + (methods[k] === 'sor' ? ' ω = ' + (omega || '1.25') : '') + verdict};
        });
      });
    }

    function runText(name, text) {
      copied.textContent = '';
      const input = encoder.encode(text);
      return engine.run(name, input).then(function (done) {
        const printed = decoder.decode(done.output);
        output.textContent = printed;
        output.setAttribute('data-output', '');
        errors.textContent = decoder.decode(done.errors);
        errors.hidden = done.errors.length === 0;
        status.textContent = LABELS.status + ' ' + done.status;
        status.setAttribute('data-status', String(done.status));
        const parsed = name === 'lab-iterate' ? parseIterate(printed) : name === 'lab-roots' ? parseRoots(printed) : null;
        last = {program: name, text: text, printed: printed, parsed: parsed, shown: parsed ? parsed.steps.length : 0};
        step.disabled = all.disabled = !parsed || parsed.steps.length === 0;
        const method = /^\s*method\s*=\s*(\S+)/m.exec(text);
        const omega = /^\s*omega\s*=\s*(\S+)/m.exec(text);
        const waits = name === 'lab-iterate' && done.status === 0 && method
          ? compareMethods(text, omega ? omega[1] : current.inputs.omega && current.inputs.omega.value)
          : Promise.resolve(null);
        return waits.then(function (compared) {
          last.compared = compared;
          drawShown();
          host.setAttribute('data-done', String(Number(host.getAttribute('data-done') || 0) + 1));
        });
      });
    }
    run.addEventListener('click', function () { runText(program(), textArea.value); });
    step.disabled = all.disabled = true;
    step.addEventListener('click', function () {
      if (!last || !last.parsed) return;
      last.shown = last.shown >= last.parsed.steps.length ? 1 : last.shown + 1;
      drawShown();
    });
    all.addEventListener('click', function () {
      if (!last || !last.parsed) return;
      last.shown = last.parsed.steps.length;
      drawShown();
    });
    copy.addEventListener('click', function () {
      const input = encoder.encode(textArea.value);
      const base = location.href.replace(/#.*$/, '');
      const own = base + labHash(program(), input);
      const runLink = base.replace(/[^/]*$/, 'index.html') + space.link.runLinkHash(program(), input);
      copied.textContent = '';
      function say(text) {
        copied.textContent = text;
        const anchor = element('a', 'lab-link', own);
        anchor.href = own;
        copied.appendChild(anchor);
        copied.appendChild(element('br'));
        copied.appendChild(document.createTextNode(LABELS.runLink));
        const other = element('a', 'lab-run-link', runLink);
        other.href = runLink;
        copied.appendChild(other);
      }
      const clipboard = navigator.clipboard;
      if (clipboard && clipboard.writeText) {
        clipboard.writeText(own).then(function () { say(LABELS.copied); }, function () { say(LABELS.copyThis); });
      } else {
        say(LABELS.copyThis);
      }
    });

    // A lab link: the program chosen, its text as given, run at once.
    function openLink() {
      const linked = parseLabHash(location.hash);
      if (!linked || linked.error || PROGRAMS.indexOf(linked.name) < 0) return;
      programChoice.input.value = linked.name;
      newForm();
      textArea.value = decoder.decode(linked.input);
      runText(linked.name, textArea.value);
    }
    window.addEventListener('hashchange', openLink);
    openLink();
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();
})(typeof SuiteRunPanels === 'object' ? SuiteRunPanels : module.exports);
