// The rounds of a run, for the panel's verdicts and plot: one function,
// roundsOfRun, between the program's run and what the page draws of it.
//
// The rounds are the program's own, as its drivers reported them through the
// run trace (run_trace.js): values, parameter and ending. A round is drawn
// when it ended before a read first found no more input (before the program
// was left waiting, or before the end of its input): the rounds that a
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
  // it) of the bytes the program's reads got, as text: what was typed for
  // each read, to name a round's input.
  function tokensRead(result) {
    const got = result.reads.length ? result.input.subarray(0, result.reads[result.reads.length - 1].end)
        : new Uint8Array(0);
    return new TextDecoder('utf-8').decode(got).split(/[ \t\n\v\f\r]+/).filter(function (token) {
      return token !== '';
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
      const inputs = tokens.slice(index * reads.length, (index + 1) * reads.length);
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

  // The rounds of the run result of program (engine.run): [] for a program
  // that reads nothing or reads one problem (the lab's, which runs no
  // rounds), else its trace's rounds (roundsOfTrace).
  function roundsOfRun(program, result) {
    const roundless = program.input === 'problem' || readsOfKind(program.input).length === 0;
    return roundless ? [] : roundsOfTrace(program, result);
  }

  space.rounds = {readsOfKind: readsOfKind, verdictOf: verdictOf, roundsOfRun: roundsOfRun, roundsOfTrace: roundsOfTrace,
                  tokensRead: tokensRead};
})(typeof SuiteRunPanels === 'object' ? SuiteRunPanels : module.exports);
