#!/usr/bin/env python3
"""The lab's speed, each run beside the start of an empty program:

  - natively (hyperfine, whole process, through the shell with hyperfine's
    correction for it): lab-iterate on a 10x10 SOR problem that runs its
    1000 sweeps, lab-roots on a Newton problem that runs its 100 steps, and
    lab-iterate refusing an empty problem (the program's own start), against
    an empty C program built by the same compiler; and the SOR problem
    stopped after one sweep, for what its spectral radius costs, beside the
    same with `rho = no` (the program's start, the reading and one sweep,
    the radius left out): their ratio is the radius's cost (goal: within
    1.5x);
  - under node (the node command of the web build, node run.js <program> <
    problem), the same, against node running an empty script (left out,
    with a note, where the web build has no lab: no node command);
  - in headless Chromium from file://: a lab link of each problem
    (lab.html#lab=NAME&input=...) to its first result on the page (the
    page's own clock at the 'suite-lab-shown' mark, counted from the start
    of the navigation), against a blank page (an empty HTML file beside the
    site's pages, to its DOMContentLoaded) and the lab page without its
    scripts (run-panel.js, lab-panel.js, which carries the lab's module,
    and the inline script of its worker, lab-worker.js); and against bench/lab_reference.html, the
    same iterations written by hand in the page (its 'suite-lab-shown'
    mark, after its first frame), each lab link and its reference opened in
    turn in every repeat; each opened afresh from another page, with
    bench/web.py's machinery (suitetools.browser); where the lab link's
    time goes, bench/lab_trace.py shows from Chromium's trace;
  - natively, Newton against the secant method on one f nested 100 deep,
    f = sin(sin(...sin(x)...)) - 0.5 (100 sines; no real root, since
    |sin^100(x)| < 0.18, so each runs its 100 steps): Newton derives f'
    (cos(s99)*(cos(s98)*(...*cos(x))), s_k = sin^k(x)), whose parts s_k are
    f's own; and with --mpfr-calls the calls into libmpfr of each run,
    counted by valgrind's callgrind.

  PYTHONPATH=python bench/lab.py [--native build/gcc/bin] [--node-command build/wasm/node/run.js]
                                 [--site build/book-web/site] [--chromium chromium] [--runs 200] [--repeats 30]
                                 [--only processes|browser] [--mpfr-calls] [--baseline-site SITE]

With --baseline-site, another build's lab links (the same problems) are
opened in turn with these in every repeat, in the same Chromium, for a
change's before and after measured under the same load.

Goal: each within 2x of the empty program; Newton on the nested f within 3x
of the secant method. A benchmark, not a test: it
checks that each problem runs as long as it should, then prints medians,
least times and ratios.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.parse

from suitetools import devtools
from suitetools.browser import open_to_mark, page_without_run_panel, ready_time, spacer_url

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

SOR = ("A = [%s]\nb = [1 1 1 1 1 1 1 1 1 1]\nmethod = sor\nomega = 0.5\ntol = 0\nmax = 1000\n"
       % "; ".join(" ".join("2" if i == j else "-1" if abs(i - j) == 1 else "0" for j in range(10))
                   for i in range(10)))
# Newton on a function without a real root: every change is at least 1, so all 100 steps run.
NEWTON = "f = x^2 + 1\nmethod = newton\nx0 = 0.5\nmax = 100\n"
PROBLEMS = [("lab-iterate", "10x10 SOR, 1000 sweeps", SOR, "sweep limit reached after 1000 sweeps"),
            ("lab-roots", "Newton, 100 steps", NEWTON, "step limit reached after 100 steps")]
NESTED_F = "sin(" * 100 + "x" + ")" * 100 + " - 0.5"
NESTED = [("lab-roots", "Newton, f = sin(...sin(x)...) - 0.5, 100 deep, 100 steps",
           "f = %s\nmethod = newton\nx0 = 0.5\nmax = 100\n" % NESTED_F, "step limit reached after 100 steps"),
          ("lab-roots", "secant, the same f, 100 steps",
           "f = %s\nmethod = secant\nx0 = 0.5\nx1 = 0.6\nmax = 100\n" % NESTED_F, "step limit reached after 100 steps")]
# A 10x10 system that Jacobi neither settles nor overflows (five 2x2 blocks
# [1 1; -1 1], each sweep turning the error a quarter): its sweeps run to
# the limit, for a long run's first frame against a short one's.
ROTATIONS = ("A = [%s]\nb = [1 1 1 1 1 1 1 1 1 1]\nmethod = jacobi\ntol = 0\nmax = %%d\n"
             % "; ".join(" ".join("1" if i == j or (j == i + 1 and i % 2 == 0) else "-1" if (j == i - 1 and i % 2) else "0"
                                  for j in range(10)) for i in range(10)))
# The same system for one sweep: what the spectral radius (computed apart from the sweeps) costs.
SOR_ONE = SOR.replace("max = 1000", "max = 1")
SOR_ONE_WITHOUT_RADIUS = SOR_ONE + "rho = no\n"


def hyperfine(commands, runs, work):
    """{command: (median, least)} in ms, from hyperfine's JSON."""
    report = os.path.join(work, "hyperfine.json")
    done = subprocess.run(["hyperfine", "--style", "none", "--ignore-failure", "--warmup", "10", "--runs", str(runs),
                           "--export-json", report] + commands, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(done.stderr)
    with open(report) as f:
        results = json.load(f)["results"]
    return {r["command"]: (r["median"] * 1e3, r["min"] * 1e3) for r in results}


def check_problems(args, work):
    """Each problem runs as long as it should, natively and under node, with the same bytes (the 1-sweep SOR
    problem too, for its rho)."""
    for program, title, text, verdict in PROBLEMS + [("lab-iterate", "10x10 SOR, 1 sweep", SOR_ONE,
                                                      "sweep limit reached after 1 sweeps")]:
        path = os.path.join(work, program + ".txt")
        with open(path, "w") as f:
            f.write(text)
        native = subprocess.run([os.path.join(args.native, program)], input=text.encode(), capture_output=True)
        node = native
        if has_node(args):
            node = subprocess.run(["node", args.node_command, program], input=text.encode(), capture_output=True)
        if verdict.encode() not in native.stdout.splitlines() or native.stdout != node.stdout:
            sys.exit("%s on the %s problem: %r natively, %s under node" % (program, title, native.stdout[-120:],
                     "the same" if native.stdout == node.stdout else "other bytes"))


def nested(args, work):
    """Newton against the secant method on the nested f, natively."""
    commands = []
    for index, (program, title, text, verdict) in enumerate(NESTED):
        path = os.path.join(work, "nested-%d.txt" % index)
        with open(path, "w") as f:
            f.write(text)
        done = subprocess.run([os.path.join(args.native, program)], input=text.encode(), capture_output=True)
        if verdict.encode() not in done.stdout.splitlines():
            sys.exit("%s, %s: %r" % (program, title, done.stdout[-120:]))
        commands.append("%s < %s" % (os.path.join(args.native, program), path))
    times = hyperfine(commands, max(10, args.runs // 10), work)
    newton, secant = times[commands[0]], times[commands[1]]
    print("%-72s %8s %8s %6s %6s" % ("native, the nested f (ms)", "median", "least", "ratio", ""))
    row("  lab-roots, " + NESTED[1][1], secant, secant)
    row("  lab-roots, " + NESTED[0][1], newton, secant)
    if args.mpfr_calls:
        for (program, title, text, _), command in zip(NESTED, commands):
            print("  %-70s %d calls into libmpfr" % (title, mpfr_calls(os.path.join(args.native, program), text, work)))


def mpfr_calls(program, text, work):
    """The calls made into libmpfr from outside it in one run, by callgrind."""
    out = os.path.join(work, "callgrind.out")
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, program], input=text.encode(),
                   capture_output=True, check=True)
    names = {}
    caller_object = called_object = ""
    total = 0
    with open(out) as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition("=")
            if key in ("ob", "cob"):
                # "(id) name" defines an id, "(id)" alone refers to it
                ident, _, name = value.partition(" ")
                if name:
                    names[ident] = name
                name = names.get(ident, value)
                if key == "ob":
                    caller_object = name
                called_object = name if key == "cob" else caller_object
            elif key == "fn":
                called_object = caller_object
            elif key == "calls":
                if "libmpfr" in called_object and "libmpfr" not in caller_object:
                    total += int(value.split()[0])
                called_object = caller_object
    os.remove(out)
    return total


def has_node(args):
    return os.path.exists(args.node_command)


def row(label, times, floor):
    print("%-72s %8.2f %8.2f %6.2f %6.2f" % (label, times[0], times[1], times[0] / floor[0], times[1] / floor[1]))


def processes(args, work):
    with open(os.path.join(work, "sor-one.txt"), "w") as f:
        f.write(SOR_ONE)
    with open(os.path.join(work, "sor-one-without-radius.txt"), "w") as f:
        f.write(SOR_ONE_WITHOUT_RADIUS)
    empty_c = os.path.join(work, "empty")
    with open(empty_c + ".c", "w") as f:
        f.write("int main(void) { return 0; }\n")
    subprocess.run(["cc", "-O2", "-o", empty_c, empty_c + ".c"], check=True)
    empty_js = os.path.join(work, "empty.js")
    open(empty_js, "w").close()
    native = lambda program, data: "%s < %s" % (os.path.join(args.native, program), data)  # noqa: E731
    node = lambda program, data: "node %s %s < %s" % (args.node_command, program, data)  # noqa: E731
    kinds = [("native", empty_c, native)]
    if has_node(args):
        kinds.append(("node", "node " + empty_js, node))
    else:
        print("node: no %s (a web build without the lab): native only" % args.node_command)
    for kind, floor_command, run in kinds:
        commands = [floor_command, run("lab-iterate", "/dev/null"), run("lab-iterate", os.path.join(work, "sor-one.txt")),
                    run("lab-iterate", os.path.join(work, "sor-one-without-radius.txt"))]
        commands += [run(program, os.path.join(work, program + ".txt")) for program, _, _, _ in PROBLEMS]
        times = hyperfine(commands, args.runs, work)
        floor = times[floor_command]
        print("%-72s %8s %8s %6s %6s" % (kind + ", whole process (ms)", "median", "least", "ratio", ""))
        row("  empty program" + (" (cc -O2)" if kind == "native" else " (node on an empty script)"), floor, floor)
        row("  lab-iterate refusing an empty problem (its start)", times[commands[1]], floor)
        row("  lab-iterate, the 10x10 SOR problem, 1 sweep (and rho)", times[commands[2]], floor)
        row("  lab-iterate, the same, rho = no", times[commands[3]], floor)
        for (program, title, _, _), command in zip(PROBLEMS, commands[4:]):
            row("  %s, %s" % (program, title), times[command], floor)
        row("  the radius's cost: 1 sweep and rho over 1 sweep with rho = no", times[commands[2]], times[commands[3]])


def renderer_memory(profile):
    """The resident memory of the largest renderer process of the Chromium
    that uses profile (the page's: its heap, its workers', the module's
    memory), in MB."""
    largest = 0
    for pid in renderer_pids(profile):
        try:
            with open("/proc/%s/status" % pid) as f:
                largest = max(largest, next(int(line.split()[1]) for line in f if line.startswith("VmRSS:")))
        except (OSError, StopIteration):
            continue
    return largest / 1024


def largest_memory_to_done(tools, profile, timeout=120):
    """The renderers' largest resident memory (MB), sampled every 50 ms,
    until the lab page has drawn its last figure (data-done)."""
    largest = 0
    deadline = time.time() + timeout
    while time.time() < deadline:
        largest = max(largest, renderer_memory(profile))
        done = tools.call("Runtime.evaluate", returnByValue=True, expression=
                          "Number((document.querySelector('[data-lab]') || {getAttribute() {}}).getAttribute('data-done') || 0)")
        if done["result"].get("value"):
            return largest
        time.sleep(0.05)
    sys.exit("the lab page did not finish its run within %d s" % timeout)


def mark_time(tools, mark):
    """The page's own clock at its performance mark, once there is one (ms from the navigation)."""
    return tools.call("Runtime.evaluate", awaitPromise=True, returnByValue=True, expression="""
        new Promise(resolve => { (function poll() {
          const mark = performance.getEntriesByName(%s)[0];
          if (mark) resolve(mark.startTime); else setTimeout(poll, 2);
        })(); })""" % json.dumps(mark))["result"]["value"]


def renderer_pids(profile):
    """The renderer processes of the Chromium that uses profile (Chromium
    writes each one's arguments over its command line as one text)."""
    pids = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                command = f.read().replace(b"\0", b" ")
        except OSError:
            continue
        if b"--type=renderer" in command and (b"--user-data-dir=" + profile.encode()) in command:
            pids.append(pid)
    return pids


def median_least(times):
    return statistics.median(times), min(times)


def browser(args, work):
    lab = os.path.abspath(os.path.join(args.site, "lab.html"))
    blank = os.path.join(os.path.dirname(lab), ".bench-blank.html")
    reference = os.path.join(SOURCE, "bench", "lab_reference.html")
    with open(blank, "w") as f:
        f.write("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title></title></head><body></body></html>\n")
    link = lambda program, text, page=lab: "file://%s#lab=%s&input=%s" % (page, program, urllib.parse.quote(text, safe=""))  # noqa: E731
    links = [("%s, %s" % (program, title), link(program, text)) for program, title, text, _ in PROBLEMS]
    # Another build's lab page (--baseline-site), opened in turn with this one's in every repeat.
    baseline = os.path.abspath(os.path.join(args.baseline_site, "lab.html")) if args.baseline_site else None
    baseline_links = [link(program, text, baseline) for program, _, text, _ in PROBLEMS] if baseline else []
    baseline_shown = {url: [] for url in baseline_links}
    by_hand = ["file://%s#sor" % reference, "file://%s#newton" % reference]
    long_links = [("10x10 Jacobi, 1000 sweeps", link("lab-iterate", ROTATIONS % 1000)),
                  ("10x10 Jacobi, 100,000 sweeps", link("lab-iterate", ROTATIONS % 100000))]
    spacer = spacer_url(args.site)
    profile = os.path.join(work, "profile")
    blank_times, plain_times, ready = [], [], []
    shown = {label: [] for label, _ in links}
    hand = {url: [] for url in by_hand}
    long_shown = {label: [] for label, _ in long_links}
    memory = {label: [] for label, _ in long_links}
    long_whole = {label: [] for label, _ in long_links}
    try:
        with page_without_run_panel(lab) as plain, devtools.chromium_page(args.chromium, profile) as tools:
            tools.call("Page.enable")
            tools.call("Runtime.enable")
            for _ in range(args.repeats):
                blank_times.append(ready_time(tools, spacer, "file://" + blank))
                plain_times.append(ready_time(tools, spacer, "file://" + plain))
                for (label, url), reference_url in zip(links, by_hand):
                    mark, loaded = open_to_mark(tools, spacer, url, "suite-lab-first-frame")
                    shown[label].append(mark)
                    ready.append(loaded)
                    hand[reference_url].append(open_to_mark(tools, spacer, reference_url, "suite-lab-shown")[0])
                for url in baseline_links:
                    baseline_shown[url].append(open_to_mark(tools, spacer, url, "suite-lab-first-frame")[0])
            ready_time(tools, spacer, "file://" + blank)
            blank_memory = renderer_memory(profile)
            for _ in range(max(3, args.repeats // 5)):
                for label, url in long_links:
                    long_shown[label].append(open_to_mark(tools, spacer, url, "suite-lab-first-frame")[0])
                    memory[label].append(largest_memory_to_done(tools, profile))
                    long_whole[label].append(mark_time(tools, "suite-lab-shown"))
    finally:
        os.remove(blank)
    floor = median_least(blank_times)
    print("%-72s %8s %8s %6s %6s" % ("Chromium, file://, from the navigation (ms)", "median", "least", "ratio", ""))
    row("  a blank page, to its DOMContentLoaded", floor, floor)
    row("  the lab page without its scripts, to its DOMContentLoaded", median_least(plain_times), floor)
    row("  the lab page, to its DOMContentLoaded (its scripts run)", median_least(ready), floor)
    for label, times in shown.items():
        row("  lab link, %s: its first frame" % label, median_least(times), floor)
    print("%-72s %8s %8s %6s %6s" % ("the lab link against the same iteration by hand in the page (ms)", "median",
                                     "least", "ratio", ""))
    for (label, times), url in zip(shown.items(), by_hand):
        by_hand_times = median_least(hand[url])
        row("  by hand, %s: its first frame" % url.rsplit("#", 1)[1], by_hand_times, by_hand_times)
        row("  lab link, %s: its first frame" % label, median_least(times), by_hand_times)
    if baseline:
        print("%-72s %8s %8s %6s %6s" % ("the lab link against the same of %s (ms)" % args.baseline_site[-30:],
                                         "median", "least", "ratio", ""))
        for (label, times), url, reference_url in zip(shown.items(), baseline_links, by_hand):
            before = median_least(baseline_shown[url])
            row("  baseline lab link, %s: its first frame" % label, before, before)
            row("  lab link, %s: its first frame" % label, median_least(times), before)
            row("  baseline against by hand", before, median_least(hand[reference_url]))
    print("%-72s %8s %8s %6s %6s" % ("a long run's lab link, its first frame (ms)", "median", "least", "ratio", ""))
    short = median_least(long_shown[long_links[0][0]])
    for label, times in long_shown.items():
        row("  %s" % label, median_least(times), short)
    for label, times in long_whole.items():
        row("  %s: its whole output shown" % label, median_least(times), short)
    print("  %-70s %8.0f MB" % ("a blank page after those, the page's renderer, resident", blank_memory))
    for label, sizes in memory.items():
        print("  %-70s %8.0f MB at most (the page's renderer, resident, to the last figure)" % (label, max(sizes)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--native", default=os.path.join(SOURCE, "build", "gcc", "bin"))
    parser.add_argument("--node-command", default=os.path.join(SOURCE, "build", "wasm", "node", "run.js"))
    parser.add_argument("--site", default=os.path.join(SOURCE, "build", "book-web", "site"))
    parser.add_argument("--baseline-site", help="another build's site, whose lab links are opened in turn with "
                                                 "--site's in every repeat (before and after a change)")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--runs", type=int, default=200)
    parser.add_argument("--repeats", type=int, default=30)
    parser.add_argument("--only", choices=("processes", "browser", "nested"),
                        help="the native and node processes alone, Chromium alone (no native build needed), or "
                             "the nested f alone (natively: no web build needed)")
    parser.add_argument("--mpfr-calls", action="store_true",
                        help="count each nested run's calls into libmpfr (valgrind's callgrind)")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="bench-lab-")
    try:
        if args.only in (None, "processes"):
            check_problems(args, work)
            processes(args, work)
        if args.only in (None, "processes", "nested"):
            nested(args, work)
        if args.only in (None, "browser"):
            browser(args, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
