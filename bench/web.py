#!/usr/bin/env python3
"""The browser edition's size and speed:

  - bytes of the WebAssembly modules (suite-programs, the thirty;
    lab-programs, the lab's four) and of the scripts that carry and load
    them (raw and gzip -9, as a server would send them);
  - the time from opening a run link (index.html#run=<program>&input=...) to
    the program's output on the page, in headless Chromium from file://, for
    every golden case: the page's own clock (performance.now() at the
    'suite-run-shown' mark, counted from the start of the navigation), each
    case opened afresh from another page of the site; the median and the
    largest over the cases, split at the page's DOMContentLoaded: before
    it, the browser's navigation and the page with its script (run-panel.js
    carries the thirty's module; a run link of a lab program loads
    lab-panel.js, with the lab's, on demand); after it, decoding and
    compiling the module and the run.

  - side by side with each opening, in the same browser, a blank page of
    the site's folder whose inline script sets an attribute and marks
    'suite-run-shown': the median of each and their ratio, the measure of
    what the page costs beyond the browser's own least.

  bench/web.py [--web build/wasm/web] [--site build/book-web/site] [--chromium chromium] [--repeats 3]

It runs under an interpreter with Python's websocket client (Debian's
python3-websocket, for /usr/bin/python3) and the suite's python/ folder on
its path: started under another, it starts itself again under that one.

The thirty's cases and the lab's are reported apart: a page of the thirty
loads only the thirty's module, and a run link of a lab program loads the
lab's besides.

Goal: at most 1 MB for the thirty programs, a median at most 2x the blank page's.
"""
import argparse
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
DEBIAN_PYTHON = "/usr/bin/python3"


def _under_an_interpreter_with_the_client():
    """Start again under Debian's interpreter, with python/ on its path,
    where this one lacks the websocket client or the suite's package."""
    try:
        import websocket  # noqa: F401
        import suitetools  # noqa: F401
        return
    except ImportError as missing:
        reason = missing
    environment = dict(os.environ, PYTHONPATH=os.pathsep.join(
        [os.path.join(SOURCE, "python")] + [p for p in [os.environ.get("PYTHONPATH")] if p]),
        PYTHONDONTWRITEBYTECODE="1")
    if os.path.realpath(sys.executable) != os.path.realpath(DEBIAN_PYTHON) or "suitetools" in str(reason):
        if subprocess.run([DEBIAN_PYTHON, "-c", "import websocket"], env=environment,
                          stderr=subprocess.DEVNULL).returncode == 0:
            os.execve(DEBIAN_PYTHON, [DEBIAN_PYTHON, os.path.abspath(__file__)] + sys.argv[1:], environment)
    sys.exit("bench/web.py: %s; it needs Python's websocket client (Debian: python3-websocket)" % reason)


_under_an_interpreter_with_the_client()
from suitetools import devtools, golden_cases, program_table  # noqa: E402
from suitetools.browser import open_to_mark, page_without_run_panel, ready_time, spacer_url  # noqa: E402

BLANK_PAGE = """<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>blank</title></head>
<body><pre id="output"></pre>
<script>document.getElementById('output').setAttribute('data-shown', 'yes');
performance.mark('suite-run-shown');</script>
</body></html>
"""


def sizes(web):
    print("%-32s %10s %10s" % ("file", "bytes", "gzip -9"))
    build = os.path.dirname(os.path.abspath(web))
    module_dir = os.path.join(build, "web-build", "module")
    rows = []
    for module in ("suite-programs", "lab-programs"):
        rows += [("%s.wasm, the module" % module, os.path.join(module_dir, module + ".wasm")),
                 ("%s.js, its loader" % module, os.path.join(module_dir, module + ".js"))]
    rows += [(name, os.path.join(web, name)) for name in sorted(os.listdir(web))]
    measured = {}
    for label, path in rows:
        with open(path, "rb") as f:
            data = f.read()
        measured[label] = (len(data), len(gzip.compress(data, 9)))
        print("%-32s %10d %10d" % ((label,) + measured[label]))
    # What a page of the thirty loads: run-panel.js carries the table,
    # suite-panel.js the thirty's loader and module in base64; the lab page
    # loads run-panel.js and lab-panel.js, and holds lab-worker.js inline.
    page = [measured["run-panel.js"], measured["suite-panel.js"], measured["run-panel.css"]]
    print("%-32s %10d %10d   (what a page of the thirty loads: run-panel.js, suite-panel.js, and run-panel.css in its head)"
          % ("page total", sum(p[0] for p in page), sum(p[1] for p in page)))
    if "lab-panel.js" in measured:
        page = [measured["run-panel.js"], measured["run-panel.css"], measured["lab-panel.js"], measured["lab-worker.js"]]
        print("%-32s %10d %10d   (the lab page: run-panel.js, lab-panel.js, lab-worker.js inline)"
              % ("lab page total", sum(p[0] for p in page), sum(p[1] for p in page)))


