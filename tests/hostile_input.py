#!/usr/bin/env python3
"""Feeds one program of the suite many generated inputs and checks each run.

For every input: the program exits within the time bound, writes exactly
the rounds it must in the shape its kind of program has, and follows the
input convention of `std::cin >> double`:
  - two rounds whose reads gave the same numbers write the same bytes;
  - after the first read that fails (a non-number, an overflow, the end of
    the input), the stream stays failed and every later read leaves its
    variable unchanged, so each later round repeats the round before it.
    A start-value program starts a round after the failure from the previous
    round's last iterate, so there the repetition is checked from the second
    round after the failure on.
Where the first failed read met a token (a non-number, stored as 0, or an
overflow, stored as the largest double), the status is 2 and standard error
is exactly the one line that names the round and the token
(suite_sources.bad_token_line); where it met the end of the input, or no
read failed, the status is 0 and standard error is silent.
Which read fails, what it stores and the token it met are taken from a probe (read-doubles)
that reads with `std::cin >> double` of GCC's libstdc++, the rule the
programs' reader follows in every build, not guessed. Where the build's own
library is another, and in a cross build, the probe is built for this
machine and run without the emulator (--reader-emulator=). A Windows
program reads its standard input in text mode, where CR LF is read as LF and
a Ctrl-Z byte ends the input: an input with a CR or a Ctrl-Z goes to the
probe built for the target (--text-mode-reader), under the emulator.

Two checks hold the program to more than itself:
  - golden rounds: every round, before the first failed read, whose numbers
    are those of a round of one of the program's golden cases prints that
    golden round's bytes (the generator makes such rounds often, in other
    spellings of the same numbers);
  - re-reading: the program run again on the numbers the probe read, written
    out exactly (and the first failed read as a text that fails the same
    way), prints the same bytes, so a program that reads a spelling otherwise
    than `std::cin >> double` does is caught.

The generator is seeded: a failure prints the seed, the case number and the
input, and --seed/--case replay it.

Each input is run in a process of its own, all inputs as one batch in the way
--batch names (python/suitetools/batch_runs.py): one start for all under
node, qemu-user or wine, where a start costs a hundred times a native one,
and natively a fork per input.

  hostile_input.py --source-dir DIR --name NAME --program PATH --reader PATH
                   [--encoding gbk|utf-8] [--emulator PREFIX] [--reader-emulator PREFIX]
                   [--text-mode-reader PATH]
                   [--batch process|preload:LIBRARY|node:DRIVER|wine] [--line-end lf|crlf]
                   [--nan-sign-free] [--seed N] [--cases N] [--case N] [--timeout S]
"""
import argparse
import random
import subprocess
import sys

from suitetools import batch_runs, golden_cases, program_table, suite_sources

NUMBERS = ["0", "1", "-1", "0.5", "2", "3", "1.5", "0.001", "1e-6", "2.5", "1.8", "100",
           "1e200", "1e300", "-0.5", "5", "0.3", "1e-300", "4.9e-324", "1.7976931348623157e308",
           "1e39", "-3.5e38", "1e-46"]  # the last three: beyond a float's range
HOSTILE = ["", " ", "\t", "\n", "\r\n", "\x00", "+", "-", ".", "+-1", "-.", "e5", "1e", "1.5e",
           "1.5e+", "0x1p3", "nan", "inf", "-inf", "1e400", "-1e99999", "1e-400", "1,5",
           "\xff\xfe", "１", "0.0.1", "--2", "1e+-3", "2.5e-324"]
SPACES = [" ", "\n", "\t", "  ", "\r\n", "\x00"]
LARGEST = float.fromhex("0x1.fffffffffffffp+1023")


def spellings(token, value):
    """Texts that std::cin >> double reads as the same number as token."""
    spelled = [token, repr(value), repr(value).upper(), "%.17g" % value, "%.20e" % value]
    if token[0].isdigit():
        spelled += ["+" + token, "00" + token]
    return spelled


