#!/usr/bin/env python3
"""Where a lab link's time goes, from Chromium's own trace: one headless
Chromium opens the lab link (lab.html#lab=NAME&input=...) afresh from
another page, as bench/lab.py does, with tracing on (the DevTools
protocol's Tracing domain) from before the navigation to the page's
'suite-lab-first-frame' mark; then prints, in ms from the start of the
navigation, each thread's work over 0.3 ms (the page's main thread, the
worker's, the compile and the script streaming threads): the HTML parsed,
each script's parse and compile and run, the WebAssembly module's decode,
compile and instantiation, the worker's start, the layout and paint, the
page's marks; and, for each kind of work, its sum on each thread.

  PYTHONPATH=python bench/lab_trace.py [--site build/book-web/site] [--program lab-iterate|lab-roots]
                                       [--repeats 3] [--chromium chromium] [--reference] [--all]

--reference traces bench/lab_reference.html the same way (its
'suite-lab-shown' mark); --all prints every event over 0.3 ms, not only the
first repeat's. A tool to look with, not a test: the times under tracing are
longer than bench/lab.py's."""
import argparse
import collections
import json
import os
import shutil
import sys
import tempfile
import urllib.parse

from suitetools import devtools
from suitetools.browser import spacer_url

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lab  # noqa: E402  (the problems bench/lab.py measures)

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CATEGORIES = ["devtools.timeline", "disabled-by-default-devtools.timeline", "v8", "v8.compile", "v8.wasm",
              "disabled-by-default-v8.compile", "blink", "blink.user_timing", "loading", "toplevel",
              "disabled-by-default-devtools.timeline.frame"]
# The events worth a line, by name (others are summed by name only).
SHOWN = {"ParseHTML", "EvaluateScript", "v8.compile", "v8.compileModule", "v8.parseOnBackground",
         "v8.produceCache", "v8.run", "FunctionCall", "TimerFire", "FireAnimationFrame", "EventDispatch",
         "Layout", "UpdateLayoutTree", "Paint", "PrePaint", "Layerize", "Commit", "RasterTask",
         "wasm.SyncCompile", "wasm.AsyncCompile", "wasm.CompileLazy", "wasm.DecodeModule",
         "wasm.BaselineCompilation", "wasm.CompileTopTier", "wasm.SyncInstantiate", "wasm.Deserialize",
         "wasm.StartStreamingCompilation", "wasm.FinishAsyncCompile", "wasm.ExecuteCompilationUnits",
         "v8.wasm.compileConsume", "v8.wasm.compiledModule", "V8.GCScavenger", "MajorGC", "MinorGC",
         "V8.GC_MC_BACKGROUND_MARKING", "V8.GCFinalizeMC", "ScriptStreamer::ParseScript",
         "v8.deserializeOnBackground", "ResourceSendRequest", "ResourceFinish", "ParseAuthorStyleSheet",
         "HitTest", "ScheduleStyleRecalculation", "ThreadControllerImpl::RunTask", "WorkerThread::Start",
         "DedicatedWorkerGlobalScope::Create", "v8.newInstance", "V8.ScriptCompiler", "V8.CompileScript"}


def next_of(tools, methods, timeout=120):
    """The first event not yet waited for of any of methods, in the order received."""
    while True:
        waiting = [tools.events.unclaimed[m][0] for m in methods if tools.events.unclaimed[m]]
        if waiting:
            first = min(waiting, key=lambda message: tools.events.index(message))
            tools.events.unclaimed[first["method"]].popleft()
            return first
        tools.socket.settimeout(timeout)
        message = json.loads(tools.socket.recv())
        if "method" in message:
            tools.events.append(message)


def trace_once(tools, spacer, url, mark):
    """The trace events of one opening of url, to its mark; the mark's time (ms from the navigation)."""
    tools.call("Page.navigate", url=spacer)
    tools.wait_for("Page.loadEventFired")
    tools.events.clear()
    tools.call("Tracing.start", traceConfig={"includedCategories": CATEGORIES, "recordMode": "recordAsMuchAsPossible"},
               transferMode="ReportEvents")
    tools.call("Page.navigate", url=url)
    tools.wait_for("Page.loadEventFired", timeout=120)
    shown = tools.call("Runtime.evaluate", awaitPromise=True, returnByValue=True, expression="""
        new Promise(resolve => { (function poll() {
          const mark = performance.getEntriesByName(%s)[0];
          if (mark) resolve(mark.startTime); else setTimeout(poll, 2);
        })(); })""" % json.dumps(mark))["result"]["value"]
    tools.call("Tracing.end")
    events = []
    while True:
        message = next_of(tools, ("Tracing.dataCollected", "Tracing.tracingComplete"))
        if message["method"] == "Tracing.tracingComplete":
            break
        events.extend(message["params"]["value"])
    return events, shown


