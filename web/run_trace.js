// The trace of one run of a program of the module, as the program's own
// drivers report it (common/run_trace.hpp): collectRunTrace(options) sets
// options.onRunTrace, the module's callback for it, and returns the array
// that the run fills, one entry a round:
//
//   {round: 1, parameter: 0.001, values: [...], steps: 12, ending: 'settled'}
//
// parameter: the round's tolerance (a sweep round) or start value (a root
// finder's round), as the program read it; values[k]: step k + 1's value,
// the largest change of a sweep or the iterate of a root finder's step;
// steps and ending ('settled', 'limit' or 'overflow'): how the round ended,
// both null while it has not (the run stopped inside it).
//
// The array's records (not enumerable: the rounds compare and clone as an
// array): the run's named records beside its rounds, in order,
// each {name, values: [numbers], text} (common/run_trace.hpp's record).
'use strict';

function collectRunTrace(options) {
  const rounds = [];
  Object.defineProperty(rounds, 'records', {value: [], enumerable: false});
  function roundNumbered(number) {
    let last = rounds[rounds.length - 1];
    if (!last || last.round !== number) {
      last = {round: number, parameter: null, values: [], steps: null, ending: null};
      rounds.push(last);
    }
    return last;
  }
  options.onRunTrace = function (kind, round, step, value) {
    if (kind === 'record') {
      rounds.records.push(value);
      return;
    }
    const entry = roundNumbered(round);
    if (kind === 'start') {
      entry.parameter = value;
    } else if (kind === 'step') {
      entry.values[step - 1] = value;
    } else if (kind === 'end') {
      entry.steps = step;
      entry.ending = value;
    }
  };
  return rounds;
}

if (typeof module === 'object' && module.exports) module.exports = {collectRunTrace: collectRunTrace};
