#!/usr/bin/env python3
"""The lab page in a real browser, driven as a student uses it: headless
Chromium over its DevTools protocol (suitetools.devtools) opens lab.html of
both editions from file:// and

  - lab-iterate: chooses n = 2, types the matrix, b and x0 into the grid, the
    method SOR, moves the omega slider with the keyboard (its value shown
    beside it), types the tolerance, clears the limit, types the digits; the
    problem text shown must be the text typed here; Run shows the bytes that
    the native program and the node command print for that text, the exit
    status, one table row a printed sweep, the changes drawn with rho^k (the
    printed rho in its legend), the iterates in the plane at the printed
    values, and Jacobi, Gauss-Seidel and SOR on one plot;
  - Step shows one row and one point of the plane, then two; All every one;
  - Copy link gives the lab page's own link and a run link of index.html:
    each, opened, shows the same bytes;
  - lab-roots: Newton without f', "Derive" fills f' from the program's own
    `df = ...` line, and the run with it shows the native bytes; the figure's
    points are the printed (x, f(x)), a tangent each, and f is drawn through
    values that the native lab-roots prints (one Newton step with df = 1/0);
  - a refused problem (a ragged row typed into the text) shows the native
    program's one line on standard error and its status 65;
  - at 390 px, lab links (a 10x10 SOR run, the secant method, bisection)
    show the native bytes, their problem in the form, their figures' points
    at the printed values, and nothing is wider than the screen;
  - no request leaves the page and nothing is written to the console as an
    error; screenshots of each edition's lab are left in <work>/screenshots.

  lab_browser_test.py --chromium <path> --site <site> --programs <native bin> --node-command <run.js>
                      --encoding <GBK|UTF-8> --work <folder>
"""
import argparse
import json
import os
import subprocess
import sys
import urllib.parse

from suitetools import devtools
from suitetools.browser import check_events, evaluate, native_run, open_url, report, screenshot, wait_until

LAB = "[data-lab]"


def type_into(tools, selector, text):
    """Focuses the field, selects what it holds and types text over it
    (an empty text deletes it)."""
    evaluate(tools, "(() => { const f = document.querySelector(%s); f.focus(); f.select(); })()" % json.dumps(selector))
    if text:
        tools.call("Input.insertText", text=text)
    else:
        press(tools, "Backspace", 8)


def choose(tools, selector, value):
    """Picks an option of a select as a click on it does: its value, then its change event."""
    evaluate(tools, """(() => { const s = document.querySelector(%s); s.focus(); s.value = %s;
        s.dispatchEvent(new Event('change', {bubbles: true})); })()""" % (json.dumps(selector), json.dumps(value)))


def press(tools, key, key_code, times=1):
    for _ in range(times):
        for kind in ("rawKeyDown", "keyUp"):
            tools.call("Input.dispatchKeyEvent", type=kind, key=key, code=key, windowsVirtualKeyCode=key_code)


def click(tools, selector):
    evaluate(tools, "document.querySelector(%s).click()" % json.dumps(selector))


def runs_done(tools):
    return evaluate(tools, "Number(document.querySelector('%s').getAttribute('data-done') || 0)" % LAB)


def run_and_wait(tools, selector):
    before = runs_done(tools)
    click(tools, selector)
    return wait_until(tools, "Number(document.querySelector('%s').getAttribute('data-done') || 0) > %d"
                      % (LAB, before), timeout=40)


def open_lab_link(tools, url):
    open_url(tools, url)
    return wait_until(tools, "Number(document.querySelector('%s') && document.querySelector('%s').getAttribute('data-done')) > 0"
                      % (LAB, LAB), timeout=40)


