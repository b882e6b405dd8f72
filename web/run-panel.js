// The lesson book's run panels and run links: the suite's own programs,
// compiled to WebAssembly, run in the page on the reader's numbers.
//
// - Every <div class="run-panel" data-program="NAME"> becomes a console: a
//   program that reads shows its prompts as it writes them and takes a line
//   at a time in a field after them (Enter moves on, "End input" ends the
//   input as Ctrl-D does); one that reads nothing gets a Run button. The
//   output is shown as a console shows it, then the exit status.
// - index.html#run=NAME&input=<percent-encoded standard input> runs NAME on
//   that input as the page loads, in an element added at the top of the page:
//   the program's standard output, exactly, is the text of the element
//   marked data-output, its exit status in data-status.
// - The iterative programs and the root finders also draw what they do not
//   print: the largest change per sweep, or the error per step, of the last
//   round typed, from the trace of the run itself (run_trace.js).
//
// A run is exact and simple: every run starts a fresh instance of the module
// on all the input typed so far, and the screen shows its output up to the
// read that found no more input, which is where a program at a terminal
// would be waiting. A link is untrusted: only a name of the table runs,
// the input reaches the program only as its standard input, and everything
// is written into the page as text.
(function () {
  'use strict';

  const chinese = /^zh/i.test(document.documentElement.lang || '');
  const LABELS = chinese ? {
    run: '运行', end: '结束输入', again: '重新开始', status: '退出状态',
    field: '输入一个数，按回车', runOf: '运行', input: '标准输入',
    refused: '本书没有这个程序：', broken: '运行链接无法读取：', failed: '程序无法运行：',
    change: '每次迭代的最大变化量', error: '每步的误差', sweep: '迭代次数', step: '步',
    tolerance: '精度', factor: '松弛因子', noPositive: '（没有可画在对数坐标上的值）',
  } : {
    run: 'Run', end: 'End input', again: 'Start again', status: 'exit status',
    field: 'type a number, then Enter', runOf: 'Run of', input: 'standard input',
    refused: 'No program of this book has the name ', broken: 'This run link cannot be read: ',
    failed: 'The program could not run: ',
    change: 'largest change per sweep', error: 'error per step', sweep: 'sweep', step: 'step',
    tolerance: 'tolerance', factor: 'factor',
    noPositive: ' (no value to draw on a log scale)',
  };

  function element(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  // The module, compiled once from its bytes, which this file carries
  // compressed with gzip (with the programs' table and emscripten's loader
  // before this code: see web/bundle.py). The browser decodes the base64 of
  // a data: URL itself, inflates it and compiles the module as it reads it.
  let loaded = null;
  function load() {
    if (!loaded) {
      const response = fetch('data:application/gzip;base64,' + self.SuiteProgramsWasm).then(function (packed) {
        return new Response(packed.body.pipeThrough(new DecompressionStream('gzip')),
                            {headers: {'Content-Type': 'application/wasm'}});
      });
      loaded = WebAssembly.compileStreaming ? WebAssembly.compileStreaming(response)
          : response.then(function (r) { return r.arrayBuffer(); }).then(WebAssembly.compile);
    }
    return loaded;
  }

  function programOf(name) {
    return self.SuiteProgramTable.find(function (program) { return program.name === name; }) || null;
  }

  // A fresh instance of the module; with arguments, it runs main on them.
  function instantiate(compiled, options) {
    options.instantiateWasm = function (imports, done) {
      WebAssembly.instantiate(compiled, imports).then(function (instance) { done(instance, compiled); });
      return {};
    };
    return self.SuitePrograms(options);
  }

  // Runs a program on the bytes input, then their end. Resolves with its
  // output bytes, its standard error, its exit status, cut: the length of
  // the output when a read first found no more input (null if none did), its
  // trace (collectRunTrace) and typed: the rounds the trace had ended by the
  // cut (null without a cut).
  // Each read of the program's C library gets at most one line, as from a
  // terminal.
  function run(name, input) {
    return load().then(function (compiled) {
      const output = [];
      const errors = [];
      let offset = 0;
      let lastWasByte = false;
      let lastWasLineEnd = false;
      let cut = null;
      let typed = null;
      let status = null;
      const options = {};
      const trace = collectRunTrace(options);
      function stdin() {
        if (lastWasLineEnd) {
          lastWasLineEnd = lastWasByte = false;
          return null;
        }
        if (offset < input.length) {
          const byte = input[offset++];
          lastWasByte = true;
          lastWasLineEnd = byte === 10;
          return byte;
        }
        if (lastWasByte) {
          lastWasByte = false;
          return null;
        }
        if (cut === null) {
          cut = output.length;
          typed = trace.filter(function (round) { return round.ending !== null; }).length;
        }
        return null;
      }
      return new Promise(function (resolve) {
        function finish() {
          resolve({output: Uint8Array.from(output), errors: Uint8Array.from(errors), status: status, cut: cut,
                   trace: trace, typed: typed});
        }
        instantiate(compiled, Object.assign(options, {
          arguments: [name],
          stdin: stdin,
          stdout: function (byte) { if (byte !== null) output.push(byte); },
          stderr: function (byte) { if (byte !== null) errors.push(byte); },
          onExit: function (code) { status = code; },
          quit: function (code, reason) { status = code; throw reason; },
          onAbort: function () { if (status === null) status = 'abort'; finish(); },
          print: function () {},
          printErr: function () {},
        })).then(finish, finish);
      });
    });
  }

  const decoder = new TextDecoder('utf-8');
  const encoder = new TextEncoder();

  function statusText(status) {
    return status === null ? '' : LABELS.status + ' ' + status;
  }

  function setStatus(node, status) {
    node.textContent = statusText(status);
    node.setAttribute('data-status', status === null ? '' : String(status));
  }

  // --- Drawings -------------------------------------------------------------

  const SVG = 'http://www.w3.org/2000/svg';

  function svgNode(tag, attributes, text) {
    const node = document.createElementNS(SVG, tag);
    for (const key in attributes) node.setAttribute(key, String(attributes[key]));
    if (text !== undefined) node.textContent = text;
    return node;
  }

  // values[k] at x = k + 1 on a log scale (values <= 0 or not finite are
  // left out), with a dashed line at level when it is positive.
  function drawLog(values, title, xLabel, level) {
    const width = 420, height = 220, left = 56, right = 12, top = 24, bottom = 34;
    const points = [];
    values.forEach(function (value, k) {
      if (value > 0 && isFinite(value)) points.push([k + 1, Math.log10(value)]);
    });
    const figure = element('figure', 'run-figure');
    const svg = svgNode('svg', {viewBox: '0 0 ' + width + ' ' + height, width: width, height: height, role: 'img'});
    svg.appendChild(svgNode('title', {}, title));
    svg.appendChild(svgNode('text', {x: left, y: 16, class: 'run-figure-title'}, title));
    figure.appendChild(svg);
    if (points.length === 0) {
      figure.appendChild(element('figcaption', '', title + LABELS.noPositive));
      return figure;
    }
    let low = Math.min.apply(null, points.map(function (p) { return p[1]; }));
    let high = Math.max.apply(null, points.map(function (p) { return p[1]; }));
    if (level > 0 && isFinite(level)) {
      low = Math.min(low, Math.log10(level));
      high = Math.max(high, Math.log10(level));
    }
    low = Math.floor(low);
    high = Math.max(Math.ceil(high), low + 1);
    const steps = Math.max(values.length, 2);
    const x = function (k) { return left + (k - 1) / (steps - 1) * (width - left - right); };
    const y = function (v) { return top + (high - v) / (high - low) * (height - top - bottom); };
    svg.appendChild(svgNode('rect', {x: left, y: top, width: width - left - right, height: height - top - bottom,
                                     class: 'run-figure-frame'}));
    const decadeStep = Math.max(1, Math.ceil((high - low) / 6));
    for (let d = low; d <= high; d += decadeStep) {
      svg.appendChild(svgNode('line', {x1: left - 4, x2: left, y1: y(d), y2: y(d), class: 'run-figure-axis'}));
      svg.appendChild(svgNode('text', {x: left - 6, y: y(d) + 4, 'text-anchor': 'end'}, '1e' + d));
    }
    svg.appendChild(svgNode('text', {x: left, y: height - 8}, '1'));
    svg.appendChild(svgNode('text', {x: width - right, y: height - 8, 'text-anchor': 'end'}, String(values.length)));
    svg.appendChild(svgNode('text', {x: (left + width - right) / 2, y: height - 8, 'text-anchor': 'middle'}, xLabel));
    if (level > 0 && isFinite(level)) {
      svg.appendChild(svgNode('line', {x1: left, x2: width - right, y1: y(Math.log10(level)), y2: y(Math.log10(level)),
                                       class: 'run-figure-level'}));
    }
    svg.appendChild(svgNode('polyline', {
      points: points.map(function (p) { return x(p[0]).toFixed(1) + ',' + y(p[1]).toFixed(1); }).join(' '),
      class: 'run-figure-line'}));
    if (points.length === 1) {
      svg.appendChild(svgNode('circle', {cx: x(points[0][0]), cy: y(points[0][1]), r: 3, class: 'run-figure-point'}));
    }
    return figure;
  }

  // The drawing of the last round whose numbers were all typed, or null:
  // its values as the run traced them; the typed numbers label it.
  function drawRound(program, tokens, result) {
    const kind = program.input;
    const perRound = kind === 'tolerance+factor/4' ? 2 : 1;
    const ended = result.trace.filter(function (round) { return round.ending !== null; });
    const rounds = Math.min(Math.floor(tokens.length / perRound), result.typed === null ? ended.length : result.typed);
    if (kind === 'none' || rounds === 0) return Promise.resolve(null);
    const numbers = tokens.slice((rounds - 1) * perRound, rounds * perRound);
    const round = ended[rounds - 1];
    if (kind.indexOf('start-value') === 0) {
      const iterates = round.values;
      // Heron's root is sqrt(5); Newton's the root the round settles on.
      const root = kind === 'start-value/heron' ? Math.sqrt(5) : iterates[iterates.length - 1];
      const errors = iterates.map(function (value) { return Math.abs(value - root); });
      return Promise.resolve(drawLog(errors, LABELS.error + ' (' + numbers[0] + ')', LABELS.step, 0));
    }
    const label = LABELS.change + ' (' + LABELS.tolerance + ' ' + numbers[0]
                  + (perRound === 2 ? ', ' + LABELS.factor + ' ' + numbers[1] : '') + ')';
    return Promise.resolve(drawLog(round.values, label, LABELS.sweep, round.parameter));
  }

  // --- Panels ---------------------------------------------------------------

  function tokensOf(lines) {
    return lines.join(' ').split(/\s+/).filter(function (token) { return token !== ''; });
  }

  function readingPanel(panel, program) {
    const screen = element('pre', 'console run-screen');
    const shown = element('span', 'run-shown');
    const field = element('input', 'run-field');
    field.type = 'text';
    field.setAttribute('aria-label', LABELS.field);
    field.autocomplete = 'off';
    field.spellcheck = false;
    screen.appendChild(shown);
    screen.appendChild(field);
    const controls = element('div', 'run-controls');
    const end = element('button', 'run-end', LABELS.end);
    const again = element('button', 'run-again', LABELS.again);
    end.type = again.type = 'button';
    controls.appendChild(end);
    controls.appendChild(again);
    const status = element('p', 'run-status');
    const drawing = element('div', 'run-drawing');
    panel.appendChild(screen);
    panel.appendChild(controls);
    panel.appendChild(status);
    panel.appendChild(drawing);

    // lines: what was typed; echoes: where each line was typed, as a byte
    // offset into the output (a terminal echoes it there).
    let lines = [];
    let echoes = [];
    let cut = 0;
    let generation = 0;

    function show(result, ended) {
      const length = ended || result.cut === null ? result.output.length : result.cut;
      shown.textContent = '';
      let from = 0;
      echoes.forEach(function (echo, index) {
        const at = Math.min(echo, length);
        shown.appendChild(document.createTextNode(decoder.decode(result.output.subarray(from, at))));
        shown.appendChild(element('span', 'run-typed', lines[index] + '\n'));
        from = at;
      });
      shown.appendChild(document.createTextNode(decoder.decode(result.output.subarray(from, length))));
      if (result.errors.length) shown.appendChild(element('span', 'run-error', decoder.decode(result.errors)));
      cut = length;
      const finished = ended || result.cut === null;
      field.hidden = finished;
      end.disabled = finished;
      setStatus(status, finished ? result.status : null);
    }

    function rerun(ended) {
      const mine = ++generation;
      const input = encoder.encode(lines.map(function (line) { return line + '\n'; }).join(''));
      return run(program.name, input).then(function (result) {
        if (mine !== generation) return;
        show(result, ended);
        return drawRound(program, tokensOf(lines), result).then(function (figure) {
          if (mine !== generation) return;
          drawing.textContent = '';
          if (figure) drawing.appendChild(figure);
        });
      }, function (error) {
        status.textContent = LABELS.failed + error.message;
      });
    }

    field.addEventListener('keydown', function (event) {
      if (event.key !== 'Enter') return;
      event.preventDefault();
      echoes.push(cut);
      lines.push(field.value);
      field.value = '';
      rerun(false).then(function () { field.focus(); });
    });
    end.addEventListener('click', function () { rerun(true); });
    again.addEventListener('click', function () {
      lines = [];
      echoes = [];
      rerun(false);
    });
    panel.addEventListener('click', function (event) {
      if (event.target === screen || event.target === shown) field.focus();
    });
    rerun(false);
  }

  function plainPanel(panel, program) {
    const button = element('button', 'run-button', LABELS.run);
    button.type = 'button';
    const screen = element('pre', 'console run-screen');
    const status = element('p', 'run-status');
    screen.hidden = true;
    panel.appendChild(button);
    panel.appendChild(screen);
    panel.appendChild(status);
    button.addEventListener('click', function () {
      run(program.name, new Uint8Array(0)).then(function (result) {
        screen.hidden = false;
        screen.textContent = decoder.decode(result.output);
        if (result.errors.length) screen.appendChild(element('span', 'run-error', decoder.decode(result.errors)));
        setStatus(status, result.status);
      }, function (error) {
        status.textContent = LABELS.failed + error.message;
      });
    });
  }

  function fillPanels() {
    const panels = document.querySelectorAll('.run-panel[data-program]');
    if (panels.length === 0) return;
    load().then(function () {
      panels.forEach(function (panel) {
        const program = programOf(panel.getAttribute('data-program'));
        if (!program || panel.hasAttribute('data-ready')) return;
        panel.setAttribute('data-ready', '');
        if (program.input === 'none') plainPanel(panel, program);
        else readingPanel(panel, program);
      });
    });
  }

  // --- Run links --------------------------------------------------------------

  // #run=NAME&input=TEXT, each value percent-encoded; null without run=.
  function linkedRun() {
    const hash = location.hash.replace(/^#/, '');
    if (!/(^|&)run=/.test(hash)) return null;
    const fields = {};
    hash.split('&').forEach(function (pair) {
      const at = pair.indexOf('=');
      const key = at < 0 ? pair : pair.slice(0, at);
      if (key === 'run' || key === 'input') fields[key] = at < 0 ? '' : pair.slice(at + 1);
    });
    return fields;
  }

  function showLinkedRun() {
    const fields = linkedRun();
    if (!fields) return;
    const old = document.querySelector('.run-link-result');
    if (old) old.remove();
    const section = element('section', 'run-link-result');
    section.setAttribute('aria-live', 'polite');
    document.body.insertBefore(section, document.body.firstChild);
    const message = function (text) {
      const node = element('p', 'run-message', text);
      node.setAttribute('data-message', '');
      section.appendChild(node);
    };
    let name, input;
    try {
      name = decodeURIComponent(fields.run || '');
      input = decodeURIComponent(fields.input || '');
    } catch (error) {
      message(LABELS.broken + error.message);
      return;
    }
    load().then(function () {
      const program = programOf(name);
      if (!program) {
        message(LABELS.refused + '“' + name + '”');
        return;
      }
      section.appendChild(element('h2', '', LABELS.runOf + ' ' + program.name));
      if (input !== '') {
        const given = element('details', 'run-link-input');
        given.appendChild(element('summary', '', LABELS.input));
        given.appendChild(element('pre', 'console', input));
        section.appendChild(given);
      }
      const output = element('pre', 'console run-screen');
      const status = element('p', 'run-status');
      section.appendChild(output);
      section.appendChild(status);
      return run(program.name, encoder.encode(input)).then(function (result) {
        output.textContent = decoder.decode(result.output);
        output.setAttribute('data-output', '');
        if (result.errors.length) {
          section.insertBefore(element('pre', 'console run-error', decoder.decode(result.errors)), status);
        }
        setStatus(status, result.status);
        section.setAttribute('data-done', '');
        // The time from opening the link to its output, for bench/web.py.
        if (self.performance && performance.mark) performance.mark('suite-run-shown');
      });
    }).catch(function (error) {
      message(LABELS.failed + error.message);
    });
  }

  function start() {
    showLinkedRun();
    fillPanels();
  }
  // The module starts loading as this script runs, if the page will use it.
  if (linkedRun() || document.querySelector('.run-panel[data-program]')) load();
  window.addEventListener('hashchange', showLinkedRun);
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();
})();
