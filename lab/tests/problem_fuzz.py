#!/usr/bin/env python3
"""Hostile problem texts for a lab program: its golden problems (and the
table's sample) mutated at random, byte by byte and line by line, and texts
at and past the limits (a 100000-byte text, an expression of 1000 characters
or nested 100 deep, numbers beyond the double range, bytes that are not
ASCII). Each run must end in one of two ways:

  - computed: status 0, nothing on standard error, output ending in a line end;
  - refused: status 65, no output, exactly one line on standard error,
        <program>: line L, column C: <what was expected>
    with L and C within the text (L at most its lines + 1), the line at most
    LONGEST_REFUSAL bytes (a token is shown by its first 40 bytes), and
    "the end of the text" said only at the end of the text.
Some texts must be refused, with the reason named: each golden problem with
an empty row in a bracket (a ';' before ']', a blank line), with a NUL byte
(named as the byte it is), with a 99,980-byte name; each that starts with
x = (lab-float's) with a second value bits64 after it, and with x = 7/0;
each with the line language = en, so that its reason is named in English.
Each golden problem is also written through a pipe a few bytes at a time:
the run must be the same as from a file (a short read is not the end).

The runs from files go as one batch in the way --batch names
(python/suitetools/batch_runs.py): one start for all under node, qemu-user
or wine, where a start costs a hundred times a native one.

  problem_fuzz.py --program PATH --name NAME [--count N] [--seed S]
                  [--batch process|preload:LIBRARY|node:DRIVER|wine] [build options]
"""
import argparse
import os
import random
import re
import subprocess
import sys

from suitetools import batch_runs, golden_cases, program_table

REFUSED = 65
LONGEST_REFUSAL = 400
TIMEOUT_SECONDS = 60
PIECES = ["[", "]", ";", ",", " ", "=", "#", "\n", "\t", "-", "+", ".", "e", "E", "0", "1", "9", "1e400", "1e-400",
          "x", "^", "*", "/", "(", ")", "pi", "sqrt(", "log(", "A", "b", "x0", "method", "digits", "tol", "max",
          "omega", "f", "df", "jacobi", "sor", "pivot", "lu", "newton", "secant", "bisection", "inf", "nan",
          "0x10", "\r", "\x00", "\xff", "\u00e9", "\u6c42", "1e308", "-0", "00007", ".5", "5.", "1..2",
          "/", "/0", "0x", "0X1.8P-3", "p", "p+", "-0x0p0", "bits32", "bits64", "0x7fc00001", "0xfff0000000000001",
          "arithmetic", "round", "chop", "round 4", "chop 15", "single", "double",
          "g", "stop", "fixed-point", "steffensen", "regula-falsi", "change", "relative", "residual", "width",
          "sinh(", "acos(", "ln(", "log10(", "cbrt(", "3x", "2(", "pi/4", "10^-8", "-sqrt(2)", "1/0", "10^400"]


def seeds(name, source_dir, computed_only=False):
    """The program's golden problems and its sample, as texts (computed_only:
    those that compute)."""
    texts = []
    cases = golden_cases.read_cases(source_dir)
    for case in cases.values():
        if case.program == name and case.input and not (computed_only and case.status != 0):
            texts.append(case.input.decode("utf-8", errors="replace"))
    return texts


def mutate(text, rng):
    lines = text.split("\n")
    choice = rng.randrange(9)
    if choice == 0 and text:
        at = rng.randrange(len(text))
        return text[:at] + text[at + 1:]
    if choice == 1:
        at = rng.randrange(len(text) + 1)
        return text[:at] + rng.choice(PIECES) + text[at:]
    if choice == 2 and text:
        at = rng.randrange(len(text))
        return text[:at] + rng.choice(PIECES) + text[at + 1:]
    if choice == 3 and lines:
        at = rng.randrange(len(lines))
        return "\n".join(lines[:at] + [lines[at]] + lines[at:])
    if choice == 4 and len(lines) > 1:
        a, b = rng.randrange(len(lines)), rng.randrange(len(lines))
        lines[a], lines[b] = lines[b], lines[a]
        return "\n".join(lines)
    if choice == 5:
        return text[:rng.randrange(len(text) + 1)]
    if choice == 6 and lines:
        at = rng.randrange(len(lines))
        return "\n".join(lines[:at] + lines[at + 1:])
    if choice == 7:
        return text + rng.choice(["digits = 17\n", "digits = 0\n", "digits = 18\n", "max = 1e9\n", "tol = -1\n",
                                  "max = 2.5\n", "digits = 3 # fewer\n", "   \n# only a comment\n"])
    return "".join(rng.choice(PIECES) for _ in range(rng.randrange(1, 30)))