def generate(rng, rounds, golden_rounds):
    """One input: tokens of every hostile kind joined by random white space.
    golden_rounds: for each golden round, its (token, number) per read."""
    style = rng.randrange(12)
    if style == 0:
        return bytes(rng.randrange(256) for _ in range(rng.randrange(200)))
    if style == 1:
        return b""
    if style == 2:
        return bytes(rng.choice(b" \t\n\r\v\f") for _ in range(rng.randrange(1, 50)))
    if style == 3:
        digits = "".join(rng.choice("0123456789") for _ in range(rng.randrange(300, 5000)))
        if rng.random() < 0.5:
            cut = rng.randrange(len(digits))
            digits = digits[:cut] + "." + digits[cut:]
        return (rng.choice(["", "-", "0.", "1e-"]) + digits + rng.choice(["", "e9", "e-99999", " 1 2 3"])).encode()
    tokens = []
    if style >= 8 and golden_rounds:
        # Mostly the numbers of golden rounds, now and then a round of other
        # numbers (some of them too large for a float) or a hostile text.
        per_round = len(golden_rounds[0])
        for _ in range(rng.randrange(1, rounds + 2)):
            pick = rng.random()
            if pick < 0.75:
                tokens += [rng.choice(spellings(token, value)) for token, value in rng.choice(golden_rounds)]
            elif pick < 0.95:
                tokens += [rng.choice(NUMBERS) for _ in range(per_round)]
            else:
                tokens.append(rng.choice(HOSTILE))
    else:
        numbers = NUMBERS + [token for golden in golden_rounds for token, _ in golden]
        for _ in range(rng.randrange(1, 14)):
            pick = rng.random()
            if pick < 0.55:
                token = rng.choice(numbers)
            elif pick < 0.9:
                token = rng.choice(HOSTILE)
            else:
                exponent = rng.choice([rng.randrange(-400, 400), rng.randrange(-10**6, 10**6)])
                token = "%s%d.%de%d" % (rng.choice(["", "-", "+"]), rng.randrange(10), rng.randrange(1000), exponent)
            tokens.append(token)
    text = "".join(t + rng.choice(SPACES) for t in tokens)
    data = text.encode("utf-8", "surrogateescape")
    if style == 4 and data:
        data = data[: rng.randrange(len(data))]  # cut off, perhaps in mid-number
    return data


class Runner:
    """Runs the program and the probe on batches of inputs, in the way the
    build runs many inputs (batch_runs.py)."""

    def __init__(self, args):
        self.args = args

    def programs(self, inputs):
        """[Run] of the program on each input."""
        return batch_runs.run_batch(self.args.batch, self.args.emulator, self.args.program, [], inputs,
                                    self.args.timeout)

    def all_runs(self, inputs, reads):
        """An iterator of (run, reads, rerun) for each input: the program's
        run, the probe's reads and the program's run on the numbers read,
        written out exactly."""
        reads_of = self.probes(inputs, reads)
        rereading = [rereading_input(reads) for reads in reads_of]
        runs = self.programs(inputs + rereading)
        return iter(zip(runs[:len(inputs)], reads_of, runs[len(inputs):]))

    def probes(self, inputs, reads):
        """For each input, [(read ok, stored, number after the read, token)] for
        each read (token: the bytes a failed read that stored met, else None).
        A probe built for the build machine (--reader-emulator given) runs a
        process per input; an input that a Windows program's text mode changes
        (a CR or a Ctrl-Z byte) goes to the target's probe (--text-mode-reader)
        under the emulator, in one batch."""
        text_mode = [self.args.text_mode_reader is not None and (b"\r" in data or b"\x1a" in data)
                     for data in inputs]
        if self.args.reader_emulator is None:
            batch, emulator = self.args.batch, self.args.emulator
        else:
            batch, emulator = "process", self.args.reader_emulator
        probed = {}
        for reader, batch, emulator, wanted in ((self.args.reader, batch, emulator, False),
                                                (self.args.text_mode_reader, self.args.batch, self.args.emulator,
                                                 True)):
            numbers = [number for number, changed in enumerate(text_mode) if changed == wanted]
            if not numbers:
                continue
            runs = batch_runs.run_batch(batch, emulator, reader, [str(reads)], [inputs[n] for n in numbers],
                                        self.args.timeout)
            for number, probe in zip(numbers, runs):
                probed[number] = self.reads_of(reader, probe, reads)
        return [probed[number] for number in range(len(inputs))]

    @staticmethod
    def reads_of(reader, probe, reads):
        if probe.returncode != 0 or probe.stderr:
            raise RuntimeError("the probe %s failed: status %s, standard error %r"
                               % (reader, probe.returncode, probe.stderr[:500]))
        lines = probe.stdout.splitlines()
        reads_done = [(ok == b"ok", stored == b"stored", float.fromhex(value.decode()),
                       None if token == b"-" else bytes.fromhex(token.decode()))
                      for ok, stored, value, token in (line.split() for line in lines)]
        if len(reads_done) != reads:
            raise RuntimeError("the probe reported %d reads, not %d" % (len(reads_done), reads))
        return reads_done


def ended(runs, timeout):
    """The runs of an input, or TimeoutExpired where one did not end in time."""
    run, reads, rerun = runs
    if run.returncode is None or rerun.returncode is None:
        raise subprocess.TimeoutExpired("the program", timeout)
    return runs


