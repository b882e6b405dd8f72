// The standard input of a run in the page, read as from a terminal: each
// read of the program's C library gets the bytes up to and including the
// next line feed, or as many as it asks for if the line is longer, and a
// read gets 0 bytes (the end of the input) only when every byte has been
// read. No line or buffer length changes what the program reads.
//
// The feed also keeps what a terminal would show: where in the output each
// read took its bytes (a typed line is echoed there), and the length of the
// output when a read first found no more input, which is where the program,
// at a terminal, would be waiting for the next line.
(function (space) {
  'use strict';

  // stdinFeed(input, outputLength): input the bytes (a Uint8Array);
  // outputLength() the length of the program's output so far.
  //   feed.read(buffer, offset, length): copies the next bytes of one read
  //     into buffer[offset...] (at most length) and returns their count.
  //   feed.reads: [{start, end, at}], input[start, end) given to one read
  //     when the output was `at` bytes long.
  //   feed.waitedAt: the output length when a read first found no more
  //     input, or null while none has.
  function stdinFeed(input, outputLength) {
    let position = 0;
    const feed = {
      reads: [],
      waitedAt: null,
      read: function (buffer, offset, length) {
        if (length <= 0) return 0;
        if (position >= input.length) {
          if (feed.waitedAt === null) feed.waitedAt = outputLength();
          return 0;
        }
        const start = position;
        const limit = Math.min(input.length, start + length);
        while (position < limit && input[position++] !== 10) { /* up to the line feed */ }
        buffer.set(input.subarray(start, position), offset);
        feed.reads.push({start: start, end: position, at: outputLength()});
        return position - start;
      },
    };
    return feed;
  }

  space.stdinFeed = stdinFeed;
})(typeof SuiteRunPanels === 'object' ? SuiteRunPanels : module.exports);
