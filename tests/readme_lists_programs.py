#!/usr/bin/env python3
"""The README's table of programs says what programs.tsv says: each program
on a row of its own with its folder, its sample input and its sentence.

  readme_lists_programs.py programs.tsv README.md
"""
import sys

from suitetools import program_table


def main():
    table, readme = sys.argv[1], sys.argv[2]
    rows = list(program_table.read_programs(table).values())
    readme_rows = [line for line in open(readme, encoding="utf-8") if line.startswith("| `")]
    failures = 0
    for name, folder, _, _, sample, shows, _ in rows:
        row = next((line for line in readme_rows if line.startswith("| `%s` |" % name)), None)
        wanted = ["`%s/`" % folder, shows] + (["`%s`" % sample] if sample else [])
        if row is None or any(part not in row for part in wanted):
            print("README.md: the row of %s does not match programs.tsv" % name)
            failures += 1
    if len(readme_rows) != len(rows):
        print("README.md lists %d programs, programs.tsv %d" % (len(readme_rows), len(rows)))
        failures += 1
    print("%d passed, %d failed" % (1 - min(failures, 1), min(failures, 1)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
