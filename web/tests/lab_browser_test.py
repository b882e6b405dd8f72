#!/usr/bin/env python3
"""The lab page in a real browser, driven as a student uses it: headless
Chromium over its DevTools protocol (suitetools.devtools) opens lab.html of
both editions from file:// and

  - lab-iterate: chooses n = 2, types the matrix, b and x0 into the grid, the
    method SOR, moves the omega slider with the keyboard (its value shown
    beside it), types the tolerance, clears the limit, types the digits; the
    problem text shown must be the text typed here; Run shows the bytes that
    the native program and the node command print for that text, the exit
    status, one table row a printed sweep, the change, the error and the
    residual drawn with rho^k (the printed rho in its legend), the iterates
    and the staircase in the plane at values computed here apart, and
    Jacobi, Gauss-Seidel and SOR on one plot;
  - a small 2x2 Gauss-Seidel link: its staircase, its log plot's three
    series and rho^k line at values computed apart; the runs the worker is
    asked for (its own and the three methods', none for Step, Back, All,
    Play); a lab-solve link's plain and pivoted stages, pivot and multiplier
    as computed apart;
  - Step shows one row and one point of the plane, then two; All every one;
  - Copy link gives the lab page's own link and a run link of index.html:
    each, opened, shows the same bytes;
  - lab-roots: Newton without f', "Derive" fills f' with the derivative the
    program gives (one run of derive = df), and the run with it shows the
    native bytes in one run more (the runs sent to the worker counted); the
    figure's start point, points, tangents, solution and f's samples are the
    values of the same run computed here apart from the program (f made of
    + - * / and correctly rounded powers); so are a fixed-point run's
    cobweb and g, and at 390 px the secant's chords and bisection's
    brackets;
  - every method of lab-solve and lab-roots is offered by the form, and the
    form's problem by each shows the native bytes and status 0; a root
    finder's table has a column for each token of its step lines;
  - a refused problem (a ragged row typed into the text) shows the native
    program's one line on standard error and its status 65;
  - at 390 px, lab links (a 10x10 SOR run, the secant method, bisection)
    show the native bytes, their problem in the form, their figures' points
    at the printed values (the plane) or at the run's computed apart (the
    root finders), and nothing is wider than the screen;
  - a secant run that meets nan marks its step off the figure's scale;
  - the English edition's form writes its problems with the line
    language = en, the Chinese edition's without; and the Chinese edition,
    after a run of each of the four programs (at its width and at 390 px),
    shows no English word of the lab's: every ASCII word of two or more
    letters the lab shows (its text, its figures' texts) is a word of the
    problem, a name, method or word the programs read, a function or a
    symbol (lab/tests/chinese_words.py's words);
  - the sections' source listings: shown on the page opened without a
    link, and read only after a lab link's output is shown;
  - no request leaves the page and nothing is written to the console as an
    error; screenshots of each edition's lab are left in <work>/screenshots.

  lab_browser_test.py --chromium <path> --site <site> --programs <native bin> --node-command <run.js>
                      --encoding <GBK|UTF-8> --work <folder>
"""
import argparse
import json
import math
import os
import struct
import subprocess
import sys
import urllib.parse
from fractions import Fraction

from suitetools import devtools
from suitetools.browser import check_events, evaluate, native_run, open_url, report, screenshot, wait_until

# The words the lab writes that are not English: those of chinese_words.py.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                                "lab", "tests"))
import chinese_words  # noqa: E402

LAB = "[data-lab]"
SKIPPED = 77  # the test's SKIP_RETURN_CODE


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


def open_lab_link(tools, url, timeout=40):
    open_url(tools, url)
    return wait_until(tools, "Number(document.querySelector('%s') && document.querySelector('%s').getAttribute('data-done')) > 0"
                      % (LAB, LAB), timeout=timeout)


def shown(tools):
    """What the page shows of the last run: its output, status, errors, the
    text, the table's rows, the plots' legends and curves, and the drawn
    points of the plane or of f, each the printed tokens it stands for."""
    return evaluate(tools, """(async () => {
        const lab = document.querySelector('%s');
        const all = (selector) => Array.from(lab.querySelectorAll(selector));
        const download = lab.querySelector('.lab-download');
        const errors = lab.querySelector('.run-errors');
        const curve = lab.querySelector('.lab-f, .lab-g');
        return {output: lab.querySelector('.lab-output').textContent,
                whole: download.hidden ? '' : await (await fetch(download.href)).text(),
                status: lab.querySelector('.run-status').getAttribute('data-status'),
                errors: errors.hidden ? '' : errors.textContent,
                text: lab.querySelector('.lab-text').value,
                rows: all('.lab-steps tr:not(.lab-steps-gap)').length - 1,
                columns: all('.lab-steps tr:first-child th').length,
                gap: all('.lab-steps-gap').map((g) => g.textContent).join(''),
                axes: all('.lab-changes svg text').map((t) => t.textContent).join(' '),
                legend: all('.lab-changes .run-legend-entry').map((e) => e.textContent),
                curves: all('.lab-changes polyline').length,
                compared: all('.lab-compare .run-legend-entry').length,
                comparedCurves: all('.lab-compare polyline').length,
                points: all('.lab-roots-figure .run-figure-point').map((p) => p.getAttribute('data-printed')),
                iterates: all('.lab-plane .run-figure-point').map((p) => p.getAttribute('data-x')),
                solution: all('.lab-plane .lab-solution').map((p) => p.getAttribute('data-printed')),
                planeMoves: all('.lab-plane .lab-move').map((m) => ({
                  to: m.getAttribute('data-to'), sweep: Number(m.getAttribute('data-sweep')),
                  component: Number(m.getAttribute('data-component')),
                  coordinates: ['x1', 'y1', 'x2', 'y2'].map((name) => Number(m.getAttribute(name)))})),
                series: all('.lab-changes polyline[data-series]').map((line) => ({
                  name: line.getAttribute('data-series'), values: line.getAttribute('data-values'),
                  points: line.getAttribute('points')})),
                decades: all('.lab-changes text[data-decade]').map((t) => ({
                  decade: Number(t.getAttribute('data-decade')), y: Number(t.getAttribute('y')), text: t.textContent})),
                stageColumns: all('.lab-stages-column').map((c) => ({
                  method: c.getAttribute('data-method'),
                  stages: Array.from(c.querySelectorAll('.lab-stage-array')).map((t) => ({
                    stage: Number(t.getAttribute('data-stage')),
                    pivot: Array.from(t.querySelectorAll('.lab-pivot')).map((td) => td.getAttribute('data-value')),
                    multipliers: Array.from(t.querySelectorAll('.lab-row-multiplier[data-value]'))
                      .map((td) => td.getAttribute('data-value')),
                    cells: Array.from(t.querySelectorAll('td[data-value]:not(.lab-row-multiplier)')).map((td) => td.getAttribute('data-value'))}))})),
                starts: all('.lab-start').length,
                tangents: all('.lab-tangent').length,
                brackets: all('.lab-bracket').map((b) => b.getAttribute('data-printed')),
                curve: curve && curve.hasAttribute('data-printed') ? curve.getAttribute('data-printed').split(';') : [],
                moves: all('.lab-cobweb-figure .lab-cobweb').map((m) => ({
                  printed: m.getAttribute('data-printed'),
                  kind: m.getAttribute('data-kind') || m.getAttribute('data-component'),
                  coordinates: ['x1', 'y1', 'x2', 'y2'].map((name) => Number(m.getAttribute(name)))})),
                cobweb: all('.lab-cobweb-figure').length,
                roots: {
                  points: all('.lab-roots-figure .run-figure-point').map((p) => p.getAttribute('data-values')),
                  starts: all('.lab-roots-figure .lab-start, .lab-cobweb-figure .lab-start').map(
                    (p) => p.getAttribute('data-values') || [p.getAttribute('cx'), p.getAttribute('cy')].join(' ')),
                  segments: all('.lab-tangent').map((t) => t.getAttribute('data-values')),
                  brackets: all('.lab-roots-figure .lab-bracket').map((b) => b.getAttribute('data-values')),
                  curve: curve ? (curve.getAttribute('data-values') || '').split(';') : [],
                  moves: all('.lab-cobweb-figure .lab-cobweb').map((m) => [m.getAttribute('data-kind'),
                                                                          m.getAttribute('data-values')]),
                  solution: all('.lab-solution').map((c) => c.getAttribute('data-values')),
                  offScale: all('.lab-off-scale').length}};
      })()""" % LAB)


