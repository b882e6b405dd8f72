#!/usr/bin/env python3
"""Joins scripts into one, a WebAssembly module among them carried as text
(a page opened from file:// may not fetch a .wasm):

  bundle.py [--scope] [--namespace NAME] <output.js> <input>...
  bundle.py --worker-of MODULE.wasm --module-script SCRIPT --page-side FILE... <output.js> <input>...

Each input.js is copied as it is, in order; an input NAME.wasm (suite-programs,
lab-programs) becomes a statement that gives its bytes in base64.

Without --scope (the node command), the bytes are compressed with gzip -9
first and are module.exports.wasm. With --scope (a page's script), the
inputs share one function scope, and NAME.wasm, after its emscripten loader
(NamePrograms, the module's name in CamelCase), is handed with that loader
to the run panels' engine (panel/engine.js) as the property
suiteProgramModule of the script's own element, where the engine finds every
module, whichever script brought it. The bytes are the base64 in a comment,
the body of a function (property wasm) whose source text the engine reads
back (panel/module_bytes.js): V8 skips a comment some four times faster than
it scans a string literal of the same length (2.3 MB: 1.8 ms against 7 to
9.5 ms, node's V8), and the module's script is parsed whole before it runs.
A page's module is not compressed: the page decodes the base64 and compiles
the bytes at once, which measured faster from file:// (by about 7 ms of 45,
bench/web.py) than inflating a text of half the length through
DecompressionStream into a streaming compile.

--worker-of MODULE.wasm makes the script of the module's worker instead
(the lab's, lab-worker.js): the inputs after output.js, joined in order in a
scope of their own with an empty SuiteRunPanels, then the module's loader
as SuiteRunPanels.workerLoader (panel/lab_worker.js), are the worker's text,
handed as SuiteModuleWorker {name, text, moduleScript: SCRIPT, the module's
page script} to the --page-side FILEs (panel/module_bytes.js,
panel/worker_start.js), joined after it in a scope with an empty
SuiteRunPanels, which start the worker as the script runs (the lab page
holds it inline, so that the worker starts as the page is parsed).

--namespace declares an empty object of that name in the
scope (SuiteRunPanels, to which web/panel/*.js add their parts); no other
name of the scope (the program table's SuiteProgramTable, the loaders) is
left behind, on the window or elsewhere.

Every character beyond ASCII (the run panels' Chinese labels) is written as
its \\u escape, which means the same in a string, a template, a regular
expression or a comment: a script of ASCII alone is one byte a character to
the browser's decoder and to V8, which otherwise holds and parses the whole
source, the module's text included, two bytes a character."""
import argparse
import base64
import gzip
import json
import os
import re


def ascii_escaped(text):
    """text with each character beyond ASCII as its \\u escape (two, a
    surrogate pair, beyond the Basic Multilingual Plane)."""
    def escape(match):
        units = match.group(0).encode("utf-16-be")
        return "".join("\\u%02x%02x" % (units[i], units[i + 1]) for i in range(0, len(units), 2))
    return re.sub(r"[^\x00-\x7f]", escape, text)


def loader_name(module):
    """emscripten's EXPORT_NAME of a module: lab-programs is LabPrograms."""
    return "".join(word.capitalize() for word in module.split("-"))


def worker_script(args):
    """The script of a module's worker: its text, and worker_start.js to start it."""
    module = os.path.basename(args.worker_of)[:-len(".wasm")]
    text = "(function () {\nvar SuiteRunPanels = {};\n"
    for path in args.inputs:
        with open(path, encoding="utf-8") as source:
            text += source.read().rstrip("\n") + "\n"
    text += "SuiteRunPanels.workerLoader = %s;\n})();\n" % loader_name(module)
    start = ""
    for path in args.page_side:
        with open(path, encoding="utf-8") as source:
            start += source.read().rstrip("\n") + "\n"
    # "</" as "<\\/" in the text: the lab page holds this script inline.
    carried = json.dumps({"name": module, "moduleScript": args.module_script, "text": text}).replace("</", "<\\/")
    script = ("(function () {\nvar SuiteRunPanels = {};\n// The worker of the module %s: its text, for worker_start.js.\n"
              "var SuiteModuleWorker = %s;\n%s})();\n" % (module, carried, start))
    with open(args.output, "w", encoding="ascii") as output:
        output.write(ascii_escaped(script))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--scope", action="store_true", help="one function scope for all inputs (a page's script)")
    parser.add_argument("--namespace", help="an empty object of this name in the scope")
    parser.add_argument("--worker-of", help="MODULE.wasm: the script of this module's worker (its loader among the inputs)")
    parser.add_argument("--module-script", help="with --worker-of: the page's script of the module (lab-panel.js)")
    parser.add_argument("--page-side", action="append", default=[],
                        help="with --worker-of: a file of the page's side (module_bytes.js, worker_start.js)")
    parser.add_argument("output")
    parser.add_argument("inputs", nargs="+")
    args = parser.parse_args()
    if args.worker_of:
        worker_script(args)
        return
    parts = []
    for path in args.inputs:
        with open(path, "rb") as source:
            data = source.read()
        module = os.path.basename(path)[:-len(".wasm")] if path.endswith(".wasm") else None
        if path.endswith(".wasm") and args.scope:
            parts.append("// The WebAssembly module %s in base64 (a comment: engine.js, wasmBytes), with its loader,\n"
                         "// for the engine.\n"
                         "document.currentScript.suiteProgramModule =\n"
                         "  {name: '%s', loader: %s, wasm: function () {/*%s*/}};\n"
                         % (module, module, loader_name(module), base64.b64encode(data).decode("ascii")))
        elif path.endswith(".wasm"):
            parts.append("// The WebAssembly module %s, gzip in base64.\nmodule.exports.wasm = '%s';\n"
                         % (module, base64.b64encode(gzip.compress(data, 9, mtime=0)).decode("ascii")))
        else:
            parts.append(ascii_escaped(data.decode("utf-8")).rstrip("\n") + "\n")
    if args.scope:
        namespace = "var %s = {};\n" % args.namespace if args.namespace else ""
        parts = ["(function () {\n" + namespace] + parts + ["})();\n"]
    with open(args.output, "w", encoding="ascii") as output:
        output.write("".join(parts))


if __name__ == "__main__":
    main()
