// The run panels' drawings against the programs: for every round of the
// sample input of each iterative program and root finder, the module's
// observer (web_trace_sweeps, web_trace_steps) ends where the program's own
// round ends: the same count, and for the root finders the same last
// iterate, printed with six significant digits. A drawing of a round the
// program does not run (another system, another sweep, another stopping rule)
// fails here.
//   node observers_test.js <web folder of the build>
'use strict';
process.setMaxListeners(0);  // every instance of the module listens to the process
const path = require('path');
const folder = path.resolve(process.argv[2]);
const SuitePrograms = require(path.join(folder, 'suite-programs.js'));
const wasmBinary = require('zlib').gunzipSync(
    Buffer.from(require(path.join(folder, 'suite-programs-wasm.js')).SuiteProgramsWasm, 'base64'));
const table = new Function(require('fs').readFileSync(path.join(folder, 'suite-program-table.js'), 'utf8')
                           + '; return SuiteProgramTable;')();

function runProgram(name, text) {
  const input = Buffer.from(text);
  let offset = 0;
  const output = [];
  return new Promise(function (resolve) {
    SuitePrograms({
      arguments: [name], wasmBinary: wasmBinary,
      stdin: function () { return offset < input.length ? input[offset++] : null; },
      stdout: function (byte) { if (byte !== null) output.push(byte); },
      stderr: function () {},
      quit: function (code, reason) { throw reason; },
    }).then(function () { resolve(Buffer.from(output).toString('utf8')); });
  });
}

// printf's %g for the values the programs print (C++'s default six digits).
function printed(value) {
  if (Number.isNaN(value)) return 'nan';
  if (!isFinite(value)) return value > 0 ? 'inf' : '-inf';
  if (value === 0) return Object.is(value, -0) ? '-0' : '0';
  const exponent = Math.floor(Math.log10(Math.abs(Number(value.toPrecision(6)))));
  if (exponent < -4 || exponent >= 6) {
    const [mantissa, power] = value.toExponential(5).split('e');
    const digits = Number(power);
    return mantissa.replace(/\.?0+$/, '') + 'e' + (digits < 0 ? '-' : '+') + String(Math.abs(digits)).padStart(2, '0');
  }
  return value.toPrecision(6).replace(/(\.\d*?)0+$/, '$1').replace(/\.$/, '');
}

async function main() {
  const tracer = await SuitePrograms({arguments: [], noInitialRun: true, wasmBinary: wasmBinary});
  const capacity = 10000;
  const values = tracer._malloc(8 * capacity);
  const counted = tracer._malloc(4);
  function trace(kind, name, first, second) {
    const size = tracer.lengthBytesUTF8(name) + 1;
    const pointer = tracer._malloc(size);
    tracer.stringToUTF8(name, pointer, size);
    let count, observed;
    if (kind === 'sweeps') {
      count = tracer._web_trace_sweeps(pointer, first, second, values, capacity);
      observed = Math.min(count, capacity);
    } else {
      observed = tracer._web_trace_steps(pointer, first, values, capacity, counted);
      count = tracer.HEAP32[counted >> 2];
    }
    tracer._free(pointer);
    return {count: count, values: Array.from(new Float64Array(tracer.HEAPF64.buffer, values, observed))};
  }
  let failures = 0;
  let rounds = 0;
  for (const program of table) {
    if (program.input === 'none') continue;
    const numbers = program.sample.split(' ').map(Number);
    const output = await runProgram(program.name, numbers.join('\n') + '\n');
    // The count ends each round's report: 迭代次数：N or 次数：N.
    const counts = Array.from(output.matchAll(/次数：(-?\d+)/g), function (match) { return Number(match[1]); });
    const perRound = program.input === 'tolerance+factor/4' ? 2 : 1;
    const reports = output.split(/次数：-?\d+\n/);
    for (let round = 0; round < counts.length; ++round) {
      const typed = numbers.slice(round * perRound, (round + 1) * perRound);
      let result, last = null;
      if (program.input.startsWith('start-value')) {
        result = trace('steps', program.name, typed[0]);
        const lines = reports[round].split(/\n|：/).filter(function (line) { return line !== ''; });
        last = lines[lines.length - 1];
      } else {
        result = trace('sweeps', program.name, typed[0], perRound === 2 ? typed[1] : 0);
      }
      rounds += 1;
      const problems = [];
      if (result.count !== counts[round]) problems.push('count ' + result.count + ', the program prints ' + counts[round]);
      if (last !== null && printed(result.values[result.values.length - 1]) !== last) {
        problems.push('last iterate ' + printed(result.values[result.values.length - 1]) + ', the program prints ' + last);
      }
      if (result.values.length === 0) problems.push('no step observed');
      if (problems.length) {
        failures += 1;
        console.log(program.name + ' round ' + (round + 1) + ' (' + typed.join(', ') + '): ' + problems.join('; '));
      }
    }
  }
  console.log(rounds + ' rounds traced, ' + failures + ' differ from the programs');
  process.exitCode = failures === 0 && rounds > 0 ? 0 : 1;
}
main();
