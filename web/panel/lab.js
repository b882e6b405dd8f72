// The lab page: the student's own problem for the four lab programs, an
// instrument to turn the knobs of.
//
// A form (lab_form.js) builds the problem text the console program reads
// (docs/lab.md, lab_text.js), shown editable;
// Run runs the program on that text in a worker (worker_runs.js), so that
// the page stays free however long the run, and Stop ends it. omega, the
// tolerance and the start values run again as they change; a result the
// form no longer matches is greyed. Under the run: its standard output
// (cut to its first and last lines where long, with a download of the
// whole), the table of its steps (its first and last rows), Back, Step and
// Play through the steps on axes that hold them all, the largest change on a
// log scale (with rho^k for the sweeps), the figures (lab_figures.js), and a
// Copy link button whose links (the lab page's own,
// lab.html#lab=NAME&input=BYTES, and the run link
// index.html#run=NAME&input=BYTES) reproduce the run, byte for byte.
//
// Every figure is drawn from numbers a program printed, never from a
// computation of the page's own: the sweeps and steps as lab-iterate and
// lab-roots printed them; the same system run again by Jacobi, Gauss-Seidel
// and SOR for the methods' plot; and for the root finders f itself, each
// value printed by lab-roots (lab_text.js, sampleProblem). What the page
// draws that no program printed is what the student typed: the equations'
// lines for n = 2, the start x0. The output is on screen before any of the
// runs that follow it (the methods, f's values) and before any figure.
(function (space) {
  'use strict';

  if (typeof document === 'undefined') return;

  const LABELS = space.labForm.LABELS;
  const button = space.labForm.button;
  const choice = space.labForm.choice;
  const buildForm = space.labForm.buildForm;
  const lab = space.lab;
  // The English edition's problems ask for the programs' English texts.
  const english = !/^zh/i.test(document.documentElement.lang || '');
  function problemText(name, values) { return lab.problemText(name, values, english); }
  const parseIterate = lab.parseIterate;
  const parseRoots = lab.parseRoots;
  const derivativeOf = lab.derivativeOf;
  const valueOf = lab.valueOf;
  const sampleProblem = lab.sampleProblem;
  const sampledPoint = lab.sampledPoint;
  const sampleAbscissae = lab.sampleAbscissae;
  const paddedRange = lab.paddedRange;
  const labHash = lab.labHash;
  const parseLabHash = lab.parseLabHash;
  const rhoCurve = lab.rhoCurve;
  const comparisonText = lab.comparisonText;
  const systemOf = lab.systemOf;
  const stepLines = lab.stepLines;
  const rowWindow = lab.rowWindow;
  const PROGRAMS = lab.PROGRAMS;
  const element = space.dom.element;
  const engine = space.engine;
  const encoder = new TextEncoder();
  const decoder = new TextDecoder('utf-8');
  // f is drawn through this many of its values, each printed by lab-roots.
  const CURVE_POINTS = 61;

  // A root finder's columns, by its method (its line as docs/lab.md gives it).
  function rootColumns(method) {
    const measure = LABELS.measure;
    if (method === 'bisection' || method === 'regula-falsi') return [LABELS.stepUnit, 'a_n', 'b_n', 'p_n', 'f(p_n)', measure];
    if (method === 'steffensen') return [LABELS.stepUnit, 'p0', 'p1', 'p2', 'p', measure];
    if (method === 'fixed-point') return [LABELS.stepUnit, 'p_k', measure];
    return [LABELS.stepUnit, 'x', LABELS.fx, measure];
  }

  // The steps' table: one row a printed step line, its tokens as printed;
  // of many lines the first and the last TABLE_ENDS, the count of those
  // between in a row of its own (lab-steps-gap). Its heads are the names of
  // the program's header line (printed, or null for output without one),
  // the first in the page's language.
  const TABLE_ENDS = 20;
  function stepTable(program, method, lines, printed) {
    const table = element('table', 'lab-steps');
    const head = element('tr');
    const width = lines.length ? lines[0].split(' ').length : 0;
    let columns;
    if (printed) {
      columns = [program === 'lab-iterate' ? LABELS.sweep : LABELS.stepUnit].concat(printed.slice(1));
    } else if (program === 'lab-iterate') {
      columns = [LABELS.sweep];
      for (let i = 1; i + 1 < width; ++i) columns.push('x' + i);
      columns.push(LABELS.largestChange);
    } else {
      columns = rootColumns(method);
    }
    columns.forEach(function (c) { head.appendChild(element('th', '', c)); });
    table.appendChild(head);
    const ends = rowWindow(lines.length, TABLE_ENDS, TABLE_ENDS);
    function rows(range) {
      lines.slice(range[0], range[1]).forEach(function (line) {
        const tr = element('tr');
        line.split(' ').forEach(function (token) { tr.appendChild(element('td', '', token)); });
        table.appendChild(tr);
      });
    }
    rows(ends.head);
    if (ends.hidden) {
      const gap = element('tr', 'lab-steps-gap');
      const cell = element('td', '', LABELS.rowsCut(ends.hidden));
      cell.colSpan = columns.length;
      gap.appendChild(cell);
      table.appendChild(gap);
    }
    rows(ends.tail);
    return table;
  }

  // The runs of the lab's programs, in a worker where the page can start
  // one (else in the page, as the run panels run theirs).
  const runs = typeof Worker === 'function' && typeof Blob === 'function'
    ? space.workerRuns.workerRuns(function () { return space.workerRuns.blobWorker('lab-programs'); }) : null;
  // early: {lines, then(bytes)}, the output's first lines while a run in the worker goes on (worker_runs.js).
  function runBytes(name, input, early) { return runs ? runs.run(name, input, early) : engine.run(name, input); }
  function runOf(name, text) { return runBytes(name, encoder.encode(text)); }

  // The values of f that lab-roots prints at the decimals xs: [{x, f, tokens}], a point where a run printed none left out.
  function sampled(f, xs) {
    return Promise.all(xs.map(function (x) { return runOf('lab-roots', sampleProblem(f, x)); })).then(function (done) {
      return done.map(function (one) { return sampledPoint(decoder.decode(one.output)); }).filter(Boolean);
    });
  }

  // What the roots figure needs beyond the run's own lines, each value
  // printed by lab-roots: f at the start values typed (x0, x1; a, b) and f
  // across the figure's width. null where the text has no f or no start.
  // Fixed-point and Steffensen have g in place of f: its values are printed by the same one-step runs.
  function rootsFigureData(text, method, steps) {
    const onG = method === 'fixed-point' || method === 'steffensen';
    const f = valueOf(text, onG ? 'g' : 'f');
    const names = method === 'bisection' || method === 'regula-falsi' ? ['a', 'b'] : method === 'secant' ? ['x0', 'x1'] : ['x0'];
    const typed = names.map(function (name) { return valueOf(text, name); });
    if (!f || typed.some(function (v) { return !v; })) return Promise.resolve(null);
    return sampled(f, typed).then(function (starts) {
      const xs = starts.map(function (p) { return p.x; });
      steps.forEach(function (s) {
        if (s.x !== null) xs.push(s.x);
        else if (method === 'steffensen') xs.push(s.left, s.right, s.p, s.f);
        else xs.push(s.left, s.right);
      });
      return sampled(f, sampleAbscissae(paddedRange(xs), CURVE_POINTS)).then(function (curve) {
        return {starts: starts, curve: curve};
      });
    });
  }

  // The same system by the three methods, each run by lab-iterate with the radius left out, as the series of one plot.
  function compareMethods(text, omega) {
    const methods = ['jacobi', 'gauss-seidel', 'sor'];
    return Promise.all(methods.map(function (method) { return runOf('lab-iterate', comparisonText(text, method, omega)); }))
      .then(function (done) {
        return done.map(function (one, k) {
          const parsed = parseIterate(decoder.decode(one.output));
          const verdict = parsed.verdict ? ' (' + LABELS.verdict(parsed.verdict) + ')' : '';
          return {values: parsed.steps.map(function (s) { return s.change; }),
                  legend: LABELS.methodOf[methods[k]] + (methods[k] === 'sor' ? ' ω = ' + omega : '') + verdict};
        });
      });
  }

  // A page opened with a lab link holds its other work until the link's
  // result is shown (dom.js), or it is refused, or it fails; a run link's
  // result is panels.js's to say.
  function labLinkShown() {
    if (/^#lab=/.test(location.hash)) space.dom.linkedResultShown();
  }

  // then() once the page has painted what it holds now: the result's text
  // reaches the screen before the figures and the runs that follow it.
  function afterPaint(then) {
    if (typeof requestAnimationFrame !== 'function') { setTimeout(then, 0); return; }
    requestAnimationFrame(function () { setTimeout(then, 0); });
  }

  // The output shown: of many lines the first and the last OUTPUT_ENDS.
  const OUTPUT_ENDS = 100;
  // The changes of omega, the tolerance and the start values run again after this pause.
  const LIVE_PAUSE = 250;
  // Play shows one more step this often.
  const PLAY_STEP = 350;
  // The fields whose changes run the problem again: [data-name] or [data-cell] x0 cells.
  const LIVE_FIELDS = ['omega', 'tol', 'a', 'b', 'x0', 'x1'];

  function start() {
    const host = document.querySelector('[data-lab]');
    if (!host || host.hasAttribute('data-ready')) {
      labLinkShown();
      return;
    }
    host.setAttribute('data-ready', '');
    const top = element('div', 'lab-top');
    const programChoice = choice(LABELS.program, PROGRAMS, 'lab-iterate', 'program');
    top.appendChild(programChoice.node);
    const refusal = element('p', 'lab-refusal');
    refusal.hidden = true;
    const form = element('div', 'lab-form');
    const textLabel = element('label', 'lab-text-label', LABELS.text);
    const textArea = element('textarea', 'lab-text');
    textArea.rows = 9;
    textArea.spellcheck = false;
    textLabel.appendChild(textArea);
    const controls = element('div', 'run-controls');
    const run = button('lab-run', LABELS.run);
    const stop = button('lab-stop', LABELS.stop);
    const back = button('lab-back', LABELS.back);
    const step = button('lab-step', LABELS.step);
    const play = button('lab-play', LABELS.play);
    const all = button('lab-all', LABELS.all);
    const copy = button('lab-copy-link', LABELS.copyLink);
    const handIn = button('lab-hand-in', LABELS.handIn);
    const shownCount = element('span', 'lab-shown');
    [run, stop, back, step, play, all, copy, handIn, shownCount].forEach(function (c) { controls.appendChild(c); });
    const copied = element('p', 'lab-copied');
    const status = element('p', 'run-status');
    const errors = element('p', 'run-errors');
    errors.hidden = true;
    const result = element('div', 'lab-result');
    const exact = element('details', 'run-exact');
    exact.open = true;
    exact.appendChild(element('summary', '', LABELS.output));
    const output = element('pre', 'console lab-output');
    output.lang = english ? 'en' : 'zh-CN';
    // The download's text is written as it is shown: a hidden element holds no text.
    const download = element('a', 'lab-download');
    download.hidden = true;
    exact.appendChild(output);
    exact.appendChild(download);
    [top, refusal, form, textLabel, controls, copied, status, errors, exact, result].forEach(function (n) {
      host.appendChild(n);
    });

    let current = null;  // the form: {inputs, values()}
    let last = null;     // the run shown: {program, text, input, printed, lines, parsed, shown, compared, roots}
    let linked = null;   // the lab link's problem: {text, input}, its bytes as the link has them
    let liveTimer = null;
    let playTimer = null;
    let running = null;  // the run under way: its own object, replaced by each run
    function program() { return programChoice.input.value; }
    // The bytes of the text shown: a linked problem's own bytes while its text stands as shown.
    function inputOfText() {
      return linked && textArea.value === linked.text ? linked.input : encoder.encode(textArea.value);
    }
    // The result greyed where the text no longer is the one it is the run of.
    function markStale() {
      const stale = !!last && (textArea.value !== last.text || program() !== last.program);
      [exact, result].forEach(function (part) { part.classList.toggle('lab-stale', stale); });
      if (stale) host.setAttribute('data-stale', ''); else host.removeAttribute('data-stale');
    }
    function refreshText() { textArea.value = problemText(program(), current.values()); markStale(); }
    function showErrors(done) {
      errors.textContent = decoder.decode(done.errors);
      errors.hidden = done.errors.length === 0;
    }
    // "Derive": f' as lab-roots itself derives it, from its line `df = ...`.
    function derive(into) {
      const values = current.values();
      values.df = '';
      values.method = 'newton';
      runOf('lab-roots', problemText('lab-roots', values)).then(function (done) {
        const df = derivativeOf(decoder.decode(done.output));
        if (df !== null) {
          into.value = df;
          refreshText();
        } else {
          showErrors(done);
        }
      }, function (error) { if (!error.stopped) throw error; });
    }
    function isLive(target) {
      if (!target || !target.getAttribute) return false;
      const cell = target.getAttribute('data-cell');
      return LIVE_FIELDS.indexOf(target.getAttribute('data-name')) >= 0 || (!!cell && /^x0/.test(cell));
    }
    // A change of the form: the text written again; omega, the tolerance
    // and a start value run it again once they rest LIVE_PAUSE ms, where a
    // run of this program is shown.
    function formChanged(event) {
      if (!current) return;
      refreshText();
      if (event && isLive(event.target) && last && last.program === program()) {
        clearTimeout(liveTimer);
        liveTimer = setTimeout(function () { runText(program(), inputOfText(), textArea.value); }, LIVE_PAUSE);
      }
    }
    function newForm() {
      current = null;
      const made = buildForm(program(), form, formChanged, derive);
      current = made;
      refreshText();
    }
    programChoice.input.addEventListener('change', function () { newForm(); result.textContent = ''; markStale(); });
    textArea.addEventListener('input', markStale);
    newForm();

    function stepsShown(count) {
      stopPlay();
      last.shown = Math.max(1, Math.min(count, last.parsed.steps.length));
      drawShown();
    }
    function stopPlay() {
      if (playTimer === null) return;
      clearInterval(playTimer);
      playTimer = null;
      play.textContent = LABELS.play;
    }

    function drawShown() {
      result.textContent = '';
      const width = Math.min(720, result.clientWidth || 720);
      if (last && last.program === 'lab-solve') {
        const stages = space.labFigures.stagesView([{method: valueOf(last.text, 'method'), printed: last.printed}]
          .concat(last.solved ? [last.solved] : []));
        if (stages) result.appendChild(stages);
        return;
      }
      if (last && last.program === 'lab-float') {
        const bits = space.labFigures.bitsFigure(last.printed, width);
        if (bits) result.appendChild(bits);
        return;
      }
      if (!last || !last.parsed) return;
      const parsed = last.parsed;
      const steps = parsed.steps.slice(0, last.shown);
      const iterate = last.program === 'lab-iterate';
      const bisection = parsed.steps.length > 0 && parsed.steps[0].x === null;
      shownCount.textContent = LABELS.shown(last.shown, parsed.steps.length);
      shownCount.setAttribute('data-shown', String(last.shown));
      const scroll = element('div', 'lab-steps-frame');
      scroll.appendChild(stepTable(last.program, valueOf(last.text, 'method'), last.lines.slice(0, last.shown),
                                     parsed.columns));
      result.appendChild(scroll);
      // The plot's scale is that of every step, so that stepping moves no axis.
      const changes = function (count) { return parsed.steps.slice(0, count).map(function (s) { return s.change; }); };
      const legend = iterate ? LABELS.largestChange : bisection ? LABELS.width : LABELS.change;
      const series = [{values: changes(last.shown), legend: legend}];
      const every = [{values: changes(parsed.steps.length)}];
      if (iterate && parsed.rho !== null && isFinite(parsed.rho) && parsed.steps.length) {
        const first = parsed.steps[0].change;
        series.push({values: rhoCurve(parsed.rho, first, steps.length), legend: LABELS.rhoCurve(parsed.rhoText)});
        every.push({values: rhoCurve(parsed.rho, first, parsed.steps.length)});
      }
      const drawing = element('div', 'run-drawing lab-changes');
      drawing.appendChild(space.plot.drawPlot(series, {width: width, scaleOf: every,
        title: iterate ? LABELS.sweepChanges : bisection ? LABELS.widths : LABELS.stepChanges,
        xLabel: iterate ? LABELS.sweep : LABELS.stepUnit, logScale: LABELS.logScale, emptyNote: LABELS.none}));
      result.appendChild(drawing);
      if (iterate && steps.length && steps[0].x.length === 2) {
        const system = systemOf(last.text);
        if (system) {
          result.appendChild(space.labFigures.planeFigure(system, parsed.steps, last.shown, width, LABELS.plane,
                                                          valueOf(last.text, 'method')));
        }
      }
      const method = valueOf(last.text, 'method');
      if (last.roots && (method === 'fixed-point' || method === 'steffensen')) {
        const start = last.roots.starts[0];
        result.appendChild(space.labFigures.cobwebFigure(method, start.x, start.tokens[0], last.roots.curve, parsed.steps,
                                                         last.shown, width));
      } else if (last.roots) {
        result.appendChild(space.labFigures.rootsFigure(valueOf(last.text, 'method'), last.roots.starts, last.roots.curve,
                                                        parsed.steps, last.shown, width, LABELS));
      }
      if (last.compared) {
        const compare = element('div', 'run-drawing lab-compare');
        compare.appendChild(space.plot.drawPlot(last.compared, {width: width, title: LABELS.compare,
          xLabel: LABELS.sweep, logScale: LABELS.logScale, emptyNote: LABELS.none}));
        result.appendChild(compare);
      }
    }

    // The output as text: whole, or its first and last OUTPUT_ENDS lines
    // with the count of those between (lab-output-cut), and a download of
    // every byte.
    let downloadAddress = null;
    // The first lines of a run still under way (early): its first OUTPUT_ENDS lines, no download yet.
    function showFirstLines(printed) {
      output.textContent = printed.split('\n').slice(0, OUTPUT_ENDS).join('\n') + '\n';
      output.appendChild(element('span', 'lab-output-cut', LABELS.running));
      download.hidden = true;
      download.textContent = '';
    }
    function showOutput(name, bytes, printed) {
      output.textContent = '';
      const lines = printed.split('\n');
      if (lines[lines.length - 1] === '') lines.pop();
      const ends = rowWindow(lines.length, OUTPUT_ENDS, OUTPUT_ENDS);
      if (!ends.hidden) {
        output.textContent = printed;
      } else {
        output.appendChild(document.createTextNode(lines.slice(0, ends.head[1]).join('\n') + '\n'));
        output.appendChild(element('span', 'lab-output-cut', LABELS.linesCut(ends.hidden) + '\n'));
        output.appendChild(document.createTextNode(lines.slice(ends.tail[0]).join('\n') +
                                                   (printed.endsWith('\n') ? '\n' : '')));
      }
      if (downloadAddress) URL.revokeObjectURL(downloadAddress);
      downloadAddress = URL.createObjectURL(new Blob([bytes], {type: 'text/plain'}));
      download.href = downloadAddress;
      download.download = name + '-output.txt';
      download.setAttribute('data-bytes', String(bytes.length));
      download.textContent = LABELS.download;
      download.hidden = false;
      output.setAttribute('data-output', '');
    }

    // Runs program `name` on the bytes input (the text shown, text): any
    // run under way is stopped first; the output is painted, then the table
    // and the plots, then the runs that follow (the methods, f's values)
    // and their figures.
    function runText(name, input, text) {
      clearTimeout(liveTimer);
      stopPlay();
      if (runs && runs.busy()) runs.stop();
      const thisRun = {};
      running = thisRun;
      copied.textContent = '';
      host.setAttribute('data-running', '');
      stop.disabled = false;
      status.textContent = LABELS.running;
      status.removeAttribute('data-status');
      function ended() {
        if (running !== thisRun) return false;
        running = null;
        host.removeAttribute('data-running');
        stop.disabled = true;
        return true;
      }
      // The times from opening a lab link to the first frame with its
      // output (the first lines of a long run) and with the whole of it, for bench/lab.py.
      let firstFrame = false;
      function marked(name) {
        if (name === 'suite-lab-first-frame') {
          if (firstFrame) return;
          firstFrame = true;
        }
        if (self.performance && performance.mark) performance.mark(name);
      }
      const early = {lines: 2 * OUTPUT_ENDS + 1, then: function (bytes) {
        if (running !== thisRun) return;
        showFirstLines(decoder.decode(bytes));
        afterPaint(function () { marked('suite-lab-first-frame'); });
      }};
      return runBytes(name, input, early).then(function (done) {
        if (running !== thisRun) return null;
        const printed = decoder.decode(done.output);
        showOutput(name, done.output, printed);
        showErrors(done);
        status.textContent = LABELS.status + ' ' + done.status;
        status.setAttribute('data-status', String(done.status));
        space.dom.linkedResultShown();
        last = {program: name, text: text, input: input, printed: printed, lines: [], parsed: null, shown: 0,
                compared: null, roots: null, solved: null};
        result.textContent = '';
        shownCount.textContent = '';
        markStale();
        [back, step, play, all].forEach(function (b) { b.disabled = true; });
        const shownRun = last;
        return new Promise(function (painted) {
          afterPaint(function () {
            marked('suite-lab-first-frame');
            marked('suite-lab-shown');
            // The steps read once the output is on screen.
            const parsed = done.status !== 0 ? null
              : name === 'lab-iterate' ? parseIterate(printed) : name === 'lab-roots' ? parseRoots(printed) : null;
            shownRun.parsed = parsed;
            shownRun.lines = stepLines(printed);
            shownRun.shown = parsed ? parsed.steps.length : 0;
            if (last === shownRun) {
              [back, step, play, all].forEach(function (b) { b.disabled = !parsed || parsed.steps.length === 0; });
              drawShown();
            }
            painted();
          });
        }).then(function () {
          const parsed = shownRun.parsed;
          const method = valueOf(text, 'method');
          if (last === shownRun && name === 'lab-solve' && done.status === 0 && (method === 'plain' || method === 'pivot')) {
            // Plain against pivoted: the same system by the other, drawn beside it.
            const other = method === 'plain' ? 'pivot' : 'plain';
            return runOf('lab-solve', lab.withMethod(text, other)).then(function (one) {
              shownRun.solved = {method: other, printed: decoder.decode(one.output)};
            });
          }
          if (last !== shownRun || !parsed || !method) return null;
          if (name === 'lab-iterate') {
            const omega = valueOf(text, 'omega') || current.inputs.omega.value;
            return compareMethods(text, omega).then(function (compared) { shownRun.compared = compared; });
          }
          if (name === 'lab-roots' && parsed.steps.length) {
            return rootsFigureData(text, method, parsed.steps).then(function (roots) { shownRun.roots = roots; });
          }
          return null;
        }).then(function () {
          if (last !== shownRun || running !== thisRun) return;
          if (shownRun.compared || shownRun.roots || shownRun.solved) drawShown();
          ended();
          host.setAttribute('data-done', String(Number(host.getAttribute('data-done') || 0) + 1));
        });
      }).then(null, function (error) {
        if (!error || !error.stopped) {
          ended();
          throw error;
        }
        // Stopped: by the Stop button (the status says so) or by the next run.
        if (running === thisRun) {
          ended();
          status.textContent = LABELS.stopped;
          status.setAttribute('data-status', 'stopped');
          markStale();
        }
      });
    }
    run.addEventListener('click', function () { runText(program(), inputOfText(), textArea.value); });
    stop.disabled = true;
    stop.addEventListener('click', function () {
      clearTimeout(liveTimer);
      if (runs && running) runs.stop();
    });
    [back, step, play, all].forEach(function (b) { b.disabled = true; });
    // Step: from all the steps back to the first, then one more each press.
    step.addEventListener('click', function () {
      if (!last || !last.parsed) return;
      stepsShown(last.shown >= last.parsed.steps.length ? 1 : last.shown + 1);
    });
    back.addEventListener('click', function () {
      if (last && last.parsed) stepsShown(last.shown - 1);
    });
    all.addEventListener('click', function () {
      if (last && last.parsed) stepsShown(last.parsed.steps.length);
    });
    // Play: one more step every PLAY_STEP ms up to the last (from the first
    // where all are shown); pressed again, it pauses.
    play.addEventListener('click', function () {
      if (!last || !last.parsed) return;
      if (playTimer !== null) { stopPlay(); return; }
      const shownRun = last;
      if (last.shown >= last.parsed.steps.length) stepsShown(1);
      play.textContent = LABELS.pause;
      playTimer = setInterval(function () {
        if (last !== shownRun || last.shown >= last.parsed.steps.length) { stopPlay(); return; }
        last.shown += 1;
        drawShown();
      }, PLAY_STEP);
    });
    copy.addEventListener('click', function () {
      const input = inputOfText();
      // The book's published address where it has one (its index page's, in
      // the page's <meta name="book-index">), else this page's.
      const published = document.querySelector('meta[name="book-index"]');
      const base = published ? published.content.replace(/[^/]*$/, location.pathname.replace(/^.*\//, ''))
                             : location.href.replace(/#.*$/, '');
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
      space.dom.copyText(own, function (copied) { say(copied ? LABELS.copied : LABELS.copyThis); });
    });

    // Hand in: the page's hand-in script (book/handin.js) makes the link of
    // the problem as a run of the lab program.
    handIn.addEventListener('click', function () {
      handIn.dispatchEvent(new CustomEvent('suite-hand-in', {bubbles: true, detail: {
        program: program(), input: inputOfText()}}));
    });

    // A lab link: the program chosen, its text as given, run at once on the
    // link's own bytes; a link naming no lab program, or whose input64= is
    // not base64url, says so above the default form.
    function openLink() {
      const given = parseLabHash(location.hash);
      refusal.hidden = true;
      refusal.textContent = '';
      if (!given) {
        labLinkShown();
        return;
      }
      if (given.error) {
        refusal.textContent = given.error === 'program' ? LABELS.noProgram(space.link.shownName(given.name))
                                                        : LABELS.badInput64;
        refusal.setAttribute('data-refused', given.error);
        refusal.hidden = false;
        labLinkShown();
        return;
      }
      programChoice.input.value = given.name;
      newForm();
      const text = decoder.decode(given.input);
      // The form shows the linked problem; the text stays as the link has it.
      const made = current;
      current = null;
      made.fill(text);
      current = made;
      textArea.value = text;
      linked = {text: text, input: given.input};
      runText(given.name, given.input, text).then(null, function (error) {
        labLinkShown();
        throw error;
      });
    }
    window.addEventListener('hashchange', openLink);
    openLink();
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();
})(typeof SuiteRunPanels === 'object' ? SuiteRunPanels : module.exports);
