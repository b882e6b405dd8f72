// The source listings of a page that keeps them in a script of their own
// (<details class="source" data-listing="FILE">, FILE filling each one's
// <pre> by its section's name: make_site.py), so that the page's first
// parse and the first frame of the link it was opened with are without
// them. FILE is read after that frame (the document's suite-linked-result,
// web/panel/dom.js), or where the run panels' script fails to load; at once
// on a page opened without such a link; and at once when a reader opens a
// listing before then.
(function () {
  const listing = document.querySelector('details.source[data-listing]');
  if (!listing) return;
  const file = listing.getAttribute('data-listing');
  let added = false;
  function add() {
    if (added) return;
    added = true;
    const script = document.createElement('script');
    script.src = file;
    document.head.appendChild(script);
  }
  document.addEventListener('toggle', function (event) {
    const target = event.target;
    if (target.matches && target.matches('details.source[data-listing]') && target.open) add();
  }, true);
  if (!/^#(run|lab)=/.test(location.hash)) {
    add();
    return;
  }
  const panels = Array.prototype.find.call(document.scripts, function (s) { return /run-panel\.js$/.test(s.src); });
  if (!panels) {
    add();
    return;
  }
  document.addEventListener('suite-linked-result', add);
  panels.addEventListener('error', add);
})();
