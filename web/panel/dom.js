// The page's elements, made as text: element(tag, className, text) and
// svgNode(tag, attributes, text). Nothing from a link or from a program's
// output is ever written into the page as markup. And copyText, the
// clipboard where the page may write to it; linkedResult, the page's other
// work held back for the result of the link it was opened with.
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

  // The first result of the link the page was opened with (a run link's,
  // #run=, or the lab's, #lab=) goes before the page's other work: the
  // panels' first runs wait for linkedResult(), which resolves at once on a
  // page opened without such a link, else once linkedResultShown() has been
  // called (by whoever shows that result, on every path: the result, a
  // refusal, a failure) and the page has painted it (the modules' compiles
  // and the hand-in form, some 5 ms of the page's thread, after that
  // frame: a second timer after the frame's, so after whatever the shower
  // itself does once the frame is painted); then the page's other scripts
  // (the book's hand-in form, handin.js) are told by the document's event
  // suite-linked-result.
  let linkedShown = null;
  const linked = typeof location === 'object' && /^#(run|lab)=/.test(location.hash)
    ? new Promise(function (resolve) { linkedShown = resolve; }) : Promise.resolve();
  function linkedResult() { return linked; }
  function linkedResultShown() {
    if (!linkedShown) return;
    const resolve = linkedShown;
    linkedShown = null;
    requestAnimationFrame(function () {
      setTimeout(function () {
        setTimeout(function () {
          resolve();
          document.dispatchEvent(new Event('suite-linked-result'));
        }, 0);
      }, 0);
    });
  }

  space.dom = {element: element, svgNode: svgNode, copyText: copyText, linkedResult: linkedResult,
               linkedResultShown: linkedResultShown};
})(typeof SuiteRunPanels === 'object' ? SuiteRunPanels : module.exports);