def node_run(args, program, data):
    done = subprocess.run(["node", args.node_command, program], input=data, capture_output=True, timeout=60)
    return done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace"), str(done.returncode)


def same_as_native(args, program, text, seen, where, failures):
    """The page's run of text against the native program's and the node
    command's; returns the native output."""
    out, err, status = native_run(args, program, text.encode("utf-8"))
    lines = out.split("\n")
    shows = out if len(lines) <= 201 else "\n".join(lines[:100] + [""])
    if (seen["whole"] != out or not seen["output"].startswith(shows) or seen["status"] != status
            or seen["errors"].strip() != err.strip()):
        failures.append("%s: the page shows %r (status %s, errors %r), the native %s prints %r (status %s, %r)"
                        % (where, seen["output"][:300], seen["status"], seen["errors"], program, out[:300], status,
                           err))
    if (out, err, status) != node_run(args, program, text.encode("utf-8")):
        failures.append("%s: node %s %s prints otherwise than the native program" % (where, args.node_command, program))
    return out


def step_tokens(printed):
    return [line.split(" ") for line in printed.splitlines() if line[:1].isdigit()]


def cube(x):
    """x^3 as the program's power computes it: the exact cube rounded once."""
    return float(Fraction(x) ** 3)


# The functions of the problems whose figures are checked, each the program's
# operations in order (x^2: the exact square rounded once, x * x), and their
# derivatives as derived.
FUNCTIONS = {"x^3 - 2*x - 5": (lambda x: (cube(x) - 2 * x) - 5, lambda x: 3 * (x * x) - 2),
             "x^2 - 2": (lambda x: x * x - 2, lambda x: 2 * x),
             "1 + 1/x": (lambda x: 1 + div(1.0, x), None)}


def div(a, b):
    """a / b as IEEE-754 divides (Python refuses a zero b)."""
    if b == 0:
        return math.nan if a == 0 or math.isnan(a) else math.copysign(math.inf, a) * math.copysign(1, b)
    return a / b


def finite(*values):
    return all(math.isfinite(v) for v in values)


def roots_model(text):
    """The run of a lab-roots problem text (f or g one of FUNCTIONS; the
    default change or width test), computed apart from the program: {starts:
    [(x, f)], points: [(p, f(p))], segments: [(x, y, p, 0)], brackets: [(a_n,
    b_n)], moves: [(kind, x1, y1, x2, y2)], solution, samples: [(x, f(x))]}."""
    values = {}
    for line in text.splitlines():
        name, _, value = line.partition("=")
        values[name.strip()] = value.split("#")[0].strip()
    method = values["method"]
    f, df = FUNCTIONS[values.get("f", values.get("g"))]
    tol = float(values.get("tol", "1e-10"))
    limit = int(values.get("max", "100"))
    run = {"starts": [], "points": [], "segments": [], "brackets": [], "moves": [], "solution": None}
    spanned = []
    settled = False
    if method == "bisection":
        a, b = float(values["a"]), float(values["b"])
        run["starts"] = [(a, f(a)), (b, f(b))]
        spanned += [a, b]
        left, right = (a, b) if f(a) < 0 else (b, a)
        for _ in range(limit):
            if not abs(right - left) > tol:
                settled = True
                break
            m = (left + right) / 2
            fm = f(m)
            run["brackets"].append((min(left, right), max(left, right)))
            run["points"].append((m, fm))
            spanned.append(m)
            if fm > 0:
                right = m
            elif fm < 0:
                left = m
            if fm == 0 or math.isnan(fm):
                break
    elif method == "newton":
        x = float(values["x0"])
        run["starts"] = [(x, f(x))]
        spanned.append(x)
        for _ in range(limit):
            fx = f(x)
            new = x - div(fx, df(x))
            change = abs(new - x)
            run["segments"].append((x, fx, new, 0.0))
            run["points"].append((new, f(new)))
            spanned.append(new)
            x = new
            if not change > tol:
                settled = True
                break
            if not finite(new, f(new), change):
                break
    elif method == "secant":
        x0, x1 = float(values["x0"]), float(values["x1"])
        run["starts"] = [(x0, f(x0)), (x1, f(x1))]
        spanned += [x0, x1]
        for _ in range(limit):
            x2 = div(f(x1) * x0 - f(x0) * x1, f(x1) - f(x0))
            distance = abs(x1 - x0)
            run["segments"] += [(x0, f(x0), x2, 0.0), (x1, f(x1), x2, 0.0)]
            run["points"].append((x2, f(x2)))
            spanned.append(x2)
            x0, x1 = x1, x2
            if not distance > tol:
                settled = True
                break
            if not finite(x2, f(x2), distance):
                break
    elif method == "fixed-point":
        p = float(values["x0"])
        run["starts"] = [(p, p)]
        spanned.append(p)
        at = p
        for _ in range(limit):
            new = f(p)
            change = abs(new - p)
            run["moves"] += [("to-g", at, at, at, new), ("to-diagonal", at, new, new, new)]
            at = p = new
            spanned.append(new)
            if not change > tol:
                settled = True
                break
            if not finite(new, change):
                break
    if settled:
        run["solution"] = run["points"][-1][0] if run["points"] else run["moves"][-1][3]
    # f (or g) at 61 abscissae across the range spanned widened by 8% each side.
    low, high = min(v for v in spanned if math.isfinite(v)), max(v for v in spanned if math.isfinite(v))
    if not high > low:
        low, high = low - 1, high + 1
    pad = high * 0.08 - low * 0.08
    low, high = max(-sys.float_info.max, low - pad), min(sys.float_info.max, high + pad)
    run["samples"] = []
    for k in range(61):
        t = k / 60
        x = low * (1 - t) + high * t
        y = f(x)
        if math.isfinite(y):
            run["samples"].append((x, y))
    return run


def numbers(text):
    """The numbers of a mark's data-values, as the page wrote them."""
    return tuple(float(token) for token in text.split(" "))


def check_figure(text, seen, where, failures):
    """A root finder's figure is the run computed apart from the program
    (roots_model): the start points, each step's point, Newton's tangents,
    the secant's chords, bisection's brackets, the fixed-point cobweb's
    moves, the solution, and f (or g) through its samples."""
    expected = roots_model(text)
    drawn = seen["roots"]
    method = next(line.split("=")[1].strip() for line in text.splitlines() if line.startswith("method"))
    got = {"starts": [numbers(v) for v in drawn["starts"]], "points": [numbers(v) for v in drawn["points"]],
           "segments": [numbers(v) for v in drawn["segments"]], "brackets": [numbers(v) for v in drawn["brackets"]],
           "moves": [(kind,) + numbers(v) for kind, v in drawn["moves"]],
           "solution": numbers(drawn["solution"][0])[0] if drawn["solution"] else None,
           "samples": [numbers(v) for v in drawn["curve"] if v]}
    if method == "fixed-point":
        expected["starts"] = [expected["starts"][0]]
    for part in ("starts", "points", "segments", "brackets", "moves", "solution", "samples"):
        if got[part] != expected[part]:
            failures.append("%s: the figure's %s are %s, the run computed apart has %s"
                            % (where, part, str(got[part])[:300], str(expected[part])[:300]))
    if len(got["samples"]) != 61:
        failures.append("%s: f is drawn through %d samples, not 61" % (where, len(got["samples"])))


def check_moves(text, seen, where, failures):
    """The cobweb of a fixed-point run: one cobweb figure, its moves and g
    against the run computed apart (check_figure); each at finite coordinates."""
    if seen["cobweb"] != 1:
        failures.append("%s: %d cobweb figures" % (where, seen["cobweb"]))
    check_figure(text, seen, where, failures)
    if not all(math.isfinite(c) for m in seen["moves"] for c in m["coordinates"]):
        failures.append("%s: a move is drawn at a coordinate that is not finite" % where)


