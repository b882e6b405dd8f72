#!/usr/bin/env python3
"""The Python reader of the suite's tables (cmake/modules/ProgramTable.cmake is
the CMake one, with the same rule):

  - programs.tsv, one program a line: name, folder, input, rounds, sample
    input, what its output shows, and the same sentence in Chinese;
  - <folder>/golden/cases.tsv, one further golden case a line: case, program,
    exit status (a whole number).

The rule of both: fields are separated by tabs; a line whose first character
is # is a comment, a line of nothing but blanks (spaces, tabs, a carriage
return) is empty, and both are skipped; every other line has exactly the
table's number of fields and no semicolon (CMake reads a line as a list),
or the table is refused.

As a command, for shell scripts (with python/ on PYTHONPATH):

  python3 -m suitetools.program_table [--source-dir DIR] names      the programs, one a line
  python3 -m suitetools.program_table [--source-dir DIR] folders    their folders, once each, in table order
"""
import argparse
import collections
import os
import sys

# This file is python/suitetools/program_table.py in the source tree.
SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROGRAM_FIELDS = "name folder input rounds sample shows shows_zh"
Program = collections.namedtuple("Program", PROGRAM_FIELDS)


def rows(path, fields):
    """The rows of a table: lists of `fields` texts, comments and empty lines
    left out. Raises ValueError for a row of another number of fields."""
    result = []
    with open(path, encoding="utf-8", newline="") as table:
        for number, line in enumerate(table, 1):
            line = line[:-1] if line.endswith("\n") else line
            line = line[:-1] if line.endswith("\r") else line
            if line.startswith("#") or not line.strip(" \t\r"):
                continue
            if ";" in line:
                raise ValueError("%s:%d: a field holds a semicolon: %r" % (path, number, line))
            row = line.split("\t")
            if len(row) != fields:
                raise ValueError("%s:%d: expected %d tab-separated fields, got %d: %r"
                                 % (path, number, fields, len(row), line))
            result.append(row)
    return result


def read_table(source_dir=SOURCE_DIR):
    """The tree's programs.tsv: {name: Program}, in table order."""
    return read_programs(os.path.join(source_dir, "programs.tsv"))


def read_programs(path):
    """A program table: {name: Program}, in table order; rounds is a number."""
    programs = {}
    for name, folder, kind, rounds, sample, shows, shows_zh in rows(path, len(Program._fields)):
        if name in programs:
            raise ValueError("%s lists %s twice" % (path, name))
        programs[name] = Program(name, folder, kind, int(rounds), sample, shows, shows_zh)
    return programs


def further_cases(source_dir, folder):
    """<folder>/golden/cases.tsv: [(case, program, status)], or [] where the
    folder has none. Raises ValueError for a status that is not a whole number."""
    path = os.path.join(source_dir, folder, "golden", "cases.tsv")
    if not os.path.exists(path):
        return []
    cases = []
    for case, program, status in rows(path, 3):
        if not status.lstrip("-").isdigit():
            raise ValueError("%s: the case %s has the exit status %r, not a whole number" % (path, case, status))
        cases.append((case, program, int(status)))
    return cases


def main():
    parser = argparse.ArgumentParser(description="Lists what programs.tsv holds, for shell scripts.")
    parser.add_argument("--source-dir", default=SOURCE_DIR, help="the source tree (default: this script's)")
    parser.add_argument("what", choices=["names", "folders"])
    args = parser.parse_args()
    programs = read_table(args.source_dir).values()
    if args.what == "names":
        listed = [program.name for program in programs]
    else:
        listed = list(dict.fromkeys(program.folder for program in programs))
    for item in listed:
        print(item)
    return 0


if __name__ == "__main__":
    sys.exit(main())