def shown(tools):
    """What the page shows of the last run: its output, status, errors, the
    text, the table's rows, the plots' legends and curves, and the drawn
    points of the plane or of f, each the printed tokens it stands for."""
    return evaluate(tools, """(() => {
        const lab = document.querySelector('%s');
        const all = (selector) => Array.from(lab.querySelectorAll(selector));
        const errors = lab.querySelector('.run-errors');
        const curve = lab.querySelector('.lab-f');
        return {output: lab.querySelector('.lab-output').textContent,
                status: lab.querySelector('.run-status').getAttribute('data-status'),
                errors: errors.hidden ? '' : errors.textContent,
                text: lab.querySelector('.lab-text').value,
                rows: all('.lab-steps tr').length - 1,
                legend: all('.lab-changes .run-legend-entry').map((e) => e.textContent),
                curves: all('.lab-changes polyline').length,
                compared: all('.lab-compare .run-legend-entry').length,
                comparedCurves: all('.lab-compare polyline').length,
                points: all('.lab-plane .run-figure-point, .lab-roots-figure .run-figure-point')
                  .map((p) => p.getAttribute('data-printed')),
                starts: all('.lab-start').length,
                tangents: all('.lab-tangent').length,
                brackets: all('.lab-bracket').map((b) => b.getAttribute('data-printed')),
                curve: curve ? curve.getAttribute('data-printed').split(';') : []};
      })()""" % LAB)


def node_run(args, program, data):
    done = subprocess.run(["node", args.node_command, program], input=data, capture_output=True, timeout=60)
    return done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace"), str(done.returncode)


def same_as_native(args, program, text, seen, where, failures):
    """The page's run of text against the native program's and the node
    command's; returns the native output."""
    out, err, status = native_run(args, program, text.encode("utf-8"))
    if seen["output"] != out or seen["status"] != status or seen["errors"].strip() != err.strip():
        failures.append("%s: the page shows %r (status %s, errors %r), the native %s prints %r (status %s, %r)"
                        % (where, seen["output"][:300], seen["status"], seen["errors"], program, out[:300], status,
                           err))
    if (out, err, status) != node_run(args, program, text.encode("utf-8")):
        failures.append("%s: node %s %s prints otherwise than the native program" % (where, args.node_command, program))
    return out


def step_tokens(printed):
    return [line.split(" ") for line in printed.splitlines() if line[:1].isdigit()]


def check_figure(args, text, printed, seen, where, failures):
    """The drawn points are the printed ones: the plane's iterates (n = 2),
    the root finders' (x, f(x)) or brackets; f's curve at values the native
    lab-roots prints."""
    steps = step_tokens(printed)
    method = next(line.split("=")[1].strip() for line in text.splitlines() if line.startswith("method"))
    expected_points = [" ".join(tokens[1:3]) for tokens in steps] if method != "bisection" else []
    expected_brackets = [" ".join(tokens[1:3]) for tokens in steps] if method == "bisection" else []
    if seen["points"] != expected_points or seen["brackets"] != expected_brackets:
        failures.append("%s: the figure draws the points %s and brackets %s, the program printed %s"
                        % (where, seen["points"][:4], seen["brackets"][:4], (expected_points or expected_brackets)[:4]))
    if not text.startswith("f ="):
        return
    f = text.splitlines()[0][len("f ="):].split("#")[0].strip()
    if len(seen["curve"]) < 40:
        failures.append("%s: f is drawn through %d points" % (where, len(seen["curve"])))
    for pair in seen["curve"]:
        x = pair.split(" ")[0]
        out, _, _ = native_run(args, "lab-roots", ("f = %s\nmethod = newton\nx0 = %s\ndf = 1/0\nmax = 1\ndigits = 17\n"
                                                   % (f, x)).encode("ascii"))
        if " ".join(out.splitlines()[0].split(" ")[1:3]) != pair:
            failures.append("%s: f is drawn through (%s), lab-roots prints %r there" % (where, pair, out.splitlines()[0]))
            break
    starts = {"newton": 1, "secant": 2, "bisection": 2}[method]
    tangents = {"newton": len(steps), "secant": 2 * len(steps), "bisection": 0}[method]
    if seen["starts"] != starts or seen["tangents"] != tangents:
        failures.append("%s: %d start points and %d tangent or chord segments, expected %d and %d"
                        % (where, seen["starts"], seen["tangents"], starts, tangents))


ITERATE_TEXT = "A = [5 -1.5; 2 4]\nb = [3 1]\nx0 = [1 0]\nmethod = sor\nomega = 1.35\ntol = 1e-9\ndigits = 8\n"


