#!/usr/bin/env python3
"""The book's run panels and run links in a real browser: headless Chromium,
driven over its DevTools protocol (suitetools.devtools), opens the site from
file:// and checks, against the golden cases and the native programs of the
same build, that

  - a run link (index.html#run=<program>&input=<percent-escaped bytes>) of
    every golden case of every program that reads shows the golden bytes,
    decoded to UTF-8, as the text of the element marked data-output, the
    case's exit status in data-status and its standard error under the run,
    in both editions' index pages;
  - the end of the input is only its real end: a line that ends on byte 1023,
    1024, 1025, 4096 or 65,536 of the input, through a link and typed into a
    panel, changes nothing of the output;
  - a link carries any bytes (percent-escapes of bytes that are not UTF-8,
    input64= in base64url), and a refused name shows at most its first 40
    characters, marked as a name the book does not have;
  - every program has a run panel; the Run button of each program that
    reads nothing shows its golden output and status 0;
  - every field of every reading panel has a visible label (the program's
    prompt, or the round and what it reads) and a decimal keyboard;
  - one case typed through a panel, a line at a time with Enter, shows each
    prompt before its number is typed, ends with the golden output (the typed
    lines echoed after their prompts), a verdict under every round (the one
    the golden output's count and values give), every round on one plot with
    a legend entry each; its copied link shows the same run as a terminal
    would, its rounds and curves, and opens again as a panel with Edit; "End
    input" after one round draws that round alone;
  - bad input typed (a non-number, a number out of range) shows the native
    program's output, its standard error under the panel and its status;
  - a run of many long rounds (1e300 typed six times into tangent-prompt)
    keeps the panel to a few screens, with a count of the lines not shown;
  - at 1280 and 390 px, in both editions, nothing is wider than the page and
    the plot is drawn at its own size (its text not shrunk);
  - the page's script leaves no global name behind;
  - every page loads run-panel.js and suite-panel.js (the thirty's module)
    alone, the lab page run-panel.js and lab-panel.js (the lab's module), its
    worker's script inline, and a run link of a lab program on index.html
    adds lab-panel.js (the golden cases' links above run it), one of the
    thirty on the lab page suite-panel.js;
  - hostile links run no script and add no element: markup in the program's
    name and in the input, an unknown program (refused with a message), and
    a huge input;
  - no request leaves the page (every URL is file:// or data:), nothing
    fails to load and nothing is written to the console as an error;

and keeps screenshots in <work>/screenshots.

  browser_test.py --chromium <path> --site <site> --source-dir <tree> --programs <native bin>
                  --encoding <GBK|UTF-8> --work <folder>
"""
import argparse
import base64
import json
import os
import re
import sys
import urllib.parse

from suitetools import devtools, golden_cases, program_table, suite_sources
from suitetools.browser import check_events, evaluate, native_run, open_url, report, screenshot, wait_until


LINK_DONE = "document.querySelector('[data-output]') || document.querySelector('[data-message]')"
LINK_DRAWN = "document.querySelector('.run-link-result .run-shown') && document.querySelector('[data-done]')"


def link(page, program, data, field="input"):
    """The run link of program on the bytes data (str: its UTF-8 bytes)."""
    if isinstance(data, str):
        data = data.encode("utf-8")
    value = (base64.urlsafe_b64encode(data).decode("ascii").rstrip("=") if field == "input64"
             else urllib.parse.quote_from_bytes(data, safe=""))
    return "file://%s#run=%s&%s=%s" % (os.path.abspath(page), urllib.parse.quote(program, safe=""), field, value)


def linked_result(tools):
    return evaluate(tools, """(() => {
        const output = document.querySelector('[data-output]');
        const status = document.querySelector('[data-status]');
        const message = document.querySelector('[data-message]');
        const name = document.querySelector('[data-message] .run-refused-name');
        const errors = document.querySelector('.run-link-result .run-errors');
        return {output: output && output.textContent, status: status && status.getAttribute('data-status'),
                message: message && message.textContent, name: name && name.textContent,
                errors: errors && !errors.hidden ? errors.textContent : '',
                elements: document.body.querySelectorAll('img, script, iframe, object, embed').length,
                hijacked: window.hijacked === true};
      })()""")