def model_sweeps(A, b, x0, method, omega="1", norm="inf", stop="change", tol=1e-6, limit=1000):
    """The sweeps of the 2x2 system A x = b (entries as typed) from x0 by
    Jacobi, Gauss-Seidel or SOR as the kernels make them in doubles
    (iterative/sweeps.hpp: row i's sum from 0, b_i minus it, over a_ii; SOR's
    g w + (1 - w) x_i in four roundings), each measure exact (Fraction) and
    rounded once: [{x, change, error, residual}], x* = Cramer's rule in
    Fractions; until the stop measure is not above tol."""
    a = [[float(v) for v in row] for row in A]
    rhs = [float(v) for v in b]
    exact_a = [[Fraction(v) for v in row] for row in A]
    exact_b = [Fraction(v) for v in b]
    det = exact_a[0][0] * exact_a[1][1] - exact_a[0][1] * exact_a[1][0]
    solution = [(exact_b[0] * exact_a[1][1] - exact_a[0][1] * exact_b[1]) / det,
                (exact_a[0][0] * exact_b[1] - exact_b[0] * exact_a[1][0]) / det]
    w = float(omega)

    def measured(v):
        return float(max(abs(e) for e in v)) if norm == "inf" else float(sum(abs(e) for e in v))

    x = [float(v) for v in x0]
    sweeps = []
    for _ in range(limit):
        y = [0.0, 0.0]
        for i in range(2):
            j = 1 - i
            other = x[j] if method == "jacobi" or j > i else y[j]
            g = (rhs[i] - (0.0 + other * a[i][j])) / a[i][i]
            y[i] = g if method != "sor" else g * w + (1.0 - w) * x[i]
        exact_y = [Fraction(v) for v in y]
        sweep = {"x": y, "change": measured([exact_y[i] - Fraction(x[i]) for i in range(2)]),
                 "error": measured([exact_y[i] - solution[i] for i in range(2)]),
                 "residual": measured([exact_b[i] - exact_a[i][0] * exact_y[0] - exact_a[i][1] * exact_y[1]
                                       for i in range(2)])}
        sweeps.append(sweep)
        x = y
        if not sweep[stop] > tol:
            break
    return sweeps, [float(v) for v in solution]


def close(seen, expected):
    """A number the page carries (as JavaScript writes it) against one computed here, to 1e-12 relative."""
    try:
        value = float(seen)
    except (TypeError, ValueError):
        return False
    return value == expected or abs(value - expected) <= 1e-12 * abs(expected)


def check_plane(seen, sweeps, solution, x0, method, where, failures):
    """For n = 2 the plane's points are the sweeps' iterates and its moves
    the method's own: Jacobi's one a sweep to its iterate (component 0),
    Gauss-Seidel's and SOR's each component's update, x1 first with x2 kept
    (component 1), then x2 (component 2); x* marked; every coordinate finite."""
    shown_count = len(seen["iterates"])
    expected_moves = []
    before = [float(v) for v in x0]
    for k, sweep in enumerate(sweeps[:shown_count]):
        if method == "jacobi":
            expected_moves.append((k + 1, 0, sweep["x"]))
        else:
            expected_moves.append((k + 1, 1, [sweep["x"][0], before[1]]))
            expected_moves.append((k + 1, 2, sweep["x"]))
        before = sweep["x"]
    points_right = shown_count > 0 and all(
        len(p.split(" ")) == 2 and all(close(t, e) for t, e in zip(p.split(" "), s["x"]))
        for p, s in zip(seen["iterates"], sweeps))
    moves = seen["planeMoves"]
    moves_right = len(moves) == len(expected_moves) and all(
        (m["sweep"], m["component"]) == (e[0], e[1]) and all(close(t, v) for t, v in zip(m["to"].split(" "), e[2]))
        for m, e in zip(moves, expected_moves))
    if not points_right or not moves_right:
        failures.append("%s: the plane draws the iterates %s and the moves %s; computed apart: %s and %s"
                        % (where, seen["iterates"][:3], [(m["sweep"], m["component"], m["to"]) for m in moves[:4]],
                           [s["x"] for s in sweeps[:3]], expected_moves[:4]))
    if len(seen["solution"]) != 1 or not all(close(t, v) for t, v in zip(seen["solution"][0].split(" "), solution)):
        failures.append("%s: x* is marked at %s, computed apart %s" % (where, seen["solution"], solution))
    if not all(math.isfinite(c) for m in moves for c in m["coordinates"]):
        failures.append("%s: a move is drawn at a coordinate that is not finite" % where)


def check_log_plot(seen, sweeps, rho, where, failures):
    """ONE log plot: the change, the error and the residual of each sweep
    (as computed apart) and rho^k through the first change, each drawn at
    its place on the decades' scale (labelled 10 to the decade)."""
    series = {one["name"]: one for one in seen["series"]}
    expected = {key: [s[key] for s in sweeps] for key in ("change", "error", "residual")}
    expected["rho"] = [sweeps[0]["change"] * rho ** k for k in range(len(sweeps))]
    decades = seen["decades"]
    if len(decades) < 2 or not all(d["text"] == "10%d" % d["decade"] for d in decades):
        failures.append("%s: the log plot's decades are labelled %s" % (where, decades))
        return
    # A value's y from two decade labels (each 4 px below its decade's line).
    low, high = decades[0], decades[-1]
    def y_of(value):
        return low["y"] - 4 + (math.log10(value) - low["decade"]) * (high["y"] - low["y"]) / (high["decade"] - low["decade"])
    for key, values in expected.items():
        one = series.get(key)
        drawn = [float(v) for v in one["values"].split(" ")] if one and one["values"] else []
        if len(drawn) != len(values) or not all(close(v, e) for v, e in zip(drawn, values)):
            failures.append("%s: the log plot's %s is %s, computed apart %s" % (where, key, drawn[:4], values[:4]))
            continue
        points = [tuple(float(c) for c in p.split(",")) for p in one["points"].split(" ")]
        if len(points) != len(values) or any(abs(p[1] - y_of(v)) > 0.2 for p, v in zip(points, values)):
            failures.append("%s: the log plot's %s is drawn at %s, its values at %s"
                            % (where, key, [p[1] for p in points[:4]], [round(y_of(v), 1) for v in values[:4]]))
    if sorted(series) != ["change", "error", "residual", "rho"]:
        failures.append("%s: the log plot draws %s" % (where, sorted(series)))


ITERATE_TEXT = "A = [5 -1.5; 2 4]\nb = [3 1]\nx0 = [1 0]\nmethod = sor\nomega = 1.35\ntol = 1e-9\ndigits = 8\n"
ITERATE_MODEL = (["5", "-1.5"], ["2", "4"]), ["3", "1"], ["1", "0"], "sor", "1.35"


def edition_line(page):
    """What the form writes after a problem in page's edition: the English
    edition asks for the programs' English texts."""
    return "" if os.path.basename(os.path.dirname(os.path.abspath(page))) != "en" else "language = en\n"


