#!/usr/bin/env python3
"""Feeds one program of the suite many generated inputs and checks each run.

For every input: the program exits with status 0 within the time bound,
writes nothing to standard error, writes exactly the rounds it must in the
shape its kind of program has, and follows the input convention of
`std::cin >> double`:
  - two rounds whose reads gave the same numbers write the same bytes;
  - after the first read that fails (a non-number, an overflow, the end of
    the input), the stream stays failed and every later read leaves its
    variable unchanged, so each later round repeats the round before it.
    A start-value program starts a round after the failure from the previous
    round's last iterate, so there the repetition is checked from the second
    round after the failure on.
Which read fails, and what it stores, is taken from a probe (read-doubles)
built with the same library, not guessed. The generator is seeded: a failure
prints the seed, the case number and the input, and --seed/--case replay it.
"""
import argparse
import random
import re
import shlex
import subprocess
import sys
import tempfile

KINDS = {
    # kind: (reads per round, value lines per round or None for variable)
    "tolerance/3": (1, 3),
    "tolerance/4": (1, 4),
    "tolerance+factor/4": (2, 4),
    "start-value/newton": (1, None),
    "start-value/heron": (1, None),
}

NUMBERS = ["0", "1", "-1", "0.5", "2", "3", "1.5", "0.001", "1e-6", "2.5", "1.8", "100",
           "1e200", "1e300", "-0.5", "5", "0.3", "1e-300", "4.9e-324", "1.7976931348623157e308"]
HOSTILE = ["", " ", "\t", "\n", "\r\n", "\x00", "+", "-", ".", "+-1", "-.", "e5", "1e", "1.5e",
           "1.5e+", "0x1p3", "nan", "inf", "-inf", "1e400", "-1e99999", "1e-400", "1,5",
           "\xff\xfe", "１", "0.0.1", "--2", "1e+-3", "2.5e-324"]


def generate(rng):
    """One input: tokens of every hostile kind joined by random white space."""
    style = rng.randrange(8)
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
    for _ in range(rng.randrange(1, 14)):
        pick = rng.random()
        if pick < 0.55:
            token = rng.choice(NUMBERS)
        elif pick < 0.9:
            token = rng.choice(HOSTILE)
        else:
            exponent = rng.choice([rng.randrange(-400, 400), rng.randrange(-10**6, 10**6)])
            token = "%s%d.%de%d" % (rng.choice(["", "-", "+"]), rng.randrange(10), rng.randrange(1000), exponent)
        tokens.append(token)
    text = "".join(t + rng.choice([" ", "\n", "\t", "  ", "\r\n", "\x00"]) for t in tokens)
    data = text.encode("utf-8", "surrogateescape")
    if style == 4 and data:
        data = data[: rng.randrange(len(data))]  # cut off, perhaps in mid-number
    return data


def split_rounds(output, count_label):
    """Rounds end with a line holding the count label and a whole number."""
    pattern = re.compile(re.escape(count_label) + rb"(\d+)\n")
    rounds, start = [], 0
    for match in pattern.finditer(output):
        rounds.append((output[start:match.end()], int(match.group(1))))
        start = match.end()
    return rounds, output[start:]


def check_shape(kind, rounds, rest, expected_rounds, texts):
    problems = []
    if rest:
        problems.append("output after the last round: %r" % rest[:200])
    if len(rounds) != expected_rounds:
        problems.append("%d rounds, expected %d" % (len(rounds), expected_rounds))
    _, value_lines = KINDS[kind]
    for number, (text, count) in enumerate(rounds, 1):
        if kind.startswith("tolerance"):
            prefix = texts["tolerance_prompt"] + texts["relaxation_prompt"] if "factor" in kind else b""
            if not text.startswith(prefix):
                problems.append("round %d does not start with the prompts" % number)
            lines = text[len(prefix):].split(b"\n")[:-1]
            if len(lines) != value_lines + 1 or not 1 <= count <= 5000:
                problems.append("round %d: %d lines, count %d" % (number, len(lines), count))
            if any(texts["sweep_count"] in line for line in lines[:-1]):
                problems.append("round %d: a value line holds the count label" % number)
        elif kind == "start-value/newton":
            prompt = texts["start_prompt"]
            lines = text[len(prompt):].split(b"\n")[:-1] if text.startswith(prompt) else None
            if lines is None:
                problems.append("round %d does not start with the prompt" % number)
            elif not (1 <= count <= 2000 and len(lines) == count + 1) and not (count == 2001 and len(lines) == 2001):
                problems.append("round %d: %d lines, count %d" % (number, len(lines), count))
        else:
            prompt = texts["start_value_prompt"]
            if not text.startswith(prompt) or text.count(b"\n") != 1 or count < 2:
                problems.append("round %d: %r" % (number, text[:200]))
    return problems


