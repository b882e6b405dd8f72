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

  // A round's verdict from how the program's run says it ended ('settled',
  // 'limit', 'overflow') after `steps` steps, and its observed values:
  // {kind: 'overflow', step: the first value not finite (or the last step)},
  // {kind: 'limit', count}, {kind: 'settled', step}; each with its count.
  function verdictOf(values, steps, ending) {
    if (ending === 'overflow') {
      const first = values.findIndex(function (value) { return !isFinite(value); });
      return {kind: 'overflow', step: first >= 0 ? first + 1 : steps, count: steps};
    }
    if (ending === 'limit') return {kind: 'limit', count: steps};
    return {kind: 'settled', step: steps, count: steps};
  }

  // The rounds of a run from its trace (result.trace: the run's rounds as
  // its drivers reported them, each with startsAt and endsAt, the output's
  // length at its start and its end): those that ended before the first
  // read that found no more input, each
  // {inputs, values, level, count, verdict, end}.
  function roundsOfTrace(program, result) {
    const reads = readsOfKind(program.input);
    const tokens = tokensRead(result);
    const steps = reads[0] === 'start-value';
    const limit = result.waitedAt === null ? Infinity : result.waitedAt;
    const ended = result.trace.filter(function (round) { return round.ending !== null && round.endsAt < limit; });
    return ended.map(function (round, index) {
      const next = result.trace[index + 1];
      const at = Math.min(next ? next.startsAt : result.output.length, limit, result.output.length);
      const inputs = tokens.slice(index * reads.length, (index + 1) * reads.length).map(function (t) { return t.text; });
      const last = round.values[round.values.length - 1];
      return {
        inputs: inputs.length === reads.length ? inputs : [String(round.parameter)],
        count: round.steps, level: steps ? 0 : round.parameter,
        end: result.output.subarray(0, at).lastIndexOf(10) + 1,
        values: steps ? round.values.map(function (value) { return Math.abs(value - last); }) : round.values,
        verdict: verdictOf(round.values, round.steps, round.ending),
      };
    });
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
    if (result.trace) return Promise.resolve(roundsOfTrace(program, result));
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
                             trace.values.some(function (value) { return !isFinite(value); }) ? 'overflow'
                             : (steps ? program.input !== 'start-value/newton' || trace.count <= 2000
                                : trace.count < 5000) ? 'settled' : 'limit'),
        };
      }));
    }
    return Promise.all(traced);
  }

  space.rounds = {readsOfKind: readsOfKind, verdictOf: verdictOf, roundsOfRun: roundsOfRun, roundsOfTrace: roundsOfTrace,
                  tokensRead: tokensRead};
})(typeof SuiteRunPanels === 'object' ? SuiteRunPanels : module.exports);
