#!/usr/bin/env python3
"""The book's run panels and run links in a real browser: headless Chromium,
driven over its DevTools protocol (the book's own browser_test.py), opens the
site from file:// and checks that

  - a run link (index.html#run=<program>&input=<percent-encoded input>) of
    every golden case of every program that reads shows the golden bytes,
    decoded to UTF-8, as the text of the element marked data-output, and the
    case's exit status in data-status, in both editions' index pages;
  - every program has a run panel; the Run button of each program that
    reads nothing shows its golden output and status 0;
  - one case typed through a panel's field, a line at a time with Enter,
    shows each prompt before its number is typed, ends with the golden
    output (the typed lines echoed after their prompts) and the exit status;
    "End input" then ends a second, shorter run as the end of a file does;
  - hostile links run no script and add no element: markup in the program's
    name and in the input, an unknown program (refused with a message), and
    a huge input;
  - no request leaves the page (every URL is file:// or data:), nothing
    fails to load and nothing is written to the console as an error;

and keeps screenshots in <work>/screenshots.

  browser_test.py --chromium <path> --site <site> --source-dir <tree> --work <folder>
"""
import argparse
import base64
import json
import os
import sys
import urllib.parse

from suitetools import devtools, golden_cases, program_table, suite_sources

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True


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


LINK_DONE = "document.querySelector('[data-output]') || document.querySelector('[data-message]')"


def link(page, program, data):
    return "file://%s#run=%s&input=%s" % (os.path.abspath(page), urllib.parse.quote(program, safe=""),
                                          urllib.parse.quote(data, safe=""))


def screenshot(tools, path, selector=None):
    """The page, or the element selector names with a margin, as a PNG."""
    if selector:
        box = evaluate(tools, """(() => { const r = document.querySelector(%s).getBoundingClientRect();
            return {x: r.left + scrollX - 8, y: r.top + scrollY - 8, width: r.width + 16, height: r.height + 16}; })()"""
                       % json.dumps(selector))
    else:
        metrics = tools.call("Page.getLayoutMetrics")["cssContentSize"]
        box = {"x": 0, "y": 0, "width": metrics["width"], "height": min(metrics["height"], 8000)}
    box["scale"] = 1
    shot = tools.call("Page.captureScreenshot", format="png", captureBeyondViewport=True, clip=box)
    with open(path, "wb") as f:
        f.write(base64.b64decode(shot["data"]))


def linked_result(tools):
    return evaluate(tools, """(() => {
        const output = document.querySelector('[data-output]');
        const status = document.querySelector('[data-status]');
        const message = document.querySelector('[data-message]');
        return {output: output && output.textContent, status: status && status.getAttribute('data-status'),
                message: message && message.textContent,
                elements: document.body.querySelectorAll('img, script, iframe, object, embed').length,
                hijacked: window.hijacked === true};
      })()""")


def check_golden_links(tools, pages, programs, args, failures):
    cases = 0
    for name, program in programs.items():
        if program.input == "none":
            continue
        for case in golden_cases.cases_of(name, args.source_dir, programs):
            data = (case.input or b"").decode("ascii")
            expected = case.output.decode(golden_cases.GOLDEN_ENCODING)
            status = "0"  # every case of a reading program ends with status 0
            for page in pages:
                open_url(tools, link(page, name, data))
                if not wait_until(tools, LINK_DONE):
                    failures.append("%s: the run link of %s shows no output" % (case.name, page))
                    continue
                result = linked_result(tools)
                if result["output"] != expected:
                    failures.append("%s (%s): data-output differs from the golden bytes:\n%r\n%r"
                                    % (case.name, os.path.basename(page), result["output"], expected))
                if result["status"] != status:
                    failures.append("%s (%s): data-status %r, expected %s"
                                    % (case.name, os.path.basename(page), result["status"], status))
                cases += 1
    if cases == 0:
        failures.append("no golden case of a reading program was opened")
    return cases