def check_iterate(tools, page, args, screenshots, failures):
    where = os.path.relpath(page, args.site)
    open_url(tools, "file://" + os.path.abspath(page))
    if not wait_until(tools, "document.querySelector('%s[data-ready] .lab-text')" % LAB):
        failures.append("%s: no lab form" % where)
        return
    choose(tools, LAB + " select[data-name=n]", "2")
    for cell, value in (("A11", "5"), ("A12", "-1.5"), ("A21", "2"), ("A22", "4"), ("b1", "3"), ("b2", "1"),
                        ("x01", "1"), ("x02", "0")):
        type_into(tools, "%s [data-cell=%s]" % (LAB, cell), value)
    choose(tools, LAB + " select[data-name=method]", "sor")
    evaluate(tools, "document.querySelector('%s input[data-name=omega]').focus()" % LAB)
    press(tools, "ArrowRight", 39, 2)
    omega = evaluate(tools, "document.querySelector('%s .lab-omega-value').textContent" % LAB)
    if omega != "1.35":
        failures.append("%s: the slider, moved two steps from 1.25, shows %r" % (where, omega))
    type_into(tools, LAB + " input[data-name=tol]", "1e-9")
    type_into(tools, LAB + " input[data-name=max]", "")
    type_into(tools, LAB + " input[data-name=digits]", "8")
    text = evaluate(tools, "document.querySelector('%s .lab-text').value" % LAB)
    if text != ITERATE_TEXT:
        failures.append("%s: the form wrote %r, expected %r" % (where, text, ITERATE_TEXT))
    if not run_and_wait(tools, LAB + " .lab-run"):
        failures.append("%s: Run showed nothing" % where)
        return
    seen = shown(tools)
    printed = same_as_native(args, "lab-iterate", ITERATE_TEXT, seen, where + " lab-iterate", failures)
    sweeps = step_tokens(printed)
    if seen["rows"] != len(sweeps) or len(sweeps) < 3:
        failures.append("%s: %d table rows for %d printed sweeps" % (where, seen["rows"], len(sweeps)))
    rho = next(line for line in printed.splitlines() if line.startswith("rho = "))[len("rho = "):]
    if seen["curves"] != 2 or len(seen["legend"]) != 2 or rho not in seen["legend"][1]:
        failures.append("%s: the changes' plot has the legend %s and %d curves, expected the changes and rho^k, "
                        "rho = %s" % (where, seen["legend"], seen["curves"], rho))
    if seen["compared"] != 3 or seen["comparedCurves"] != 3:
        failures.append("%s: the methods' plot has %d entries, %d curves, expected 3"
                        % (where, seen["compared"], seen["comparedCurves"]))
    check_figure(args, ITERATE_TEXT, printed, seen, where + " the plane", failures)
    screenshot(tools, os.path.join(screenshots, "lab-iterate-%s.png" % where.replace("/", "-")), LAB)
    for expected in (1, 2):
        click(tools, LAB + " .lab-step")
        seen = shown(tools)
        if seen["rows"] != expected or len(seen["points"]) != expected:
            failures.append("%s: after %d presses of Step the table has %d rows, the plane %d points"
                            % (where, expected, seen["rows"], len(seen["points"])))
    click(tools, LAB + " .lab-all")
    if shown(tools)["rows"] != len(sweeps):
        failures.append("%s: All does not show every sweep again" % where)
    click(tools, LAB + " .lab-copy-link")
    wait_until(tools, "document.querySelector('%s .lab-link')" % LAB)
    links = evaluate(tools, "[document.querySelector('%s .lab-link').href, document.querySelector('%s .lab-run-link').href]"
                     % (LAB, LAB))
    if not open_lab_link(tools, links[0]):
        failures.append("%s: its lab link %s shows no run" % (where, links[0]))
    else:
        again = shown(tools)
        if again["text"] != ITERATE_TEXT:
            failures.append("%s: its lab link shows the text %r" % (where, again["text"]))
        same_as_native(args, "lab-iterate", ITERATE_TEXT, again, where + " lab link", failures)
    open_url(tools, links[1])
    if not wait_until(tools, "document.querySelector('[data-output]')", timeout=40):
        failures.append("%s: its run link %s shows no output" % (where, links[1]))
    else:
        output = evaluate(tools, "document.querySelector('[data-output]').textContent")
        if output != printed:
            failures.append("%s: its run link shows %r, the native program %r" % (where, output[:200], printed[:200]))