def without_line_ends(output, line_end):
    """The output with line feeds for its line ends, and a problem if a line
    end is not the platform's."""
    if line_end == b"\n":
        return output, None  # a stray carriage return stays and fails the checks
    if output.count(b"\r") != output.count(b"\r\n") or output.count(b"\n") != output.count(b"\r\n"):
        return output, "a line end that is not %r" % line_end
    return output.replace(b"\r\n", b"\n"), None


def good_rounds(reads, per_round, rounds):
    """The numbers of each round before the round of the first failed read,
    as hexadecimal texts (0 and -0 are other numbers to a program)."""
    values = []
    for r in range(rounds):
        chunk = reads[r * per_round:(r + 1) * per_round]
        if not all(ok for ok, _, _, _ in chunk):
            break
        values.append(tuple(value.hex() for _, _, value, _ in chunk))
    return values


def rereading_input(reads):
    """The numbers read, written out exactly, up to the first failed read,
    which is written as a text that fails the same way."""
    lines = []
    for ok, stored, value, _ in reads:
        if ok:
            lines.append(repr(value))  # the shortest text that reads back as the same double
            continue
        if stored and value == 0:
            lines.append("x")
        elif stored and abs(value) == LARGEST:
            lines.append("-1e999" if value < 0 else "1e999")
        elif stored:
            raise RuntimeError("a failed read stored %r: no text fails that way" % value)
        break  # "kept": the input ends here
    return "".join(line + "\n" for line in lines).encode()


def expected_ending(name, reads, per_round, texts, line_end):
    """(status, standard error) of a run whose reads the probe gave."""
    for number, (ok, stored, value, token) in enumerate(reads):
        if ok:
            continue
        if not stored:
            break  # the end of the input
        return 2, suite_sources.bad_token_line(texts, name, number // per_round + 1, abs(value) == LARGEST,
                                               token, line_end)
    return 0, b""


def check_shape(kind_name, rounds, rest, expected_rounds, texts):
    kind = suite_sources.KINDS[kind_name]
    problems = []
    if rest:
        problems.append("output after the last round: %r" % rest[:200])
    if len(rounds) != expected_rounds:
        problems.append("%d rounds, expected %d" % (len(rounds), expected_rounds))
    prefix = b"".join(texts[prompt] for prompt in kind.prompts if prompt)
    count_label = texts[kind.count]
    for number, (text, count) in enumerate(rounds, 1):
        if not text.startswith(prefix):
            problems.append("round %d does not start with the prompts" % number)
            continue
        lines = text[len(prefix):].split(b"\n")[:-1]
        if kind.value_lines is not None:
            if len(lines) != kind.value_lines + 1 or not 1 <= count <= 5000:
                problems.append("round %d: %d lines, count %d" % (number, len(lines), count))
            if any(count_label in line for line in lines[:-1]):
                problems.append("round %d: a value line holds the count label" % number)
        elif kind_name == "start-value/newton":
            if not (1 <= count <= 2000 and len(lines) == count + 1) and not (count == 2001 and len(lines) == 2001):
                problems.append("round %d: %d lines, count %d" % (number, len(lines), count))
        elif len(lines) != 1 or count < 2:
            problems.append("round %d: %r" % (number, text[:200]))
    return problems


def check_convention(start_value, rounds, reads, per_round):
    problems = []
    failed = [i for i, (ok, _, _, _) in enumerate(reads) if not ok]
    first_failed_round = failed[0] // per_round if failed else len(rounds)
    values = [tuple(v.hex() for _, _, v, _ in reads[r * per_round:(r + 1) * per_round]) for r in range(len(rounds))]
    for a in range(min(first_failed_round, len(rounds))):
        for b in range(a + 1, min(first_failed_round, len(rounds))):
            if values[a] == values[b] and rounds[a][0] != rounds[b][0]:
                problems.append("rounds %d and %d read the same numbers but differ" % (a + 1, b + 1))
    repeat_from = first_failed_round + (2 if start_value else 1)
    for r in range(repeat_from, len(rounds)):
        if rounds[r][0] != rounds[r - 1][0]:
            problems.append("round %d after the failed read in round %d does not repeat round %d"
                            % (r + 1, first_failed_round + 1, r))
    return problems