def check_iterate(tools, page, args, screenshots, failures):
    where = os.path.relpath(page, args.site)
    typed = ITERATE_TEXT + edition_line(page)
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
    if text != typed:
        failures.append("%s: the form wrote %r, expected %r" % (where, text, typed))
    if not run_and_wait(tools, LAB + " .lab-run"):
        failures.append("%s: Run showed nothing" % where)
        return
    seen = shown(tools)
    printed = same_as_native(args, "lab-iterate", typed, seen, where + " lab-iterate", failures)
    sweeps = step_tokens(printed)
    if seen["rows"] != min(len(sweeps), 40) or len(sweeps) < 3 or (len(sweeps) > 40 and str(len(sweeps) - 40) not in seen["gap"]):
        failures.append("%s: %d table rows, %r between, for %d printed sweeps" % (where, seen["rows"], seen["gap"], len(sweeps)))
    rho = next(line for line in printed.splitlines() if line.startswith("rho = "))[len("rho = "):]
    if seen["curves"] != 4 or len(seen["legend"]) != 4 or rho not in seen["legend"][3]:
        failures.append("%s: the sweeps' plot has the legend %s and %d curves, expected the change, the error, the "
                        "residual and rho^k, rho = %s" % (where, seen["legend"], seen["curves"], rho))
    if seen["compared"] != 3 or seen["comparedCurves"] != 3:
        failures.append("%s: the methods' plot has %d entries, %d curves, expected 3"
                        % (where, seen["compared"], seen["comparedCurves"]))
    sweeps_apart, solution = model_sweeps(*ITERATE_MODEL, tol=1e-9)
    if len(sweeps_apart) != len(sweeps):
        failures.append("%s: %d sweeps printed, %d computed apart" % (where, len(sweeps), len(sweeps_apart)))
    check_plane(seen, sweeps_apart, solution, ITERATE_MODEL[2], "sor", where + " the plane", failures)
    screenshot(tools, os.path.join(screenshots, "lab-iterate-%s.png" % where.replace("/", "-")), LAB)
    for expected in (1, 2):
        click(tools, LAB + " .lab-step")
        seen = shown(tools)
        if seen["rows"] != expected or len(seen["iterates"]) != expected:
            failures.append("%s: after %d presses of Step the table has %d rows, the plane %d points"
                            % (where, expected, seen["rows"], len(seen["iterates"])))
    check_plane(seen, sweeps_apart, solution, ITERATE_MODEL[2], "sor", where + " the plane after two steps", failures)
    axes_of_two = shown(tools)["axes"]
    click(tools, LAB + " .lab-back")
    seen = shown(tools)
    if seen["rows"] != 1 or len(seen["iterates"]) != 1:
        failures.append("%s: Back from two steps shows %d rows, %d points" % (where, seen["rows"], len(seen["iterates"])))
    # Play from one step: more steps shown one after another, until pressed again.
    click(tools, LAB + " .lab-play")
    if not wait_until(tools, "Number(document.querySelector('%s .lab-shown').getAttribute('data-shown')) >= 3" % LAB, 5):
        failures.append("%s: Play shows no more steps" % where)
    click(tools, LAB + " .lab-play")
    paused = evaluate(tools, "document.querySelector('%s .lab-shown').getAttribute('data-shown')" % LAB)
    evaluate(tools, "new Promise((r) => setTimeout(r, 800))")
    if evaluate(tools, "document.querySelector('%s .lab-shown').getAttribute('data-shown')" % LAB) != paused:
        failures.append("%s: Play pressed again does not pause" % where)
    click(tools, LAB + " .lab-all")
    seen = shown(tools)
    if seen["rows"] != min(len(sweeps), 40):
        failures.append("%s: All does not show every sweep again" % where)
    if seen["axes"] != axes_of_two:
        failures.append("%s: the changes' axes move as the steps are shown: %r, then %r" % (where, axes_of_two, seen["axes"]))
    click(tools, LAB + " .lab-copy-link")
    wait_until(tools, "document.querySelector('%s .lab-link')" % LAB)
    links = evaluate(tools, "[document.querySelector('%s .lab-link').href, document.querySelector('%s .lab-run-link').href]"
                     % (LAB, LAB))
    if not open_lab_link(tools, links[0]):
        failures.append("%s: its lab link %s shows no run" % (where, links[0]))
    else:
        again = shown(tools)
        if again["text"] != typed:
            failures.append("%s: its lab link shows the text %r" % (where, again["text"]))
        same_as_native(args, "lab-iterate", typed, again, where + " lab link", failures)
    open_url(tools, links[1])
    if not wait_until(tools, "document.querySelector('[data-output]')", timeout=40):
        failures.append("%s: its run link %s shows no output" % (where, links[1]))
    else:
        output = evaluate(tools, "document.querySelector('[data-output]').textContent")
        if output != printed:
            failures.append("%s: its run link shows %r, the native program %r" % (where, output[:200], printed[:200]))
    open_url(tools, "file://" + os.path.abspath(page))
    wait_until(tools, "document.querySelector('%s[data-ready] .lab-text')" % LAB)
    choose(tools, LAB + " select[data-name=method]", "sor")
    run_and_wait(tools, LAB + " .lab-run")
    check_live(tools, args, where, failures)


def check_live(tools, args, where, failures):
    """After a run of the form's SOR problem, omega moved one step on the
    slider (from 1.25): the result greys at
    once, and without Run the problem runs again, shown as the native
    program prints it."""
    before = runs_done(tools)
    evaluate(tools, "document.querySelector('%s input[data-name=omega]').focus()" % LAB)
    press(tools, "ArrowRight", 39)
    stale = evaluate(tools, "document.querySelector('%s').hasAttribute('data-stale')" % LAB)
    text = evaluate(tools, "document.querySelector('%s .lab-text').value" % LAB)
    if not stale:
        failures.append("%s: the result is not greyed once omega moves" % where)
    if "omega = 1.3\n" not in text:
        failures.append("%s: omega moved to 1.3 writes %r" % (where, text))
    if not wait_until(tools, "Number(document.querySelector('%s').getAttribute('data-done')) > %d" % (LAB, before), 20):
        failures.append("%s: moving omega runs nothing again" % where)
        return
    seen = shown(tools)
    if seen["text"] != text:
        failures.append("%s: omega moved shows the text %r, not %r" % (where, seen["text"], text))
    same_as_native(args, "lab-iterate", text, seen, where + " omega moved", failures)
    if evaluate(tools, "document.querySelector('%s').hasAttribute('data-stale')" % LAB):
        failures.append("%s: the run of the moved omega is still greyed" % where)


# Counts the runs the page sends to its worker (window.suiteWorkerRuns, by program).
COUNT_WORKER_RUNS = """
    window.suiteWorkerRuns = [];
    const PageWorker = window.Worker;
    window.Worker = function (address) {
      const worker = new PageWorker(address);
      const post = worker.postMessage.bind(worker);
      worker.postMessage = function (message, transfer) {
        if (message && message.name) window.suiteWorkerRuns.push(message.name);
        return post(message, transfer);
      };
      return worker;
    };"""


def worker_runs(tools):
    return evaluate(tools, "window.suiteWorkerRuns.slice()")


def check_roots(tools, page, args, screenshots, failures):
    """Newton on the table's sample typed into the form: Derive is one run
    of the program, Run one more; the figure is the run computed apart."""
    where = os.path.relpath(page, args.site)
    watch = tools.call("Page.addScriptToEvaluateOnNewDocument", source=COUNT_WORKER_RUNS)
    try:
        open_url(tools, "file://" + os.path.abspath(page))
        wait_until(tools, "document.querySelector('%s[data-ready] .lab-text')" % LAB)
        choose(tools, LAB + " select[data-name=program]", "lab-roots")
        type_into(tools, LAB + " input[data-name=f]", "x^3 - 2*x - 5")
        choose(tools, LAB + " select[data-name=method]", "newton")
        type_into(tools, LAB + " input[data-name=x0]", "2")
        click(tools, LAB + " .lab-derive")
        wait_until(tools, "document.querySelector('%s input[data-name=df]').value !== ''" % LAB)
        df = evaluate(tools, "document.querySelector('%s input[data-name=df]').value" % LAB)
        derived, _, _ = native_run(args, "lab-roots", b"f = x^3 - 2*x - 5\nderive = df\n")
        if "df = " + df + "\n" != derived or df != "3*x^2 - 2":
            failures.append("%s: Derive filled f' = %r, the program's derive = df prints %r" % (where, df, derived))
        if worker_runs(tools) != ["lab-roots"]:
            failures.append("%s: Derive sent the runs %s to the worker, not one" % (where, worker_runs(tools)))
        if not run_and_wait(tools, LAB + " .lab-run"):
            failures.append("%s: lab-roots' Run showed nothing" % where)
            return
        seen = shown(tools)
        if worker_runs(tools) != ["lab-roots", "lab-roots"]:
            failures.append("%s: Derive and Run sent the runs %s to the worker, not one each" % (where, worker_runs(tools)))
    finally:
        tools.call("Page.removeScriptToEvaluateOnNewDocument", identifier=watch["identifier"])
    printed = same_as_native(args, "lab-roots", seen["text"], seen, where + " lab-roots", failures)
    if "df = " + df not in seen["text"].splitlines():
        failures.append("%s: the derived f' is not in the text %r" % (where, seen["text"]))
    if seen["rows"] < 3 or seen["rows"] != len(step_tokens(printed)) or seen["curves"] != 1:
        failures.append("%s: lab-roots shows %d rows and %d curves" % (where, seen["rows"], seen["curves"]))
    check_figure(seen["text"], seen, where + " f and its tangents", failures)
    screenshot(tools, os.path.join(screenshots, "lab-roots-%s.png" % where.replace("/", "-")), LAB)
    click(tools, LAB + " .lab-step")
    seen = shown(tools)
    drawn = seen["roots"]
    if seen["rows"] != 1 or len(drawn["points"]) != 1 or len(drawn["segments"]) != 1 or drawn["solution"]:
        failures.append("%s: one Step shows %d rows, %d points, %d tangents, solution %s"
                        % (where, seen["rows"], len(drawn["points"]), len(drawn["segments"]), drawn["solution"]))
    # A ragged row typed into the text itself: the program's own refusal.
    choose(tools, LAB + " select[data-name=program]", "lab-solve")
    type_into(tools, LAB + " .lab-text", "A = [1 2; 3]\nb = [1 2]\nmethod = pivot\n")
    run_and_wait(tools, LAB + " .lab-run")
    seen = shown(tools)
    same_as_native(args, "lab-solve", "A = [1 2; 3]\nb = [1 2]\nmethod = pivot\n", seen, where + " refused", failures)
    if seen["status"] != "65":
        failures.append("%s: a refused problem ends with status %s" % (where, seen["status"]))