def limit_texts(name):
    """Texts at and past the documented limits."""
    deep = "(" * 100 + "x" + ")" * 100
    deeper = "(" * 101 + "x" + ")" * 101
    long_expression = "x" + "+x" * 499
    longer_expression = long_expression + "+1"
    return [
        "",
        "# " + "c" * 99990 + "\n",
        "# " + "c" * 100000 + "\n",
        "A = [" + " ".join(["1"] * 11) + "]\n",
        "A = [" + "; ".join(" ".join(["1"] * 11) for _ in range(11)) + "]\nb = [" + " 1" * 11 + "]\nmethod = lu\n",
        "f = " + deep + "\nmethod = newton\nx0 = 1\n",
        "f = " + deeper + "\nmethod = newton\nx0 = 1\n",
        "f = " + long_expression + "\nmethod = newton\nx0 = 1\n",
        "f = " + longer_expression + "\nmethod = newton\nx0 = 1\n",
        "f = x^x^x^x^x^x^x^x^x^x^x^x^x^x^x^x^x^x^x^x^x^x^x^x\nmethod = newton\nx0 = 1.5\nmax = 3\n",
        "x = 1e99999\n",
        "x = " + "9" * 5000 + "\n",
        "x = 1e-20000\n",
        "A = [1e400 1; 1 1]\nb = [1 1]\nmethod = plain\n",
        "A = [1 2; 3 4]\nb = [1 2]\nmethod = jacobi\nmax = 100000\ntol = -1\n",
        "x = 0x1p99999999999999999999\n",
        "x = -0x1p-40001\narithmetic = round 15\n",
        "x = 0x" + "f" * 90000 + "p-40000\narithmetic = chop 15\n",
        "x = " + "9" * 50000 + "/" + "7" * 40000 + "\narithmetic = round 15\n",
        "x = 1/" + "0" * 5000 + "\n",
        "bits64 = 0x" + "f" * 5000 + "\n",
        "bits32 = 0xff800000\narithmetic = chop 1\n",
        "tol = " + deep + "\n",
        "tol = " + deeper + "\n",
        "digits = " + "1+" * 499 + "1\n",
        "digits = " + "1+" * 500 + "1\n",
        "g = " + deep + "\nmethod = fixed-point\nx0 = 1\nmax = 100000\n",
        "g = 2*x\nmethod = steffensen\nx0 = 1e300\n",
        "f = x^3 + 4*x^2 - 10\nmethod = regula-falsi\na = 1\nb = 2\nstop = width\ntol = 0\nmax = 100000\n",
        "f = sinh(x)\nmethod = regula-falsi\na = -1e300\nb = 1e300\n",
    ]


def in_english(text):
    """text asking for the English texts (language = en), whose reasons the
    refused texts name."""
    if re.search(r"^language = en$", text, re.MULTILINE):
        return text
    return text + ("" if text.endswith("\n") or not text else "\n") + "language = en\n"


def refused_texts(starts):
    """(text, what its one line must say): texts that must be refused, made
    from problems that compute, in English."""
    return [(in_english(text), reason) for text, reason in refused_in_english(starts)]


def refused_in_english(starts):
    texts = [("n" * 99980 + " = 1\n", "unknown name '" + "n" * 40 + "'..., expected one of")]
    for text in starts:
        if text.startswith("x = "):
            texts.append((text + "bits64 = 0x0000000000000000\n", "bits64 is a second value beside x on line 1"))
            texts.append(("x = 7/0" + text[text.index("\n"):], "the fraction '7/0' has no value: its denominator is 0"))
        lines = text.split("\n")
        texts.append(("\n".join(lines[:1] + ["\x00" + lines[1]] + lines[2:]) if len(lines) > 2 else "\x00" + text,
                      "found the byte 0x00"))
        if "]" in text:
            texts.append((text.replace("]", ";]", 1), " is empty: expected a number before ']'"))
            opened = text.index("[")
            texts.append((text[:opened + 1] + "\n\n" + text[opened + 1:],
                          "row 1 is empty: expected a number before the end of the line"))
    return texts


def end_of_text(text):
    """The line and column (one-based, bytes) of the end of the text."""
    lines = text.encode("utf-8", errors="surrogateescape").split(b"\n")
    return len(lines), len(lines[-1]) + 1


