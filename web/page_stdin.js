// The page's standard input (web/panel/stdin_feed.js): a page that gives
// Module.readStdin(buffer, offset, length) has every read of descriptor 0 made
// by it; it returns the count of bytes it put into buffer[offset...], at most
// length, and 0 only at the end of the input. (emscripten's own Module.stdin
// callback ends a read at the first null it returns, so a read that starts
// just after a full one could only see an end of input.) Under node, and
// without readStdin, this does nothing.
if (Module['readStdin']) {
  // A device of its own for descriptor 0, whose read is then replaced.
  Module['stdin'] = function () { return null; };
  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    addOnInit(function () {
      const stream = FS.getStream(0);
      stream.stream_ops = Object.assign({}, stream.stream_ops, {
        read: function (stream, buffer, offset, length) {
          return Module['readStdin'](buffer, offset, length);
        },
      });
    });
  });
}
