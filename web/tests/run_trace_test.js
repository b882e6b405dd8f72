// The run trace's collector (web/run_trace.js) on events made up for it:
// rounds in the order they come, each step's value at its place, a round's
// end, a round the run stopped inside of left open, and named records kept
// beside the rounds.
//   node run_trace_test.js
'use strict';
const assert = require('assert');
const path = require('path');
const {collectRunTrace} = require(path.join(__dirname, '..', 'run_trace.js'));

const options = {arguments: ['simult-3a']};
const rounds = collectRunTrace(options);
assert.strictEqual(typeof options.onRunTrace, 'function', 'the collector sets onRunTrace on the options');
assert.deepStrictEqual(options.arguments, ['simult-3a'], 'the other options are left as they are');
const events = [
  ['start', 1, 0, 0.001], ['step', 1, 1, 1.5], ['step', 1, 2, 0.25], ['end', 1, 2, 'settled'],
  ['start', 2, 0, 0], ['step', 2, 1, NaN], ['end', 2, 1, 'overflow'],
  ['record', 0, 0, {name: 'system', values: [2, 1, 1, 3], text: ''}],
  ['start', 3, 0, -1], ['step', 3, 1, Infinity], ['step', 3, 2, 2],
  ['record', 0, 0, {name: 'derivative', values: [], text: '2*x'}],
];
for (const event of events) options.onRunTrace.apply(null, event);
assert.deepStrictEqual(rounds, [
  {round: 1, parameter: 0.001, values: [1.5, 0.25], steps: 2, ending: 'settled'},
  {round: 2, parameter: 0, values: [NaN], steps: 1, ending: 'overflow'},
  {round: 3, parameter: -1, values: [Infinity, 2], steps: null, ending: null},
]);
assert.deepStrictEqual(rounds.records, [{name: 'system', values: [2, 1, 1, 3], text: ''},
                                        {name: 'derivative', values: [], text: '2*x'}],
                       'records are kept in order beside the rounds, none taken for a round');

// A round's steps may come without its start (a driver that reports none).
const bare = {};
const only = collectRunTrace(bare);
bare.onRunTrace('step', 1, 1, 2.1);
bare.onRunTrace('end', 1, 1, 'limit');
assert.deepStrictEqual(only, [{round: 1, parameter: null, values: [2.1], steps: 1, ending: 'limit'}]);
console.log('run trace collector: all checks passed');