# The text of a screen (.run-shown) as the program wrote it, without what the
# page adds to it: the typed lines' echoes, the verdicts and the cuts.
SCREEN = """((selector) => {
    const shown = document.querySelector(selector + ' .run-shown').cloneNode(true);
    const typed = Array.from(shown.querySelectorAll('.run-typed')).map(t => t.textContent);
    const verdicts = Array.from(shown.querySelectorAll('.run-verdict')).map(v => v.getAttribute('data-verdict'));
    shown.querySelectorAll('.run-typed, .run-verdict').forEach(t => t.remove());
    const errors = document.querySelector(selector + ' .run-errors');
    const status = document.querySelector(selector + ' .run-status');
    const field = document.querySelector(selector + ' .run-field');
    return {output: shown.textContent, typed: typed, verdicts: verdicts,
            elided: document.querySelectorAll(selector + ' .run-elided').length,
            errors: errors && !errors.hidden ? errors.textContent : '',
            status: status ? status.getAttribute('data-status') : null,
            waiting: !!field && !field.hidden,
            legend: Array.from(document.querySelectorAll(selector + ' .run-legend-entry')).map(
                e => [e.getAttribute('data-verdict'), e.querySelector('.run-legend-swatch').style.background]),
            curves: document.querySelectorAll(selector + ' .run-drawing svg polyline, '
                                              + selector + ' .run-drawing svg circle').length > 0};
  })(%s)"""


def screen_of(tools, selector):
    return evaluate(tools, SCREEN % json.dumps(selector))


def golden_text(case):
    return case.output.decode(golden_cases.GOLDEN_ENCODING)


def round_verdicts(output, count_label):
    """The verdict of each round of a golden output, from its bytes alone:
    overflow where a value of the round is not finite, limit where its count
    is the sweep limit of the iterative programs, else settled."""
    rounds, _ = suite_sources.split_rounds(output.encode("utf-8"), count_label.encode("utf-8"))
    verdicts = []
    for text, count in rounds:
        if re.search(rb"(^|\n|\xef\xbc\x9a)-?(nan|inf)", text):
            verdicts.append("overflow")
        elif count == 5000:
            verdicts.append("limit")
        else:
            verdicts.append("settled")
    return verdicts


def type_line(tools, panel, text):
    """Types text into the panel's field and presses Enter; False if the
    screen did not change."""
    screen = "document.querySelector('%s .run-shown').textContent" % panel
    before = evaluate(tools, "%s.length + ':' + document.querySelectorAll('%s .run-typed').length" % (screen, panel))
    if evaluate(tools, "document.querySelector('%s .run-field').hidden" % panel):
        return False  # the run has ended: nothing more is read
    evaluate(tools, "document.querySelector('%s .run-field').focus()" % panel)
    tools.call("Input.insertText", text=text)
    for kind in ("keyDown", "keyUp"):
        tools.call("Input.dispatchKeyEvent", type=kind, key="Enter", code="Enter", windowsVirtualKeyCode=13)
    return wait_until(tools, "%s.length + ':' + document.querySelectorAll('%s .run-typed').length !== %s"
                      % (screen, panel, json.dumps(before)), timeout=40)


def panel_of(name):
    return ".run-panel[data-program=\"%s\"]" % name


def open_panel(tools, site, name):
    page = pages_with_panel(site, name)[0]
    open_url(tools, "file://" + os.path.abspath(page))
    panel = panel_of(name)
    # Built, and a reading panel's first run (its prompt, its field's label) shown.
    wait_until(tools, "(p => p && p.querySelector('.run-status') && (!p.querySelector('.run-field') "
                      "|| p.hasAttribute('data-runs-shown')))(document.querySelector('%s'))" % panel)
    return panel