def check_roots(tools, page, args, screenshots, failures):
    where = os.path.relpath(page, args.site)
    open_url(tools, "file://" + os.path.abspath(page))
    wait_until(tools, "document.querySelector('%s[data-ready] .lab-text')" % LAB)
    choose(tools, LAB + " select[data-name=program]", "lab-roots")
    type_into(tools, LAB + " input[data-name=f]", "x^2 - 2*sin(x)")
    choose(tools, LAB + " select[data-name=method]", "newton")
    type_into(tools, LAB + " input[data-name=x0]", "1.5")
    click(tools, LAB + " .lab-derive")
    wait_until(tools, "document.querySelector('%s input[data-name=df]').value !== ''" % LAB)
    df = evaluate(tools, "document.querySelector('%s input[data-name=df]').value" % LAB)
    out, _, _ = native_run(args, "lab-roots", b"f = x^2 - 2*sin(x)\nmethod = newton\nx0 = 1.5\n")
    if "df = " + df != out.splitlines()[0]:
        failures.append("%s: Derive filled f' = %r, the program prints %r" % (where, df, out.splitlines()[:1]))
    if not run_and_wait(tools, LAB + " .lab-run"):
        failures.append("%s: lab-roots' Run showed nothing" % where)
        return
    seen = shown(tools)
    printed = same_as_native(args, "lab-roots", seen["text"], seen, where + " lab-roots", failures)
    if "df = " + df not in seen["text"].splitlines():
        failures.append("%s: the derived f' is not in the text %r" % (where, seen["text"]))
    if seen["rows"] < 3 or seen["rows"] != len(step_tokens(printed)) or seen["curves"] != 1:
        failures.append("%s: lab-roots shows %d rows and %d curves" % (where, seen["rows"], seen["curves"]))
    check_figure(args, seen["text"], printed, seen, where + " f and its tangents", failures)
    screenshot(tools, os.path.join(screenshots, "lab-roots-%s.png" % where.replace("/", "-")), LAB)
    click(tools, LAB + " .lab-step")
    seen = shown(tools)
    if seen["rows"] != 1 or len(seen["points"]) != 1 or seen["tangents"] != 1:
        failures.append("%s: one Step shows %d rows, %d points, %d tangents" % (where, seen["rows"], len(seen["points"]),
                                                                               seen["tangents"]))
    # A ragged row typed into the text itself: the program's own refusal.
    choose(tools, LAB + " select[data-name=program]", "lab-solve")
    type_into(tools, LAB + " .lab-text", "A = [1 2; 3]\nb = [1 2]\nmethod = pivot\n")
    run_and_wait(tools, LAB + " .lab-run")
    seen = shown(tools)
    same_as_native(args, "lab-solve", "A = [1 2; 3]\nb = [1 2]\nmethod = pivot\n", seen, where + " refused", failures)
    if seen["status"] != "65":
        failures.append("%s: a refused problem ends with status %s" % (where, seen["status"]))


def ten_by_ten():
    rows = "; ".join(" ".join("2" if i == j else "-1" if abs(i - j) == 1 else "0" for j in range(10)) for i in range(10))
    return "A = [%s]\nb = [1 1 1 1 1 1 1 1 1 1]\nmethod = sor\nomega = 1.6\n" % rows


PHONE_LINKS = [("ten", "lab-iterate", ten_by_ten()),
               ("secant", "lab-roots", "f = cos(x) - x\nmethod = secant\nx0 = 0\nx1 = 1\n"),
               ("bisection", "lab-roots", "f = x^3 - 2*x - 5   # Wallis\nmethod = bisection\na = 3\nb = 2\ntol = 1e-4\n")]


