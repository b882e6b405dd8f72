#!/usr/bin/env python3
"""The tour shows each prompting program's run as a terminal does: after
every prompt the number of the sample input that answers it, as typed, and
the line end of its Enter; the rest of the output is the program's.

  tour_test.py --source-dir DIR --programs DIR --encoding gbk|utf-8 --work DIR [--cmake PATH]

runs cmake/scripts/tour.cmake under the C locale (no decoding) and checks
the section of every program whose input kind prompts: with the typed lines
taken out it is the golden output of the program's main case, and the typed
lines are its sample numbers in order, each right after a prompt.
"""
import argparse
import os
import subprocess
import sys

from suitetools import golden_cases, program_table, suite_sources


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--programs", required=True)
    parser.add_argument("--encoding", default="gbk", choices=["gbk", "utf-8"])
    parser.add_argument("--work", required=True, help="the tour's folder for its files")
    parser.add_argument("--cmake", default="cmake", help="the cmake that runs the tour")
    args = parser.parse_args()

    programs = program_table.read_table(args.source_dir)
    texts = suite_sources.read_texts(args.source_dir, args.encoding)
    environment = dict(os.environ, LC_ALL="C", LANG="C")
    environment.pop("LC_CTYPE", None)
    tour = subprocess.run([args.cmake, "-DTABLE=" + os.path.join(args.source_dir, "programs.tsv"),
                           "-DPROGRAM_DIR=" + args.programs, "-DWORK_DIR=" + args.work,
                           "-DTEXT_ENCODING=" + {"gbk": "GBK", "utf-8": "UTF-8"}[args.encoding],
                           "-P", os.path.join(args.source_dir, "cmake", "scripts", "tour.cmake")],
                          capture_output=True, env=environment, check=True).stdout
    failures = checked = 0
    for program in programs.values():
        kind = suite_sources.KINDS.get(program.input)
        if kind is None or None in kind.prompts:
            continue
        checked += 1
        heading = ("=== %s (input: %s): " % (program.name, program.sample)).encode()
        section = tour.split(heading, 1)[1].split(b"\n", 1)[1].split(b"\n=== ", 1)[0].split(b"\n######## ", 1)[0]
        prompts = [texts[name] for name in kind.prompts]
        numbers, shown, typed = program.sample.split(), b"", []
        rest = section
        while True:
            places = [(rest.find(prompt), prompt) for prompt in prompts if rest.find(prompt) >= 0]
            if not places:
                break
            at, prompt = min(places)
            shown += rest[:at + len(prompt)]
            rest = rest[at + len(prompt):]
            line, _, after = rest.partition(b"\n")
            typed.append(line.decode("ascii", "replace"))
            rest = after
        shown += rest
        golden = golden_cases.expected_bytes(golden_cases.cases_of(program.name, args.source_dir, programs)[0].output,
                                             args.encoding)
        problems = []
        if typed != numbers:
            problems.append("typed after the prompts: %r, not the sample %r" % (typed, numbers))
        if shown.rstrip(b"\n") != golden.rstrip(b"\n"):
            problems.append("less the typed lines the section is %r, not the golden output %r"
                            % (shown[:300], golden[:300]))
        for problem in problems:
            print("FAILED %s: %s" % (program.name, problem))
        failures += bool(problems)
    print("%d passed, %d failed" % (checked - failures, failures))
    if not checked:
        print("FAILED: no program prompts")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