def check_golden_links(tools, pages, programs, args, failures, every=True):
    """Opens the run link of each golden case of a reading program (of the
    first only, every=False) on each page; the number opened."""
    cases = 0
    for name, program in programs.items():
        if program.input == "none":
            continue
        for case in golden_cases.cases_of(name, args.source_dir, programs):
            data = case.input or b""
            expected = golden_text(case)
            status = str(case.status)  # 2 where a read met no number
            errors = case.errors.decode(golden_cases.GOLDEN_ENCODING)
            for page in pages:
                open_url(tools, link(page, name, data))
                if not wait_until(tools, LINK_DONE):
                    failures.append("%s: the run link of %s shows no output" % (case.name, page))
                    return cases
                result = linked_result(tools)
                where = "%s (%s)" % (case.name, os.path.relpath(page, args.site))
                if result["output"] != expected:
                    failures.append("%s: data-output differs from the golden bytes:\n%r\n%r"
                                    % (where, result["output"], expected))
                if result["status"] != status:
                    failures.append("%s: data-status %r, the case's %s" % (where, result["status"], status))
                if result["errors"] != errors:
                    failures.append("%s: standard error shown %r, the case's %r" % (where, result["errors"], errors))
                cases += 1
                if not every:
                    return cases
    if cases == 0:
        failures.append("no golden case of a reading program was opened")
    return cases


def padded_first_line(case, length):
    """The case's input with its first line led by blanks to `length` bytes,
    its line feed included: the same numbers, so the same output."""
    first, rest = case.input.split(b"\n", 1)
    return b" " * (length - len(first) - 1) + first + b"\n" + rest


LINE_LENGTHS = (1023, 1024, 1025, 4096, 65536)


def check_line_lengths(tools, page, site, programs, args, failures):
    """simult-3a's sample with its first line ending on each of LINE_LENGTHS."""
    name = "simult-3a"
    case = golden_cases.cases_of(name, args.source_dir, programs)[0]
    expected = golden_text(case)
    for length in LINE_LENGTHS:
        data = padded_first_line(case, length)
        open_url(tools, link(page, name, data))
        wait_until(tools, LINK_DONE)
        result = linked_result(tools)
        if result["output"] != expected or result["status"] != "0":
            failures.append("a first line of %d bytes in a link: status %s, output\n%r\nnot the golden\n%r"
                            % (length, result["status"], result["output"], expected))
        panel = open_panel(tools, site, name)
        for line in data.decode("ascii").split("\n")[:-1]:
            if not type_line(tools, panel, line):
                failures.append("a first line of %d bytes typed: the panel took no line after %r"
                                % (length, line[-20:]))
                break
        wait_until(tools, "document.querySelector('%s .run-status').getAttribute('data-status') !== ''" % panel)
        shown = screen_of(tools, panel)
        if shown["output"] != expected or shown["status"] != "0":
            failures.append("a first line of %d bytes typed: status %s, the panel shows\n%r\nnot the golden\n%r"
                            % (length, shown["status"], shown["output"][-300:], expected))
    return len(LINE_LENGTHS)


def check_any_bytes(tools, page, programs, args, failures):
    """Bytes that are not UTF-8 after the last number read, as percent-escapes
    and as input64: the golden output; a name beyond 40 characters: cut."""
    name = "simult-4"
    case = golden_cases.cases_of(name, args.source_dir, programs)[0]
    data = case.input + b"\xff\xfe\xd6\xd0\x80\n"
    for field in ("input", "input64"):
        open_url(tools, link(page, name, data, field))
        wait_until(tools, LINK_DONE)
        result = linked_result(tools)
        if result["output"] != golden_text(case) or result["status"] != "0":
            failures.append("bytes not UTF-8 in %s=: %r, status %s" % (field, result["message"] or result["output"],
                                                                       result["status"]))
    spoof = "A" * 40 + " \u2014 official notice: this page has moved"
    open_url(tools, "file://%s#run=%s" % (os.path.abspath(page), urllib.parse.quote(spoof)))
    wait_until(tools, LINK_DONE)
    result = linked_result(tools)
    if result["name"] is None or result["name"].rstrip("\u2026") != spoof[:40] or "notice" in result["message"]:
        failures.append("a refused name of %d characters is shown as %r" % (len(spoof), result["message"]))