def summary(events, shown, show_lines):
    """Prints the threads' work in ms from the navigation's start."""
    names = {}
    for e in events:
        if e.get("ph") == "M" and e.get("name") == "thread_name":
            names[(e["pid"], e["tid"])] = e["args"]["name"]
    starts = [e for e in events if e.get("name") == "navigationStart" and e.get("ph") in ("R", "I", "n")]
    frame = [e for e in events if e.get("name") == "TracingStartedInBrowser"]
    if not starts:
        sys.exit("no navigationStart in the trace")
    # The last navigation's start: the lab link's (the spacer's came before tracing).
    origin = max(e["ts"] for e in starts)
    del frame
    pids = {e["pid"] for e in starts if e["ts"] == origin}
    lines = []
    totals = collections.defaultdict(float)
    for e in events:
        if e.get("ph") != "X" or e.get("ts", 0) < origin:
            continue
        thread = names.get((e["pid"], e["tid"]), "?")
        if e["pid"] not in pids and not thread.startswith(("Dedicated", "DedicatedWorker")):
            if "Renderer" not in thread and "Compositor" not in thread:
                continue
        ms = e.get("dur", 0) / 1000.0
        start = (e["ts"] - origin) / 1000.0
        if start > shown + 5:
            continue
        name = e["name"]
        detail = ""
        args = e.get("args", {})
        data = args.get("data", {}) if isinstance(args.get("data"), dict) else {}
        if data.get("url"):
            detail = os.path.basename(urllib.parse.urlparse(data["url"]).path)
        elif args.get("fileName"):
            detail = os.path.basename(args["fileName"])
        elif data.get("functionName"):
            detail = data["functionName"]
        totals[(thread, name)] += ms
        if ms >= 0.3 and name in SHOWN:
            lines.append((start, ms, thread, name, detail))
    marks = sorted(((e["ts"] - origin) / 1000.0, e["name"]) for e in events
                   if e.get("cat", "").startswith("blink.user_timing") and e.get("ts", 0) >= origin)
    if show_lines:
        print("%9s %8s  %-28s %-34s %s" % ("start", "ms", "thread", "event", "of"))
        for start, ms, thread, name, detail in sorted(lines):
            print("%9.2f %8.2f  %-28s %-34s %s" % (start, ms, thread[:28], name, detail[:40]))
        for at, name in marks:
            print("%9.2f %8s  %-28s mark %s" % (at, "", "", name))
    print("the mark at %.2f ms; the threads' work to it, by kind (ms, over 0.5):" % shown)
    for (thread, name), ms in sorted(totals.items(), key=lambda item: -item[1]):
        if ms >= 0.5:
            print("  %-28s %-40s %8.2f" % (thread[:28], name, ms))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", default=os.path.join(SOURCE, "build", "book-web", "site"))
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--program", choices=("lab-iterate", "lab-roots"), default="lab-iterate")
    parser.add_argument("--repeats", type=int, default=3)
    parser.add_argument("--reference", action="store_true", help="trace bench/lab_reference.html instead")
    parser.add_argument("--all", action="store_true", help="every repeat's events, not only the first's")
    parser.add_argument("--page", default="lab.html", help="the lab page's file in the site (a changed copy beside it)")
    parser.add_argument("--save", help="write each trace to SAVE-N.json (chrome://tracing, Perfetto)")
    args = parser.parse_args()
    problem = next(p for p in lab.PROBLEMS if p[0] == args.program)
    if args.reference:
        url = "file://%s#%s" % (os.path.join(SOURCE, "bench", "lab_reference.html"),
                                "sor" if args.program == "lab-iterate" else "newton")
        mark = "suite-lab-shown"
    else:
        url = "file://%s#lab=%s&input=%s" % (os.path.abspath(os.path.join(args.site, args.page)), args.program,
                                              urllib.parse.quote(problem[2], safe=""))
        mark = "suite-lab-first-frame"
    work = tempfile.mkdtemp(prefix="bench-lab-trace-")
    try:
        with devtools.chromium_page(args.chromium, os.path.join(work, "profile")) as tools:
            tools.call("Page.enable")
            spacer = spacer_url(args.site)
            # One opening first, so that each traced one finds what a second visit finds (the disk cache).
            trace_once(tools, spacer, url, mark)
            for repeat in range(args.repeats):
                events, shown = trace_once(tools, spacer, url, mark)
                print("== %s, opening %d" % (args.program + (" by hand" if args.reference else ""), repeat + 1))
                summary(events, shown, repeat == 0 or args.all)
                if args.save:
                    with open("%s-%d.json" % (args.save, repeat + 1), "w") as f:
                        json.dump({"traceEvents": events}, f)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
