#!/usr/bin/env python3
"""Draw one figure script for one edition of the book with gnuplot.

  draw_figure.py --gnuplot <path> --script <x.gp> --language zh|en --data <folder>
                 --out <figure folder> --style <style.gnuplot> --stamp <file>

gnuplot reports a data file it skips, an empty series or a bad range as a
warning and still writes an SVG (with its axes, but without the data): any
warning, and any other text on standard error, fails the figure. The scripts
print each figure's axis ranges into <data>/<figure>.<language>.axes
("name xmin xmax ymin ymax"), which the caption test reads.
"""
import argparse
import subprocess
import sys


def main():
    parser = argparse.ArgumentParser()
    for option in ("--gnuplot", "--script", "--language", "--data", "--out", "--style", "--stamp"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    result = subprocess.run([args.gnuplot, "-e", "data='%s'" % args.data, "-e", "out='%s'" % args.out,
                             "-e", "style='%s'" % args.style, "-e", "lang='%s'" % args.language, args.script],
                            capture_output=True, text=True)
    if result.returncode != 0 or result.stderr.strip():
        sys.stderr.write(result.stderr)
        sys.exit("%s (%s): gnuplot ended %d%s" % (args.script, args.language, result.returncode,
                                                  " with messages" if result.stderr.strip() else ""))
    open(args.stamp, "w").close()


if __name__ == "__main__":
    main()
