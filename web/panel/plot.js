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
  // {values, level}: x from step 1 to the longest series' last step, y in
  // whole decades around every positive finite value and level.
  //   {low, high}: the decades at the bottom and the top (high > low);
  //   steps: the last step on the x axis (at least 2);
  //   x(step), y(log10 of a value): the position in the plot;
  //   decades: the decades to label, at most seven;
  //   empty: true when no value can be drawn.
  function plotScale(series, width, height, margins) {
    const logs = [];
    let steps = 2;
    series.forEach(function (one) {
      steps = Math.max(steps, one.values.length);
      one.values.forEach(function (value) { if (value > 0 && isFinite(value)) logs.push(Math.log10(value)); });
      if (one.level > 0 && isFinite(one.level)) logs.push(Math.log10(one.level));
    });
    const empty = logs.length === 0;
    const low = empty ? 0 : Math.floor(Math.min.apply(null, logs));
    const high = empty ? 1 : Math.max(Math.ceil(Math.max.apply(null, logs)), low + 1);
    const plotWidth = width - margins.left - margins.right;
    const plotHeight = height - margins.top - margins.bottom;
    const decadeStep = Math.max(1, Math.ceil((high - low) / 6));
    const decades = [];
    for (let d = low; d <= high; d += decadeStep) decades.push(d);
    return {
      low: low, high: high, steps: steps, decades: decades, empty: empty,
      x: function (step) { return margins.left + (step - 1) / (steps - 1) * plotWidth; },
      y: function (logValue) { return margins.top + (high - logValue) / (high - low) * plotHeight; },
    };
  }

  // The points of one series on a scale: [[x, y]...] of its drawable values.
  function plotPoints(values, scale) {
    const points = [];
    values.forEach(function (value, k) {
      if (value > 0 && isFinite(value)) points.push([scale.x(k + 1), scale.y(Math.log10(value))]);
    });
    return points;
  }

  const SVG = 'http://www.w3.org/2000/svg';

  function svgNode(tag, attributes, text) {
    const node = document.createElementNS(SVG, tag);
    for (const key in attributes) node.setAttribute(key, String(attributes[key]));
    if (text !== undefined) node.textContent = text;
    return node;
  }

  function htmlNode(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  // A figure of series [{values, level, legend}] width px wide: the title
  // above, the x axis labelled xLabel, the legend below (one entry a
  // series, in its colour); emptyNote is shown when nothing can be drawn.
  function drawPlot(series, options) {
    const width = Math.max(280, Math.round(options.width));
    const height = Math.round(Math.min(320, Math.max(200, width * 0.45)));
    const margins = {left: 52, right: 12, top: 12, bottom: 34};
    const scale = plotScale(series, width, height, margins);
    const figure = htmlNode('figure', 'run-figure');
    figure.appendChild(htmlNode('figcaption', 'run-figure-title', options.title));
    const svg = svgNode('svg', {viewBox: '0 0 ' + width + ' ' + height, width: width, height: height, role: 'img',
                                'aria-label': options.title});
    figure.appendChild(svg);
    svg.appendChild(svgNode('rect', {x: margins.left, y: margins.top, width: width - margins.left - margins.right,
                                     height: height - margins.top - margins.bottom, class: 'run-figure-frame'}));
    scale.decades.forEach(function (d) {
      svg.appendChild(svgNode('line', {x1: margins.left - 4, x2: margins.left, y1: scale.y(d), y2: scale.y(d),
                                       class: 'run-figure-axis'}));
      svg.appendChild(svgNode('text', {x: margins.left - 6, y: scale.y(d) + 4, 'text-anchor': 'end'}, '1e' + d));
    });
    svg.appendChild(svgNode('text', {x: margins.left, y: height - 8}, '1'));
    svg.appendChild(svgNode('text', {x: width - margins.right, y: height - 8, 'text-anchor': 'end'}, String(scale.steps)));
    svg.appendChild(svgNode('text', {x: (margins.left + width - margins.right) / 2, y: height - 8,
                                     'text-anchor': 'middle'}, options.xLabel));
    const legend = htmlNode('ol', 'run-legend');
    series.forEach(function (one, index) {
      const colour = colourOf(index);
      if (one.level > 0 && isFinite(one.level)) {
        const level = scale.y(Math.log10(one.level));
        svg.appendChild(svgNode('line', {x1: margins.left, x2: width - margins.right, y1: level, y2: level,
                                         class: 'run-figure-level', stroke: colour}));
      }
      const points = plotPoints(one.values, scale);
      if (points.length > 1) {
        svg.appendChild(svgNode('polyline', {points: points.map(function (p) { return p[0].toFixed(1) + ',' + p[1].toFixed(1); }).join(' '),
                                             class: 'run-figure-line', stroke: colour}));
      }
      points.forEach(function (p) {
        if (points.length === 1 || points.length <= 40) {
          svg.appendChild(svgNode('circle', {cx: p[0].toFixed(1), cy: p[1].toFixed(1), r: 2.5, fill: colour,
                                             class: 'run-figure-point'}));
        }
      });
      const entry = htmlNode('li', 'run-legend-entry');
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

  space.plot = {plotScale: plotScale, plotPoints: plotPoints, drawPlot: drawPlot, colourOf: colourOf};
})(typeof SuiteRunPanels === 'object' ? SuiteRunPanels : module.exports);
