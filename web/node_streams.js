// Under node, the program's standard streams are the process's own file
// descriptors 0, 1 and 2, byte for byte, as for a native console program:
// each read() or write() of the program's C library is one read or write of
// the descriptor, with its count, its end of file and its error.
// (emscripten's defaults write whole lines through console.log, which drops
// a last line without a line feed or adds one, and its character devices take
// one byte per call, where a null ends the read: an end of input after every
// chunk.) A page that loads the programs' module gives its own Module.stdin,
// stdout and stderr, and this leaves them alone.
//
// Read: one fs.readSync of descriptor 0 for the length asked (musl asks for
// its 1024-byte buffer, the first iovec of its readv being empty): at a
// terminal a line, from a pipe what is there, and 0 bytes only at the end of
// file. Write: fs.writeSync until all is written or a write fails; a partial
// count is returned as write(2) returns it, so that the program's next write
// meets the failure. A failure is the descriptor's own errno (EAGAIN of a
// non-blocking descriptor, EISDIR, ENOSPC, EBADF), which the program reports.
//
// Signals: node ignores SIGPIPE and SIGXFSZ from its start, whatever the
// caller set, so the write gets EPIPE or EFBIG instead of the signal. The
// caller's setting cannot be known, and a shell leaves both at their default
// action, so the process ends as that action ends a native program: the
// signal's default is put back and the signal sent to the process itself.
// (Windows has neither signal: there the write fails, as natively.)
if (typeof process === 'object' && typeof require === 'function' && !Module['stdout']) {
  (function () {
    const fs = require('fs');
    const ENDING_SIGNAL = {EPIPE: 'SIGPIPE', EFBIG: 'SIGXFSZ'};
    // The errors a read or write of a standard stream can meet, as the
    // module's C library numbers them (WASI's errno values); any other is EIO.
    const ERRNO = {EACCES: 2, EAGAIN: 6, EBADF: 8, ECONNRESET: 15, EDQUOT: 19, EFBIG: 22, EINVAL: 28,
                   EIO: 29, EISDIR: 31, ENOMEM: 48, ENOSPC: 51, ENXIO: 60, EPERM: 63, EPIPE: 64};

    function errnoOf(error) {
      return ERRNO[error && error.code] || ERRNO.EIO;
    }

    function endBySignal(signal) {
      // libuv puts back the default action when a signal's last listener goes.
      const listener = function () {};
      process.on(signal, listener);
      process.removeListener(signal, listener);
      process.kill(process.pid, signal);
      // The signal arrives at once; a second's wait only guards the case where
      // it did not, and the write then fails as where the signal is ignored.
      Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 1000);
    }

    function read(stream, buffer, offset, length) {
      if (length === 0) return 0;
      for (;;) {
        try {
          return fs.readSync(0, buffer, offset, length, null);
        } catch (error) {
          if (error.code === 'EOF') return 0;  // Windows: a pipe's end
          if (error.code === 'EINTR') continue;
          throw new FS.ErrnoError(errnoOf(error));
        }
      }
    }

    function writer(fd) {
      return function (stream, buffer, offset, length) {
        let written = 0;
        while (written < length) {
          try {
            written += fs.writeSync(fd, buffer, offset + written, length - written, null);
          } catch (error) {
            if (error.code === 'EINTR') continue;
            if (written > 0) return written;
            if (ENDING_SIGNAL[error.code] && process.platform !== 'win32') endBySignal(ENDING_SIGNAL[error.code]);
            throw new FS.ErrnoError(errnoOf(error));
          }
        }
        return written;
      };
    }

    // Devices for the three streams (the callbacks are never called: the
    // devices' read and write are replaced as the file system starts).
    Module['stdin'] = function () { return null; };
    Module['stdout'] = function () {};
    Module['stderr'] = function () {};
    Module['preRun'] = [].concat(Module['preRun'] || [], function () {
      addOnInit(function () {
        FS.getStream(0).stream_ops.read = read;
        FS.getStream(1).stream_ops.write = writer(1);
        FS.getStream(2).stream_ops.write = writer(2);
      });
    });
  })();
}