# The methods each program reads (docs/lab.md), each of which the form offers.
FORM_METHODS = {"lab-solve": ["plain", "pivot", "scaled-pivot", "complete-pivot", "gauss-jordan", "lu", "lu-pivot",
                              "crout", "cholesky", "ldlt", "thomas"],
                "lab-roots": ["newton", "secant", "bisection", "fixed-point", "steffensen", "regula-falsi"]}


COBWEB_TEXT = "g = 1 + 1/x\nmethod = fixed-point\nx0 = 1\ntol = 1e-4\n"


def check_cobweb(tools, page, args, failures):
    """A fixed-point problem typed into the form: its cobweb and g are the run computed apart."""
    where = os.path.relpath(page, args.site)
    open_url(tools, "file://" + os.path.abspath(page))
    wait_until(tools, "document.querySelector('%s[data-ready] .lab-text')" % LAB)
    choose(tools, LAB + " select[data-name=program]", "lab-roots")
    choose(tools, LAB + " select[data-name=method]", "fixed-point")
    type_into(tools, LAB + " input[data-name=g]", "1 + 1/x")
    type_into(tools, LAB + " input[data-name=x0]", "1")
    type_into(tools, LAB + " input[data-name=tol]", "1e-4")
    if not run_and_wait(tools, LAB + " .lab-run"):
        failures.append("%s: the fixed-point run showed nothing" % where)
        return
    seen = shown(tools)
    printed = same_as_native(args, "lab-roots", seen["text"], seen, where + " fixed-point", failures)
    check_moves(seen["text"], seen, where + " the cobweb", failures)


def check_methods(tools, page, args, failures):
    """Each method of lab-solve and lab-roots is offered by the form, and
    the form's problem by it runs as the native program runs it (status 0
    on the form's sample problem); a root finder's table has a column for
    each token of its printed step lines."""
    where = os.path.relpath(page, args.site)
    open_url(tools, "file://" + os.path.abspath(page))
    wait_until(tools, "document.querySelector('%s[data-ready] .lab-text')" % LAB)
    for program, methods in FORM_METHODS.items():
        choose(tools, LAB + " select[data-name=program]", program)
        offered = evaluate(tools, "Array.from(document.querySelectorAll('%s select[data-name=method] option'))"
                                  ".map((o) => o.value)" % LAB)
        if offered != methods:
            failures.append("%s: the %s form offers the methods %s, expected %s" % (where, program, offered, methods))
        for method in methods:
            choose(tools, LAB + " select[data-name=method]", method)
            if not run_and_wait(tools, LAB + " .lab-run"):
                failures.append("%s: %s by %s showed nothing" % (where, program, method))
                continue
            seen = shown(tools)
            printed = same_as_native(args, program, seen["text"], seen, "%s %s by %s" % (where, program, method), failures)
            if seen["status"] != "0" or "method = %s\n" % method not in seen["text"]:
                failures.append("%s: %s by %s, the text %r, ends with status %s"
                                % (where, program, method, seen["text"], seen["status"]))
            widths = set(len(tokens) for tokens in step_tokens(printed))
            if program == "lab-roots" and (len(widths) != 1 or seen["columns"] not in widths):
                failures.append("%s: %s's table has %d columns, its step lines %s tokens"
                                % (where, method, seen["columns"], sorted(widths)))


def rotations(sweeps, b="1 1 1 1 1 1 1 1 1 1", digits=""):
    """A 10x10 system that Jacobi never settles, nor overflows: five 2x2
    blocks [1 1; -1 1], whose sweeps turn the error by a quarter each."""
    rows = "; ".join(" ".join("1" if i == j or (j == i + 1 and i % 2 == 0) else "-1" if (j == i - 1 and i % 2) else "0"
                              for j in range(10)) for i in range(10))
    return ("A = [%s]\nb = [%s]\nmethod = jacobi\ntol = 0\nmax = %d\n%s"
            % (rows, b, sweeps, "digits = %s\n" % digits if digits else ""))


# A run of some seconds in the page: 100,000 sweeps of 17 digits.
LONG_RUN = rotations(100000, "0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.1", 17)
# Its table's header line: x* is known (A is not singular), so an error column
# is printed, named in Chinese (误差): the link's problem asks for no English.
LONG_RUN_HEADER = "k " + " ".join("x%d" % i for i in range(1, 11)) + " \u8bef\u5dee change"


def ten_by_ten():
    rows = "; ".join(" ".join("2" if i == j else "-1" if abs(i - j) == 1 else "0" for j in range(10)) for i in range(10))
    return "A = [%s]\nb = [1 1 1 1 1 1 1 1 1 1]\nmethod = sor\nomega = 1.6\n" % rows


PHONE_LINKS = [("ten", "lab-iterate", ten_by_ten()),
               ("floating", "lab-float", "x = 0.1\ndigits = 17\n"),
               ("many sweeps", "lab-iterate", rotations(150)),
               ("two", "lab-iterate", "A = [5 -1.5; 2 4]\nb = [3 1]\nmethod = gauss-seidel\n"),
               ("cobweb", "lab-roots", COBWEB_TEXT),
               ("secant", "lab-roots", "f = x^2 - 2\nmethod = secant\nx0 = 1\nx1 = 2\n"),
               ("bisection", "lab-roots", "f = x^3 - 2*x - 5   # Wallis\nmethod = bisection\na = 3\nb = 2\ntol = 1e-4\n")]


def lab_url(page, program, text):
    return "file://%s#lab=%s&input=%s" % (os.path.abspath(page), program, urllib.parse.quote(text, safe=""))


NAN_IN_SVG = """Array.from(document.querySelectorAll('%s svg *')).some((e) =>
    Array.from(e.attributes).some((a) => /NaN|Infinity|null|undefined/.test(a.value)))""" % LAB