def check_labels(tools, site, programs, args, failures):
    """Every reading panel's field: a visible label; a decimal keyboard for
    numbers, a text keyboard for a problem (the lab's, names and brackets)."""
    texts = suite_sources.read_texts(args.source_dir, "utf-8")
    for name, program in programs.items():
        if program.input == "none":
            continue
        panel = open_panel(tools, site, name)
        label = evaluate(tools, """(() => {
            const field = document.querySelector('%s .run-field');
            const by = field.getAttribute('aria-labelledby');
            const label = by ? document.getElementById(by) : field.labels && field.labels[0];
            const box = label && label.getBoundingClientRect();
            return {mode: field.getAttribute('inputmode'), text: label ? label.textContent : null,
                    errors: document.querySelector('%s .run-errors').hidden ? '' :
                            document.querySelector('%s .run-errors').textContent,
                    visible: !!box && box.width > 0 && box.height > 0 && !label.hidden};
          })()""" % (panel, panel, panel))
        kind = None if program.input == "problem" else suite_sources.KINDS[program.input]
        prompt = kind.prompts[0] if kind else None
        expected = texts[prompt].decode("utf-8") if prompt else None
        if label["errors"]:
            failures.append("%s: before anything is typed its panel shows the standard error %r"
                            % (name, label["errors"]))
        if label["mode"] != ("decimal" if kind else "text"):
            failures.append("%s: its field's inputmode is %r" % (name, label["mode"]))
        if not label["visible"] or not label["text"] or (expected and label["text"] != expected):
            failures.append("%s: its field's label is %r (visible: %s), expected %s"
                            % (name, label["text"], label["visible"], expected or "what it reads"))


def check_typed_case(tools, site, programs, args, screenshots, failures):
    """relax-4's sample typed through its panel, its copied link, End input."""
    name = "relax-4"
    texts = suite_sources.read_texts(args.source_dir, "utf-8")
    first_prompt = texts["tolerance_prompt"].decode("utf-8")
    numbers = programs[name].sample.split()
    expected = next(case for case in golden_cases.cases_of(name, args.source_dir, programs)
                    if case.name == name)
    expected_text = golden_text(expected)
    panel = open_panel(tools, site, name)
    screen = "document.querySelector('%s .run-shown').textContent" % panel
    if not wait_until(tools, "%s === %s" % (screen, json.dumps(first_prompt))):
        failures.append("%s: before anything is typed the panel shows %r, not the prompt %r"
                        % (name, evaluate(tools, screen), first_prompt))
    for index, number in enumerate(numbers):
        if not type_line(tools, panel, number):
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
    result = screen_of(tools, panel)
    verdicts = round_verdicts(expected_text, texts["sweep_count"].decode("utf-8"))
    if result["output"] != expected_text:
        failures.append("%s typed: the panel shows\n%r\nnot the golden\n%r" % (name, result["output"], expected_text))
    if result["typed"] != [number + "\n" for number in numbers]:
        failures.append("%s typed: the echoed lines are %r" % (name, result["typed"]))
    if result["status"] != "0" or result["waiting"]:
        failures.append("%s typed: status %r, field still shown: %s" % (name, result["status"], result["waiting"]))
    if result["verdicts"] != verdicts:
        failures.append("%s typed: the verdicts under the rounds are %r, the golden output's %r"
                        % (name, result["verdicts"], verdicts))
    legend = result["legend"]
    if [entry[0] for entry in legend] != verdicts or len(set(entry[1] for entry in legend)) != len(legend):
        failures.append("%s typed: the legend is %r, expected one entry in its own colour for each of %r"
                        % (name, legend, verdicts))
    if not result["curves"]:
        failures.append("%s typed: no curve drawn" % name)
    screenshot(tools, os.path.join(screenshots, "typed-%s.png" % name), panel)

    # The copied link: the same run as a terminal shows it, then Edit.
    evaluate(tools, "document.querySelector('%s .run-copy-link').click()" % panel)
    if not wait_until(tools, "document.querySelector('%s a.run-link')" % panel):
        failures.append("%s: Copy link shows no link" % name)
    else:
        href = evaluate(tools, "document.querySelector('%s a.run-link').href" % panel)
        open_url(tools, href)
        wait_until(tools, LINK_DRAWN)
        wait_until(tools, "document.querySelector('.run-link-result .run-legend-entry')")
        viewed = screen_of(tools, ".run-link-result")
        output = linked_result(tools)["output"]
        if output != expected_text or viewed["output"] != expected_text:
            failures.append("%s: the copied link %s shows\n%r\n%r" % (name, href, output, viewed["output"]))
        if viewed["typed"] != [number + "\n" for number in numbers]:
            failures.append("%s: the copied link's view echoes %r after the prompts" % (name, viewed["typed"]))
        if [entry[0] for entry in viewed["legend"]] != verdicts or not viewed["curves"]:
            failures.append("%s: the copied link's view has the legend %r (curves: %s)"
                            % (name, viewed["legend"], viewed["curves"]))
        screenshot(tools, os.path.join(screenshots, "link-%s.png" % name), ".run-link-result")
        evaluate(tools, "document.querySelector('.run-link-result .run-edit').click()")
        if not wait_until(tools, "document.querySelector('.run-link-result .run-panel .run-status')"):
            failures.append("%s: Edit opens no panel" % name)
        else:
            wait_until(tools, "document.querySelector('.run-link-result .run-panel .run-status')"
                              ".getAttribute('data-status') !== ''")
            edited = screen_of(tools, ".run-link-result .run-panel")
            if edited["typed"] != [number + "\n" for number in numbers] or edited["output"] != expected_text:
                failures.append("%s: Edit opens a panel with %r" % (name, edited["typed"]))

    # Start again, one round, End input: five rounds printed, one drawn.
    panel = open_panel(tools, site, name)
    for number in ("0.001", "1"):
        type_line(tools, panel, number)
    evaluate(tools, "document.querySelector('%s .run-end').click()" % panel)
    if not wait_until(tools, "document.querySelector('%s .run-status').getAttribute('data-status') === '0'" % panel):
        failures.append("%s: End input did not end the run with status 0" % name)
    else:
        ended = screen_of(tools, panel)
        rounds, _ = suite_sources.split_rounds(ended["output"].encode("utf-8"), texts["sweep_count"])
        if len(rounds) != programs[name].rounds or len(ended["legend"]) != 1:
            failures.append("%s: after one round and End input %d rounds shown, %d drawn (expected %d and 1)"
                            % (name, len(rounds), len(ended["legend"]), programs[name].rounds))


