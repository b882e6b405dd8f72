// The lab page's form and its labels in both editions (the page's
// language, <html lang>): a program's fields (a matrix grid sized by n with
// b and x0 beside it, the method, omega on a slider, the tolerance, the
// limit, the digits; or f (g for the fixed-point methods), its derivative
// with Derive, the bracket or start values, the stopping test; or the
// number), whose values make the problem text
// (lab_text.js), and which a problem text fills where the form can hold it.
// Only the fields the method reads are shown.
(function (space) {
  'use strict';

  if (typeof document === 'undefined') return;

  const chinese = /^zh/i.test(document.documentElement.lang || '');
  // A norm's mark after ‖...‖: inf, 1 or 2 as the problem names it.
  function normMark(norm) { return norm === 'inf' ? '_∞' : '_' + norm; }
  const LABELS = chinese ? {
    program: '程序', n: '阶数 n', method: '方法', omega: '松弛因子 ω', tol: '容差 tol', max: '上限 max',
    digits: '有效数字 digits', text: '程序读到的问题文本（可编辑）', run: '运行', step: '下一步', all: '全部',
    copyLink: '复制链接', handIn: '提交', copied: '链接已复制：', copyThis: '复制这个链接：', runLink: '运行链接：',
    status: '退出状态', output: '标准输出（原样）', derive: '求导', f: 'f(x) =', df: "f'(x) =",
    a: 'a', b: 'b', x0: 'x0', x1: 'x1', x: 'x =', A: 'A', bVector: 'b', x0Vector: 'x0',
    bits32: '单精度的位 bits32 =', bits64: '双精度的位 bits64 =', arithmetic: '运算 arithmetic =',
    sweepMeasures: '每次迭代的变化、误差与残差（对数坐标）', stepChanges: '每一步的变化（对数坐标）',
    widths: '每一步后区间的宽度（对数坐标）', sweep: '迭代次数', stepUnit: '步数',
    compare: '同一方程组：雅可比、高斯-赛德尔与逐次超松弛迭代',
    changeNorm: function (norm) { return '变化 ‖x(k) − x(k−1)‖' + normMark(norm); },
    errorNorm: function (norm) { return '误差 ‖x(k) − x*‖' + normMark(norm); },
    residualNorm: function (norm) { return '残差 ‖b − A x(k)‖' + normMark(norm); },
    rhoCurve: function (rho) { return 'ρ^k（ρ = ' + rho + '），过第 1 次的变化'; },
    shown: function (k, n) { return '显示 ' + k + ' / ' + n + ' 步'; }, change: '变化', width: '区间宽度',
    measure: '停止量', fx: 'f(x)', logScale: '对数坐标', none: '没有可画的值',
    plane: '(x1, x2) 平面上的迭代点与两个方程的直线（空心圆为初值 x0）',
    tangents: 'f(x) 与每条切线：这次运行的点 (x, f(x))，空心圆为初值 x0',
    chords: 'f(x) 与每条割线：这次运行的点 (x, f(x))，空心圆为初值 x0, x1',
    brackets: 'f(x) 与每一步的区间 [a_n, b_n]（自上而下），空心圆为 a, b', g: 'g(x) =', stopTest: '停止准则 stop', norm: '范数 norm',
    refine: '迭代改进步数 refine',
    methodOf: {jacobi: '雅可比', 'gauss-seidel': '高斯-赛德尔', sor: '逐次超松弛'},
    stop: '停止', back: '上一步', play: '播放', pause: '暂停', running: '运行中……', stopped: '已停止',
    download: '下载全部输出', linesCut: function (k) { return '……（中间 ' + k + ' 行未显示）……'; },
    rowsCut: function (k) { return '……（中间 ' + k + ' 行）……'; },
    noProgram: function (name) { return '链接中的程序“' + name + '”不是实验室程序，显示的是默认表单。'; },
    badInput64: '链接的 input64= 不是 base64url 文本，显示的是默认表单。',
    verdict: function (v) {
      return v.kind === 'settled' ? '第 ' + v.at + ' 次收敛' : v.kind === 'limit' ? v.at + ' 次未收敛'
                                  : '第 ' + v.at + ' 次溢出';
    },
  } : {
    program: 'Program', n: 'Order n', method: 'Method', omega: 'Relaxation factor ω', tol: 'Tolerance tol',
    max: 'Limit max', digits: 'Digits', text: 'The problem text the program reads (editable)', run: 'Run',
    step: 'Step', all: 'All', copyLink: 'Copy link', handIn: 'Hand in', copied: 'Link copied: ', copyThis: 'Copy this link: ',
    runLink: 'Run link: ', status: 'exit status', output: 'Standard output, exactly', derive: 'Derive',
    f: 'f(x) =', df: "f'(x) =", a: 'a', b: 'b', x0: 'x0', x1: 'x1', x: 'x =', A: 'A', bVector: 'b',
    x0Vector: 'x0', bits32: 'Single\u2019s bits bits32 =', bits64: 'Double\u2019s bits bits64 =',
    arithmetic: 'Arithmetic =', sweepMeasures: 'The change, the error and the residual per sweep (log scale)',
    stepChanges: 'The change per step (log scale)', widths: 'The bracket\u2019s width after each step (log scale)',
    sweep: 'sweep', stepUnit: 'step', compare: 'The same system by Jacobi, Gauss-Seidel and SOR',
    changeNorm: function (norm) { return 'change ‖x(k) − x(k−1)‖' + normMark(norm); },
    errorNorm: function (norm) { return 'error ‖x(k) − x*‖' + normMark(norm); },
    residualNorm: function (norm) { return 'residual ‖b − A x(k)‖' + normMark(norm); },
    rhoCurve: function (rho) { return 'ρ^k (ρ = ' + rho + '), through sweep 1\u2019s change'; },
    shown: function (k, n) { return 'showing ' + k + ' of ' + n + ' steps'; }, change: 'change', width: 'width',
    measure: 'measure', fx: 'f(x)', logScale: 'log scale', none: 'no value to draw',
    plane: 'The iterates in the (x1, x2) plane with the two equations\u2019 lines (hollow: the start x0)',
    tangents: 'f(x) with each tangent: the run\u2019s points (x, f(x)), hollow the start x0',
    chords: 'f(x) with each chord: the run\u2019s points (x, f(x)), hollow the starts x0, x1',
    brackets: 'f(x) with the bracket [a_n, b_n] of each step (top down), hollow the ends a, b', g: 'g(x) =',
    stopTest: 'Stopping test stop', norm: 'Norm norm', refine: 'Refinement steps refine',
    methodOf: {jacobi: 'Jacobi', 'gauss-seidel': 'Gauss-Seidel', sor: 'SOR'},
    stop: 'Stop', back: 'Back', play: 'Play', pause: 'Pause', running: 'running\u2026', stopped: 'stopped',
    download: 'Download the whole output', linesCut: function (k) { return '\u2026 ' + k + ' lines not shown \u2026'; },
    rowsCut: function (k) { return '\u2026 ' + k + ' rows \u2026'; },
    noProgram: function (name) { return 'The link names \u201c' + name + '\u201d, which is no lab program: the default form is shown.'; },
    badInput64: 'The link\u2019s input64= is not base64url text: the default form is shown.',
    verdict: function (v) {
      return v.kind === 'settled' ? 'settled at ' + v.at : v.kind === 'limit' ? 'limit after ' + v.at
                                  : 'overflowed at ' + v.at;
    },
  };

  const element = space.dom.element;
  const valueOf = space.lab.valueOf;
  const typedSystemOf = space.lab.typedSystemOf;

  function button(className, text) {
    const node = element('button', className, text);
    node.type = 'button';
    return node;
  }

  // A labelled field: {node (the label holding it), input}.
  function field(label, value, name, attributes) {
    const node = element('label', 'lab-field ' + name);
    node.appendChild(element('span', 'lab-label', label + ' '));
    const input = element('input', 'lab-input');
    input.setAttribute('data-name', name);
    // A range's value is held to its min, max and step: they come first.
    for (const key in attributes || {}) input.setAttribute(key, attributes[key]);
    input.value = value;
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

  // The form of a system: n, the grid of A with b (and x0) beside it, in a
  // frame that scrolls sideways where the grid is wider than the page.
  function systemForm(form, withStart, changed) {
    const n = choice(LABELS.n, ['1', '2', '3', '4', '5', '6', '7', '8', '9', '10'], '3', 'n');
    form.appendChild(n.node);
    const frame = element('div', 'lab-grid-frame');
    const grid = element('table', 'lab-grid');
    frame.appendChild(grid);
    form.appendChild(frame);
    const cells = {A: [], b: [], x0: []};
    function cellValues() {
      return {A: cells.A.map(function (row) { return row.map(function (c) { return c.value; }); }),
              b: cells.b.map(function (c) { return c.value; }), x0: cells.x0.map(function (c) { return c.value; })};
    }
    // A cell of column `column` (A, b or x0), named data-cell=name.
    function cell(column, name, label, value, list) {
      const input = element('input', 'lab-cell');
      input.setAttribute('data-cell', name);
      input.setAttribute('aria-label', label);
      input.inputMode = 'decimal';
      input.value = value;
      list.push(input);
      const td = element('td', column === 'A' ? '' : 'lab-' + column);
      td.appendChild(input);
      return td;
    }
    function build() {
      const size = Number(n.input.value);
      const old = cellValues();
      grid.textContent = '';
      const head = element('tr');
      const matrixHead = element('th', '', LABELS.A);
      matrixHead.colSpan = size;
      head.appendChild(matrixHead);
      head.appendChild(element('th', 'lab-b', LABELS.bVector));
      if (withStart) head.appendChild(element('th', 'lab-x0', LABELS.x0Vector));
      grid.appendChild(head);
      const A = [], b = [], x0 = [];
      for (let i = 0; i < size; ++i) {
        const tr = element('tr');
        A.push([]);
        for (let j = 0; j < size; ++j) {
          const kept = old.A[i] && old.A[i][j] !== undefined ? old.A[i][j] : sampleEntry(i, j);
          tr.appendChild(cell('A', 'A' + (i + 1) + (j + 1), 'a' + (i + 1) + ',' + (j + 1), kept, A[i]));
        }
        tr.appendChild(cell('b', 'b' + (i + 1), 'b' + (i + 1), old.b[i] !== undefined ? old.b[i] : String(i + 1), b));
        if (withStart) {
          tr.appendChild(cell('x0', 'x0' + (i + 1), 'x0,' + (i + 1), old.x0[i] !== undefined ? old.x0[i] : '0', x0));
        }
        grid.appendChild(tr);
      }
      cells.A = A; cells.b = b; cells.x0 = x0;
      changed();
    }
    n.input.addEventListener('change', build);
    grid.addEventListener('input', changed);
    build();
    // The grid holding a typed system (typedSystemOf), n set to its order.
    function fill(system) {
      n.input.value = String(system.A.length);
      cells.A = []; cells.b = []; cells.x0 = [];
      build();
      system.A.forEach(function (row, i) { row.forEach(function (entry, j) { cells.A[i][j].value = entry; }); });
      cells.b.forEach(function (c, i) { c.value = system.b[i]; });
      cells.x0.forEach(function (c, i) { c.value = system.x0[i]; });
    }
    return {values: cellValues, fill: fill};
  }

  // The form of `program` into form: {inputs, values(), fill(text)}: the
  // form's fields, its values, and the fields set to a problem text's values
  // where the text has them in a shape the form holds (optional values it
  // leaves out blank, so that the program's defaults hold).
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
      add('tol', field(LABELS.tol, '1e-6', 'tol', {inputmode: 'decimal', size: '8', placeholder: '1e-6'}));
      add('stop', choice(LABELS.stopTest, ['', 'change', 'relative', 'error', 'residual'], '', 'stop'));
      add('norm', choice(LABELS.norm, ['', 'inf', '1', '2'], '', 'norm'));
      add('max', field(LABELS.max, '1000', 'max', {inputmode: 'numeric', size: '8', placeholder: '1000'}));
    } else if (program === 'lab-solve') {
      add('method', choice(LABELS.method, ['plain', 'pivot', 'scaled-pivot', 'complete-pivot', 'gauss-jordan', 'lu',
                                           'lu-pivot', 'crout', 'cholesky', 'ldlt', 'thomas'], 'plain', 'method'));
      add('refine', field(LABELS.refine, '', 'refine', {inputmode: 'numeric', size: '4', placeholder: '0'}));
    } else if (program === 'lab-roots') {
      add('f', field(LABELS.f, 'x^3-2*x-5', 'f', {size: '30', spellcheck: 'false'}));
      add('g', field(LABELS.g, 'cos(x)', 'g', {size: '30', spellcheck: 'false'}));
      add('method', choice(LABELS.method, ['newton', 'secant', 'bisection', 'fixed-point', 'steffensen',
                                           'regula-falsi'], 'newton', 'method'));
      const df = add('df', field(LABELS.df, '', 'df', {size: '30', spellcheck: 'false'}));
      const derive = button('lab-derive', LABELS.derive);
      df.node.appendChild(derive);
      derive.addEventListener('click', function () { deriveInto(inputs.df); });
      add('a', field(LABELS.a, '2', 'a', {inputmode: 'decimal', size: '8'}));
      add('b', field(LABELS.b, '3', 'b', {inputmode: 'decimal', size: '8'}));
      add('x0', field(LABELS.x0, '2', 'x0', {inputmode: 'decimal', size: '8'}));
      add('x1', field(LABELS.x1, '3', 'x1', {inputmode: 'decimal', size: '8'}));
      add('tol', field(LABELS.tol, '1e-10', 'tol', {inputmode: 'decimal', size: '8', placeholder: '1e-10'}));
      add('stop', choice(LABELS.stopTest, ['', 'change', 'relative', 'residual', 'width'], '', 'stop'));
      add('max', field(LABELS.max, '100', 'max', {inputmode: 'numeric', size: '8', placeholder: '100'}));
    } else {
      // x as typed: a decimal, p/q or a hexadecimal float; or the bits.
      add('x', field(LABELS.x, '0.1', 'x', {size: '30', spellcheck: 'false'}));
      add('bits32', field(LABELS.bits32, '', 'bits32', {size: '12', spellcheck: 'false', placeholder: '0x3dcccccd'}));
      add('bits64', field(LABELS.bits64, '', 'bits64', {size: '20', spellcheck: 'false', placeholder: '0x3fb999999999999a'}));
    }
    add('arithmetic', field(LABELS.arithmetic, '', 'arithmetic', {size: '10', spellcheck: 'false', placeholder: 'double'}));
    // A blank optional field leaves the name out: its placeholder is the program's default.
    add('digits', field(LABELS.digits, '6', 'digits', {inputmode: 'numeric', size: '8', placeholder: '6'}));
    // Only the fields the method reads are shown.
    function shownFields() {
      const method = inputs.method ? inputs.method.value : '';
      const bracket = method === 'bisection' || method === 'regula-falsi';
      const onG = method === 'fixed-point' || method === 'steffensen';
      const uses = {omega: method === 'sor', a: bracket, b: bracket, x0: !bracket && method !== '',
                    x1: method === 'secant', df: method === 'newton', f: !onG, g: onG,
                    refine: ['lu', 'lu-pivot', 'crout', 'cholesky', 'ldlt'].indexOf(method) >= 0};
      for (const name in uses) {
        if (inputs[name]) inputs[name].closest('label').hidden = !uses[name];
      }
    }
    if (inputs.method) inputs.method.addEventListener('change', shownFields);
    shownFields();
    function fill(text) {
      const typed = system && typedSystemOf(text);
      if (typed && typed.A.length <= 10) system.fill(typed);
      for (const name in inputs) {
        const value = valueOf(text, name);
        const input = inputs[name];
        if (value === null) {
          if (['tol', 'max', 'digits', 'df', 'stop', 'norm', 'refine', 'x', 'bits32', 'bits64', 'arithmetic'].indexOf(name) >= 0) input.value = '';
        } else if (input.tagName !== 'SELECT' || Array.from(input.options).some(function (o) { return o.value === value; })) {
          input.value = value;
          if (input.type === 'range' && input.value !== value && isFinite(Number(value))) {
            // A factor off the slider's steps or beyond its ends: the slider takes it as it is.
            input.step = 'any';
            input.min = String(Math.min(Number(input.min), Number(value)));
            input.max = String(Math.max(Number(input.max), Number(value)));
            input.value = value;
          }
          input.dispatchEvent(new Event('input'));
        }
      }
      shownFields();
    }
    return {inputs: inputs, fill: fill, values: function () {
      const values = system ? system.values() : {};
      for (const name in inputs) if (!(name in values)) values[name] = inputs[name].value;
      return values;
    }};
  }

  space.labForm = {LABELS: LABELS, button: button, choice: choice, buildForm: buildForm};
})(typeof SuiteRunPanels === 'object' ? SuiteRunPanels : module.exports);
