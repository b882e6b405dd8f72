#!/usr/bin/env python3
"""Joins scripts into one, a WebAssembly module among them carried as text
(a page opened from file:// may not fetch a .wasm):

  bundle.py [--scope] <output.js> <input>...

Each input.js is copied as it is, in order; an input.wasm becomes the
statement that sets SuiteProgramsWasm to its bytes in base64.

Without --scope (the node command), the bytes are compressed with gzip -9
first and SuiteProgramsWasm is module.exports' (or the page's global). With
--scope (the page's script), the inputs share one function scope and leave
no global behind: SuiteProgramsWasm, the program table's SuiteProgramTable,
emscripten's loader SuitePrograms and the run panels' namespace
SuiteRunPanels are names of that scope, and web/panel/*.js add their parts to
SuiteRunPanels. The page's module is not compressed: the page decodes the
base64 and compiles the bytes at once, which measured faster from file:// (by
about 7 ms of 45, bench/web.py) than inflating a text of half the length
through DecompressionStream into a streaming compile.

Every character beyond ASCII (the run panels' Chinese labels) is written as
its \\u escape, which means the same in a string, a template, a regular
expression or a comment: a script of ASCII alone is one byte a character to
the browser's decoder and to V8, which otherwise holds and parses the whole
source, the module's text included, two bytes a character."""
import argparse
import base64
import gzip
import re


def ascii_escaped(text):
    """text with each character beyond ASCII as its \\u escape (two, a
    surrogate pair, beyond the Basic Multilingual Plane)."""
    def escape(match):
        units = match.group(0).encode("utf-16-be")
        return "".join("\\u%02x%02x" % (units[i], units[i + 1]) for i in range(0, len(units), 2))
    return re.sub(r"[^\x00-\x7f]", escape, text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--scope", action="store_true", help="one function scope for all inputs, no globals")
    parser.add_argument("output")
    parser.add_argument("inputs", nargs="+")
    args = parser.parse_args()
    parts = []
    for path in args.inputs:
        with open(path, "rb") as source:
            data = source.read()
        if path.endswith(".wasm") and args.scope:
            parts.append("// The programs' WebAssembly module in base64.\nvar SuiteProgramsWasm = '%s';\n"
                         % base64.b64encode(data).decode("ascii"))
        elif path.endswith(".wasm"):
            parts.append("// The programs' WebAssembly module, gzip in base64.\n"
                         "(typeof module === 'object' ? module.exports : self).SuiteProgramsWasm = '%s';\n"
                         % base64.b64encode(gzip.compress(data, 9, mtime=0)).decode("ascii"))
        else:
            parts.append(ascii_escaped(data.decode("utf-8")).rstrip("\n") + "\n")
    if args.scope:
        parts = ["(function () {\nvar SuiteRunPanels = {};\n"] + parts + ["})();\n"]
    with open(args.output, "w", encoding="ascii") as output:
        output.write("".join(parts))


if __name__ == "__main__":
    main()