def timings(args):
    programs = program_table.read_table(SOURCE)
    cases = []
    for name in programs:
        for case in golden_cases.cases_of(name, SOURCE, programs):
            cases.append((case.name, name, (case.input or b"").decode("ascii"), programs[name].folder == "lab"))
    page = os.path.abspath(os.path.join(args.site, "index.html"))
    blank = os.path.join(os.path.dirname(page), ".bench-blank.html")
    with open(blank, "w", encoding="utf-8") as f:
        f.write(BLANK_PAGE)
    work = tempfile.mkdtemp(prefix="bench-web-")
    spacer = spacer_url(args.site)
    try:
        with devtools.chromium_page(args.chromium, os.path.join(work, "profile")) as tools:
            tools.call("Page.enable")
            tools.call("Runtime.enable")
            opened, page_ready, after_ready, blank_shown, of_lab = [], [], [], [], []
            for case, program, data, lab in cases:
                link = "file://%s#run=%s&input=%s" % (page, program, urllib.parse.quote(data, safe=""))
                for attempt in range(args.repeats):
                    value = open_to_mark(tools, spacer, link, "suite-run-shown")
                    opened.append(value[0])
                    page_ready.append(value[1])
                    after_ready.append(value[0] - value[1])
                    of_lab.append(lab)
                    # Side by side: the blank page right after each opening.
                    blank_shown.append(open_to_mark(tools, spacer, "file://" + blank, "suite-run-shown")[0])
        # The same page without run-panel.js, for what the browser and the
        # page take of themselves.
        plain_ready = []
        with page_without_run_panel(page) as plain, \
             devtools.chromium_page(args.chromium, os.path.join(work, "profile-plain")) as tools:
            tools.call("Page.enable")
            for _ in range(len(opened)):
                plain_ready.append(ready_time(tools, spacer, "file://" + plain))
    finally:
        os.remove(blank)
        shutil.rmtree(work, ignore_errors=True)
    def median_of(values, lab):
        return statistics.median(v for v, l in zip(values, of_lab) if l == lab)

    def largest_of(values, lab):
        return max(v for v, l in zip(values, of_lab) if l == lab)

    blank_median = statistics.median(blank_shown)
    for lab, title in ((False, "the thirty's"), (True, "the lab's (lab-panel.js loaded on demand)")):
        count = sum(1 for case in cases if case[3] == lab)
        if count == 0:
            continue
        print("%s %d golden cases, %d openings each: open to output median %.1f ms, largest %.1f ms"
              % (title, count, args.repeats, median_of(opened, lab), largest_of(opened, lab)))
        print("  the page to its DOMContentLoaded: median %.1f ms; from there to the output: median %.1f ms, "
              "largest %.1f ms" % (median_of(page_ready, lab), median_of(after_ready, lab), largest_of(after_ready, lab)))
        print("  run link / blank page: %.2f" % (median_of(opened, lab) / blank_median))
    print("all %d golden cases: open to output median %.1f ms" % (len(cases), statistics.median(opened)))
    print("the same page without run-panel.js, to its DOMContentLoaded: median %.1f ms"
          % statistics.median(plain_ready))
    print("side by side, a blank page whose inline script sets an attribute: median %.1f ms; "
          "a run link of the thirty / blank page: %.2f (goal: at most 2)"
          % (blank_median, median_of(opened, False) / blank_median))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web", default=os.path.join(SOURCE, "build", "wasm", "web"))
    parser.add_argument("--site", default=os.path.join(SOURCE, "build", "book-web", "site"))
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--repeats", type=int, default=3)
    args = parser.parse_args()
    sizes(args.web)
    timings(args)


if __name__ == "__main__":
    main()
