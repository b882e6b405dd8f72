// The plot of a panel's rounds: each round's values (the largest change per
// sweep, or the error per step) against the sweep or step number, on a log
// scale, every round of the run on one plot in its own colour, with a legend
// below naming each round. Values that are 0, negative or not finite have no
// place on a log scale and are left out (the round's verdict says why a round
// stopped).
(function (space) {
  'use strict';

  // Colours told apart also by readers with a colour vision deficiency
  // (Okabe and Ito's, then four of Paul Tol's), one per round.
  const COLOURS = ['#0072b2', '#d55e00', '#009e73', '#cc79a7', '#e69f00', '#56b4e9', '#000000', '#999933',
                   '#882255', '#44aa99'];

  function colourOf(index) {
    return COLOURS[index % COLOURS.length];
  }

  // The scale of a plot width x height (margins inside) for series, each
  // {values, level}: x from step 1 to the longest series' last step (on a
  // log scale beyond LINEAR_STEPS steps, so that a round of ten sweeps stays
  // visible beside one of 5000), y in whole decades around every positive
  // finite value and level.
  //   {low, high}: the decades at the bottom and the top (high > low; at
  //     most CEILING_DECADES above the highest first value or level);
  //   steps: the last step on the x axis (at least 2);
  //   x(step), y(log10 of a value): the position in the plot;
  //   decades: the decades to label, at most seven;
  //   xTicks: the steps to label (1, 10, 100, ... and the last; a power of
  //     ten over half the last is left out, its label would run into the last's);
  //   empty: true when no value can be drawn.
  const LINEAR_STEPS = 100;
  // A value that grows without bound (a round that overflows) leaves the
  // plot at its top, CEILING_DECADES above where the rounds start, so that it
  // does not flatten the rounds that settle.
  const CEILING_DECADES = 3;

  // The least and the largest of numbers, by a loop: Math.min.apply passes
  // each as an argument, which overflows the stack on 100,000 of them.
  function least(numbers) {
    let low = Infinity;
    for (let k = 0; k < numbers.length; ++k) if (numbers[k] < low) low = numbers[k];
    return low;
  }
  function largest(numbers) {
    let high = -Infinity;
    for (let k = 0; k < numbers.length; ++k) if (numbers[k] > high) high = numbers[k];
    return high;
  }

  function ceiling(series) {
    const starts = [];
    series.forEach(function (one) {
      const first = one.values.find(function (value) { return value > 0 && isFinite(value); });
      if (first !== undefined) starts.push(Math.log10(first));
      if (one.level > 0 && isFinite(one.level)) starts.push(Math.log10(one.level));
    });
    return starts.length ? Math.ceil(largest(starts)) + CEILING_DECADES : Infinity;
  }
  function plotScale(series, width, height, margins) {
    const logs = [];
    let steps = 2;
    series.forEach(function (one) {
      steps = Math.max(steps, one.values.length);
      one.values.forEach(function (value) { if (value > 0 && isFinite(value)) logs.push(Math.log10(value)); });
      if (one.level > 0 && isFinite(one.level)) logs.push(Math.log10(one.level));
    });
    const empty = logs.length === 0;
    const low = empty ? 0 : Math.floor(least(logs));
    const high = empty ? 1 : Math.max(Math.min(Math.ceil(largest(logs)), ceiling(series)), low + 1);
    const plotWidth = width - margins.left - margins.right;
    const plotHeight = height - margins.top - margins.bottom;
    const decadeStep = Math.max(1, Math.ceil((high - low) / 6));
    const decades = [];
    for (let d = low; d <= high; d += decadeStep) decades.push(d);
    const logSteps = steps > LINEAR_STEPS;
    const xTicks = [1];
    if (logSteps) for (let tick = 10; 2 * tick <= steps; tick *= 10) xTicks.push(tick);
    xTicks.push(steps);
    return {
      low: low, high: high, steps: steps, decades: decades, xTicks: xTicks, logSteps: logSteps, empty: empty,
      x: function (step) {
        const along = logSteps ? Math.log10(step) / Math.log10(steps) : (step - 1) / (steps - 1);
        return margins.left + along * plotWidth;
      },
      y: function (logValue) { return margins.top + (high - logValue) / (high - low) * plotHeight; },
    };
  }

  // The ticks of a linear axis over [low, high]: the multiples of one step
  // of 1, 2 or 5 times a power of ten inside it, the least step that gives
  // at most `most` of them (at least 2 asked). [] where the side is not a
  // finite interval. Each tick is the multiple k * step rounded once, so 0.3
  // is 3 * 0.1 as JavaScript writes it, not a sum of steps.
  function niceTicks(low, high, most) {
    if (!(isFinite(low) && isFinite(high) && high > low)) return [];
    const count = Math.max(2, most);
    const rough = (high / count - low / count);
    let power = Math.pow(10, Math.floor(Math.log10(rough)));
    let step = null;
    for (let tries = 0; step === null && tries < 3; ++tries, power *= 10) {
      step = [1, 2, 5].map(function (m) { return m * power; })
        .find(function (s) { return Math.floor(high / s) - Math.ceil(low / s) + 1 <= count; }) || null;
    }
    if (step === null || !isFinite(step) || step === 0) return [];
    const ticks = [];
    // Below a step of 1, k / (1 / step) keeps 0.1's multiples as written (0.3, not 0.30000000000000004).
    const inverse = Math.round(1 / step);
    for (let k = Math.ceil(low / step); k <= Math.floor(high / step); ++k) {
      ticks.push(step >= 1 || !isFinite(inverse) ? k * step : k / inverse);
    }
    return ticks;
  }

  // A tick's label: the shortest text of its value to 12 digits (no 0.30000000000000004).
  function tickText(value) {
    return String(Number(value.toPrecision(12)));
  }

  // A decade's label on a log axis, 10^d: "10" with d raised, in an svg text node.
  function decadeLabel(d, attributes) {
    const svgNode = space.dom.svgNode;
    const text = svgNode('text', attributes, '10');
    text.appendChild(svgNode('tspan', {dy: '-0.5em', 'font-size': '0.75em', class: 'run-figure-power'}, String(d)));
    return text;
  }

  // The points of one series on a scale: [[x, y]...] of its drawable values,
  // at most four a pixel column (its first, lowest, highest and last), so
  // that a series of 100,000 steps draws as a few thousand points and looks
  // the same. A value far above the frame is held one frame's height above
  // its top (the line still leaves the frame there, no coordinate is huge).
  function plotPoints(values, scale) {
    const points = [];
    let column = null, first = null, low = null, high = null, last = null;
    function flush() {
      if (first === null) return;
      [first, low, high, last].forEach(function (p) { if (points[points.length - 1] !== p) points.push(p); });
    }
    const top = 2 * scale.y(scale.high) - scale.y(scale.low);
    values.forEach(function (value, k) {
      if (!(value > 0 && isFinite(value))) return;
      const p = [scale.x(k + 1), Math.max(top, scale.y(Math.log10(value)))];
      const at = Math.round(p[0]);
      if (at !== column) {
        flush();
        column = at;
        first = low = high = last = p;
        return;
      }
      if (p[1] < low[1]) low = p;
      if (p[1] > high[1]) high = p;
      last = p;
    });
    flush();
    return points;
  }

  // The steps of values that are inf or nan: no place on any scale, each is
  // marked at the frame's top (run-figure-offscale) in place of a point.
  function offScaleSteps(values) {
    const steps = [];
    values.forEach(function (value, k) { if (!isFinite(value)) steps.push(k + 1); });
    return steps;
  }

  // A figure's frame: {figure, svg, group}: the figure with its title, the
  // svg of width x height, its frame (the plot's area inside margins) drawn,
  // and group, the marks' group, cut at the frame. Shared by every figure of
  // the run panels and the lab page.
  let figureCount = 0;
  function figureFrame(className, title, width, height, margins) {
    const htmlNode = space.dom.element;
    const svgNode = space.dom.svgNode;
    const figure = htmlNode('figure', 'run-figure' + (className ? ' ' + className : ''));
    figure.appendChild(htmlNode('figcaption', 'run-figure-title', title));
    const svg = svgNode('svg', {viewBox: '0 0 ' + width + ' ' + height, width: width, height: height, role: 'img',
                                'aria-label': title});
    figure.appendChild(svg);
    const frame = {x: margins.left, y: margins.top, width: width - margins.left - margins.right,
                   height: height - margins.top - margins.bottom};
    svg.appendChild(svgNode('rect', Object.assign({class: 'run-figure-frame'}, frame)));
    const clipId = 'run-figure-clip-' + (++figureCount);
    const clip = svgNode('clipPath', {id: clipId});
    clip.appendChild(svgNode('rect', frame));
    svg.appendChild(clip);
    const group = svgNode('g', {'clip-path': 'url(#' + clipId + ')'});
    svg.appendChild(group);
    return {figure: figure, svg: svg, group: group, frame: frame};
  }

  // A named series' line carries its values (data-values: each double as
  // JavaScript writes it, inf, -inf or nan as C prints them) up to this many of them.
  const MARKED_VALUES = 1000;
  function valueText(value) {
    return isFinite(value) ? String(value) : Number.isNaN(value) ? 'nan' : value > 0 ? 'inf' : '-inf';
  }

  // A figure of series [{values, level, legend, name}] width px wide: the title
  // above, the x axis labelled xLabel, the legend below (one entry a
  // series, in its colour); emptyNote is shown when nothing can be drawn.
  // name (where given) names its line and legend entry (data-series).
  // options.scaleOf: the series whose scale the figure takes (all the steps
  // of a run while the first few are drawn, so that the axes stay put).
  function drawPlot(series, options) {
    const htmlNode = space.dom.element;
    const svgNode = space.dom.svgNode;
    const width = Math.max(280, Math.round(options.width));
    const height = Math.round(Math.min(320, Math.max(200, width * 0.45)));
    const margins = {left: 52, right: 14, top: 12, bottom: 36};
    const scale = plotScale(options.scaleOf || series, width, height, margins);
    const made = figureFrame('', options.title, width, height, margins);
    const figure = made.figure, svg = made.svg, curves = made.group;
    scale.decades.forEach(function (d) {
      svg.appendChild(svgNode('line', {x1: margins.left - 4, x2: margins.left, y1: scale.y(d), y2: scale.y(d),
                                       class: 'run-figure-axis'}));
      svg.appendChild(decadeLabel(d, {x: margins.left - 6, y: scale.y(d) + 4, 'text-anchor': 'end', 'data-decade': d}));
    });
    const bottom = height - margins.bottom;
    scale.xTicks.forEach(function (step, index) {
      const anchor = index === 0 ? 'start' : index === scale.xTicks.length - 1 ? 'end' : 'middle';
      svg.appendChild(svgNode('line', {x1: scale.x(step), x2: scale.x(step), y1: bottom, y2: bottom + 4,
                                       class: 'run-figure-axis'}));
      svg.appendChild(svgNode('text', {x: scale.x(step), y: bottom + 15, 'text-anchor': anchor}, String(step)));
    });
    svg.appendChild(svgNode('text', {x: (margins.left + width - margins.right) / 2, y: height - 3,
                                     'text-anchor': 'middle'},
                            options.xLabel + (scale.logSteps ? ' (' + options.logScale + ')' : '')));
    const legend = htmlNode('ol', 'run-legend');
    series.forEach(function (one, index) {
      const colour = colourOf(index);
      if (one.level > 0 && isFinite(one.level)) {
        const level = scale.y(Math.log10(one.level));
        curves.appendChild(svgNode('line', {x1: margins.left, x2: width - margins.right, y1: level, y2: level,
                                         class: 'run-figure-level', stroke: colour}));
      }
      const points = plotPoints(one.values, scale);
      if (points.length > 1) {
        const line = svgNode('polyline', {points: points.map(function (p) { return p[0].toFixed(1) + ',' + p[1].toFixed(1); }).join(' '),
                                          class: 'run-figure-line', stroke: colour});
        if (one.name) {
          line.setAttribute('data-series', one.name);
          if (one.values.length <= MARKED_VALUES) line.setAttribute('data-values', one.values.map(valueText).join(' '));
        }
        curves.appendChild(line);
      }
      offScaleSteps(one.values).slice(0, 1).forEach(function (step) {
        curves.appendChild(svgNode('path', {d: 'M' + scale.x(step).toFixed(1) + ',' + (margins.top + 1) + ' l-4,7 h8 z',
                                            fill: colour, class: 'run-figure-offscale', 'data-step': step}));
      });
      points.forEach(function (p) {
        if (points.length === 1 || points.length <= 40) {
          curves.appendChild(svgNode('circle', {cx: p[0].toFixed(1), cy: p[1].toFixed(1), r: 2.5, fill: colour,
                                             class: 'run-figure-point'}));
        }
      });
      const entry = htmlNode('li', 'run-legend-entry');
      if (one.verdict) entry.setAttribute('data-verdict', one.verdict);
      if (one.name) entry.setAttribute('data-series', one.name);
      const swatch = htmlNode('span', 'run-legend-swatch');
      swatch.style.background = colour;
      entry.appendChild(swatch);
      entry.appendChild(document.createTextNode(one.legend));
      legend.appendChild(entry);
    });
    if (scale.empty) figure.appendChild(htmlNode('p', 'run-figure-note', options.emptyNote));
    figure.appendChild(legend);
    return figure;
  }

  space.plot = {plotScale: plotScale, plotPoints: plotPoints, drawPlot: drawPlot, colourOf: colourOf, figureFrame: figureFrame,
                least: least, largest: largest, offScaleSteps: offScaleSteps, niceTicks: niceTicks, tickText: tickText,
                decadeLabel: decadeLabel};
})(typeof SuiteRunPanels === 'object' ? SuiteRunPanels : module.exports);
