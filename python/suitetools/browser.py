"""What the browser tests and the browser benchmarks share, over a page of
suitetools.devtools: evaluating in the page, waiting for a condition,
opening a page afresh, screenshots, the native program's run to compare
with, the events a test must not see; and the timings of a page's opening
(bench/web.py, bench/lab.py).
"""
import base64
import contextlib
import json
import os
import re
import subprocess


def evaluate(tools, expression):
    result = tools.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
    if "exceptionDetails" in result:
        raise RuntimeError("%s: %s" % (expression[:80], result["exceptionDetails"]))
    return result["result"].get("value")


def wait_until(tools, condition, timeout=20):
    """Polls a JavaScript condition in the page until it is true."""
    return evaluate(tools, """new Promise((resolve, reject) => {
        const deadline = Date.now() + %d;
        (function poll() {
          let value = false;
          try { value = (%s); } catch (e) {}
          if (value) resolve(true);
          else if (Date.now() > deadline) resolve(false);
          else setTimeout(poll, 5);
        })();
      })""" % (timeout * 1000, condition))


def open_url(tools, url):
    tools.call("Page.navigate", url="about:blank")
    tools.wait_for("Page.loadEventFired")
    tools.call("Page.navigate", url=url)
    tools.wait_for("Page.loadEventFired")


def screenshot(tools, path, selector=None):
    """The page, or the element selector names with a margin, as a PNG."""
    if selector:
        box = evaluate(tools, """(() => { const r = document.querySelector(%s).getBoundingClientRect();
            return {x: Math.max(0, r.left + scrollX - 8), y: Math.max(0, r.top + scrollY - 8),
                    width: r.width + 16, height: Math.min(r.height + 16, 6000)}; })()""" % json.dumps(selector))
    else:
        metrics = tools.call("Page.getLayoutMetrics")["cssContentSize"]
        box = {"x": 0, "y": 0, "width": metrics["width"], "height": min(metrics["height"], 6000)}
    box["scale"] = 1
    shot = tools.call("Page.captureScreenshot", format="png", optimizeForSpeed=True, captureBeyondViewport=True,
                      clip=box)
    with open(path, "wb") as f:
        f.write(base64.b64decode(shot["data"]))


def native_run(args, program, data):
    """The native program of this build on data: (stdout, stderr) as text, status."""
    done = subprocess.run([os.path.join(args.programs, program)], input=data, capture_output=True, timeout=60)
    encoding = "gbk" if args.encoding.upper() == "GBK" else "utf-8"
    return done.stdout.decode(encoding, "replace"), done.stderr.decode(encoding, "replace"), str(done.returncode)


def check_events(tools, failures):
    for event in tools.events:
        method, params = event["method"], event.get("params", {})
        if method == "Network.requestWillBeSent":
            url = params["request"]["url"]
            if not url.startswith(("file://", "data:", "about:", "blob:")):
                failures.append("a request leaves the page: %s" % url)
        elif method == "Network.loadingFailed":
            failures.append("a resource failed to load: %s" % params.get("errorText"))
        elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
            failures.append("console error: %s" % params["entry"]["text"])
        elif method == "Runtime.consoleAPICalled" and params["type"] in ("error", "assert"):
            failures.append("console.%s: %s" % (params["type"], params.get("args")))
        elif method == "Runtime.exceptionThrown":
            failures.append("exception: %s" % params["exceptionDetails"])
    tools.events.clear()


def report(failures, screenshots):
    """Prints a browser test's failures, where its screenshots are and how
    many failures there were; the test's exit status."""
    for failure in failures:
        print(failure)
    print("screenshots in %s" % screenshots)
    print("%d failures" % len(failures))
    return 1 if failures else 0


def spacer_url(site):
    """The page opened before each measured one, so that each is opened
    afresh from another page of the site (about:blank where there is none)."""
    spacer = os.path.abspath(os.path.join(site, "en", "index.html"))
    return "file://" + spacer if os.path.exists(spacer) else "about:blank"


def open_to_mark(tools, spacer, url, mark):
    """Opens url after spacer; the page's own clock at its first performance
    mark named mark and at its DOMContentLoaded, in ms from the start of the
    navigation."""
    tools.call("Page.navigate", url=spacer)
    tools.wait_for("Page.loadEventFired")
    tools.events.clear()
    tools.call("Page.navigate", url=url)
    tools.wait_for("Page.loadEventFired")
    return tools.call("Runtime.evaluate", awaitPromise=True, returnByValue=True, expression="""
        new Promise(resolve => { (function poll() {
          const mark = performance.getEntriesByName(%s)[0];
          const ready = performance.getEntriesByType('navigation')[0].domContentLoadedEventStart;
          if (mark) resolve([mark.startTime, ready]);
          else setTimeout(poll, 2);
        })(); })""" % json.dumps(mark))["result"]["value"]


def ready_time(tools, spacer, url):
    """Opens url after spacer; its DOMContentLoaded in ms from the start of the navigation."""
    tools.call("Page.navigate", url=spacer)
    tools.wait_for("Page.loadEventFired")
    tools.call("Page.navigate", url=url)
    tools.wait_for("Page.loadEventFired")
    return tools.call("Runtime.evaluate", returnByValue=True, expression=
                      "performance.getEntriesByType('navigation')[0].domContentLoadedEventStart")["result"]["value"]


@contextlib.contextmanager
def page_without_run_panel(page):
    """A copy of page beside it without its scripts, run-panel.js, the
    thirty's suite-panel.js and, on the lab page, lab-panel.js and the inline script of the lab's worker
    (data-module), for what the browser and the page take of themselves;
    removed afterwards."""
    plain = os.path.join(os.path.dirname(page), ".bench-without-run-panel.html")
    with open(page, encoding="utf-8") as f:
        text = f.read()
    # The tags wherever they stand and whatever their attributes (async, in
    # the head); a page that is not without run-panel.js is no comparison.
    without, removed = re.subn(r'<script\b[^>]*\bsrc="[^"]*run-panel\.js"[^>]*></script>\s*', "", text)
    if removed != 1:
        raise RuntimeError("%s has %d script tags of run-panel.js, not one" % (page, removed))
    without = re.sub(r'<script\b[^>]*\bsrc="[^"]*(?:lab|suite)-panel\.js"[^>]*></script>\s*', "", without)
    without = re.sub(r'<script data-module=[^>]*>.*?</script>\s*', "", without, flags=re.S)
    with open(plain, "w", encoding="utf-8") as f:
        f.write(without)
    try:
        yield plain
    finally:
        os.remove(plain)