def check_typed_case(tools, page, programs, args, screenshots, failures):
    """relax-4's sample typed through its panel."""
    name = "relax-4"
    texts = suite_sources.read_texts(args.source_dir, "utf-8")
    first_prompt = texts["tolerance_prompt"].decode("utf-8")
    numbers = programs[name].sample.split()
    expected = next(case for case in golden_cases.cases_of(name, args.source_dir, programs)
                    if case.name == name).output.decode(golden_cases.GOLDEN_ENCODING)
    open_url(tools, "file://" + os.path.abspath(page))
    panel = ".run-panel[data-program=\"%s\"]" % name
    if not wait_until(tools, "document.querySelector('%s .run-field')" % panel):
        failures.append("%s: no field in the panel of %s" % (os.path.basename(page), name))
        return
    screen = "document.querySelector('%s .run-shown').textContent" % panel
    if not wait_until(tools, "%s === %s" % (screen, json.dumps(first_prompt))):
        failures.append("%s: before anything is typed the panel shows %r, not the prompt %r"
                        % (name, evaluate(tools, screen), first_prompt))
    for index, number in enumerate(numbers):
        before = evaluate(tools, screen)
        evaluate(tools, "document.querySelector('%s .run-field').focus()" % panel)
        tools.call("Input.insertText", text=number)
        for kind in ("keyDown", "keyUp"):
            tools.call("Input.dispatchKeyEvent", type=kind, key="Enter", code="Enter", windowsVirtualKeyCode=13)
        if not wait_until(tools, "%s !== %s" % (screen, json.dumps(before))):
            failures.append("%s: typing %s changed nothing" % (name, number))
            return
        shown = evaluate(tools, screen)
        if index + 1 < len(numbers):
            # The prompt of the next number is there before it is typed.
            next_prompt = texts["relaxation_prompt" if index % 2 == 0 else "tolerance_prompt"].decode("utf-8")
            if not shown.endswith(next_prompt):
                failures.append("%s: after %s the panel ends with %r, not the next prompt %r"
                                % (name, number, shown[-40:], next_prompt))
    wait_until(tools, "document.querySelector('%s .run-status').getAttribute('data-status') !== ''" % panel)
    result = evaluate(tools, """(() => {
        const shown = document.querySelector('%s .run-shown').cloneNode(true);
        const typed = Array.from(shown.querySelectorAll('.run-typed')).map(t => t.textContent);
        shown.querySelectorAll('.run-typed').forEach(t => t.remove());
        return {output: shown.textContent, typed: typed,
                status: document.querySelector('%s .run-status').getAttribute('data-status'),
                field: !document.querySelector('%s .run-field').hidden};
      })()""" % (panel, panel, panel))
    if result["output"] != expected:
        failures.append("%s typed: the panel shows\n%r\nnot the golden\n%r" % (name, result["output"], expected))
    if result["typed"] != [number + "\n" for number in numbers]:
        failures.append("%s typed: the echoed lines are %r" % (name, result["typed"]))
    if result["status"] != "0" or result["field"]:
        failures.append("%s typed: status %r, field still shown: %s" % (name, result["status"], result["field"]))
    screenshot(tools, os.path.join(screenshots, "typed-%s.png" % name), panel)
    drawn = evaluate(tools, "document.querySelectorAll('%s .run-drawing svg polyline').length" % panel)
    if drawn != 1:
        failures.append("%s typed: %s drawings of the last round, expected 1" % (name, drawn))

    # Start again, type one tolerance, end the input: the run of that input.
    evaluate(tools, "document.querySelector('%s .run-again').click()" % panel)
    wait_until(tools, "%s === %s" % (screen, json.dumps(first_prompt)))
    evaluate(tools, "document.querySelector('%s .run-field').focus()" % panel)
    tools.call("Input.insertText", text="0.001")
    for kind in ("keyDown", "keyUp"):
        tools.call("Input.dispatchKeyEvent", type=kind, key="Enter", code="Enter", windowsVirtualKeyCode=13)
    wait_until(tools, "%s.endsWith(%s)" % (screen, json.dumps(texts["relaxation_prompt"].decode("utf-8"))))
    evaluate(tools, "document.querySelector('%s .run-end').click()" % panel)
    if not wait_until(tools, "document.querySelector('%s .run-status').getAttribute('data-status') === '0'" % panel):
        failures.append("%s: End input did not end the run with status 0" % name)
    else:
        screen_text = evaluate(tools, screen)
        ended = evaluate(tools, """new Promise(resolve => {
            const rounds = (%s.match(/%s/g) || []).length; resolve(rounds); })""" % (screen, texts["sweep_count"].decode("utf-8")))
        if ended != programs[name].rounds:
            failures.append("%s: after End input %s rounds shown, expected %d:\n%s"
                            % (name, ended, programs[name].rounds, screen_text))


def check_run_button(tools, site, programs, args, failures):
    """Every panel of a program that reads nothing: its Run button shows the
    golden output and status."""
    clicked = 0
    for name, program in programs.items():
        if program.input != "none":
            continue
        page = pages_with_panel(site, name)[0]
        case = next(c for c in golden_cases.cases_of(name, args.source_dir, programs) if c.name == name)
        open_url(tools, "file://" + os.path.abspath(page))
        panel = ".run-panel[data-program=\"%s\"]" % name
        if not wait_until(tools, "document.querySelector('%s .run-button')" % panel):
            failures.append("%s: no Run button in its panel on %s" % (name, os.path.basename(page)))
            continue
        evaluate(tools, "document.querySelector('%s .run-button').click()" % panel)
        status = "document.querySelector('%s .run-status').getAttribute('data-status')" % panel
        wait_until(tools, "%s" % status)
        shown = evaluate(tools, "[document.querySelector('%s .run-screen').textContent, %s]" % (panel, status))
        if shown[0] != case.output.decode(golden_cases.GOLDEN_ENCODING):
            failures.append("%s: its Run button shows\n%r\nnot the golden\n%r"
                            % (name, shown[0], case.output.decode(golden_cases.GOLDEN_ENCODING)))
        if shown[1] != "0":
            failures.append("%s: its Run button shows status %r, expected 0" % (name, shown[1]))
        clicked += 1
    return clicked


