#!/usr/bin/env python3
"""Joins scripts into one, a WebAssembly module among them carried as base64
text (a page opened from file:// may not fetch a .wasm):

  bundle.py <output.js> <input>...

Each input.js is copied as it is, in order; an input.wasm becomes the
statement that sets SuiteProgramsWasm to its bytes in base64 (a global of
the page, or module.exports under node)."""
import base64
import sys

parts = []
for path in sys.argv[2:]:
    with open(path, "rb") as source:
        data = source.read()
    if path.endswith(".wasm"):
        parts.append("// The programs' WebAssembly module, base64.\n"
                     "(typeof module === 'object' ? module.exports : self).SuiteProgramsWasm = '%s';\n"
                     % base64.b64encode(data).decode("ascii"))
    else:
        parts.append(data.decode("utf-8").rstrip("\n") + "\n")
with open(sys.argv[1], "w", encoding="utf-8") as output:
    output.write("".join(parts))