def check_long_runs(tools, page, args, failures):
    """A run of 100,000 sweeps leaves the page free and Stop ends it within
    a second, the next run in a fresh worker; run to its end, it shows its
    first and last rows and lines, the whole output for download, and draws;
    so does a bisection of 100,000 steps."""
    where = os.path.relpath(page, args.site)
    open_url(tools, lab_url(page, "lab-iterate", LONG_RUN))
    if not wait_until(tools, "document.querySelector('%s[data-running]')" % LAB):
        failures.append("%s: a long run is not under way" % where)
        return
    evaluate(tools, "new Promise((r) => setTimeout(r, 300))")
    delay = evaluate(tools, "new Promise((r) => { const t = performance.now(); setTimeout(() => r(performance.now() - t), 0); })")
    if delay > 200:
        failures.append("%s: during a long run a timer waits %.0f ms" % (where, delay))
    stopped = evaluate(tools, """new Promise((resolve) => {
        const lab = document.querySelector('%s');
        const start = performance.now();
        lab.querySelector('.lab-stop').click();
        (function poll() {
          if (!lab.hasAttribute('data-running') &&
              lab.querySelector('.run-status').getAttribute('data-status') === 'stopped') resolve(performance.now() - start);
          else if (performance.now() - start > 5000) resolve(-1);
          else setTimeout(poll, 5);
        })();
      })""" % LAB)
    if not 0 <= stopped < 1000:
        failures.append("%s: Stop ended the long run after %s ms" % (where, stopped))
    # Run again to see its first lines on screen while it runs on.
    open_url(tools, lab_url(page, "lab-iterate", LONG_RUN))
    if not wait_until(tools, "document.querySelector('%s .lab-download').hidden && "
                             "document.querySelector('%s .lab-output').textContent.startsWith('%s\\n1 0.1')"
                             % (LAB, LAB, LONG_RUN_HEADER)):
        failures.append("%s: a long run shows no first lines while it runs" % where)
    click(tools, LAB + " .lab-stop")
    small = "f = x^2 - 2\nmethod = newton\nx0 = 1\n"
    choose(tools, LAB + " select[data-name=program]", "lab-roots")
    type_into(tools, LAB + " .lab-text", small)
    if not run_and_wait(tools, LAB + " .lab-run"):
        failures.append("%s: after Stop a run shows nothing" % where)
    else:
        same_as_native(args, "lab-roots", small, shown(tools), where + " after Stop", failures)
    for name, program, text, count in (("100,000 sweeps", "lab-iterate", rotations(100000), 100000),
                                       ("100,000 bisection steps", "lab-roots",
                                        "f = x^3 - 2*x - 5\nmethod = bisection\na = 2\nb = 3\ntol = 0\nmax = 100000\n",
                                        100000)):
        # A whole run of 100,000 steps: 3.4 s under node alone, many times
        # that in a page on a busy 2-core machine.
        if not open_lab_link(tools, lab_url(page, program, text), timeout=180):
            failures.append("%s: the link of %s shows no run" % (where, name))
            continue
        out, _, status = native_run(args, program, text.encode("utf-8"))
        seen = evaluate(tools, """(() => { const lab = document.querySelector('%s');
            return {bytes: Number(lab.querySelector('.lab-download').getAttribute('data-bytes')),
                    cut: (lab.querySelector('.lab-output-cut') || {}).textContent || '',
                    head: lab.querySelector('.lab-output').firstChild.textContent,
                    status: lab.querySelector('.run-status').getAttribute('data-status'),
                    rows: lab.querySelectorAll('.lab-steps tr:not(.lab-steps-gap)').length - 1,
                    gap: (lab.querySelector('.lab-steps-gap') || {}).textContent || '',
                    lines: lab.querySelectorAll('.lab-changes polyline').length,
                    marks: lab.querySelectorAll('svg *').length}; })()""" % LAB)
        lines = out.split("\n")[:-1]
        if seen["bytes"] != len(out.encode("utf-8")) or seen["status"] != status or not out.startswith(seen["head"]):
            failures.append("%s: %s: %d bytes to download (status %s), the native program prints %d (status %s)"
                            % (where, name, seen["bytes"], seen["status"], len(out), status))
        if str(len(lines) - 200) not in seen["cut"] or seen["rows"] != 40 or str(count - 40) not in seen["gap"]:
            failures.append("%s: %s: cut note %r, %d rows, gap %r" % (where, name, seen["cut"], seen["rows"], seen["gap"]))
        if seen["lines"] < 1 or seen["marks"] > 20000 or evaluate(tools, NAN_IN_SVG):
            failures.append("%s: %s: %d curves, %d marks, or a coordinate not finite" % (where, name, seen["lines"],
                                                                                       seen["marks"]))


def check_off_scale(tools, page, args, failures):
    """Runs that reach inf and nan draw every figure with finite coordinates,
    the changes' plot marking the sweep off its scale, the plane of a 2x2
    system that overflows marking its first iterate that is not finite, the
    root finder's figure the step whose f(p) is nan."""
    where = os.path.relpath(page, args.site)
    for program, text, marks in (("lab-iterate", "A = [1 3; 3 1]\nb = [1 1]\nmethod = jacobi\nmax = 2000\n",
                                  ".lab-changes .run-figure-offscale"),
                                 ("lab-roots", "f = log(x)\nmethod = secant\nx0 = 3\nx1 = 4\n",
                                  ".lab-roots-figure .lab-off-scale[data-step='1']")):
        if not open_lab_link(tools, lab_url(page, program, text)):
            failures.append("%s: the link of %r shows no run" % (where, text))
            continue
        same_as_native(args, program, text, shown(tools), where + " off the scale", failures)
        figures, offscale, plane = evaluate(tools, "[document.querySelectorAll('%s svg').length, "
                                            "document.querySelectorAll(\"%s %s\").length, "
                                            "document.querySelectorAll('%s .lab-plane .lab-offscale').length]"
                                     % (LAB, LAB, marks, LAB))
        wanted_plane = 1 if program == "lab-iterate" else 0
        if figures < 2 or evaluate(tools, NAN_IN_SVG) or offscale < 1 or plane != wanted_plane:
            failures.append("%s: %r draws %d figures, %d marks off the scale (%d in the plane), or a coordinate not "
                            "finite" % (where, text, figures, offscale, plane))


def check_links(tools, page, args, failures):
    """A lab link's bytes reach the program as they are (%FF as 0xFF, and
    in input64=); a link naming no lab program or with unreadable input64
    says so; hostile links change nothing but the text shown."""
    where = os.path.relpath(page, args.site)
    base = "file://%s" % os.path.abspath(page)
    out, err, status = native_run(args, "lab-float", b"x = \xff\n")
    for hash in ("#lab=lab-float&input=x%20%3D%20%FF%0A", "#lab=lab-float&input64=eCA9IP8K"):
        if not open_lab_link(tools, base + hash):
            failures.append("%s: %s shows no run" % (where, hash))
            continue
        seen = shown(tools)
        if (seen["output"], seen["errors"].strip(), seen["status"]) != (out, err.strip(), status):
            failures.append("%s: %s shows %r, status %s; the native program on the byte 0xFF says %r, status %s"
                            % (where, hash, seen["errors"], seen["status"], err, status))
    for hash, refused, said in (("#lab=lab-nothing&input=x", "program", "lab-nothing"),
                                ("#lab=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E&input=x", "program", "<img src=x"),
                                ("#lab=lab-roots&input64=not*base64", "input64", "input64")):
        open_url(tools, base + hash)
        wait_until(tools, "document.querySelector('%s .lab-refusal:not([hidden])')" % LAB)
        seen = evaluate(tools, """(() => { const r = document.querySelector('%s .lab-refusal');
            return [r.hidden, r.getAttribute('data-refused'), r.textContent,
                    document.querySelectorAll('[data-lab] img, [data-lab] script').length]; })()""" % LAB)
        if seen[0] or seen[1] != refused or said not in seen[2] or seen[3]:
            failures.append("%s: %s says %r (%s), %d elements made of it" % (where, hash, seen[2], seen[1], seen[3]))
    hostile = ("f = <script>alert(1)</script>\nmethod = \"><img src=x onerror=alert(2)>\n" + "#" * 200000 + "\n")
    if not open_lab_link(tools, lab_url(page, "lab-roots", hostile)):
        failures.append("%s: a hostile lab link shows no run" % where)
    else:
        seen = shown(tools)
        same_as_native(args, "lab-roots", hostile, seen, where + " hostile link", failures)
        if evaluate(tools, "document.querySelectorAll('[data-lab] img, [data-lab] script').length"):
            failures.append("%s: a hostile lab link made elements" % where)


# Every element of the lab within the screen, but those inside a box that scrolls (which holds them).
OVERFLOWING = """(() => {
    const lab = document.querySelector('%s');
    const scrolls = (e) => /auto|scroll|hidden/.test(getComputedStyle(e).overflowX);
    return Array.from(lab.querySelectorAll('*')).filter((e) => {
      for (let up = e.parentElement; up && up !== lab; up = up.parentElement) if (scrolls(up)) return false;
      const box = e.getBoundingClientRect();
      return box.width > 0 && (box.right > innerWidth + 1 || box.left < -1);
    }).slice(0, 5).map((e) => e.tagName + '.' + e.className + ' ' + Math.round(e.getBoundingClientRect().right));
  })()""" % LAB


