#!/usr/bin/env python3
"""The lab in Chinese writes no English word of its own: every golden problem
of a lab program run with its `language = en` line taken out, its standard
output and standard error read in the build's encoding, must hold no ASCII
word of two or more letters (letters that no other letter, digit or '_'
touches: not the 'ap' of 0x1.99999ap-4, the 'dcccccd' of 0x3dcccccd or the
'_n' of p_n) but

  - the words of the problem itself (its names, values, method, the comments
    a student wrote, the tokens a refusal quotes),
  - the expressions' functions and constants, and the symbols the texts keep
    (inf, nan, ulp, fl, rho, df), and the program's name before a refusal,
  - on standard output the words a run writes though the problem did not
    type them: the default stopping measures (change, width) and the default
    arithmetic (double),
  - on standard error the names and words the program reads, which a
    refusal lists.

  chinese_words.py --program PATH --name NAME [--encoding gbk|utf-8] [--emulator ...] [--batch ...]
"""
import argparse
import re
import sys

from suitetools import batch_runs, golden_cases, program_table

TIMEOUT_SECONDS = 100
LANGUAGE_LINE = re.compile(rb"^[ \t]*language[ \t]*=[ \t]*en[ \t]*(#[^\n]*)?\r?\n?", re.MULTILINE)
WORD = re.compile(r"(?<![A-Za-z0-9_])[A-Za-z]{2,}(?![A-Za-z0-9_])")

SYMBOLS = set("sqrt exp log sin cos tan atan abs sinh cosh tanh asin acos ln log10 log2 cbrt pi "
              "inf nan ulp fl rho df".split())
UNTYPED_OUTPUT_WORDS = {"change", "width", "double"}
# The names each program reads and the words its names take.
READ_WORDS = {
    "lab-iterate": "A b x0 method jacobi gauss-seidel sor omega tol stop change relative error residual "
                   "norm inf max digits rho yes no arithmetic",
    "lab-solve": "A b method plain pivot scaled-pivot complete-pivot gauss-jordan lu lu-pivot crout cholesky "
                 "ldlt thomas refine digits arithmetic",
    "lab-roots": "f g df a b x0 x1 method bisection newton secant fixed-point steffensen regula-falsi "
                 "stop change relative residual width tol max digits arithmetic",
    "lab-float": "x bits32 bits64 arithmetic digits",
}
COMMON_READ_WORDS = "language zh en double single round chop"


def words(text):
    return set(WORD.findall(text))


def allowed_words(name, problem):
    typed = words(problem) | words(name)
    read = words(READ_WORDS[name] + " " + COMMON_READ_WORDS)
    return typed | SYMBOLS | UNTYPED_OUTPUT_WORDS, typed | SYMBOLS | read


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--name", required=True, choices=sorted(READ_WORDS))
    parser.add_argument("--source-dir", default=program_table.SOURCE_DIR)
    golden_cases.add_build_options(parser)
    batch_runs.add_batch_option(parser)
    args = parser.parse_args()
    encoding = args.encoding

    cases = [case for case in golden_cases.read_cases(args.source_dir).values()
             if case.program == args.name and case.input is not None]
    problems = [LANGUAGE_LINE.sub(b"", case.input) for case in cases]
    english = sum(1 for case, problem in zip(cases, problems) if problem != case.input)
    runs = batch_runs.run_batch(args.batch, args.emulator, args.program, [], problems, TIMEOUT_SECONDS)
    failures = 0
    for case, problem, run in zip(cases, problems, runs):
        if run.returncode is None:
            failures += 1
            print("FAILED %s: no end within %d s" % (case.name, TIMEOUT_SECONDS))
            continue
        on_output, on_errors = allowed_words(args.name, problem.decode("utf-8", errors="replace"))
        found = []
        for stream, data, allowed in (("standard output", run.stdout, on_output),
                                      ("standard error", run.stderr, on_errors)):
            for line in data.decode(encoding, errors="replace").splitlines():
                english_words = sorted(words(line) - allowed)
                if english_words:
                    found.append("%s: %s in %r" % (stream, " ".join(english_words), line[:160]))
        if found:
            failures += 1
            print("FAILED %s: English words of the lab's own\n  %s" % (case.name, "\n  ".join(found[:5])))
    if english == 0:
        print("FAILED: no golden problem of %s has a line language = en to take out" % args.name)
        failures += 1
    print("%d problems run in Chinese (%d without their language = en line)" % (len(cases), english))
    print("%d passed, %d failed" % (len(cases) - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
