// Under node, the program's standard streams are the process's own file
// descriptors 0, 1 and 2, byte for byte, as for a native console program.
// (emscripten's defaults write whole lines through console.log, which drops
// a last line without a line feed or adds one, and read standard input
// through a prompt.) A page that loads the programs' module gives its own
// Module.stdin, stdout and stderr, and this leaves them alone.
if (typeof process === 'object' && typeof require === 'function' && !Module['stdout']) {
  (function () {
    const fs = require('fs');
    const pending = {1: [], 2: []};
    function flush(fd) {
      const bytes = pending[fd];
      if (bytes.length === 0) return;
      const buffer = Buffer.from(bytes);
      bytes.length = 0;
      let written = 0;
      while (written < buffer.length) {
        try {
          written += fs.writeSync(fd, buffer, written);
        } catch (error) {
          if (error.code !== 'EAGAIN') throw error;
        }
      }
    }
    function writer(fd) {
      return function (byte) {
        if (byte !== null) pending[fd].push(byte);
      };
    }
    // Each read() of the program's C library returns what one read of
    // descriptor 0 gave (a line, at a terminal); 0 bytes are its end.
    const chunk = Buffer.alloc(65536);
    let chunkLength = 0;
    let chunkOffset = 0;
    let lastWasByte = false;
    function reader() {
      if (chunkOffset < chunkLength) {
        lastWasByte = true;
        return chunk[chunkOffset++];
      }
      if (lastWasByte) {
        lastWasByte = false;
        return null;
      }
      for (;;) {
        try {
          chunkLength = fs.readSync(0, chunk, 0, chunk.length, null);
          break;
        } catch (error) {
          if (error.code === 'EOF') { chunkLength = 0; break; }
          if (error.code !== 'EAGAIN') throw error;
        }
      }
      chunkOffset = 0;
      if (chunkLength === 0) return null;
      lastWasByte = true;
      return chunk[chunkOffset++];
    }
    Module['stdin'] = reader;
    Module['stdout'] = writer(1);
    Module['stderr'] = writer(2);
    // Each write() of the program's C library is written to its descriptor
    // at once, as one write, and a write that fails (a full disk, a closed
    // pipe) fails the program's write, which the program then reports.
    Module['preRun'] = [].concat(Module['preRun'] || [], function () {
      addOnInit(function () {
        [1, 2].forEach(function (fd) {
          const operations = FS.getStream(fd).stream_ops;
          const write = operations.write;
          operations.write = function (stream, buffer, offset, length, position) {
            const written = write(stream, buffer, offset, length, position);
            try {
              flush(fd);
            } catch (error) {
              pending[fd].length = 0;
              throw new FS.ErrnoError(29);  // EIO
            }
            return written;
          };
        });
      });
    });
    // Anything still pending as the process ends; if that write fails, the
    // status says the output is incomplete.
    process.on('exit', function () {
      for (const fd of [1, 2]) {
        try {
          flush(fd);
        } catch (error) {
          pending[fd].length = 0;
          process.exitCode = 1;
        }
      }
    });
  })();
}
