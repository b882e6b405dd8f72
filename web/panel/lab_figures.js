// The lab page's figures on linear axes, in plot.js's frame: the iterates of
// a 2x2 system in the (x1, x2) plane, and f with a root finder's steps; and
// lab-solve's stages as tables. Every mark stands for numbers a program
// reported on its run trace (lab_records.js: data-x, data-to, data-value;
// data-values: the root finders' and lab-float's figures), or for what the
// student typed (a root finder's start); a value that is inf or nan is not
// drawn (no NaN reaches an SVG coordinate; a step whose point is not finite
// is marked off the scale), and a figure of 100,000 steps draws its curve thinned
// and at most MARKS of its points, tangents and brackets. Each figure's box
// holds every step of the run, so stepping through them moves no axis.
(function (space) {
  'use strict';

  const MARKS = 200;
  // The titles of the figures drawn here beyond the form's, in the page's language.
  const chinese = typeof document === 'object' && /^zh/i.test(document.documentElement.lang || '');
  const FIGURE_TITLES = chinese ? {
    falsePosition: 'f(x) 与试位法每一步的弦和区间 [a_n, b_n]（自上而下），空心圆为 a, b',
    cobweb: '蛛网图：y = g(x) 与 y = x 之间的不动点迭代，空心圆为初值 x0',
    steffensen: '蛛网图：每步两次 g 的迭代，再沿 y = x 跳到加速后的 p，空心圆为初值 x0',
    stages: '消元的每一步：主元（框出）与乘数',
    stage: function (k, row, column) { return '第 ' + k + ' 步：主元行 ' + row + (column ? '，列 ' + column : ''); },
    zeroPivot: function (k) { return '第 ' + k + ' 步：主元为零'; },
    bits: '各格式的位：符号、阶码、尾数',
    fields: {sign: '符号', exponent: '阶码', significand: '尾数'},
    formats: {single: '单精度', double: '双精度', extended: '扩展精度'},
    hex: '十六进制', hexFloat: '十六进制浮点数',
  } : {
    falsePosition: 'f(x) with regula falsi\u2019s chord and bracket [a_n, b_n] of each step (top down), hollow the ends a, b',
    cobweb: 'The cobweb between y = g(x) and y = x, hollow the start x0',
    steffensen: 'Two steps of g a step, then the jump along y = x to the accelerated p, hollow the start x0',
    stages: 'Elimination stage by stage: the pivot (boxed) and the multipliers',
    stage: function (k, row, column) { return 'stage ' + k + ': pivot row ' + row + (column ? ', column ' + column : ''); },
    zeroPivot: function (k) { return 'stage ' + k + ': zero pivot'; },
    bits: 'Each format\u2019s bits: sign, exponent, significand',
    fields: {sign: 'sign', exponent: 'exponent', significand: 'significand'},
    formats: {single: 'single', double: 'double', extended: 'extended'},
    hex: 'hex', hexFloat: 'hex float',
  };
  function paddedRange(values) { return space.lab.paddedRange(values); }

  // A coordinate of a value on a box side [low, high] over length px from
  // start, held within one length of the side (no huge coordinate), or null
  // where it is not finite.
  function position(value, side, start, length, flipped) {
    if (!isFinite(value)) return null;
    // In halves, which do not overflow where the sides are near the largest double.
    const along = (value / 2 - side[0] / 2) / (side[1] / 2 - side[0] / 2);
    const held = Math.max(-1, Math.min(2, flipped ? 1 - along : along));
    return start + held * length;
  }

  // The finite points of a line, each [x, y], at most about `most` of them (every k-th kept, and the last).
  function thinnedLine(points, most) {
    const finite = points.filter(function (p) { return isFinite(p[0]) && isFinite(p[1]); });
    if (finite.length <= most) return finite;
    const every = Math.ceil(finite.length / most);
    const kept = finite.filter(function (p, k) { return k % every === 0; });
    if (kept[kept.length - 1] !== finite[finite.length - 1]) kept.push(finite[finite.length - 1]);
    return kept;
  }

  function linearFigure(className, title, box, width, draw, labels) {
    const svgNode = space.dom.svgNode;
    const height = Math.round(Math.min(360, Math.max(220, width * 0.6)));
    const margin = {left: 56, right: 14, top: 12, bottom: 32};
    const rx = box.x, ry = box.y;
    const made = space.plot.figureFrame(className, title, width, height, margin);
    const frame = made.frame, svg = made.svg;
    const x = function (v) { return position(v, rx, frame.x, frame.width, false); };
    const y = function (v) { return position(v, ry, frame.y, frame.height, true); };
    const bottom = frame.y + frame.height;
    space.plot.niceTicks(rx[0], rx[1], Math.max(3, Math.floor(frame.width / 70))).forEach(function (value) {
      svg.appendChild(svgNode('line', {x1: x(value), x2: x(value), y1: bottom, y2: bottom + 4, class: 'run-figure-axis'}));
      svg.appendChild(svgNode('text', {x: x(value), y: bottom + 15, 'text-anchor': 'middle', class: 'lab-tick-x'},
                              space.plot.tickText(value)));
    });
    space.plot.niceTicks(ry[0], ry[1], Math.max(3, Math.floor(frame.height / 40))).forEach(function (value) {
      svg.appendChild(svgNode('line', {x1: margin.left - 4, x2: margin.left, y1: y(value), y2: y(value), class: 'run-figure-axis'}));
      svg.appendChild(svgNode('text', {x: margin.left - 6, y: y(value) + 4, 'text-anchor': 'end', class: 'lab-tick-y'},
                              space.plot.tickText(value)));
    });
    svg.appendChild(svgNode('text', {x: (margin.left + width - margin.right) / 2, y: height - 3, 'text-anchor': 'middle'},
                            labels[0]));
    svg.appendChild(svgNode('text', {x: 4, y: margin.top + 10}, labels[1]));
    draw(made.group, x, y, rx, ry, frame);
    return made.figure;
  }

  // A polyline through the finite points [[u, v]...] (at most 2 * MARKS of them).
  function polyline(points, x, y, colour, className) {
    return space.dom.svgNode('polyline', {class: className || 'run-figure-line', stroke: colour, fill: 'none',
      points: thinnedLine(points, 2 * MARKS).map(function (p) { return x(p[0]).toFixed(1) + ',' + y(p[1]).toFixed(1); })
        .join(' ')});
  }

  // A point at (px, py), finite; printed: the tokens it stands for, or null
  // for a typed start (drawn hollow) unless reported (a value the program
  // reported on the run trace, drawn as a printed one is).
  function point(px, py, x, y, printed, reported) {
    const colour = space.plot.colourOf(0);
    const filled = !!printed || !!reported;
    const attributes = {cx: x(px).toFixed(1), cy: y(py).toFixed(1), r: filled ? 2.5 : 3.5,
                        class: filled ? 'run-figure-point' : 'lab-start', fill: filled ? colour : '#fff',
                        stroke: colour};
    if (printed) attributes['data-printed'] = printed.join(' ');
    return space.dom.svgNode('circle', attributes);
  }

  // A point of a run at (px, py), finite, filled (a start: hollow), with the
  // values it stands for (data-values).
  function runPoint(px, py, x, y, start) {
    const made = point(px, py, x, y, start ? null : []);
    made.removeAttribute('data-printed');
    made.setAttribute('data-values', valuesText([px, py]));
    return made;
  }

  // The numbers a mark stands for, as the run reported them (data-values:
  // each as JavaScript writes a double, the shortest text that reads back as it).
  function valuesText(values) { return values.map(String).join(' '); }

  // A mark for a step whose point is not finite (off the scale): a small
  // triangle on the frame's top edge, at the point's x where that is finite
  // (else at the right end), data-step its step.
  function offScale(px, step, x, frame) {
    const at = isFinite(px) ? x(px) : frame.x + frame.width;
    const top = frame.y;
    return space.dom.svgNode('path', {class: 'lab-off-scale', fill: space.plot.colourOf(3), 'data-step': String(step),
      d: 'M' + (at - 4).toFixed(1) + ',' + (top + 7).toFixed(1) + ' l4,-7 l4,7 z'});
  }

  // The last MARKS of the first `shown` items: the marks a figure draws of them.
  function lastMarks(items, shown) {
    return items.slice(Math.max(0, shown - MARKS), shown);
  }

  // The moves of a 2x2 iteration from x0 through the iterates [[x1, x2]...],
  // each {from: [u, v], to: [u, v], sweep, component}: Jacobi's one move a
  // sweep, both components at once (component 0); Gauss-Seidel's and SOR's
  // two, x1 first (component 1: x2 kept), then x2 (component 2), the
  // staircase. A move to or from a point that is not finite is left out.
  function staircaseSegments(x0, iterates, method) {
    const moves = [];
    let from = x0;
    iterates.forEach(function (to, k) {
      const corners = method === 'jacobi' ? [[to, 0]] : [[[to[0], from[1]], 1], [to, 2]];
      corners.forEach(function (corner) {
        const move = {from: from, to: corner[0], sweep: k + 1, component: corner[1]};
        if (move.from.concat(move.to).every(isFinite)) moves.push(move);
        from = corner[0];
      });
    });
    return moves;
  }

  // A cross at (u, v) marking a solution, finite.
  function cross(u, v, x, y, className, printed) {
    const cx = x(u), cy = y(v);
    const attributes = {class: className, stroke: '#000', 'stroke-width': 1.5, fill: 'none',
                        d: 'M' + (cx - 5).toFixed(1) + ',' + (cy - 5).toFixed(1) + ' l10,10 m0,-10 l-10,10'};
    if (printed) attributes['data-printed'] = printed;
    return space.dom.svgNode('path', attributes);
  }

  // A segment between two finite points [u, v], in colour, its tokens (data-printed) where given.
  function segment(from, to, x, y, colour, className, printed) {
    const attributes = {x1: x(from[0]).toFixed(1), y1: y(from[1]).toFixed(1), x2: x(to[0]).toFixed(1),
                        y2: y(to[1]).toFixed(1), stroke: colour, class: className};
    if (printed) attributes['data-printed'] = printed;
    return space.dom.svgNode('line', attributes);
  }

  // A value's text in a mark's data-x, data-to: as JavaScript writes the double (the shortest that reads back).
  function pointText(p) { return p.map(String).join(' '); }

  // For n = 2: the first `shown` iterates of lab-iterate's run (lab_records.js's
  // iterateRun: A, b, x0, x*, the sweeps, each number as the program reported
  // it on the trace) in the (x1, x2) plane from the start x0 (hollow), with the
  // two equations' lines and x* (a cross, where the system has one), the
  // moves between them as the method makes them (staircaseSegments: Jacobi's
  // one a sweep, Gauss-Seidel's and SOR's each component's update; its last
  // 2 MARKS); the box holds every sweep and x*. An iterate that is not finite
  // is not drawn: the first one is marked off the scale (lab-offscale) at the
  // frame's top.
  function planeFigure(run, shown, width, title) {
    const finite = function (s) { return s.x.every(isFinite); };
    const solution = run.solution && run.solution.every(isFinite) ? run.solution : null;
    const every = [run.x0].concat(run.sweeps.filter(finite).map(function (s) { return s.x; }), solution ? [solution] : []);
    const box = {x: paddedRange(every.map(function (p) { return p[0]; })), y: paddedRange(every.map(function (p) { return p[1]; }))};
    const shownSweeps = run.sweeps.slice(0, shown);
    const points = shownSweeps.filter(finite);
    return linearFigure('lab-plane', title, box, width, function (group, x, y, rx, ry, frame) {
      run.A.forEach(function (row, i) {
        // a1 x1 + a2 x2 = b, across the box.
        const ends = Math.abs(row[1]) >= Math.abs(row[0])
          ? [[rx[0], (run.b[i] - row[0] * rx[0]) / row[1]], [rx[1], (run.b[i] - row[0] * rx[1]) / row[1]]]
          : [[(run.b[i] - row[1] * ry[0]) / row[0], ry[0]], [(run.b[i] - row[1] * ry[1]) / row[0], ry[1]]];
        if (ends.every(function (p) { return p.every(isFinite); })) {
          group.appendChild(polyline(ends, x, y, '#999', 'lab-equation'));
        }
      });
      const moves = staircaseSegments(run.x0, shownSweeps.map(function (s) { return s.x; }), run.method);
      moves.slice(-2 * MARKS).forEach(function (move) {
        const line = segment(move.from, move.to, x, y, space.plot.colourOf(0), 'lab-move');
        line.setAttribute('data-to', pointText(move.to));
        line.setAttribute('data-sweep', String(move.sweep));
        line.setAttribute('data-component', String(move.component));
        group.appendChild(line);
      });
      if (solution) {
        group.appendChild(cross(solution[0], solution[1], x, y, 'lab-solution', pointText(solution)));
      }
      group.appendChild(point(run.x0[0], run.x0[1], x, y, null));
      lastMarks(points, points.length).forEach(function (s) {
        const made = point(s.x[0], s.x[1], x, y, null, true);
        made.setAttribute('data-x', pointText(s.x));
        made.setAttribute('data-sweep', String(s.k));
        group.appendChild(made);
      });
      const off = shownSweeps.find(function (s) { return !finite(s); });
      if (off) {
        group.appendChild(space.dom.svgNode('path', {d: 'M' + (frame.x + frame.width - 10).toFixed(1) + ',' + (frame.y + 1) +
          ' l-4,7 h8 z', fill: space.plot.colourOf(0), class: 'run-figure-offscale lab-offscale', 'data-sweep': off.k}));
      }
    }, ['x1', 'x2']);
  }

  // The root finder's figure of a run read from its records (lab_text.js,
  // rootsOfRecords): f through its samples, the start values (hollow), each
  // step's point (p, f(p)), Newton's tangents, the secant's and regula
  // falsi's chords (rootsSegments), bisection's and regula falsi's brackets
  // below the axis, one a step, top down; the solution (the last p of a run
  // that settled or met an exact root) crossed on the axis; a step whose
  // point is not finite marked off the scale. The first `shown` steps, in a
  // box that holds them all. titles: {tangents, chords, brackets}. Every
  // mark carries the values it stands for (data-values).
  function rootsFigure(run, shown, width, titles) {
    const method = run.method;
    const bisection = method === 'bisection';
    const bracketed = bisection || method === 'regula-falsi';
    const curve = run.samples;
    const allSteps = run.steps;
    const every = run.starts.concat(allSteps.map(function (s) { return {x: s.p, f: s.f}; }));
    const xs = every.map(function (p) { return p.x; });
    if (bracketed) allSteps.forEach(function (s) { xs.push(s.left, s.right); });
    const ys = every.map(function (p) { return p.f; }).concat([0]);
    const steps = allSteps.slice(0, shown);
    const core = paddedRange(ys);
    const span = core[1] - core[0];
    curve.forEach(function (p) { if (p.f >= core[0] - span && p.f <= core[1] + span) ys.push(p.f); });
    // Room below the axis for the brackets drawn (at most MARKS of them).
    const bracketsDrawn = Math.min(allSteps.length, MARKS);
    const range = space.lab.finiteRange(ys);
    if (bracketed) ys.push(range[0] - 0.3 * (range[1] - range[0]) * Math.max(1, bracketsDrawn / 10));
    const box = {x: paddedRange(xs), y: paddedRange(ys)};
    const curveSides = space.lab.finiteRange(curve.map(function (p) { return p.x; }));
    if (curveSides && curveSides[1] > curveSides[0]) box.x = curveSides;
    const title = method === 'regula-falsi' ? FIGURE_TITLES.falsePosition : bisection ? titles.brackets
      : method === 'secant' ? titles.chords : titles.tangents;
    return linearFigure('lab-roots-figure', title, box, width, function (group, x, y, rx, ry, frame) {
      const svgNode = space.dom.svgNode;
      group.appendChild(polyline([[rx[0], 0], [rx[1], 0]], x, y, '#999', 'lab-axis'));
      const line = polyline(curve.map(function (p) { return [p.x, p.f]; }), x, y, space.plot.colourOf(2), 'lab-f');
      line.setAttribute('data-values', curve.map(function (p) { return valuesText([p.x, p.f]); }).join(';'));
      group.appendChild(line);
      space.lab.rootsSegments(run, shown).slice(-2 * MARKS).forEach(function (s) {
        const made = polyline([[s[0], s[1]], [s[2], s[3]]], x, y, space.plot.colourOf(1), 'lab-tangent');
        made.setAttribute('data-values', valuesText(s));
        group.appendChild(made);
      });
      const below = Math.max(1, (frame.y + frame.height - y(0) - 8) / Math.max(1, bracketsDrawn));
      steps.slice(0, MARKS).forEach(function (s, k) {
        if (!bracketed || !isFinite(s.left) || !isFinite(s.right)) return;
        const level = (y(0) + 6 + Math.min(4, below) * k).toFixed(1);
        group.appendChild(svgNode('line', {x1: x(s.left).toFixed(1), x2: x(s.right).toFixed(1), y1: level, y2: level,
                                           stroke: space.plot.colourOf(1), class: 'lab-bracket',
                                           'data-values': valuesText([s.left, s.right])}));
      });
      run.starts.forEach(function (p) { if (isFinite(p.x) && isFinite(p.f)) group.appendChild(runPoint(p.x, p.f, x, y, true)); });
      lastMarks(steps, steps.length).forEach(function (s) {
        if (isFinite(s.p) && isFinite(s.f)) {
          const made = runPoint(s.p, s.f, x, y, false);
          made.setAttribute('data-step', String(s.step));
          group.appendChild(made);
        } else {
          group.appendChild(offScale(s.p, s.step, x, frame));
        }
      });
      const solution = solutionOf(run, shown);
      if (solution !== null) {
        const made = cross(solution, 0, x, y, 'lab-solution');
        made.setAttribute('data-values', String(solution));
        group.appendChild(made);
      }
    }, ['x', 'f(x)']);
  }

  // The solution a run found, once its last step is shown: the last p of a
  // run that settled or met an exact root, where finite; else null.
  function solutionOf(run, shown) {
    const kind = run.verdict ? run.verdict.kind : null;
    const last = run.steps[run.steps.length - 1];
    if (!last || shown < run.steps.length || (kind !== 'settled' && kind !== 'exact-root') || !isFinite(last.p)) return null;
    return last.p;
  }

  // The cobweb of a fixed-point run from x0 through its steps, each
  // {values}: fixed-point's [p_k] (p_k = g(p_(k-1))), Steffensen's [p0, p1,
  // p2, p] (p1 = g(p0), p2 = g(p1), the accelerated p). Each step of g is a
  // move up (or down) from (p, p) on y = x to (p, g(p)) on g, then across
  // to (g(p), g(p)) on y = x: [{from, to, kind: 'to-g' | 'to-diagonal' |
  // 'aitken'}]; Steffensen's p is reached from (p2, p2) along y = x (kind
  // 'aitken'), and the next step starts from it. A move with an end that is
  // not finite is left out.
  function cobwebSegments(x0, steps) {
    const moves = [];
    let at = x0;
    function move(from, to, kind) {
      if (from.concat(to).every(isFinite)) moves.push({from: from, to: to, kind: kind});
    }
    function stepOfG(next) {
      move([at, at], [at, next], 'to-g');
      move([at, next], [next, next], 'to-diagonal');
      at = next;
    }
    steps.forEach(function (s) {
      if (s.values.length === 1) {
        stepOfG(s.values[0]);
        return;
      }
      at = s.values[0];
      stepOfG(s.values[1]);
      stepOfG(s.values[2]);
      move([at, at], [s.values[3], s.values[3]], 'aitken');
      at = s.values[3];
    });
    return moves;
  }

  // The cobweb steps of a fixed-point or Steffensen run (rootsOfRecords).
  function cobwebSteps(run) {
    return run.steps.map(function (s) {
      return {values: run.method === 'steffensen' ? [s.from, s.p1, s.p2, s.p] : [s.p]};
    });
  }

  // The figure of a fixed-point or Steffensen run (rootsOfRecords): y = x,
  // g through its samples, and the cobweb of the first `shown` steps
  // (cobwebSegments, its last 2 MARKS moves) from x0, hollow; the fixed
  // point found crossed on y = x, a step whose p is not finite marked off
  // the scale; the box holds every step and is the same on both axes'
  // values, so that y = x is the diagonal's line.
  function cobwebFigure(run, shown, width) {
    const method = run.method;
    const curve = run.samples;
    const x0 = run.starts.length ? run.starts[0].x : NaN;
    const all = cobwebSteps(run);
    const values = [x0];
    all.forEach(function (s) { s.values.forEach(function (v) { values.push(v); }); });
    const core = paddedRange(values);
    const span = core[1] - core[0];
    curve.forEach(function (p) { if (p.f >= core[0] - span && p.f <= core[1] + span) values.push(p.f); });
    const curveSides = space.lab.finiteRange(curve.map(function (p) { return p.x; }));
    const side = paddedRange(values.concat(curveSides || []));
    const box = {x: curveSides && curveSides[1] > curveSides[0] ? curveSides : side, y: side};
    const title = method === 'steffensen' ? FIGURE_TITLES.steffensen : FIGURE_TITLES.cobweb;
    return linearFigure('lab-cobweb-figure', title, box, width, function (group, x, y, rx, ry, frame) {
      const low = Math.max(rx[0], ry[0]), high = Math.min(rx[1], ry[1]);
      if (high > low) group.appendChild(polyline([[low, low], [high, high]], x, y, '#999', 'lab-diagonal'));
      const line = polyline(curve.map(function (p) { return [p.x, p.f]; }), x, y, space.plot.colourOf(2), 'lab-g');
      line.setAttribute('data-values', curve.map(function (p) { return valuesText([p.x, p.f]); }).join(';'));
      group.appendChild(line);
      cobwebSegments(x0, all.slice(0, shown)).slice(-2 * MARKS).forEach(function (move) {
        const colour = space.plot.colourOf(move.kind === 'aitken' ? 1 : 0);
        const made = segment(move.from, move.to, x, y, colour, 'lab-cobweb');
        made.setAttribute('data-kind', move.kind);
        made.setAttribute('data-values', valuesText(move.from.concat(move.to)));
        group.appendChild(made);
      });
      run.steps.slice(0, shown).forEach(function (s) { if (!isFinite(s.p)) group.appendChild(offScale(s.p, s.step, x, frame)); });
      if (isFinite(x0)) group.appendChild(runPoint(x0, x0, x, y, true));
      const solution = solutionOf(run, shown);
      if (solution !== null) {
        const made = cross(solution, solution, x, y, 'lab-solution');
        made.setAttribute('data-values', String(solution));
        group.appendChild(made);
      }
    }, ['x', 'g(x), y = x']);
  }

  // The marks of a stage's array (zero-based cells): {pivot: [row, column]
  // of the pivot, brought to the stage's diagonal place (null for a zero
  // pivot, whose place is zeroPivot), reduced: [{row, multiplier}] the rows
  // reduced in row order with their multipliers (Gauss-Jordan: every row but
  // the pivot's; else those below it), cell: 'multiplier' where the LU keeps
  // each multiplier in its row's cell of the pivot's column, 'eliminated'
  // where elimination leaves a zero there}.
  function stageMarks(stage, method) {
    const k = stage.stage - 1;
    const n = stage.rows.length;
    if (stage.zero) return {pivot: null, zeroPivot: [k, k], reduced: [], cell: null};
    const rows = [];
    for (let i = method === 'gauss-jordan' ? 0 : k + 1; i < n; ++i) if (i !== k) rows.push(i);
    return {pivot: [k, k], zeroPivot: null,
            reduced: rows.map(function (row, j) { return {row: row, multiplier: stage.multipliers[j]}; }),
            cell: /^lu/.test(method) ? 'multiplier' : 'eliminated'};
  }

  // One stage as a table: the array, its right-hand side after a bar, the
  // pivot marked (lab-pivot), the cells of the reduced rows in the pivot's
  // column (lab-multiplier or lab-eliminated) and each reduced row's
  // multiplier beside it (lab-row-multiplier), every entry the number
  // reported (its double in data-value) written as %g with the run's digits.
  function stageTable(stage, method, digits) {
    const text = function (value) { return space.labRecords.numberText(value, digits); };
    const element = space.dom.element;
    const marks = stageMarks(stage, method);
    const wrap = element('div', 'lab-stage');
    const head = stage.zero ? FIGURE_TITLES.zeroPivot(stage.stage)
      : FIGURE_TITLES.stage(stage.stage, stage.pivotRow, stage.pivotColumn);
    wrap.appendChild(element('div', 'lab-stage-title', head));
    const table = element('table', 'lab-stage-array');
    table.setAttribute('data-stage', String(stage.stage));
    const multiplierOf = new Map(marks.reduced.map(function (r) { return [r.row, r.multiplier]; }));
    stage.rows.forEach(function (row, i) {
      const tr = element('tr');
      row.forEach(function (value, j) {
        const td = element('td', '', text(value));
        td.setAttribute('data-value', String(value));
        const at = function (place) { return place && place[0] === i && place[1] === j; };
        if (at(marks.pivot)) td.className = 'lab-pivot';
        else if (at(marks.zeroPivot)) td.className = 'lab-pivot lab-zero-pivot';
        else if (multiplierOf.has(i) && j === stage.stage - 1) td.className = 'lab-' + marks.cell;
        tr.appendChild(td);
      });
      if (stage.rhs) {
        tr.appendChild(element('td', 'lab-stage-bar', '|'));
        const rhs = element('td', '', text(stage.rhs[i]));
        rhs.setAttribute('data-value', String(stage.rhs[i]));
        tr.appendChild(rhs);
      }
      const beside = element('td', 'lab-row-multiplier', multiplierOf.has(i) ? 'm = ' + text(multiplierOf.get(i)) : '');
      if (multiplierOf.has(i)) beside.setAttribute('data-value', String(multiplierOf.get(i)));
      tr.appendChild(beside);
      table.appendChild(tr);
    });
    wrap.appendChild(table);
    return wrap;
  }

  // The stages of lab-solve runs side by side: runs as lab_records.js's
  // solveRun reads them ({method, digits, stages}), one column each (the
  // method's name, then its stages top down: plain against pivoted), in a
  // box that scrolls across where the columns are wider than the page. null
  // where no run reported a stage.
  function stagesView(runs) {
    const element = space.dom.element;
    const columns = runs.filter(function (run) { return run && run.stages.length > 0; });
    if (!columns.length) return null;
    const figure = element('figure', 'run-figure lab-stages');
    figure.appendChild(element('figcaption', 'run-figure-title', FIGURE_TITLES.stages));
    const frame = element('div', 'lab-stages-frame');
    columns.forEach(function (column) {
      const part = element('div', 'lab-stages-column');
      part.setAttribute('data-method', column.method);
      part.appendChild(element('div', 'lab-stages-method', column.method));
      column.stages.forEach(function (stage) { part.appendChild(stageTable(stage, column.method, column.digits)); });
      frame.appendChild(part);
    });
    figure.appendChild(frame);
    return figure;
  }

  const FIELD_NAMES = ['sign', 'exponent', 'significand'];

  // The bits of a format as its records give them (lab_text.js,
  // floatFormatsOf), sign bit first, each {field: 'sign' | 'exponent' |
  // 'significand', bit: '0' | '1'}.
  function bitBoxes(format) {
    const boxes = [];
    FIELD_NAMES.forEach(function (field) {
      format[field].split('').forEach(function (bit) { boxes.push({field: field, bit: bit}); });
    });
    return boxes;
  }

  const FIELD_COLOURS = {sign: '#f4c7b8', exponent: '#b8d8f0', significand: '#c8e8d4'};

  // Each format of a lab-float run (its records) as its bits, one box a bit
  // coloured by its field (sign, exponent, significand), the hexadecimal
  // encoding and the hexadecimal float beside it; the boxes fit width px.
  // null where the records hold no format.
  function bitsFigure(records, width) {
    const element = space.dom.element;
    const svgNode = space.dom.svgNode;
    const formats = space.lab.floatFormatsOf(records);
    if (!formats.length) return null;
    const figure = element('figure', 'run-figure lab-bits');
    figure.appendChild(element('figcaption', 'run-figure-title', FIGURE_TITLES.bits));
    formats.forEach(function (format) {
      const boxes = bitBoxes(format);
      const row = element('div', 'lab-bits-format');
      row.setAttribute('data-format', format.format);
      row.setAttribute('data-kind', format.kind);
      const name = FIGURE_TITLES.formats[format.format] || format.format;
      const separator = chinese ? '：' : ': ';
      const comma = chinese ? '，' : ', ';
      row.appendChild(element('div', 'lab-bits-name', name + separator + FIGURE_TITLES.hex + ' = ' + format.hex +
                                                      (format.hexFloat ? comma + FIGURE_TITLES.hexFloat + ' = ' + format.hexFloat : '')));
      const box = Math.max(3, Math.min(14, Math.floor((width - 4) / boxes.length)));
      const height = 20;
      const svg = svgNode('svg', {viewBox: '0 0 ' + (box * boxes.length + 2) + ' ' + (height + 2),
                                  width: box * boxes.length + 2, height: height + 2, role: 'img',
                                  'aria-label': name + ' ' + format.hex, 'data-hex': format.hex});
      boxes.forEach(function (b, k) {
        svg.appendChild(svgNode('rect', {x: 1 + k * box, y: 1, width: box, height: height, fill: FIELD_COLOURS[b.field],
                                         stroke: '#666', 'stroke-width': 0.5, class: 'lab-bit lab-bit-' + b.field,
                                         'data-bit': b.bit}));
        if (box >= 8) {
          svg.appendChild(svgNode('text', {x: 1 + k * box + box / 2, y: 15, 'text-anchor': 'middle', 'font-size': Math.min(12, box)},
                                  b.bit));
        } else if (b.bit === '1') {
          svg.appendChild(svgNode('rect', {x: 1 + k * box + box / 4, y: 6, width: box / 2, height: 10, fill: '#333'}));
        }
      });
      row.appendChild(svg);
      figure.appendChild(row);
    });
    const legend = element('ol', 'run-legend');
    FIELD_NAMES.forEach(function (field) {
      const entry = element('li', 'run-legend-entry');
      const swatch = element('span', 'run-legend-swatch');
      swatch.style.background = FIELD_COLOURS[field];
      entry.appendChild(swatch);
      entry.appendChild(document.createTextNode(FIGURE_TITLES.fields[field]));
      legend.appendChild(entry);
    });
    figure.appendChild(legend);
    return figure;
  }

  space.labFigures = {planeFigure: planeFigure, rootsFigure: rootsFigure, cobwebFigure: cobwebFigure, stagesView: stagesView,
                      bitsFigure: bitsFigure, position: position, thinnedLine: thinnedLine, staircaseSegments: staircaseSegments,
                      cobwebSegments: cobwebSegments, cobwebSteps: cobwebSteps, solutionOf: solutionOf,
                      stageMarks: stageMarks, bitBoxes: bitBoxes, MARKS: MARKS};
})(typeof SuiteRunPanels === 'object' ? SuiteRunPanels : module.exports);