def check_convention(kind, rounds, reads):
    per_round, _ = KINDS[kind]
    problems = []
    failed = [i for i, (ok, _) in enumerate(reads) if not ok]
    first_failed_round = failed[0] // per_round if failed else len(rounds)
    values = [tuple(v for _, v in reads[r * per_round:(r + 1) * per_round]) for r in range(len(rounds))]
    for a in range(min(first_failed_round, len(rounds))):
        for b in range(a + 1, min(first_failed_round, len(rounds))):
            if values[a] == values[b] and rounds[a][0] != rounds[b][0]:
                problems.append("rounds %d and %d read the same numbers but differ" % (a + 1, b + 1))
    repeat_from = first_failed_round + (2 if kind.startswith("start-value") else 1)
    for r in range(repeat_from, len(rounds)):
        if rounds[r][0] != rounds[r - 1][0]:
            problems.append("round %d after the failed read in round %d does not repeat round %d"
                            % (r + 1, first_failed_round + 1, r))
    return problems


def run_on_input(command, data, timeout):
    """Runs command with data as its standard input, from a file: under wine a
    process whose input is a pipe at its end may exit only seconds later."""
    with tempfile.TemporaryFile() as input_file:
        input_file.write(data)
        input_file.seek(0)
        return subprocess.run(command, stdin=input_file, capture_output=True, timeout=timeout)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--reader", required=True, help="the read-doubles probe")
    parser.add_argument("--kind", required=True, choices=sorted(KINDS))
    parser.add_argument("--rounds", type=int, required=True)
    parser.add_argument("--encoding", default="gbk")
    parser.add_argument("--seed", type=int, default=20261223)
    parser.add_argument("--cases", type=int, default=150)
    parser.add_argument("--case", type=int, help="run only this case number")
    parser.add_argument("--timeout", type=float, default=30)
    parser.add_argument("--emulator", default="", help="command line the programs run under (wine ...)")
    parser.add_argument("--line-end", choices=["lf", "crlf"], default="lf",
                        help="the line end the program's standard output writes")
    args = parser.parse_args()
    emulator = shlex.split(args.emulator)

    texts = {name: text.encode(args.encoding) for name, text in {
        "sweep_count": "迭代次数：", "step_count": "次数：", "tolerance_prompt": "精度：",
        "relaxation_prompt": "松弛因子：", "start_prompt": "初值：", "start_value_prompt": "输入初值："}.items()}
    count_label = texts["sweep_count"] if args.kind.startswith("tolerance") else texts["step_count"]
    per_round, _ = KINDS[args.kind]

    rng = random.Random(args.seed)
    failures = 0
    for case in range(args.cases):
        data = generate(rng)
        if args.case is not None and case != args.case:
            continue
        problems = []
        try:
            run = run_on_input(emulator + [args.program], data, args.timeout)
            probe = run_on_input(emulator + [args.reader, str(args.rounds * per_round)], data,
                                 args.timeout)
            probe.check_returncode()
        except subprocess.TimeoutExpired:
            problems.append("no exit within %g s" % args.timeout)
        else:
            if run.returncode != 0:
                problems.append("exit status %d" % run.returncode)
            if run.stderr:
                problems.append("standard error: %r" % run.stderr[:200])
            reads = [(line.split()[0] == b"ok", line.split()[1]) for line in probe.stdout.splitlines()]
            output = run.stdout
            if args.line_end == "crlf":
                if b"\n" in output.replace(b"\r\n", b""):
                    problems.append("a line feed without a carriage return before it")
                output = output.replace(b"\r\n", b"\n")
            rounds, rest = split_rounds(output, count_label)
            problems += check_shape(args.kind, rounds, rest, args.rounds, texts)
            if len(rounds) == args.rounds:
                problems += check_convention(args.kind, rounds, reads)
        if problems:
            failures += 1
            print("FAILED %s, seed %d, case %d (replay: --seed %d --case %d)\ninput: %r\n  %s"
                  % (args.program, args.seed, case, args.seed, case, data[:500], "\n  ".join(problems)))
    ran = 1 if args.case is not None else args.cases
    print("%d passed, %d failed" % (ran - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