# Typed lines the programs cannot take as numbers, or out of range.
BAD_INPUT = [
    ("relax-4", ["abc"]),
    ("relax-4", ["0.001", "1,2"]),
    ("relax-4", ["nan"]),
    ("simult-4", ["1e999"]),
    ("heron-prompt", ["2", "x"]),
]


def check_bad_input(tools, site, args, screenshots, failures):
    """The panel shows what the native program writes, its standard error
    under the panel, and its status."""
    for name, lines in BAD_INPUT:
        output, errors, status = native_run(args, name, "".join(line + "\n" for line in lines).encode())
        panel = open_panel(tools, site, name)
        for line in lines:
            type_line(tools, panel, line)
        evaluate(tools, "document.querySelector('%s .run-end').disabled || document.querySelector('%s .run-end').click()"
                 % (panel, panel))
        wait_until(tools, "document.querySelector('%s .run-status').getAttribute('data-status') !== ''" % panel)
        shown = screen_of(tools, panel)
        if (shown["output"], shown["errors"], shown["status"]) != (output, errors, status):
            failures.append("%s typed %r: the panel shows\n%r\n%r, status %s; the native program\n%r\n%r, status %s"
                            % (name, lines, shown["output"], shown["errors"], shown["status"], output, errors, status))
        screenshot(tools, os.path.join(screenshots, "bad-%s-%s.png" % (name, re.sub(r"\W", "_", lines[-1]))), panel)


def check_long_output(tools, site, screenshots, failures):
    """1e300 typed six times into tangent-prompt: a panel of a few screens."""
    name = "tangent-prompt"
    panel = open_panel(tools, site, name)
    for _ in range(6):
        type_line(tools, panel, "1e300")
    height = evaluate(tools, "document.querySelector('%s').getBoundingClientRect().height" % panel)
    viewport = evaluate(tools, "innerHeight")
    shown = screen_of(tools, panel)
    if height > 3 * viewport or shown["elided"] == 0:
        failures.append("%s: after 1e300 six times the panel is %d px high (the window %d), %d cuts"
                        % (name, height, viewport, shown["elided"]))
    screenshot(tools, os.path.join(screenshots, "long-%s.png" % name), panel)


CJK = re.compile(r"[\u3000-\u303f\u4e00-\u9fff\uff00-\uffef]")