def pages_with_panel(site, name):
    pages = []
    for root, _, files in os.walk(site):
        for file_name in sorted(files):
            if file_name.endswith(".html"):
                path = os.path.join(root, file_name)
                with open(path, encoding="utf-8") as f:
                    if 'data-program="%s"' % name in f.read():
                        pages.append(path)
    return pages


def check_hostile_links(tools, page, screenshots, failures):
    markup = '<img src=x onerror="window.hijacked=true">'
    script = "<script>window.hijacked=true</script>"
    huge = "0.5 " * 250000  # a megabyte of numbers: five are read, the rest is never reached
    cases = [
        ("markup-name", markup, "1", "refused"),
        ("script-name", script + "simult-3a", "", "refused"),
        ("unknown", "no-such-program", "", "refused"),
        ("markup-input", "simult-3a", markup + "\n" + script, "ran"),
        ("huge-input", "simult-4", huge, "ran"),
    ]
    for label, program, data, outcome in cases:
        open_url(tools, link(page, program, data))
        if not wait_until(tools, LINK_DONE, timeout=60):
            failures.append("hostile link %s: neither output nor message" % label)
            continue
        evaluate(tools, "new Promise(r => setTimeout(r, 200))")
        result = linked_result(tools)
        baseline = evaluate(tools, "window.baselineElements")
        if result["hijacked"]:
            failures.append("hostile link %s ran a script of the link" % label)
        if result["elements"] != baseline:
            failures.append("hostile link %s: %s img/script elements, the page has %s"
                            % (label, result["elements"], baseline))
        if outcome == "refused" and (result["message"] is None or result["output"] is not None):
            failures.append("hostile link %s: not refused with a message (%r)" % (label, result))
        if outcome == "refused" and result["message"] is not None and program not in result["message"]:
            failures.append("hostile link %s: the message does not name the program as text: %r"
                            % (label, result["message"]))
        if outcome == "ran" and (result["output"] is None or result["status"] != "0"):
            failures.append("hostile link %s: did not run to status 0 (%r)" % (label, result))
        screenshot(tools, os.path.join(screenshots, "hostile-%s.png" % label), ".run-link-result")


def check_events(tools, failures):
    for event in tools.events:
        method, params = event["method"], event.get("params", {})
        if method == "Network.requestWillBeSent":
            url = params["request"]["url"]
            if not url.startswith(("file://", "data:", "about:")):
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--chromium", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()

    pages = [os.path.join(args.site, "index.html")]
    for root, _, files in os.walk(args.site):
        if "index.html" in files and root != args.site and os.path.basename(root) != "web":
            pages.append(os.path.join(root, "index.html"))
    programs = program_table.read_table(args.source_dir)
    for name in programs:
        if not pages_with_panel(args.site, name):
            sys.exit("no page of %s has a run panel of %s" % (args.site, name))
    panel_page = pages_with_panel(args.site, "relax-4")[0]

    profile, screenshots = devtools.fresh_work_folder(args.work)
    failures = []
    with devtools.chromium_page(args.chromium, profile) as tools:
        for domain in ("Page", "Runtime", "Log", "Network"):
            tools.call(domain + ".enable")
        cases = check_golden_links(tools, pages, programs, args, failures)
        print("%d run links of golden cases opened in %s" % (cases, ", ".join(os.path.relpath(p, args.site) for p in pages)))
        open_url(tools, link(pages[0], "simult-3a", "0.001"))
        wait_until(tools, LINK_DONE)
        screenshot(tools, os.path.join(screenshots, "link-simult-3a.png"), ".run-link-result")
        check_events(tools, failures)
        check_typed_case(tools, panel_page, programs, args, screenshots, failures)
        print("relax-4 typed through its panel on %s" % os.path.relpath(panel_page, args.site))
        print("%d Run buttons clicked" % check_run_button(tools, args.site, programs, args, failures))
        check_events(tools, failures)
        # The elements a page has of itself, to which a hostile link must add none.
        open_url(tools, "file://" + os.path.abspath(pages[0]))
        baseline = evaluate(tools, "document.body.querySelectorAll('img, script, iframe, object, embed').length")
        tools.call("Page.addScriptToEvaluateOnNewDocument",
                   source="window.baselineElements = %d;" % baseline)
        check_hostile_links(tools, pages[0], screenshots, failures)
        print("hostile links opened")
        check_events(tools, failures)
    for failure in failures:
        print(failure)
    print("screenshots in %s" % screenshots)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