def check_link_first(tools, page, failures):
    """A lab link's result comes before the page's reading panels' first
    runs, which share the page's thread: the order in which the page marks
    the lab's output (data-output) and each panel's first run shown. And its
    output is on the page before any figure is drawn and before the runs
    that follow it (the three methods') are sent to the worker."""
    watch = tools.call("Page.addScriptToEvaluateOnNewDocument", source="""
        window.suiteShownOrder = [];
        window.suiteRunsSent = [];
        new MutationObserver(function (changes) {
          changes.forEach(function (c) {
            window.suiteShownOrder.push(c.attributeName);
            if (c.attributeName === 'data-output') {
              window.suiteRunsSent.push('output, figures ' + document.querySelectorAll('[data-lab] svg').length);
            }
          });
        }).observe(document, {subtree: true, attributes: true, attributeFilter: ['data-output', 'data-runs-shown']});
        const PageWorker = window.Worker;
        window.Worker = function (address) {
          const worker = new PageWorker(address);
          const post = worker.postMessage.bind(worker);
          worker.postMessage = function (message, transfer) {
            if (message && message.name) window.suiteRunsSent.push('run');
            return post(message, transfer);
          };
          return worker;
        };""")
    try:
        url = "file://%s#lab=lab-iterate&input=%s" % (os.path.abspath(page), urllib.parse.quote(ITERATE_TEXT, safe=""))
        if not open_lab_link(tools, url) or not wait_until(
                tools, "window.suiteShownOrder.length > document.querySelectorAll('.run-panel').length"):
            failures.append("%s: a lab link's result or a reading panel's first run is not shown" % page)
            return
        order = evaluate(tools, "window.suiteShownOrder")
        if order[0] != "data-output":
            failures.append("%s: a lab link's result comes after the page's panels' runs: %s" % (page, order))
        sent = evaluate(tools, "window.suiteRunsSent")
        if sent[:2] != ["run", "output, figures 0"] or sent.count("run") != 4:
            failures.append("%s: a lab link's runs sent, its output and the figures drawn then: %s" % (page, sent))
    finally:
        tools.call("Page.removeScriptToEvaluateOnNewDocument", identifier=watch["identifier"])


SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LISTING = "document.querySelector('section#lab-iterate details.source pre').textContent"


def check_listings(tools, page, failures):
    """The sections' source listings, which the page reads apart from its
    first parse: opened without a link, the page shows lab-iterate's
    source; opened with a lab link, the listing is still empty when the
    link's output is shown, and holds the source after it; opened by the
    reader while a long run's link has no result yet, it shows the source
    then."""
    with open(os.path.join(SOURCE, "lab", "lab-iterate.cpp"), encoding="utf-8") as f:
        source = f.read()
    open_url(tools, "file://" + os.path.abspath(page))
    if not wait_until(tools, "%s.indexOf(%s) >= 0" % (LISTING, json.dumps(source))):
        failures.append("%s: the page opened without a link shows no source of lab-iterate" % page)
    watch = tools.call("Page.addScriptToEvaluateOnNewDocument", source="""
        window.suiteListingAtOutput = null;
        new MutationObserver(function (changes, observer) {
          window.suiteListingAtOutput = %s.length;
          observer.disconnect();
        }).observe(document, {subtree: true, attributes: true, attributeFilter: ['data-output']});""" % LISTING)
    try:
        if not open_lab_link(tools, lab_url(page, "lab-iterate", ITERATE_TEXT)):
            failures.append("%s: a lab link shows no result" % page)
            return
        if evaluate(tools, "window.suiteListingAtOutput") != 0:
            failures.append("%s: a lab link's output is shown after the listings are read (%r characters)"
                            % (page, evaluate(tools, "window.suiteListingAtOutput")))
        if not wait_until(tools, "%s.indexOf(%s) >= 0" % (LISTING, json.dumps(source))):
            failures.append("%s: after a lab link's result the page shows no source of lab-iterate" % page)
        open_url(tools, lab_url(page, "lab-iterate", LONG_RUN))
        evaluate(tools, "document.querySelector('section#lab-iterate details.source').open = true")
        if not wait_until(tools, "%s.indexOf(%s) >= 0" % (LISTING, json.dumps(source)), timeout=10) or \
                evaluate(tools, "!!document.querySelector('[data-output]')"):
            failures.append("%s: a listing opened before a long run's result shows no source till the result" % page)
        click(tools, ".lab-stop")
    finally:
        tools.call("Page.removeScriptToEvaluateOnNewDocument", identifier=watch["identifier"])


# Runs sent to the lab's worker, by program name (window.suiteRunsAsked).
COUNT_RUNS = """
    window.suiteRunsAsked = [];
    const PageWorker = window.Worker;
    window.Worker = function (address) {
      const worker = new PageWorker(address);
      const post = worker.postMessage.bind(worker);
      worker.postMessage = function (message, transfer) {
        if (message && message.name) window.suiteRunsAsked.push(message.name);
        return post(message, transfer);
      };
      return worker;
    };"""

TRACE_TEXT = "A = [4 -1; -2 5]\nb = [3 3]\nmethod = gauss-seidel\nnorm = 1\ntol = 1e-8\n"
SOLVE_TEXT = "A = [1 2; 3 4]\nb = [5 6]\nmethod = plain\n"


def check_trace_figures(tools, page, args, failures):
    """A lab link of a small 2x2 system by Gauss-Seidel (x* = (1, 1), rho =
    |a12 a21 / (a11 a22)| = 0.1): the staircase, the log plot's change,
    error and residual in the 1-norm and its rho^k line against values
    computed here apart from the program; its run and the three methods'
    are the runs the worker is asked for, and Step, Back, All and Play ask
    for none. A lab-solve link by plain elimination: its run and the
    pivoted one, their stages side by side with the pivot and the
    multiplier as computed apart."""
    where = os.path.relpath(page, args.site)
    watch = tools.call("Page.addScriptToEvaluateOnNewDocument", source=COUNT_RUNS)
    try:
        if not open_lab_link(tools, lab_url(page, "lab-iterate", TRACE_TEXT)):
            failures.append("%s: the small system's link shows no run" % where)
            return
        seen = shown(tools)
        same_as_native(args, "lab-iterate", TRACE_TEXT, seen, where + " small system", failures)
        sweeps, solution = model_sweeps((["4", "-1"], ["-2", "5"]), ["3", "3"], ["0", "0"], "gauss-seidel", norm="1",
                                        tol=1e-8)
        check_plane(seen, sweeps, solution, ["0", "0"], "gauss-seidel", where + " small system's staircase", failures)
        check_log_plot(seen, sweeps, 0.1, where + " small system's log plot", failures)
        asked = evaluate(tools, "window.suiteRunsAsked")
        if asked != ["lab-iterate"] * 4:
            failures.append("%s: a lab-iterate link asks the worker for the runs %s, expected its own and the three "
                            "methods'" % (where, asked))
        for control in ("step", "step", "back", "play", "play", "all"):
            click(tools, LAB + " .lab-" + control)
        check_log_plot(shown(tools), sweeps, 0.1, where + " small system's log plot after the steps", failures)
        if evaluate(tools, "window.suiteRunsAsked.length") != len(asked):
            failures.append("%s: Step, Back, All and Play ask for runs: %s" % (where, evaluate(tools, "window.suiteRunsAsked")))
        if not open_lab_link(tools, lab_url(page, "lab-solve", SOLVE_TEXT)):
            failures.append("%s: the lab-solve link shows no run" % where)
            return
        seen = shown(tools)
        same_as_native(args, "lab-solve", SOLVE_TEXT, seen, where + " plain elimination", failures)
        if evaluate(tools, "window.suiteRunsAsked") != ["lab-solve"] * 2:
            failures.append("%s: a lab-solve link asks for the runs %s" % (where, evaluate(tools, "window.suiteRunsAsked")))
        # Plain: pivot 1, m = 3 / 1; pivoted: rows exchanged, pivot 3, m = 1 / 3; row 2 reduced as a_2j - a_1j m.
        plain_m, pivot_m = 3.0, 1.0 / 3.0
        expected = [("plain", ["1"], [plain_m], [1, 2, 5, 0, 4 - 2 * plain_m, 6 - 5 * plain_m]),
                    ("pivot", ["3"], [pivot_m], [3, 4, 6, 0, 2 - 4 * pivot_m, 5 - 6 * pivot_m])]
        columns = seen["stageColumns"]
        right = len(columns) == 2 and all(
            c["method"] == e[0] and len(c["stages"]) == 1 and c["stages"][0]["pivot"] == e[1]
            and len(c["stages"][0]["multipliers"]) == 1 and close(c["stages"][0]["multipliers"][0], e[2][0])
            and len(c["stages"][0]["cells"]) == 6 and all(close(v, x) for v, x in zip(c["stages"][0]["cells"], e[3]))
            for c, e in zip(columns, expected))
        if not right:
            failures.append("%s: the stages drawn are %s, computed apart %s" % (where, columns, expected))
    finally:
        tools.call("Page.removeScriptToEvaluateOnNewDocument", identifier=watch["identifier"])


