// A module's bytes as a page's script carries them (web/bundle.py): the
// base64 in a comment, the body of a function (V8 skips a comment far faster
// than it scans a string literal). wasmBytes(carried) reads them back from
// that function or from its source text. Shared by the engine (engine.js)
// and the start of the lab's worker (worker_start.js), which hands the
// worker the bytes.
(function (space) {
  'use strict';

  function decoded(base64) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(base64);
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  function wasmBytes(carried) {
    const text = String(carried);
    return decoded(text.slice(text.indexOf('/*') + 2, text.lastIndexOf('*/')));
  }

  space.moduleBytes = {wasmBytes: wasmBytes};
})(typeof SuiteRunPanels === 'object' ? SuiteRunPanels : module.exports);
