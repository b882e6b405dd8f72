// The page's elements, made as text: element(tag, className, text) and
// svgNode(tag, attributes, text). Nothing from a link or from a program's
// output is ever written into the page as markup. And copyText, the
// clipboard where the page may write to it.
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

  // Writes text to the clipboard; then(true) once it is there, then(false)
  // where the page may not (file://, a refusal), to show the text instead.
  function copyText(text, then) {
    const clipboard = navigator.clipboard;
    if (clipboard && clipboard.writeText) {
      clipboard.writeText(text).then(function () { then(true); }, function () { then(false); });
    } else {
      then(false);
    }
  }

  space.dom = {element: element, svgNode: svgNode, copyText: copyText};
})(typeof SuiteRunPanels === 'object' ? SuiteRunPanels : module.exports);