def check_bits(tools, where, failures):
    """lab-float's bit boxes of 0.1, each format's bits in order with its
    hexadecimal, against the bits of 0.1 computed here: struct's single and
    double, and the extended's sign, 15-bit exponent 16383 - 4 and 64-bit
    significand 2^67/10 rounded to nearest."""
    drawn = evaluate(tools, """Array.from(document.querySelectorAll('%s .lab-bits-format')).map((row) => [
        row.getAttribute('data-format'),
        Array.from(row.querySelectorAll('.lab-bit')).map((b) => b.getAttribute('data-bit')).join(''),
        row.querySelector('svg').getAttribute('data-hex')])""" % LAB)
    single = "".join("%08d" % int(bin(byte)[2:]) for byte in struct.pack(">f", 0.1))
    double = "".join("%08d" % int(bin(byte)[2:]) for byte in struct.pack(">d", 0.1))
    significand = (Fraction(2 ** 67, 10) + Fraction(1, 2)).__floor__()
    extended = "0" + format(16383 - 4, "015b") + format(significand, "064b")
    expected = [[name, bits, "0x%0*x" % (len(bits) // 4, int(bits, 2))]
                for name, bits in (("single", single), ("double", double), ("extended", extended))]
    if drawn != expected:
        failures.append("%s: the bits drawn are %s, 0.1 has %s" % (where, drawn, expected))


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
            if program == "lab-roots" and not text.startswith("g ="):
                check_figure(text, seen, "%s %s link" % (where, name), failures)
            if name == "floating":
                check_bits(tools, "%s %s link" % (where, name), failures)
            if name == "cobweb":
                check_moves(text, seen, "%s %s link at 390 px" % (where, name), failures)
            if name == "two":
                sweeps_apart, solution = model_sweeps((["5", "-1.5"], ["2", "4"]), ["3", "1"], ["0", "0"], "gauss-seidel")
                check_plane(seen, sweeps_apart, solution, ["0", "0"], "gauss-seidel",
                            "%s %s link at 390 px" % (where, name), failures)
            if program != "lab-float":
                method = next(line.split("=")[1].strip() for line in text.splitlines() if line.startswith("method"))
                form = evaluate(tools, "[document.querySelector('%s select[data-name=method]').value, "
                                       "(document.querySelector('%s select[data-name=n]') || {}).value || '']" % (LAB, LAB))
                order = str(len(next(line for line in text.splitlines() if line.startswith("A =")).split(";"))) \
                    if program == "lab-iterate" else ""
                if form != [method, order]:
                    failures.append("%s: the %s link's form shows method and n %s" % (where, name, form))
            overflow = evaluate(tools, "Math.max(document.documentElement.scrollWidth, innerWidth) - 390")
            if overflow > 1:
                failures.append("%s at 390 px: the %s link's page is %d px wider than the screen" % (where, name, overflow))
            outside = evaluate(tools, OVERFLOWING)
            if outside:
                failures.append("%s at 390 px: the %s link's %s reach beyond the screen" % (where, name, outside))
            screenshot(tools, os.path.join(screenshots, "lab-390-%s-%s.png" % (name, where.replace("/", "-"))))
    finally:
        tools.call("Emulation.clearDeviceMetricsOverride")


# A problem of each program, as its lab link carries it.
CHINESE_PROBLEMS = [("lab-iterate", "A = [4 -1 0; -1 4 -1; 0 -1 4]\nb = [2 4 10]\nmethod = jacobi\n"),
                    ("lab-solve", "A = [0.0001 1; 1 1]\nb = [1 2]\nmethod = lu-pivot\n"),
                    ("lab-roots", "f = x^3 - 2*x - 5\nmethod = bisection\na = 2\nb = 3\n"),
                    ("lab-float", "x = 0.1\narithmetic = round 3\n")]

# Everything of the lab a reader sees: its text, the figures' texts, the
# options of its selects.
LAB_VISIBLE_TEXT = """(() => {
    const lab = document.querySelector('%s');
    const figures = Array.from(lab.querySelectorAll('svg text')).map((t) => t.textContent);
    const options = Array.from(lab.querySelectorAll('option')).map((o) => o.textContent);
    return [lab.innerText].concat(figures, options).join('\\n');
  })()""" % LAB


def check_chinese_words(tools, page, args, failures):
    """The Chinese edition after a run of each program, at its width and at
    390 px: no English word of the lab's in what it shows."""
    where = os.path.relpath(page, args.site)
    programs_words = " ".join(list(chinese_words.READ_WORDS.values()) + list(chinese_words.READ_WORDS))
    for width in (None, 390):
        if width:
            tools.call("Emulation.setDeviceMetricsOverride", width=width, height=844, deviceScaleFactor=1, mobile=True)
        try:
            for program, text in CHINESE_PROBLEMS:
                at = "%s %s%s" % (where, program, " at %d px" % width if width else "")
                if not open_lab_link(tools, lab_url(page, program, text)):
                    failures.append("%s: the link shows no run" % at)
                    continue
                _, allowed = chinese_words.allowed_words(program, text + " " + programs_words)
                visible = evaluate(tools, LAB_VISIBLE_TEXT)
                english = sorted(chinese_words.words(visible) - allowed)
                if english:
                    failures.append("%s: the Chinese lab shows the English words %s" % (at, " ".join(english)))
        finally:
            if width:
                tools.call("Emulation.clearDeviceMetricsOverride")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--chromium", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--programs", required=True, help="the native programs of the same build")
    parser.add_argument("--node-command", required=True, help="the node command of the web build (run.js)")
    parser.add_argument("--encoding", required=True, help="their texts' encoding (GBK or UTF-8)")
    parser.add_argument("--work", required=True)
    parser.add_argument("--require-lab", action="store_true",
                        help="fail, not skip, where the web build has no lab")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.site, "web", "lab-panel.js")):
        if args.require_lab:
            print("FAILED: the web build has no lab (no web/lab-panel.js in %s)" % args.site)
            return 1
        print("skipped: the web build has no lab (no web/lab-panel.js in %s)" % args.site)
        return SKIPPED
    pages = [os.path.join(args.site, "lab.html"), os.path.join(args.site, "en", "lab.html")]
    profile, screenshots = devtools.fresh_work_folder(args.work)
    failures = []
    with devtools.chromium_page(args.chromium, profile) as tools:
        for domain in ("Page", "Runtime", "Log", "Network"):
            tools.call(domain + ".enable")
        for page in pages:
            check_iterate(tools, page, args, screenshots, failures)
            check_trace_figures(tools, page, args, failures)
            check_roots(tools, page, args, screenshots, failures)
            check_cobweb(tools, page, args, failures)
            check_methods(tools, page, args, failures)
            check_phone(tools, page, args, screenshots, failures)
            check_long_runs(tools, page, args, failures)
            check_off_scale(tools, page, args, failures)
            check_links(tools, page, args, failures)
            check_link_first(tools, page, failures)
            if not edition_line(page):
                check_chinese_words(tools, page, args, failures)
            check_listings(tools, page, failures)
            print("%s: lab-iterate and lab-roots typed, run, stepped, re-run live, linked; each method of "
                  "lab-solve and lab-roots run from the form; long runs stopped and "
                  "drawn; bytes and refusals of links; lab links at 390 px"
                  % os.path.relpath(page, args.site))
            check_events(tools, failures)
    return report(failures, screenshots)


if __name__ == "__main__":
    sys.exit(main())