def check_link_first(tools, page, failures):
    """A lab link's result comes before the page's reading panels' first
    runs, which share the page's thread: the order in which the page marks
    the lab's output (data-output) and each panel's first run shown."""
    watch = tools.call("Page.addScriptToEvaluateOnNewDocument", source="""
        window.suiteShownOrder = [];
        new MutationObserver(function (changes) {
          changes.forEach(function (c) { window.suiteShownOrder.push(c.attributeName); });
        }).observe(document, {subtree: true, attributes: true, attributeFilter: ['data-output', 'data-runs-shown']});""")
    try:
        url = "file://%s#lab=lab-iterate&input=%s" % (os.path.abspath(page), urllib.parse.quote(ITERATE_TEXT, safe=""))
        if not open_lab_link(tools, url) or not wait_until(
                tools, "window.suiteShownOrder.length > document.querySelectorAll('.run-panel').length"):
            failures.append("%s: a lab link's result or a reading panel's first run is not shown" % page)
            return
        order = evaluate(tools, "window.suiteShownOrder")
        if order[0] != "data-output":
            failures.append("%s: a lab link's result comes after the page's panels' runs: %s" % (page, order))
    finally:
        tools.call("Page.removeScriptToEvaluateOnNewDocument", identifier=watch["identifier"])


def check_phone(tools, page, args, screenshots, failures):
    """At 390 px: each lab link's run, its figure, the page no wider than the screen."""
    where = os.path.relpath(page, args.site)
    tools.call("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=1, mobile=True)
    try:
        for name, program, text in PHONE_LINKS:
            url = "file://%s#lab=%s&input=%s" % (os.path.abspath(page), program, urllib.parse.quote(text, safe=""))
            if not open_lab_link(tools, url):
                failures.append("%s at 390 px: the %s link shows no run" % (where, name))
                continue
            seen = shown(tools)
            printed = same_as_native(args, program, text, seen, "%s %s link" % (where, name), failures)
            if program == "lab-roots":
                check_figure(args, text, printed, seen, "%s %s link" % (where, name), failures)
            method = next(line.split("=")[1].strip() for line in text.splitlines() if line.startswith("method"))
            form = evaluate(tools, "[document.querySelector('%s select[data-name=method]').value, "
                                   "(document.querySelector('%s select[data-name=n]') || {}).value || '']" % (LAB, LAB))
            if form != [method, "10" if program == "lab-iterate" else ""]:
                failures.append("%s: the %s link's form shows method and n %s" % (where, name, form))
            overflow = evaluate(tools, "Math.max(document.documentElement.scrollWidth, innerWidth) - 390")
            if overflow > 1:
                failures.append("%s at 390 px: the %s link's page is %d px wider than the screen" % (where, name, overflow))
            screenshot(tools, os.path.join(screenshots, "lab-390-%s-%s.png" % (name, where.replace("/", "-"))))
    finally:
        tools.call("Emulation.clearDeviceMetricsOverride")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--chromium", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--programs", required=True, help="the native programs of the same build")
    parser.add_argument("--node-command", required=True, help="the node command of the web build (run.js)")
    parser.add_argument("--encoding", required=True, help="their texts' encoding (GBK or UTF-8)")
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    pages = [os.path.join(args.site, "lab.html"), os.path.join(args.site, "en", "lab.html")]
    profile, screenshots = devtools.fresh_work_folder(args.work)
    failures = []
    with devtools.chromium_page(args.chromium, profile) as tools:
        for domain in ("Page", "Runtime", "Log", "Network"):
            tools.call(domain + ".enable")
        for page in pages:
            check_iterate(tools, page, args, screenshots, failures)
            check_roots(tools, page, args, screenshots, failures)
            check_phone(tools, page, args, screenshots, failures)
            check_link_first(tools, page, failures)
            print("%s: lab-iterate and lab-roots typed, run, stepped, linked; lab links at 390 px"
                  % os.path.relpath(page, args.site))
            check_events(tools, failures)
    return report(failures, screenshots)


if __name__ == "__main__":
    sys.exit(main())
