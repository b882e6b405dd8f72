#!/usr/bin/env python3
"""The browser edition's size and speed:

  - bytes of the WebAssembly module and of the scripts that carry and load
    it, for all thirty programs (raw and gzip -9, as a server would send them);
  - the time from opening a run link (index.html#run=<program>&input=...) to
    the program's output on the page, in headless Chromium from file://, for
    every golden case: the page's own clock (performance.now() at the
    'suite-run-shown' mark, counted from the start of the navigation), each
    case opened afresh from another page of the site; the median and the
    largest over the cases, split at the page's DOMContentLoaded: before
    it, the browser's navigation and the page with its scripts (run-panel.js
    carries the module); after it, decoding and compiling the module and the
    run.

  bench/web.py [--web build/wasm/web] [--site build/book-web/site] [--chromium chromium] [--repeats 3]

Goal: at most 1 MB for the thirty programs, at most 30 ms median.
"""
import argparse
import gzip
import os
import shutil
import statistics
import tempfile
import urllib.parse

from suitetools import devtools, golden_cases, program_table
from suitetools.browser import open_to_mark, page_without_run_panel, ready_time, spacer_url

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)


def sizes(web):
    print("%-26s %10s %10s" % ("file", "bytes", "gzip -9"))
    total = total_gzip = 0
    build = os.path.dirname(os.path.abspath(web))
    rows = [("the module, .wasm", os.path.join(build, "web-build", "module", "suite-programs.wasm"), False),
            ("emscripten's loader, .js", os.path.join(build, "web-build", "module", "suite-programs.js"), False)]
    rows += [(name, os.path.join(web, name), True) for name in sorted(os.listdir(web))]
    for label, path, loaded in rows:
        with open(path, "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        print("%-26s %10d %10d" % (label, len(data), packed))
        if loaded:
            total += len(data)
            total_gzip += packed
    print("%-26s %10d %10d   (what a page loads: run-panel.js carries the table, the loader"
          " and the module, gzip in base64)" % ("page total", total, total_gzip))


def timings(args):
    programs = program_table.read_table(SOURCE)
    cases = []
    for name in programs:
        for case in golden_cases.cases_of(name, SOURCE, programs):
            cases.append((case.name, name, (case.input or b"").decode("ascii")))
    page = os.path.abspath(os.path.join(args.site, "index.html"))
    work = tempfile.mkdtemp(prefix="bench-web-")
    spacer = spacer_url(args.site)
    with devtools.chromium_page(args.chromium, os.path.join(work, "profile")) as tools:
        tools.call("Page.enable")
        tools.call("Runtime.enable")
        opened, page_ready, after_ready = [], [], []
        for case, program, data in cases:
            link = "file://%s#run=%s&input=%s" % (page, program, urllib.parse.quote(data, safe=""))
            for attempt in range(args.repeats):
                value = open_to_mark(tools, spacer, link, "suite-run-shown")
                opened.append(value[0])
                page_ready.append(value[1])
                after_ready.append(value[0] - value[1])
    plain_ready = []
    try:
        with page_without_run_panel(page) as plain, \
             devtools.chromium_page(args.chromium, os.path.join(work, "profile-plain")) as tools:
            tools.call("Page.enable")
            for _ in range(len(opened)):
                plain_ready.append(ready_time(tools, spacer, "file://" + plain))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("%d golden cases, %d openings each: open to output median %.1f ms, largest %.1f ms"
          % (len(cases), args.repeats, statistics.median(opened), max(opened)))
    print("  the page to its DOMContentLoaded: median %.1f ms; from there to the output: median %.1f ms, largest %.1f ms"
          % (statistics.median(page_ready), statistics.median(after_ready), max(after_ready)))
    print("  the same page without run-panel.js, to its DOMContentLoaded: median %.1f ms"
          % statistics.median(plain_ready))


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
