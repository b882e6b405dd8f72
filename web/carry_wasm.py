#!/usr/bin/env python3
"""Writes a WebAssembly module's bytes into a script, as base64 text, for a
page opened from file://, where fetch() of a .wasm is refused:

  carry_wasm.py <module.wasm> <output.js>

The script sets SuiteProgramsWasm (a global of the page, or module.exports
under node)."""
import base64
import sys

with open(sys.argv[1], "rb") as module:
    text = base64.b64encode(module.read()).decode("ascii")
with open(sys.argv[2], "w") as script:
    script.write("// The programs' WebAssembly module, base64 (web/carry_wasm.py).\n"
                 "(typeof module === 'object' ? module.exports : self).SuiteProgramsWasm = '%s';\n" % text)