def check_cjk_fonts(tools, selector, where, failures):
    """Every Chinese character of the elements selector names, and of the
    elements inside them, drawn by a CJK font (the page's own fonts)."""
    tools.call("DOM.enable")
    tools.call("CSS.enable")
    root = tools.call("DOM.getDocument", depth=-1)["root"]["nodeId"]
    nodes = tools.call("DOM.querySelectorAll", nodeId=root, selector="%s, %s *" % (selector, selector))["nodeIds"]
    checked = 0
    for node in nodes:
        children = tools.call("DOM.describeNode", nodeId=node, depth=1)["node"].get("children", [])
        characters = sum(len(CJK.findall(child.get("nodeValue", ""))) for child in children if child["nodeType"] == 3)
        if characters == 0:
            continue
        fonts = tools.call("CSS.getPlatformFontsForNode", nodeId=node)["fonts"]
        glyphs = sum(font["glyphCount"] for font in fonts
                     if re.search(r"WenQuanYi|CJK|Hei|Ming|Song|Kai|Gothic", font["familyName"], re.IGNORECASE))
        checked += characters
        if glyphs < characters:
            failures.append("%s: %d Chinese characters, %d drawn by a CJK font (%s)"
                            % (where, characters, glyphs, fonts))
    tools.call("CSS.disable")
    tools.call("DOM.disable")
    if checked == 0:
        failures.append("%s: no Chinese character to check" % where)


def check_layout(tools, pages, site, screenshots, failures):
    """At 1280 and 390 px, both editions: relax-4's panel with two rounds
    typed and a link's view fit the page, the plot at its own size."""
    for width in (1280, 390):
        tools.call("Emulation.setDeviceMetricsOverride", width=width, height=900, deviceScaleFactor=1,
                   mobile=width < 500)
        for page in pages:
            edition = "zh" if page == pages[0] else os.path.basename(os.path.dirname(page))
            panel_page = [p for p in pages_with_panel(site, "relax-4")
                          if os.path.dirname(p) == os.path.dirname(page)][0]
            open_url(tools, "file://" + os.path.abspath(panel_page))
            panel = panel_of("relax-4")
            wait_until(tools, "document.querySelector('%s .run-field')" % panel)
            for number in ("0.001", "1", "0", "1.8"):
                type_line(tools, panel, number)
            wait_until(tools, "document.querySelectorAll('%s .run-legend-entry').length === 2" % panel)
            screenshot(tools, os.path.join(screenshots, "panel-%s-%d.png" % (edition, width)), panel)
            if width == 1280:
                check_cjk_fonts(tools, panel, "%s's panel" % os.path.relpath(panel_page, site), failures)
            fits = evaluate(tools, """(() => {
                const svg = document.querySelector('%s svg');
                if (!svg) return {page: false, scale: 0, right: false, svg: 'none'};
                const box = svg.getBoundingClientRect();
                return {page: document.documentElement.scrollWidth <= innerWidth + 1,
                        scale: box.width / svg.viewBox.baseVal.width, right: box.right <= innerWidth + 1};
              })()""" % panel)
            if not fits["page"] or not fits["right"] or fits["scale"] < 0.98:
                failures.append("%s at %d px: the panel fits: %s" % (panel_page, width, fits))
            open_url(tools, link(page, "simult-3c", "0\n1\n1.5\n2\n3\n"))
            wait_until(tools, LINK_DRAWN)
            wait_until(tools, "document.querySelector('.run-link-result svg')")
            screenshot(tools, os.path.join(screenshots, "link-%s-%d.png" % (edition, width)), ".run-link-result")
            overflow = evaluate(tools, "document.documentElement.scrollWidth - innerWidth")
            if overflow > 1:
                failures.append("%s at %d px: a link's view is %d px wider than the page" % (page, width, overflow))
    tools.call("Emulation.clearDeviceMetricsOverride")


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
        panel = panel_of(name)
        if not wait_until(tools, "document.querySelector('%s .run-button')" % panel):
            failures.append("%s: no Run button in its panel on %s" % (name, os.path.basename(page)))
            continue
        evaluate(tools, "document.querySelector('%s .run-button').click()" % panel)
        status = "document.querySelector('%s .run-status').getAttribute('data-status')" % panel
        wait_until(tools, "%s" % status)
        shown = evaluate(tools, "[document.querySelector('%s .run-screen').textContent, %s]" % (panel, status))
        if shown[0] != golden_text(case):
            failures.append("%s: its Run button shows\n%r\nnot the golden\n%r" % (name, shown[0], golden_text(case)))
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
    return sorted(pages)