def read_golden_rounds(runner, cases, per_round, rounds, texts, count_label, comparable):
    """{numbers of a round: the golden round's bytes} from the golden cases'
    rounds before their first failed read, and the (token, number) pairs of
    those rounds for the generator."""
    expected, spelled = {}, []
    cases = [case for case in cases if case.input is not None]
    for case, reads in zip(cases, runner.probes([case.input for case in cases], rounds * per_round)):
        golden, rest = suite_sources.split_rounds(golden_cases.expected_bytes(case.output, runner.args.encoding),
                                                  count_label)
        if len(golden) != rounds or rest:
            raise RuntimeError("golden case %s: %d rounds, not %d" % (case.name, len(golden), rounds))
        tokens = case.input.split()
        for r, values in enumerate(good_rounds(reads, per_round, rounds)):
            text = comparable(golden[r][0])
            if expected.setdefault(values, text) != text:
                raise RuntimeError("golden case %s round %d: other bytes than another case's round of %r"
                                   % (case.name, r + 1, values))
            pairs = tuple(zip((t.decode() for t in tokens[r * per_round:(r + 1) * per_round]),
                              (float.fromhex(value) for value in values)))
            if all(float(token).hex() == value.hex() for token, value in pairs):
                spelled.append(pairs)
    return expected, spelled


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    suite_sources.add_build_options(parser)
    parser.add_argument("--name", required=True, help="the program's name in programs.tsv")
    parser.add_argument("--program", required=True, help="the program's executable")
    parser.add_argument("--reader", required=True, help="the read-doubles probe")
    parser.add_argument("--reader-emulator", help="command line prefix that starts the probe (default: --emulator)")
    parser.add_argument("--text-mode-reader",
                        help="the probe built for a Windows target, for the inputs its text mode changes "
                             "(CR, Ctrl-Z), run under --emulator")
    parser.add_argument("--seed", type=int, default=20261223)
    parser.add_argument("--cases", type=int, default=150)
    parser.add_argument("--case", type=int, help="run only this case number")
    parser.add_argument("--timeout", type=float, default=30)
    batch_runs.add_batch_option(parser)
    args = parser.parse_args()

    programs = program_table.read_table(args.source_dir)
    program = programs[args.name]
    kind = suite_sources.KINDS[program.input]
    per_round = len(kind.prompts)
    texts = suite_sources.read_texts(args.source_dir, args.encoding)
    count_label = texts[kind.count]
    line_end = golden_cases.LINE_ENDS[args.line_end]
    comparable = golden_cases.comparable(args.nan_sign_free)
    runner = Runner(args)
    golden, golden_rounds = read_golden_rounds(runner, golden_cases.cases_of(args.name, args.source_dir, programs),
                                               per_round, program.rounds, texts, count_label, comparable)
    if not golden_rounds:
        print("FAILED: no golden case of %s has a round of numbers to compare with" % args.name)
        return 1

    rng = random.Random(args.seed)
    inputs = [generate(rng, program.rounds, golden_rounds) for _ in range(args.cases)]
    numbers = range(args.cases) if args.case is None else [args.case]
    results = runner.all_runs([inputs[case] for case in numbers], program.rounds * per_round)
    failures = compared = 0
    for case in numbers:
        data = inputs[case]
        problems = []
        try:
            run, reads, rerun = ended(next(results), args.timeout)
        except subprocess.TimeoutExpired:
            problems.append("no exit within %g s" % args.timeout)
        else:
            status, errors = expected_ending(args.name, reads, per_round, texts, line_end)
            if run.returncode != status:
                problems.append("exit status %d, expected %d" % (run.returncode, status))
            if run.stderr != errors:
                problems.append("standard error %r, expected %r" % (run.stderr[:300], errors))
            output, problem = without_line_ends(run.stdout, line_end)
            problems += [problem] if problem else []
            rounds, rest = suite_sources.split_rounds(output, count_label)
            problems += check_shape(program.input, rounds, rest, program.rounds, texts)
            if len(rounds) == program.rounds:
                problems += check_convention(program.input.startswith("start-value"), rounds, reads, per_round)
                for r, values in enumerate(good_rounds(reads, per_round, program.rounds)):
                    if values in golden:
                        compared += 1
                        if comparable(rounds[r][0]) != golden[values]:
                            problems.append("round %d read %s, the numbers of a golden round, but printed %r, not %r"
                                            % (r + 1, " ".join(values), rounds[r][0][:300], golden[values][:300]))
            if rerun.stdout != run.stdout:
                problems.append("run on the numbers read, written out exactly (%r), it printed other bytes: %r"
                                % (rereading_input(reads)[:200], rerun.stdout[:300]))
        if problems:
            failures += 1
            print("FAILED %s, seed %d, case %d (replay: --seed %d --case %d)\ninput: %r\n  %s"
                  % (args.program, args.seed, case, args.seed, case, data[:500], "\n  ".join(problems)))
    ran = 1 if args.case is not None else args.cases
    print("%d passed, %d failed; %d rounds compared with golden rounds" % (ran - failures, failures, compared))
    if compared == 0 and args.case is None:
        print("FAILED: no round read the numbers of a golden round")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
