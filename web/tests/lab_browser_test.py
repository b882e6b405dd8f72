#!/usr/bin/env python3
"""The lab page in a real browser, driven as a student uses it: headless
Chromium over its DevTools protocol (suitetools.devtools) opens lab.html of
both editions from file:// and

  - lab-iterate: chooses n = 2, types the matrix, b and x0 into the grid, the
    method SOR, moves the omega slider with the keyboard (its value shown
    beside it), types the tolerance and the digits; the problem text shown
    must be the text typed here; Run shows the native program's bytes on that
    text exactly, the exit status, one table row a printed sweep, the changes
    drawn with rho^k, and Jacobi, Gauss-Seidel and SOR on one plot;
  - Step shows one row, then two; All every row again;
  - Copy link gives the lab page's own link and a run link of index.html:
    each, opened, shows the same bytes;
  - lab-roots: Newton without f', "Derive" fills f' from the program's own
    `df = ...` line, and the run with it shows the native bytes;
  - a refused problem (a ragged row typed into the text) shows the native
    program's one line on standard error and its status 65;
  - no request leaves the page and nothing is written to the console as an
    error; a screenshot of each edition's lab is left in <work>/screenshots.

  lab_browser_test.py --chromium <path> --site <site> --programs <native bin> --encoding <GBK|UTF-8> --work <folder>
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_test import check_events, evaluate, native_run, open_url, screenshot, wait_until  # noqa: E402
from suitetools import devtools  # noqa: E402

sys.dont_write_bytecode = True

LAB = "[data-lab]"


def type_into(tools, selector, text):
    """Focuses the field, selects what it holds and types text over it."""
    evaluate(tools, "(() => { const f = document.querySelector(%s); f.focus(); f.select(); })()" % json.dumps(selector))
    tools.call("Input.insertText", text=text)


def choose(tools, selector, value):
    """Picks an option of a select as a click on it does: its value, then its change event."""
    evaluate(tools, """(() => { const s = document.querySelector(%s); s.focus(); s.value = %s;
        s.dispatchEvent(new Event('change', {bubbles: true})); })()""" % (json.dumps(selector), json.dumps(value)))


def press(tools, key, code, times=1):
    for _ in range(times):
        for kind in ("keyDown", "keyUp"):
            tools.call("Input.dispatchKeyEvent", type=kind, key=key, code=code)


def click(tools, selector):
    evaluate(tools, "document.querySelector(%s).click()" % json.dumps(selector))


def runs_done(tools):
    return evaluate(tools, "Number(document.querySelector('%s').getAttribute('data-done') || 0)" % LAB)


def run_and_wait(tools, selector):
    before = runs_done(tools)
    click(tools, selector)
    return wait_until(tools, "Number(document.querySelector('%s').getAttribute('data-done') || 0) > %d"
                      % (LAB, before), timeout=40)


def shown(tools):
    return evaluate(tools, """(() => {
        const output = document.querySelector('%s .lab-output');
        const status = document.querySelector('%s .run-status');
        const errors = document.querySelector('%s .run-errors');
        return {output: output.textContent, status: status.getAttribute('data-status'),
                errors: errors.hidden ? '' : errors.textContent,
                text: document.querySelector('%s .lab-text').value,
                rows: document.querySelectorAll('%s .lab-steps tr').length - 1,
                changes: document.querySelectorAll('%s .lab-changes .run-legend-entry').length,
                compared: document.querySelectorAll('%s .lab-compare .run-legend-entry').length,
                curves: document.querySelectorAll('%s .lab-changes polyline').length,
                comparedCurves: document.querySelectorAll('%s .lab-compare polyline').length};
      })()""" % ((LAB,) * 9))


def same_as_native(args, program, text, seen, where, failures, errors=""):
    out, err, status = native_run(args, program, text.encode("utf-8"))
    if seen["output"] != out or seen["status"] != status or seen["errors"].strip() != err.strip():
        failures.append("%s: the page shows %r (status %s, errors %r), the native %s prints %r (status %s, %r)"
                        % (where, seen["output"][:300], seen["status"], seen["errors"], program, out[:300], status,
                           err))
    return out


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
    press(tools, "ArrowRight", "ArrowRight", 2)
    omega = evaluate(tools, "document.querySelector('%s .lab-omega-value').textContent" % LAB)
    if omega != "1.35":
        failures.append("%s: the slider, moved two steps from 1.25, shows %r" % (where, omega))
    type_into(tools, LAB + " input[data-name=tol]", "1e-9")
    type_into(tools, LAB + " input[data-name=max]", "")
    tools.call("Input.dispatchKeyEvent", type="keyDown", key="Backspace", code="Backspace")
    tools.call("Input.dispatchKeyEvent", type="keyUp", key="Backspace", code="Backspace")
    type_into(tools, LAB + " input[data-name=digits]", "8")
    text = evaluate(tools, "document.querySelector('%s .lab-text').value" % LAB)
    if text != ITERATE_TEXT:
        failures.append("%s: the form wrote %r, expected %r" % (where, text, ITERATE_TEXT))
    if not run_and_wait(tools, LAB + " .lab-run"):
        failures.append("%s: Run showed nothing" % where)
        return
    seen = shown(tools)
    printed = same_as_native(args, "lab-iterate", ITERATE_TEXT, seen, where + " lab-iterate", failures)
    sweeps = [line for line in printed.splitlines() if line[:1].isdigit()]
    if seen["rows"] != len(sweeps) or len(sweeps) < 3:
        failures.append("%s: %d table rows for %d printed sweeps" % (where, seen["rows"], len(sweeps)))
    if seen["changes"] != 2 or seen["curves"] != 2:
        failures.append("%s: the changes' plot has %d legend entries and %d curves, expected the changes and rho^k"
                        % (where, seen["changes"], seen["curves"]))
    if seen["compared"] != 3 or seen["comparedCurves"] != 3:
        failures.append("%s: the methods' plot has %d entries, %d curves, expected 3"
                        % (where, seen["compared"], seen["comparedCurves"]))
    screenshot(tools, os.path.join(screenshots, "lab-iterate-%s.png" % where.replace("/", "-")), LAB)
    for expected in (1, 2):
        click(tools, LAB + " .lab-step")
        rows = evaluate(tools, "document.querySelectorAll('%s .lab-steps tr').length - 1" % LAB)
        if rows != expected:
            failures.append("%s: after %d presses of Step the table has %d rows" % (where, expected, rows))
    click(tools, LAB + " .lab-all")
    if evaluate(tools, "document.querySelectorAll('%s .lab-steps tr').length - 1" % LAB) != len(sweeps):
        failures.append("%s: All does not show every sweep again" % where)
    click(tools, LAB + " .lab-copy-link")
    wait_until(tools, "document.querySelector('%s .lab-link')" % LAB)
    links = evaluate(tools, "[document.querySelector('%s .lab-link').href, document.querySelector('%s .lab-run-link').href]"
                     % (LAB, LAB))
    open_url(tools, links[0])
    if not wait_until(tools, "Number(document.querySelector('%s') && document.querySelector('%s').getAttribute('data-done')) > 0"
                      % (LAB, LAB), timeout=40):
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
    if "df = " + df not in out.splitlines():
        failures.append("%s: Derive filled f' = %r, the program prints %r" % (where, df, out.splitlines()[:1]))
    if not run_and_wait(tools, LAB + " .lab-run"):
        failures.append("%s: lab-roots' Run showed nothing" % where)
        return
    seen = shown(tools)
    same_as_native(args, "lab-roots", seen["text"], seen, where + " lab-roots", failures)
    if "df = " + df not in seen["text"].splitlines():
        failures.append("%s: the derived f' is not in the text %r" % (where, seen["text"]))
    if seen["rows"] < 3 or seen["curves"] != 1:
        failures.append("%s: lab-roots shows %d rows and %d curves" % (where, seen["rows"], seen["curves"]))
    screenshot(tools, os.path.join(screenshots, "lab-roots-%s.png" % where.replace("/", "-")), LAB)
    # A ragged row typed into the text itself: the program's own refusal.
    choose(tools, LAB + " select[data-name=program]", "lab-solve")
    type_into(tools, LAB + " .lab-text", "A = [1 2; 3]\nb = [1 2]\nmethod = pivot\n")
    run_and_wait(tools, LAB + " .lab-run")
    seen = shown(tools)
    same_as_native(args, "lab-solve", "A = [1 2; 3]\nb = [1 2]\nmethod = pivot\n", seen, where + " refused", failures)
    if seen["status"] != "65":
        failures.append("%s: a refused problem ends with status %s" % (where, seen["status"]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--chromium", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--programs", required=True, help="the native programs of the same build")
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
            print("%s: lab-iterate and lab-roots typed, run, stepped, linked" % os.path.relpath(page, args.site))
            check_events(tools, failures)
    for failure in failures:
        print(failure)
    print("screenshots in %s" % screenshots)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
