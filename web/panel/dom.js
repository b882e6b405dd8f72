// The page's elements, made as text: element(tag, className, text) and
// svgNode(tag, attributes, text). Nothing from a link or from a program's
// output is ever written into the page as markup.
(function (space) {
  'use strict';

  function element(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  const SVG = 'http://www.w3.org/2000/svg';

  function svgNode(tag, attributes, text) {
    const node = document.createElementNS(SVG, tag);
    for (const key in attributes) node.setAttribute(key, String(attributes[key]));
    if (text !== undefined) node.textContent = text;
    return node;
  }

  space.dom = {element: element, svgNode: svgNode};
})(typeof SuiteRunPanels === 'object' ? SuiteRunPanels : module.exports);
