// The run trace against the programs' own output: each program of the table
// is run from its module on its sample input (one number a line) with the
// trace collected (run_trace.js), and every traced round must end where the
// printed round ends: the same rounds, the same count, the same last value as
// printed with six significant digits, the tolerance or start value typed,
// an ending of 'overflow' exactly where the round printed an infinity or a
// NaN, and every sweep's change above the tolerance but, in a settled round,
// the last. A trace that is not the run's (another round, another count, a step
// left out or added) fails here.
//   node run_trace_output_test.js <node folder of the build>
'use strict';
process.setMaxListeners(0);  // every instance of the module listens to the process
const path = require('path');
const folder = path.resolve(process.argv[2]);
const {collectRunTrace} = require(path.join(folder, 'run_trace.js'));
const table = require(path.join(folder, 'suite-program-table.js'));

// Each module's loader and bytes, by its name.
const modules = {};
function moduleOf(name) {
  if (!modules[name]) {
    modules[name] = {loader: require(path.join(folder, name + '.js')),
                     wasmBinary: require('zlib').gunzipSync(
                         Buffer.from(require(path.join(folder, name + '-wasm.js')).wasm, 'base64'))};
  }
  return modules[name];
}

function runProgram(program, text) {
  const name = program.name;
  const module = moduleOf(program.module);
  const input = Buffer.from(text);
  let offset = 0;
  const output = [];
  const options = {
    arguments: [name], wasmBinary: module.wasmBinary,
    stdin: function () { return offset < input.length ? input[offset++] : null; },
    stdout: function (byte) { if (byte !== null) output.push(byte); },
    stderr: function () {},
    quit: function (code, reason) { throw reason; },
  };
  const rounds = collectRunTrace(options);
  return new Promise(function (resolve) {
    module.loader(options).then(function () {
      resolve({output: Buffer.from(output).toString('utf8'), rounds: rounds});
    });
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

const notFinite = /(^|[^a-z])(-?inf|-?nan)/;
// The step limits of the rounds that have one: a round that reached it.
const limits = {'tolerance/3': 5000, 'tolerance/4': 5000, 'tolerance+factor/4': 5000, 'start-value/newton': 2000};

// The printed rounds of a program: for each, the lines before its count,
// the count, and whether a printed number is not finite.
function printedRounds(output) {
  const rounds = [];
  const pattern = /次数：(-?\d+)\n/g;
  let from = 0;
  for (let match; (match = pattern.exec(output)) !== null; from = pattern.lastIndex) {
    const lines = output.slice(from, match.index).split(/\n|：/).filter(function (line) { return line !== ''; });
    rounds.push({lines: lines, count: Number(match[1]), overflow: lines.some(function (l) { return notFinite.test(l); })});
  }
  return rounds;
}

function checkReading(program, numbers, run) {
  const problems = [];
  const printedList = printedRounds(run.output);
  const perRound = program.input === 'tolerance+factor/4' ? 2 : 1;
  const startValues = program.input.startsWith('start-value');
  if (run.rounds.length !== printedList.length) {
    problems.push(run.rounds.length + ' rounds traced, ' + printedList.length + ' printed');
  }
  printedList.forEach(function (shown, k) {
    const traced = run.rounds[k];
    if (!traced) return;
    const where = 'round ' + (k + 1) + ': ';
    const steps = traced.values.length;
    const count = program.input === 'start-value/heron' ? traced.steps + 1
        : startValues && traced.ending === 'limit' ? traced.steps + 1 : traced.steps;
    if (traced.steps !== steps) problems.push(where + traced.steps + ' steps at its end, ' + steps + ' steps traced');
    if (count !== shown.count) problems.push(where + 'count ' + count + ', the program prints ' + shown.count);
    if (k * perRound < numbers.length && traced.parameter !== numbers[k * perRound]) {
      problems.push(where + 'parameter ' + traced.parameter + ', typed ' + numbers[k * perRound]);
    }
    if ((traced.ending === 'overflow') !== shown.overflow) {
      problems.push(where + 'ending ' + traced.ending + ', printed ' + shown.lines.join(' '));
    }
    if (traced.ending === 'limit' && traced.steps !== limits[program.input]) {
      problems.push(where + 'the limit reached after ' + traced.steps + ' steps');
    }
    // A sweep round goes on while its largest change is above the tolerance.
    if (!startValues && traced.ending !== 'overflow') {
      const tolerance = traced.parameter;
      const goneOn = traced.values.slice(0, -1).every(function (change) { return change > tolerance; });
      const last = traced.values[steps - 1] > tolerance;
      if (!goneOn || last !== (traced.ending === 'limit')) {
        problems.push(where + 'changes ' + traced.values.slice(-3).join(', ') + ' against the tolerance ' + tolerance
                      + ', ending ' + traced.ending);
      }
    }
    if (startValues && printed(traced.values[steps - 1]) !== shown.lines[shown.lines.length - 1]) {
      problems.push(where + 'last iterate ' + printed(traced.values[steps - 1]) + ', the program prints '
                    + shown.lines[shown.lines.length - 1]);
    }
  });
  return problems;
}

// A root finder without input: one round, one traced value a printed step
// line (the iterate, or the midpoint of halving's bracket, whose result line
// is that midpoint), then the value printed last, and the round's ending.
function checkFixed(program, run) {
  const lines = run.output.split('\n');
  const round = run.rounds[0];
  if (run.rounds.length !== 1 || round.ending === null) return [run.rounds.length + ' rounds traced, 1 ended expected'];
  const problems = [];
  const stepLines = lines.slice(0, -1);
  if (round.values.length !== stepLines.length - (program.name === 'halving' ? 1 : 0)) {
    problems.push(round.values.length + ' steps traced, ' + stepLines.length + ' lines printed');
  }
  if (program.name === 'halving') {
    if ('结果：' + printed(round.values[round.values.length - 1]) !== stepLines[stepLines.length - 1]) {
      problems.push('last midpoint ' + printed(round.values[round.values.length - 1]) + ', the program prints '
                    + stepLines[stepLines.length - 1]);
    }
  } else {
    round.values.forEach(function (value, k) {
      if (printed(value) !== stepLines[k]) problems.push('step ' + (k + 1) + ': ' + printed(value) + ', printed ' + stepLines[k]);
    });
  }
  // halving's residual test never holds on its bracket: its 19 steps are its limit.
  const ending = program.name === 'halving' ? 'limit' : 'settled';
  if (round.ending !== ending) problems.push('ending ' + round.ending + ', not ' + ending);
  return problems;
}

async function main() {
  let failures = 0;
  let rounds = 0;
  for (const program of table) {
    const numbers = program.sample === '' ? [] : program.sample.split(' ').map(Number);
    const run = await runProgram(program, numbers.join('\n') + '\n');
    let problems;
    if (program.input !== 'none') {
      problems = checkReading(program, numbers, run);
    } else if (program.name === 'halving' || /^(tangent|chord)-/.test(program.name)) {
      problems = checkFixed(program, run);
    } else {
      problems = run.rounds.length === 0 ? [] : [run.rounds.length + ' rounds traced by a program without rounds'];
    }
    rounds += run.rounds.length;
    if (problems.length) {
      failures += 1;
      console.log(program.name + ': ' + problems.join('; '));
    }
  }
  console.log(rounds + ' rounds traced, ' + failures + ' programs whose trace differs from their output');
  process.exitCode = failures === 0 && rounds > 0 ? 0 : 1;
}
main();