def check(name, text, result, line_end, encoding="gbk"):
    """The problems of one run (empty: it ended in one of the two ways); a
    refusal in either language (line L, column C: ..., 第 L 行第 C 列：...)."""
    status, stdout, stderr = result
    if status == 0:
        if stderr:
            return ["status 0 with standard error %r" % stderr[:200]]
        if not stdout.endswith(line_end):
            return ["status 0 with an output that does not end in a line end: %r" % stdout[-200:]]
        return []
    if status != REFUSED:
        return ["status %r, expected 0 or %d; standard error %r" % (status, REFUSED, stderr[:300])]
    problems = []
    if stdout:
        problems.append("refused, yet it wrote %r" % stdout[:200])
    position = rb"(?:line (\d+), column (\d+): |" + "第 ".encode(encoding) + rb"(\d+)" + " 行第 ".encode(encoding)
    position += rb"(\d+)" + " 列：".encode(encoding) + rb")"
    pattern = re.compile(rb"^" + re.escape(name.encode()) + rb": " + position + rb"[^\r\n]+" + re.escape(line_end) + rb"$")
    found = pattern.match(stderr)
    at_end = b"the end of the text" in stderr or " 文本末尾".encode(encoding) in stderr
    if found:
        line, column = (found.group(1), found.group(2)) if found.group(1) else (found.group(3), found.group(4))
    if not found:
        problems.append("refused with standard error %r, expected one line 'line L, column C: ...'" % stderr[:300])
    elif int(line) > text.count("\n") + 1 or int(line) < 1 or int(column) < 1:
        problems.append("refused at line %s, column %s: outside the text" % (line, column))
    elif at_end and (int(line), int(column)) != end_of_text(text):
        problems.append("refused at line %s, column %s, which is not the end of the text, with %r"
                        % (line, column, stderr[:300]))
    if len(stderr) > LONGEST_REFUSAL:
        problems.append("refused with a line of %d bytes: %r..." % (len(stderr), stderr[:300]))
    return problems


def through_pipe(command, data):
    """The run with data written into a pipe in pieces of 7 bytes."""
    import time
    process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    for at in range(0, len(data), 7):
        process.stdin.write(data[at:at + 7])
        process.stdin.flush()
        time.sleep(0.001)
    process.stdin.close()
    stdout, stderr = process.stdout.read(), process.stderr.read()
    return (process.wait(timeout=TIMEOUT_SECONDS), stdout, stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--name", required=True)
    parser.add_argument("--count", type=int, default=300, help="mutated texts (default 300)")
    parser.add_argument("--seed", type=int, default=26)
    parser.add_argument("--source-dir", default=program_table.SOURCE_DIR)
    golden_cases.add_build_options(parser)
    batch_runs.add_batch_option(parser)
    args = parser.parse_args()
    line_end = golden_cases.LINE_ENDS[args.line_end]

    rng = random.Random(args.seed)
    starts = seeds(args.name, args.source_dir)
    texts = limit_texts(args.name)
    for _ in range(args.count):
        text = rng.choice(starts)
        for _ in range(rng.randrange(1, 4)):
            text = mutate(text, rng)
        texts.append(text)

    must_refuse = refused_texts(seeds(args.name, args.source_dir, computed_only=True))
    texts += [text for text, _ in must_refuse]
    reasons = dict(must_refuse)

    failures = 0
    computed = refused = 0
    command = golden_cases.command(args.emulator, args.program)
    encoded = [text.encode("utf-8", errors="surrogateescape") for text in texts + starts]
    runs = batch_runs.run_batch(args.batch, args.emulator, args.program, [], encoded, TIMEOUT_SECONDS)
    for text, run in zip(texts, runs):
        if run.returncode is None:
            result = ("no end within %d s" % TIMEOUT_SECONDS, b"", b"")
        else:
            result = tuple(run)
        problems = check(args.name, text, result, line_end, args.encoding)
        if text in reasons and not (result[0] == REFUSED and reasons[text].encode() in result[2]):
            problems.append("expected a refusal saying %r, got status %r, standard error %r"
                            % (reasons[text], result[0], result[2][:300]))
        if problems:
            failures += 1
            print("FAILED on %r:\n  %s" % (text[:300], "\n  ".join(problems)))
        elif result[0] == 0:
            computed += 1
        else:
            refused += 1
    for text, data, from_file in zip(starts, encoded[len(texts):], runs[len(texts):]):
        piped = through_pipe(command, data)
        if piped != tuple(from_file):
            failures += 1
            print("FAILED on %r through a pipe: status %r, standard error %r; from a file status %r"
                  % (text[:200], piped[0], piped[2][:200], from_file.returncode))
    if computed == 0 or refused == 0:
        print("FAILED: %d texts computed, %d refused: the fuzz must meet both" % (computed, refused))
        failures += 1
    print("%d computed, %d refused" % (computed, refused))
    print("%d passed, %d failed" % (len(texts) - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
