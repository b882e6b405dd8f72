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
// Every figure is drawn from numbers a program reported, never from a
// computation of the page's own, nor from its printed lines or the problem
// text, so that the page draws the same in either language: lab-iterate's
// and lab-solve's from the records of their run trace (lab_records.js: the
// system as stored, x*, each sweep's iterate, change, error and residual,
// rho, the verdict's key; the stages, their pivots and multipliers);
// lab-roots' steps, start values and f itself (sampled by the same run,
// after its steps) and lab-float's bits from theirs (docs/lab.md, "The run's
// records"; lab_text.js, rootsOfRecords). A Run of lab-roots is one run and
// Derive one (derive = df); the same system run again by Jacobi,
// Gauss-Seidel and SOR for the methods' plot, and the pivoted run beside the
// plain one, are runs of the form's values (problemText). The output is on
// screen before any of the runs that follow it and before any figure.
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
  const rootsOfRecords = lab.rootsOfRecords;
  const labHash = lab.labHash;
  const parseLabHash = lab.parseLabHash;
  const records = space.labRecords;
  const rowWindow = lab.rowWindow;
  const PROGRAMS = lab.PROGRAMS;
  const element = space.dom.element;
  const engine = space.engine;
  const encoder = new TextEncoder();
  const decoder = new TextDecoder('utf-8');

  // A root finder's columns, by its method (its line as docs/lab.md gives
  // it), the last its stopping test's name (as the problem writes it).
  function rootColumns(method, stop) {
    const measure = stop || LABELS.measure;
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
  function stepTable(program, method, lines, printed, stop) {
    const table = element('table', 'lab-steps');
    const head = element('tr');
    let columns;
    if (program === 'lab-roots') {
      columns = rootColumns(method, stop);
    } else {
      columns = [LABELS.sweep].concat(printed ? printed.slice(1) : []);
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
    ? space.workerRuns.workerRuns(function () { return space.workerRuns.moduleWorker('lab-programs'); }) : null;
  // early: {lines, then(bytes)}, the output's first lines while a run in the worker goes on (worker_runs.js).
  function runBytes(name, input, early) { return runs ? runs.run(name, input, early) : engine.run(name, input); }
  function runOf(name, text) { return runBytes(name, encoder.encode(text)); }

  // The same system by the three methods, each a run of lab-iterate of the
  // form's values with the method replaced and the radius left out (rho =
  // no), as the series of one plot: each sweep's stopping measure as its
  // records report it, the verdict's key in the legend.
  function compareMethods(values) {
    const methods = ['jacobi', 'gauss-seidel', 'sor'];
    const omega = values.omega;
    return Promise.all(methods.map(function (method) {
      return runOf('lab-iterate', problemText('lab-iterate', Object.assign({}, values, {method: method, rho: 'no'})));
    })).then(function (done) {
      return done.map(function (one, k) {
        const run = records.iterateRun(one.records);
        const verdict = run && run.verdict ? ' (' + LABELS.verdict({kind: run.verdict.key, at: run.verdict.at}) + ')' : '';
        return {values: run ? run.sweeps.map(function (s) { return s.measure; }) : [],
                legend: LABELS.methodOf[methods[k]] + (methods[k] === 'sor' ? ' ω = ' + omega : '') + verdict};
      });
    });
  }

  // The printed lines of lab-iterate's sweeps, as they are: the count of
  // its sweep records after its first line (the header).
  function sweepLines(printed, count) {
    return printed.split('\n').slice(1, 1 + count);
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
    // The run shown: {program, text, input, printed, records, lines, parsed, shown, compared, solved, run
    // (lab-iterate's or lab-solve's, lab_records.js), header (lab-iterate's printed names), values (the form's as
    // it started)}
    let last = null;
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
    // "Derive": f' as lab-roots itself derives it, one run of derive = df,
    // from its df record.
    function derive(into) {
      runOf('lab-roots', lab.deriveText(current.values().f, english)).then(function (done) {
        const df = done.status === 0 ? lab.derivedOf(done.records) : null;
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

    // lab-iterate's run as its records give it (last.run): the table of
    // the printed sweep lines, ONE log plot of each sweep's change, error
    // and residual with rho^k through the first change, for n = 2 the plane,
    // and the methods' plot; every axis that of all the sweeps.
    function drawIterate(width) {
      const run = last.run;
      const count = run.sweeps.length;
      shownCount.textContent = LABELS.shown(last.shown, count);
      shownCount.setAttribute('data-shown', String(last.shown));
      const scroll = element('div', 'lab-steps-frame');
      scroll.appendChild(stepTable('lab-iterate', run.method, last.lines.slice(0, last.shown), last.header));
      result.appendChild(scroll);
      const legendOf = {change: LABELS.changeNorm(run.norm), error: LABELS.errorNorm(run.norm),
                        residual: LABELS.residualNorm(run.norm), rho: LABELS.rhoCurve(records.numberText(run.rho, run.digits))};
      const series = records.sweepSeries(run, last.shown).map(function (one) {
        return {values: one.values, legend: legendOf[one.key], name: one.key};
      });
      const every = records.sweepSeries(run, count);
      const drawing = element('div', 'run-drawing lab-changes');
      drawing.appendChild(space.plot.drawPlot(series, {width: width, scaleOf: every, title: LABELS.sweepMeasures,
        xLabel: LABELS.sweep, logScale: LABELS.logScale, emptyNote: LABELS.none}));
      result.appendChild(drawing);
      if (run.n === 2 && count) result.appendChild(space.labFigures.planeFigure(run, last.shown, width, LABELS.plane));
      if (last.compared) {
        const compare = element('div', 'run-drawing lab-compare');
        compare.appendChild(space.plot.drawPlot(last.compared, {width: width, title: LABELS.compare,
          xLabel: LABELS.sweep, logScale: LABELS.logScale, emptyNote: LABELS.none}));
        result.appendChild(compare);
      }
    }

    function drawShown() {
      result.textContent = '';
      const width = Math.min(720, result.clientWidth || 720);
      if (last && last.program === 'lab-solve') {
        const stages = space.labFigures.stagesView([last.run].concat(last.solved ? [last.solved] : []));
        if (stages) result.appendChild(stages);
        return;
      }
      if (last && last.program === 'lab-iterate') {
        if (last.run) drawIterate(width);
        return;
      }
      if (last && last.program === 'lab-float') {
        const bits = space.labFigures.bitsFigure(last.records, width);
        if (bits) result.appendChild(bits);
        return;
      }
      if (!last || last.program !== 'lab-roots' || !last.parsed) return;
      // lab-roots' run as its records give it (rootsOfRecords).
      const parsed = last.parsed;
      const roots = parsed;
      const widths = roots.stop === 'width';
      shownCount.textContent = LABELS.shown(last.shown, parsed.steps.length);
      shownCount.setAttribute('data-shown', String(last.shown));
      const scroll = element('div', 'lab-steps-frame');
      scroll.appendChild(stepTable('lab-roots', roots.method, last.lines.slice(0, last.shown), null, roots.stop));
      result.appendChild(scroll);
      // The plot's scale is that of every step, so that stepping moves no axis.
      const changes = function (count) { return parsed.steps.slice(0, count).map(function (s) { return s.change; }); };
      const legend = widths ? LABELS.width : LABELS.change;
      const series = [{values: changes(last.shown), legend: legend}];
      const every = [{values: changes(parsed.steps.length)}];
      const drawing = element('div', 'run-drawing lab-changes');
      drawing.appendChild(space.plot.drawPlot(series, {width: width, scaleOf: every,
        title: widths ? LABELS.widths : LABELS.stepChanges,
        xLabel: LABELS.stepUnit, logScale: LABELS.logScale, emptyNote: LABELS.none}));
      result.appendChild(drawing);
      if (roots.steps.length && (roots.method === 'fixed-point' || roots.method === 'steffensen')) {
        result.appendChild(space.labFigures.cobwebFigure(roots, last.shown, width));
      } else if (roots.steps.length) {
        result.appendChild(space.labFigures.rootsFigure(roots, last.shown, width, LABELS));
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
    // and the plots, then the runs that follow (the methods, the other elimination)
    // and their figures.
    function runText(name, input, text) {
      clearTimeout(liveTimer);
      stopPlay();
      const asked = linkRun && linkRun.name === name && sameBytes(linkRun.input, input) ? linkRun : null;
      linkRun = null;
      if (!asked && runs && runs.busy()) runs.stop();
      const thisRun = {};
      running = thisRun;
      // The form's values as the run starts: the runs that follow it (the methods', plain against pivoted) are of them.
      const values = current ? current.values() : null;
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
      let ran;
      if (asked) {
        ran = asked.done;
        asked.early.shown = early.then;
        if (asked.early.bytes) early.then(asked.early.bytes);
      } else {
        ran = runBytes(name, input, early);
      }
      return ran.then(function (done) {
        if (running !== thisRun) return null;
        const printed = decoder.decode(done.output);
        showOutput(name, done.output, printed);
        showErrors(done);
        status.textContent = LABELS.status + ' ' + done.status;
        status.setAttribute('data-status', String(done.status));
        space.dom.linkedResultShown();
        // Only lab-float's figure reads its records as it draws; the other programs' are read once into
        // their runs below, so that a run of 100,000 sweeps is not held twice.
        last = {program: name, text: text, input: input, printed: printed,
                records: name === 'lab-float' ? done.records || [] : [], lines: [],
                parsed: null, shown: 0, compared: null, solved: null, run: null, values: values};
        result.textContent = '';
        shownCount.textContent = '';
        markStale();
        [back, step, play, all].forEach(function (b) { b.disabled = true; });
        const shownRun = last;
        return new Promise(function (painted) {
          afterPaint(function () {
            marked('suite-lab-first-frame');
            marked('suite-lab-shown');
            // The steps read once the output is on screen: lab-iterate's and
            // lab-solve's from their records (none where the problem was refused).
            let parsed = null;
            if (name === 'lab-iterate') {
              shownRun.run = records.iterateRun(done.records);
              parsed = shownRun.run ? {steps: shownRun.run.sweeps} : null;
              shownRun.lines = parsed ? sweepLines(printed, parsed.steps.length) : [];
              // The table's heads: the names of the first line, the header, as printed.
              shownRun.header = printed.slice(0, Math.max(0, printed.indexOf('\n'))).split(' ');
            } else if (name === 'lab-solve') {
              shownRun.run = records.solveRun(done.records);
            } else {
              parsed = done.status !== 0 ? null : name === 'lab-roots' ? rootsOfRecords(done.records) : null;
              shownRun.lines = parsed ? lab.rootsStepLines(printed, parsed) : [];
            }
            shownRun.parsed = parsed;
            shownRun.shown = parsed ? parsed.steps.length : 0;
            if (last === shownRun) {
              [back, step, play, all].forEach(function (b) { b.disabled = !parsed || parsed.steps.length === 0; });
              drawShown();
            }
            painted();
          });
        }).then(function () {
          const parsed = shownRun.parsed;
          const solved = name === 'lab-solve' && shownRun.run;
          if (last === shownRun && solved && shownRun.values && (solved.method === 'plain' || solved.method === 'pivot')) {
            // Plain against pivoted: the same system by the other, a run of the form's values, drawn beside it.
            const other = solved.method === 'plain' ? 'pivot' : 'plain';
            return runOf('lab-solve', problemText('lab-solve', Object.assign({}, shownRun.values, {method: other})))
              .then(function (one) { shownRun.solved = records.solveRun(one.records); });
          }
          if (last !== shownRun || !parsed) return null;
          if (name === 'lab-iterate') {
            if (!shownRun.values) return null;
            return compareMethods(shownRun.values).then(function (compared) { shownRun.compared = compared; });
          }
          return null;
        }).then(function () {
          if (last !== shownRun || running !== thisRun) return;
          if (shownRun.compared || shownRun.solved) drawShown();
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
  function sameBytes(a, b) {
    if (a.length !== b.length) return false;
    for (let k = 0; k < a.length; k++) if (a[k] !== b[k]) return false;
    return true;
  }

  // A lab link's run, asked of the worker as soon as this script runs, so
  // that the worker, once it has compiled the module, runs it at once, not
  // after the form's build: {name, input, early, done: the run's promise},
  // which the page's first run of the same bytes (openLink's) takes; any
  // other run stops it. early.shown(bytes) is the first lines' showing, set
  // then (early.bytes holds them where they come before).
  let linkRun = null;
  function askLinkRun() {
    const given = parseLabHash(location.hash);
    if (!given || given.error) return;
    const early = {lines: 2 * OUTPUT_ENDS + 1, shown: null, bytes: null, then: function (bytes) {
      if (early.shown) early.shown(bytes); else early.bytes = bytes;
    }};
    linkRun = {name: given.name, input: given.input, early: early, done: runs.run(given.name, given.input, early)};
    // Its failure is the taker's to report (a rejection heard here is not unheard there).
    linkRun.done.then(null, function () {});
  }

  // A page opened with a lab link asks the worker for the link's run at
  // once (askLinkRun), and builds its form once the lab's module's
  // script has run (or failed to load) and the worker has started (its text
  // run): the page's thread, which the form then takes for some 15 ms, is
  // free to hear of the worker's start and to hand it the module's bytes
  // (worker_start.js), which it compiles while the form is built.
  function begin() {
    if (!runs || !/^#lab=/.test(location.hash)) {
      start();
      return;
    }
    askLinkRun();
    const worker = engine.moduleWorker('lab-programs').then(function (handed) { return handed && handed.ready; });
    Promise.all([engine.moduleScriptRun('lab-programs'), worker]).then(start, start);
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', begin);
  else begin();
})(typeof SuiteRunPanels === 'object' ? SuiteRunPanels : module.exports);