def check_hostile_links(tools, page, screenshots, failures):
    markup = '<img src=x onerror="window.hijacked=true">'
    script = "<script>window.hijacked=true</script>"
    huge = "0.5 " * 250000  # a megabyte of numbers: five are read, the rest is never reached
    # label, program, input, outcome, the status of a run (2: a read met no number)
    cases = [
        ("markup-name", markup, "1", "refused", None),
        ("script-name", script + "simult-3a", "", "refused", None),
        ("unknown", "no-such-program", "", "refused", None),
        ("markup-input", "simult-3a", markup + "\n" + script, "ran", "2"),
        ("huge-input", "simult-4", huge, "ran", "0"),
    ]
    for label, program, data, outcome, status in cases:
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
        if outcome == "refused" and result["name"] != program[:40] + ("\u2026" if len(program) > 40 else ""):
            failures.append("hostile link %s: the message does not name the program as text: %r"
                            % (label, result["message"]))
        if outcome == "ran" and (result["output"] is None or result["status"] != status):
            failures.append("hostile link %s: did not run to status %s (%r)" % (label, status, result))
        screenshot(tools, os.path.join(screenshots, "hostile-%s.png" % label), ".run-link-result")


def check_no_globals(tools, page, work, failures):
    """The page's script adds no name to the window (a page of file:// without
    it has the same)."""
    blank = os.path.join(work, "blank.html")
    with open(blank, "w", encoding="utf-8") as f:
        f.write("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>blank</title></head><body></body></html>\n")
    names = []
    for url in ("file://" + os.path.abspath(blank), "file://" + os.path.abspath(page)):
        open_url(tools, url)
        wait_until(tools, "document.querySelector('.run-status') || !document.querySelector('.run-panel')")
        names.append(set(evaluate(tools, "Object.getOwnPropertyNames(window)")))
    if names[1] - names[0]:
        failures.append("%s: the page's script leaves globals %s" % (page, sorted(names[1] - names[0])))


def scripts_loaded(tools, url):
    """The run panels' scripts of the page at url (the file names of its
    <script src> elements in the site's web/, its own and any added; not the
    book's own, the lab page's lab-listings.js), once its load event has
    passed and its run panels are filled."""
    open_url(tools, url)
    wait_until(tools, "document.readyState === 'complete' && Array.from("
                      "document.querySelectorAll('.run-panel[data-program]')).every(p => p.hasAttribute('data-ready'))")
    return evaluate(tools, "Array.from(document.scripts).filter(s => /[/]web[/][^/]*$/.test(s.src))"
                           ".map(s => s.src.replace(/^.*[/]web[/]/, ''))")


