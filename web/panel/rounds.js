// The rounds of a run, for the panel's verdicts and plot: one function,
// roundsOfRun, between the program's run and what the page draws of it.
//
// A round is drawn when every number it reads was in the input before the
// input ended (or before the program was left waiting): the rounds that a
// program runs on after the end of its input repeat the last round read and
// are not drawn again.
(function (space) {
  'use strict';

  // What one round of a program of this input kind reads: 'tolerance/3'
  // reads ['tolerance'], 'tolerance+factor/4' ['tolerance', 'factor'],
  // 'start-value/newton' ['start-value']; 'none' nothing.
  function readsOfKind(kind) {
    return kind === 'none' ? [] : kind.split('/')[0].split('+');
  }

  // The tokens (runs of bytes between white space, as the C library skips
  // it) of the bytes the program's reads got, each {text, read: the index of
  // the read that gave its first byte}.
  function tokensRead(result) {
    const tokens = [];
    const decoder = new TextDecoder('utf-8');
    const input = result.input;
    result.reads.forEach(function (read, index) {
      for (let i = read.start; i < read.end; ++i) {
        const blank = input[i] === 32 || (input[i] >= 9 && input[i] <= 13);
        const startsToken = !blank && (i === 0 || input[i - 1] === 32 || (input[i - 1] >= 9 && input[i - 1] <= 13));
        if (startsToken) tokens.push({start: i, end: i, read: index});
        if (!blank) tokens[tokens.length - 1].end = i + 1;
      }
    });
    return tokens.map(function (token) {
      return {text: decoder.decode(input.subarray(token.start, token.end)), read: token.read};
    });
  }

  // How a round stopped, from its observed steps: {kind: 'overflow', step}
  // at the first value that is not finite; else {kind: 'limit'} when the
  // step limit ended it; else {kind: 'settled', step: its count}.
  function verdictOf(values, count, settled) {
    const first = values.findIndex(function (value) { return !isFinite(value); });
    if (first >= 0) return {kind: 'overflow', step: first + 1, count: count};
    if (!settled) return {kind: 'limit', count: count};
    return {kind: 'settled', step: count, count: count};
  }

  // Where in the output round `index` ends: just after the last line feed
  // before the read of the next round's first number (the first read that
  // found no more input, or the end of the output, after the last round
  // read), or null when that read is the round's own (its numbers came in
  // one line).
  function roundEnd(result, tokens, perRound, index) {
    const next = tokens[(index + 1) * perRound];
    const own = tokens[index * perRound];
    if (next && next.read === own.read) return null;
    const at = next ? result.reads[next.read].at : result.waitedAt !== null ? result.waitedAt : result.output.length;
    return result.output.subarray(0, at).lastIndexOf(10) + 1;
  }

  // The rounds of the run result of program (engine.run): a promise of
  // [{inputs: [token...], values, level, count, verdict, end}], values the
  // largest change per sweep, or the distance of each step's iterate from
  // the round's last, level the round's tolerance (0 for a root finder).
  function roundsOfRun(program, result) {
    const reads = readsOfKind(program.input);
    if (reads.length === 0) return Promise.resolve([]);
    const tokens = tokensRead(result);
    const count = Math.min(Math.floor(tokens.length / reads.length), Number(program.rounds));
    const traced = [];
    for (let index = 0; index < count; ++index) {
      const inputs = tokens.slice(index * reads.length, (index + 1) * reads.length).map(function (t) { return t.text; });
      const numbers = inputs.map(Number);
      const end = roundEnd(result, tokens, reads.length, index);
      if (numbers.some(isNaN)) break;
      traced.push(space.engine.traceRound(program, numbers).then(function (trace) {
        const steps = reads[0] === 'start-value';
        const last = trace.values[trace.values.length - 1];
        return {
          inputs: inputs, count: trace.count, end: end, level: steps ? 0 : numbers[0],
          values: steps ? trace.values.map(function (value) { return Math.abs(value - last); }) : trace.values,
          verdict: verdictOf(trace.values, trace.count,
                             steps ? program.input !== 'start-value/newton' || trace.count <= 2000 : trace.count < 5000),
        };
      }));
    }
    return Promise.all(traced);
  }

  space.rounds = {readsOfKind: readsOfKind, verdictOf: verdictOf, roundsOfRun: roundsOfRun, tokensRead: tokensRead};
})(typeof SuiteRunPanels === 'object' ? SuiteRunPanels : module.exports);