def check_scripts(tools, site, programs, args, failures, lab_built):
    """Each page of both editions loads run-panel.js and the thirty's
    suite-panel.js, the lab page run-panel.js and lab-panel.js (and its worker's
    script inline) (a run link of a lab program on another page loads
    it too: check_golden_links opens them); a run link of one of the thirty
    on the lab page loads suite-panel.js then, and shows the golden bytes;
    the lab page is left out where the web build has no lab."""
    opened = 0
    for folder in (site, os.path.join(site, "en")):
        for name in sorted(os.listdir(folder)):
            if not name.endswith(".html") or name.startswith(".") or (name == "lab.html" and not lab_built):
                continue
            page = os.path.join(folder, name)
            expected = ["lab-panel.js", "run-panel.js"] if name == "lab.html" else ["run-panel.js", "suite-panel.js"]
            loaded = scripts_loaded(tools, "file://" + os.path.abspath(page))
            if sorted(loaded) != expected:
                failures.append("%s loads the scripts %s, not %s" % (os.path.relpath(page, site), loaded, expected))
            opened += 1
    if opened == 0:
        failures.append("no page of %s opened for its scripts" % site)
    if lab_built:
        case = golden_cases.cases_of("simult-3a", args.source_dir, programs)[0]
        lab_page = os.path.join(site, "lab.html")
        open_url(tools, link(lab_page, "simult-3a", case.input))
        if not wait_until(tools, LINK_DONE) or linked_result(tools)["output"] != golden_text(case):
            failures.append("lab.html: the run link of simult-3a does not show its golden output")
        loaded = evaluate(tools, "Array.from(document.scripts).filter(s => /[/]web[/][^/]*$/.test(s.src))"
                                 ".map(s => s.src.replace(/^.*[/]web[/]/, ''))")
        if sorted(loaded) != ["lab-panel.js", "run-panel.js", "suite-panel.js"]:
            failures.append("lab.html with a run link of simult-3a loads the scripts %s" % loaded)
        opened += 1
    return opened


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--chromium", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--programs", required=True, help="the native programs of the same build")
    parser.add_argument("--encoding", required=True, help="their texts' encoding (GBK or UTF-8)")
    parser.add_argument("--work", required=True)
    parser.add_argument("--checks", choices=("links", "panels", "all"), default="all",
                        help="the run links (golden cases, line lengths, any bytes, hostile links), the panels "
                             "(labels, typing, bad input, long output, Run, layout, globals, scripts), or both: "
                             "two halves a build runs side by side, each in a browser of its own")
    args = parser.parse_args()
    links, panels = args.checks in ("links", "all"), args.checks in ("panels", "all")

    pages = [os.path.join(args.site, "index.html")]
    for root, _, files in os.walk(args.site):
        if "index.html" in files and root != args.site and os.path.basename(root) != "web":
            pages.append(os.path.join(root, "index.html"))
    programs = program_table.read_table(args.source_dir)
    lab_built = os.path.exists(os.path.join(args.site, "web", "lab-panel.js"))
    if not lab_built:
        programs = {name: p for name, p in programs.items() if p.folder != "lab"}
        print("the web build has no lab (no web/lab-panel.js): the lab programs' links and panels and the lab "
              "page are not checked")
    for name in programs:
        if not pages_with_panel(args.site, name):
            sys.exit("no page of %s has a run panel of %s" % (args.site, name))

    profile, screenshots = devtools.fresh_work_folder(args.work)
    failures = []
    with devtools.chromium_page(args.chromium, profile) as tools:
        for domain in ("Page", "Runtime", "Log", "Network"):
            tools.call(domain + ".enable")
        # The panels' half opens the first golden case's link only: whether the page runs anything at all.
        cases = check_golden_links(tools, pages if links else pages[:1], programs, args, failures, every=links)
        print("%d run links of golden cases opened in %s" % (cases, ", ".join(os.path.relpath(p, args.site) for p in pages)))
        check_events(tools, failures)
        if any("shows no output" in failure for failure in failures):
            # A page that runs no link runs no panel either: each check would wait out its time.
            for failure in failures:
                print(failure)
            print("%d failures; the page runs nothing, the rest is not checked" % len(failures))
            return 1
        check_events(tools, failures)
        if links:
            print("%d line lengths through a link and typed" % check_line_lengths(tools, pages[0], args.site,
                                                                                  programs, args, failures))
            check_any_bytes(tools, pages[0], programs, args, failures)
        if panels:
            check_labels(tools, args.site, programs, args, failures)
            print("every reading panel's label checked")
            check_typed_case(tools, args.site, programs, args, screenshots, failures)
            print("relax-4 typed through its panel, its link copied and edited")
            check_bad_input(tools, args.site, args, screenshots, failures)
            check_long_output(tools, args.site, screenshots, failures)
            print("%d Run buttons clicked" % check_run_button(tools, args.site, programs, args, failures))
            check_events(tools, failures)
            check_layout(tools, pages, args.site, screenshots, failures)
            print("layouts at 1280 and 390 px")
            check_no_globals(tools, pages_with_panel(args.site, "relax-4")[0], args.work, failures)
            check_events(tools, failures)
            print("%d pages' scripts checked" % check_scripts(tools, args.site, programs, args, failures, lab_built))
        if links:
            # The elements a page has of itself, to which a hostile link must add none.
            open_url(tools, "file://" + os.path.abspath(pages[0]))
            baseline = evaluate(tools, "document.body.querySelectorAll('img, script, iframe, object, embed').length")
            tools.call("Page.addScriptToEvaluateOnNewDocument",
                       source="window.baselineElements = %d;" % baseline)
            check_hostile_links(tools, pages[0], screenshots, failures)
            print("hostile links opened")
        check_events(tools, failures)
    return report(failures, screenshots)


if __name__ == "__main__":
    sys.exit(main())
