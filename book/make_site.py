#!/usr/bin/env python3
"""Write the lesson book: index.html and one page per subsystem.

Each program of programs.tsv gets a section: its line of the table and a
short note, its exact output on its sample input (run here, the texts decoded
for reading), and the figures and tables of its subsystem. Every number in a
note, caption or table is read from the tracers' facts and data files.

  make_site.py --table programs.tsv --programs <bin> --encoding GBK|UTF-8
               --data <tracer data folder> --site <site folder>

The programs' raw outputs are kept in <data>/outputs/<name>.out (with .status)
for the tests.
"""
import argparse
import html
import math
import os
import re
import subprocess
import sys

PAGES = [
    ("elimination", "Gaussian elimination",
     "Plain and pivoted elimination of the two built-in systems S4 (4x4, with a tiny leading entry) "
     "and S3 (3x3, well behaved)."),
    ("factorisation", "LU factorisation",
     "Doolittle factors of S4 without and with partial pivoting, the solves, the determinant and the inverse."),
    ("iterative", "Iterative solvers",
     "Jacobi, Gauss-Seidel and over-relaxation on the five systems T3a-T3d and T4: why some converge "
     "and some diverge."),
    ("roots", "Root finders",
     "Bisection, Newton's method, the secant method and Heron's iteration: how fast the error falls."),
    ("floating", "Floating-point experiments",
     "Single and double precision at work: absorbed additions, cancellation, difference quotients, "
     "an unstable recurrence."),
]

SYSTEMS = {"t3a": "T3a", "t3b": "T3b", "t3c": "T3c", "t3d": "T3d", "t4": "T4"}
# The (system, method) each iteration program runs.
ITERATION_PROGRAMS = {
    "simult-3a": ("t3a", "jacobi"), "simult-3b": ("t3b", "jacobi"), "simult-3c": ("t3c", "jacobi"),
    "simult-3d": ("t3d", "jacobi"), "simult-4": ("t4", "jacobi"), "succ-3a": ("t3c", "gauss_seidel"),
    "succ-3b": ("t3a", "gauss_seidel"), "succ-3c": ("t3d", "gauss_seidel"), "succ-4": ("t4", "gauss_seidel"),
}
METHOD_NAMES = {"jacobi": "Jacobi", "gauss_seidel": "Gauss-Seidel"}
ROOT_METHODS = [  # key, program, expected order, what the order is
    ("halving", "halving", 1.0, "linear, error ratio 1/2"),
    ("tangent_fixed", "tangent-fixed", 2.0, "quadratic"),
    ("chord_cubic", "chord-cubic", 1.618, "golden ratio (1 + sqrt 5)/2"),
    ("chord_step", "chord-step", 1.618, "golden ratio (1 + sqrt 5)/2"),
    ("chord_anchored", "chord-anchored", 1.0, "linear"),
    ("heron_prompt", "heron-prompt", 2.0, "quadratic (Heron is Newton for x^2 - 5)"),
]


def g(value, digits=4):
    """A number for reading: digits significant digits."""
    value = float(value)
    if value != value:
        return "NaN"
    if value in (float("inf"), float("-inf")):
        return "infinity" if value > 0 else "minus infinity"
    return "%.*g" % (digits, value)


def powers(text):
    """B^3 of the escaped text as B with a superscript 3."""
    return re.sub(r"B\^(\d+)", r"B<sup>\1</sup>", text)


def read_facts(data):
    facts = {}
    for name in sorted(os.listdir(data)):
        if name.endswith("_facts.tsv"):
            with open(os.path.join(data, name), encoding="utf-8") as f:
                for line in f:
                    key, value = line.rstrip("\n").split("\t")
                    facts[key] = value
    return facts


def read_rows(path):
    with open(path, encoding="utf-8") as f:
        return [line.split() for line in f if line.strip() and not line.startswith("#")]


def read_table(path):
    """programs.tsv as the suite's reader of it reads it (tests/program_table.py)."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
    sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
    import program_table
    return list(program_table.read_programs(path).values())


def run_program(programs, name, sample, outputs):
    """The program's bytes on its sample input, one number per line."""
    stdin = ("\n".join(sample.split()) + "\n").encode() if sample else b""
    result = subprocess.run([os.path.join(programs, name)], input=stdin, capture_output=True, timeout=120)
    with open(os.path.join(outputs, name + ".out"), "wb") as f:
        f.write(result.stdout)
    with open(os.path.join(outputs, name + ".status"), "w") as f:
        f.write("%d\n" % result.returncode)
    return result


class Book:
    def __init__(self, facts, data):
        self.f = facts
        self.data = data

    def n(self, key, digits=4):
        return g(self.f[key], digits)

    # ---- figures: file, alternative text, caption from the data ----
    def figure(self, name):
        f, n = self.f, self.n
        if name == "direct_errors":
            alt = "relative error of S4's solution by type and method"
            lost = ["with the %s a00 in %s" % (a00, " and ".join(kinds)) for a00, kinds in
                    (("power-factor" if a00 == "power" else "literal",
                      [kind for kind in ("float", "double", "extended")
                       if not math.isfinite(float(f["error_%s_plain_%s" % (a00, kind)]))]) for a00 in ("power", "literal"))
                    if kinds]
            cap = ("Relative error (max norm) of S4's solution against the 256-bit pivoted reference, by working "
                   "type. Plain elimination in extended precision, as elim-plain-4 runs it, is off by %s; with "
                   "column pivoting (elim-pivot-4) the extended error is %s, in float %s. The same plain "
                   "elimination in 256 bits is off by only %s: the digits the pivot of %s swamps are there. %s"
                   % (n("error_power_plain_extended"), n("error_literal_pivoted_extended", 3),
                      n("error_literal_pivoted_float", 3), n("error_power_plain_256-bit", 2), n("a00_power", 2),
                      ("Not drawn: plain elimination %s, which gives an infinite or NaN unknown."
                       % "; ".join(lost)) if lost else ""))
        elif name.startswith("iterative_t"):
            s = name[len("iterative_"):]
            alt = "largest change per sweep on %s" % SYSTEMS[s]
            parts, zeros, overflows, caveats = [], [], [], []
            for m in ("jacobi", "gauss_seidel"):
                key = "%s_%s" % (s, m)
                radius = float(f["radius_" + key])
                sweeps = int(float(f["sweeps_" + key]))
                distance = float(f["distance_" + key])
                first_zero = int(float(f["first_zero_change_" + key]))
                if radius < 1:
                    outcome = "converges" + (" (to %s of the solution after %d sweeps)" % (g(distance, 2), sweeps)
                                             if distance > 0 else
                                             ": the iterate is the solution from sweep %d on" % (first_zero - 1))
                else:
                    outcome = "diverges (%s after %d sweeps)" % (
                        "not a number" if distance == float("inf") and sweeps < 5000 else
                        "the iterate %s from the solution" % g(distance, 3), sweeps)
                parts.append("%s: spectral radius %s, %s" % (METHOD_NAMES[m], f["radius_text_" + key], outcome))
                if first_zero:
                    zeros.append("%s's largest change is exactly 0 from sweep %d on" % (METHOD_NAMES[m], first_zero))
                first_not_finite = int(float(f["first_not_finite_" + key]))
                if first_not_finite:
                    overflows.append("%s's iterate is not finite from sweep %d on, and the round ends at sweep %d, "
                                     "whose differences are NaN (measured as a change of 0), not drawn"
                                     % (METHOD_NAMES[m], first_not_finite, sweeps))
                caveat = self.radius_caveat(key)
                if caveat:
                    caveats.append(caveat)
            cap = ("Largest change per sweep on %s from (1, ..., 1), tolerance 0. %s.%s%s%s"
                   % (SYSTEMS[s], "; ".join(parts),
                      (" %s, which a log scale cannot show: the crosses at the axis floor mark it." % "; ".join(zeros))
                      if zeros else "",
                      "".join(" %s." % o for o in overflows), "".join(" " + c for c in caveats)))
        elif name == "iterative_relaxation":
            alt = "sweeps of over-relaxation on T4 against the factor"
            cap = ("Sweeps over-relaxation needs on T4 for tolerance %s, factor 0.05 to 2.5 in steps of 0.05: "
                   "the fewest, %s sweeps, at w = %s (Gauss-Seidel, w = 1, needs %s); the last factor whose "
                   "rounds settle is w = %s. Eigen's spectral radius of the iteration matrix is smallest, %s, "
                   "at w = %s (there two eigenvalues meet, and the solver's value is accurate only to about the "
                   "square root of the unit roundoff, 1e-8). The determinant of the iteration matrix is "
                   "(1 - w)^4, so its radius is at least |1 - w|: from w = %s on it is at least 1 exactly "
                   "(Eigen gives %s at w = 2, the rounding of 1), and no round settles."
                   % (g(f["relaxation_tolerance"]), n("relaxation_best_sweeps"), n("relaxation_best_factor"),
                      self.relaxation_sweeps_at(1.0), n("relaxation_last_settled_factor"),
                      n("relaxation_smallest_radius", 3), n("relaxation_radius_factor"),
                      n("relaxation_first_factor_radius_one"), f["relaxation_radius_at_two"]))
        elif name.startswith("roots_errors_"):
            kind = name[len("roots_errors_"):]
            alt = "error per step of the root finders (%s)" % kind
            cap = ("Error |x_k - r| per step of the six root finders, %s. Observed orders (from successive "
                   "errors of the 256-bit run): Newton (tangent-fixed) %s, secant (chord-cubic) %s, anchored "
                   "secant %s with error ratio %s; bisection's error falls by %s per step on average."
                   % ("in double, as the programs compute: the errors stop at the rounding level near 1e-16"
                      if kind == "double" else "in 256-bit binary arithmetic, the same kernels run further",
                      n("order_tangent_fixed"), n("order_chord_cubic"), n("order_chord_anchored"),
                      n("ratio_chord_anchored", 3), n("mean_ratio_halving", 3)))
            type_key = "double" if kind == "double" else "256"
            zeros = ["%s's error is exactly 0 at step %d" % (program, int(float(f["zero_error_step_%s_%s" % (key, type_key)])))
                     for key, program, _, _ in ROOT_METHODS if float(f["zero_error_step_%s_%s" % (key, type_key)])]
            if zeros:
                cap += (" %s (the iterate is the %s root itself), which a log scale cannot show: the crosses at the "
                        "axis floor mark it, and the run is not drawn further."
                        % ("; ".join(zeros), "256-bit" if type_key == "256" else "double"))
        elif name == "roots_basins":
            alt = "root reached by Newton's method from each start value"
            cap = ("The root tangent-prompt's Newton iteration reaches from %s start values in [-3, 3]: "
                   "sqrt(3) from %s, -1 from %s, -sqrt(3) from %s, none from %s. The circles are the "
                   "program's sample starts%s." % (n("basin_starts"), n("basin_sqrt3"), n("basin_minus_one"),
                                                   n("basin_minus_sqrt3"), n("basin_none"), self.samples_outside()))
        elif name.startswith("floating_quotients_"):
            t = name[len("floating_quotients_"):]
            alt = "error of the difference quotients against h in %s" % t
            cap = ("Error of the difference quotients of x^3 at 1 in %s (machine epsilon %s), h = 10^(-j/8). "
                   "The forward quotient is best, %s, at h = %s (sqrt(eps) = %s); the central one, %s, at "
                   "h = %s (eps^(1/3) = %s). Left of the turn rounding error, about eps/h, takes over."
                   % (t, n("epsilon_" + t, 3), n("forward_best_error_" + t, 2), n("forward_best_h_" + t, 2),
                      g(float(f["epsilon_" + t]) ** 0.5, 2), n("central_best_error_" + t, 2),
                      n("central_best_h_" + t, 2), g(float(f["epsilon_" + t]) ** (1 / 3), 2)))
        elif name == "floating_recurrence":
            alt = "error of the recurrence per step, forwards and backwards"
            cap = ("Error of I_n per step. Forwards from 0.1823 (error %s) the error grows by a factor %s per "
                   "step to %s at n = 100; backwards from 0.001815 (error %s) it is divided by 5 each step, "
                   "%s at I_5." % (n("forward_start_error", 3), n("forward_error_factor", 6),
                                   n("forward_last_error", 3), n("backward_start_error", 3),
                                   n("backward_last_error", 2)))
        elif name == "floating_sum":
            alt = "drift of the running single-precision sum"
            cap = ("Running sum minus the exact sum of the same single operands, in units of 2^-23 (the spacing "
                   "of singles in [1, 2)). After 100 additions of 1e-7 the drift is %s units; one addition of "
                   "the hundredfold increment is off by %s units." % (n("sum_repeated_drift_units"),
                                                                      n("sum_multiplied_drift_units", 3)))
        else:
            raise KeyError(name)
        return ('<figure><img src="figures/%s.svg" alt="%s" width="720">'
                '<figcaption>%s</figcaption></figure>' % (name, html.escape(alt), powers(html.escape(cap))))

    def radius_caveat(self, key):
        """The accuracy of Eigen's radius where it is near 0 or near 1, from the data."""
        index = int(float(self.f["nilpotency_index_" + key]))
        eigen = float(self.f["eigen_radius_" + key])
        method = METHOD_NAMES[key.split("_", 1)[1]]
        if index:
            return ("%s's iteration matrix B is nilpotent: in exact rational arithmetic B^%d = 0, so its spectral "
                    "radius is 0. Eigen's eigenvalue solver returns %s, rounding noise: for a %d x %d Jordan block "
                    "of the eigenvalue 0 it can only resolve eigenvalues of the size of eps^(1/%d) = %s."
                    % (method, index, g(eigen, 3), index, index, index, g((2.0 ** -52) ** (1.0 / index), 2)))
        if eigen < 1e-3 or abs(eigen - 1) < 1e-3:
            return ("%s's radius %s (Eigen) lies within 1e-3 of %s, where the solver's rounding matters."
                    % (method, self.f["radius_text_" + key], "0" if eigen < 1e-3 else "1"))
        return ""

    def samples_outside(self):
        """tangent-prompt's sample starts beyond the drawn [-3, 3], and the roots they reach."""
        names = {"0": "-sqrt(3)", "1": "-1", "2": "sqrt(3)", "-1": "no root"}
        outside = [(row[0], names[row[1]]) for row in read_rows(os.path.join(self.data, "roots_samples.dat"))
                   if abs(float(row[0])) > 3]
        if not outside:
            return ""
        return "; %s lie outside the figure (they reach %s)" % (
            " and ".join(start for start, _ in outside), " and ".join(root for _, root in outside))

    def relaxation_sweeps_at(self, w):
        for row in read_rows(os.path.join(self.data, "relaxation.dat")):
            if abs(float(row[0]) - w) < 1e-12:
                return row[1]
        raise KeyError(w)

    # ---- tables ----
    def direct_table(self):
        rows = read_rows(os.path.join(self.data, "direct_solutions.dat"))
        out = ['<table><caption>S4 by the elimination kernel in four types. a00 = e * 0.3 with e the power '
               'factor (elim-plain-4) or the literal 1e-15 (elim-pivot-4). Relative error in the max norm '
               'against the 256-bit pivoted run; NaN or infinity where an unknown is; '
               'growth = largest |entry| of U / largest |entry| '
               'of A.</caption>',
               '<tr><th>a00</th><th>method</th><th>type</th><th>x0</th><th>x1</th><th>x2</th><th>x3</th>'
               '<th>relative error</th><th>growth</th></tr>']
        for a00, method, kind, x0, x1, x2, x3, error, growth, _ in rows:
            out.append("<tr><td>%s</td><td>%s</td><td>%s</td>%s<td>%s</td><td>%s</td></tr>" % (
                a00, method, kind,
                "".join("<td>%s</td>" % g(x, 6) for x in (x0, x1, x2, x3)),
                "0 (the reference)" if kind == "256-bit" and method == "pivoted" else g(error, 3), g(growth, 3)))
        out.append("</table>")
        return "\n".join(out)

    def iterative_table(self):
        out = ['<table><caption>Each iteration program\'s method and system, the spectral radius of its '
               'iteration matrix (Eigen\'s, or 0 where the matrix is nilpotent in exact arithmetic) and what a run with tolerance 0 does.</caption>',
               '<tr><th>program</th><th>method</th><th>system</th><th>spectral radius</th>'
               '<th>sweeps (tolerance 0)</th><th>last iterate\'s distance from the solution</th></tr>']
        for program, (s, m) in ITERATION_PROGRAMS.items():
            distance = float(self.f["distance_%s_%s" % (s, m)])
            out.append("<tr><td><a href=\"#%s\">%s</a></td><td>%s</td><td>%s</td><td>%s</td><td>%s</td>"
                       "<td>%s</td></tr>" % (program, program, METHOD_NAMES[m], SYSTEMS[s],
                                             self.f["radius_text_%s_%s" % (s, m)], self.n("sweeps_%s_%s" % (s, m)),
                                             "not a number" if math.isinf(distance) else g(distance, 3)))
        out.append("</table>")
        return "\n".join(out)

    def roots_table(self):
        out = ['<table><caption>Observed order of convergence log(e<sub>k+1</sub>/e<sub>k</sub>) / '
               'log(e<sub>k</sub>/e<sub>k-1</sub>) at the deepest step above 1e-70 of the 256-bit run and '
               'above 1e-13 of the double run; the ratio e<sub>k+1</sub>/e<sub>k</sub> (signed: negative '
               'when the iterates alternate about the root) at that step.</caption>',
               '<tr><th>program</th><th>expected</th><th>order, 256-bit</th><th>order, double</th>'
               '<th>ratio</th><th>double steps to 1e-13</th></tr>']
        for key, program, expected, what in ROOT_METHODS:
            if key == "halving":
                order = "mean ratio %s" % self.n("mean_ratio_halving", 4)
                order_double = "&mdash;"
            else:
                order = self.n("order_" + key, 5)
                order_double = self.n("order_double_" + key, 4)
            out.append("<tr><td><a href=\"#%s\">%s</a></td><td>%s</td><td>%s</td><td>%s</td><td>%s</td>"
                       "<td>%s</td></tr>" % (program, program, html.escape(what), order, order_double,
                                             self.n("ratio_" + key, 3), self.n("double_steps_" + key)))
        out.append("</table>")
        return "\n".join(out)

    def floating_table(self):
        out = ['<table><caption>Where the difference quotients turn: the observed h of smallest error on the '
               'grid 10^(-j/8) against the balance of truncation and rounding, sqrt(eps) for the forward '
               'quotient and eps^(1/3) for the central one.</caption>',
               '<tr><th>type</th><th>eps</th><th>forward: best h</th><th>sqrt(eps)</th>'
               '<th>central: best h</th><th>eps^(1/3)</th></tr>']
        for t in ("double", "float"):
            eps = float(self.f["epsilon_" + t])
            out.append("<tr><td>%s</td><td>%s</td><td>%s</td><td>%s</td><td>%s</td><td>%s</td></tr>" % (
                t, g(eps, 3), self.n("forward_best_h_" + t, 2), g(eps ** 0.5, 2),
                self.n("central_best_h_" + t, 2), g(eps ** (1 / 3), 2)))
        out.append("</table>")
        return "\n".join(out)

    # ---- per program: a note, figures, tables ----
    def content(self, name):
        f, n = self.f, self.n
        if name == "elim-plain-4":
            return ("a00 is %s, and the largest multiplier of the first step is %s; the growth factor of plain "
                    "elimination is %s, and in every type the result is lost: relative error %s in extended "
                    "precision." % (n("a00_power", 3), n("first_multiplier_power", 2),
                                    n("growth_power_plain_extended", 3), n("error_power_plain_extended")),
                    ["direct_errors"], [self.direct_table()])
        if name == "elim-pivot-4":
            return ("With column pivoting the growth factor is %s, and the extended result agrees with the "
                    "256-bit reference %s, %s, %s, %s to every printed digit (relative error %s). S4 itself "
                    "is well conditioned: Eigen's 2-norm condition number is %s."
                    % (n("growth_literal_pivoted_extended"), g(f["reference_literal_x0"], 6),
                       g(f["reference_literal_x1"], 6), g(f["reference_literal_x2"], 6),
                       g(f["reference_literal_x3"], 6), n("error_literal_pivoted_extended", 2), n("cond2_s4")),
                    ["direct_errors"], [])
        if name in ("elim-plain-3", "elim-pivot-3"):
            return ("S3 has condition number %s (2-norm, Eigen; %s in the infinity norm), so a double "
                    "solution loses at most about one or two of its sixteen digits, far fewer than the six "
                    "printed." % (n("cond2_s3"), n("condinf_s3")), [], [])
        if name == "factor-print":
            return ("The factorisation without pivoting grows the entries of U by a factor %s over A; with "
                    "partial pivoting the factor is %s." % (n("growth_factor_plain", 3),
                                                            n("growth_factor_pivoted")), [], [])
        if name == "factor-solve":
            return ("S4 itself is well conditioned (2-norm condition number %s, Eigen): the digits are lost to "
                    "the growth %s of the unpivoted factors, not to the matrix." % (n("cond2_s4"),
                                                                                   n("growth_factor_plain", 3)),
                    [], [])
        if name == "factor-pivot-solve":
            return ("With the row of 11.2 brought up first the multipliers stay at most 1 and the factors grow by "
                    "%s only." % n("growth_factor_pivoted"), [], [])
        if name == "factor-det-inverse":
            return ("The inverse's infinity norm times S4's is the condition number %s (Eigen, infinity norm): "
                    "no entry of the inverse is large." % n("condinf_s4"), [], [])
        if name in ITERATION_PROGRAMS:
            s, m = ITERATION_PROGRAMS[name]
            key = "%s_%s" % (s, m)
            radius = float(f["radius_" + key])
            index = int(float(f["nilpotency_index_" + key]))
            if index:
                first_zero = int(float(f["first_zero_change_" + key]))
                verdict = ("0: the iteration matrix B is nilpotent, B^%d = 0 exactly, so the error of any start "
                           "is gone after at most %d sweeps; from (1, ..., 1) the iterate is the solution after "
                           "sweep %d, and the change is exactly 0 from sweep %d on. Eigen's eigenvalue solver "
                           "returns %s instead, the rounding of a %d-fold zero eigenvalue"
                           % (index, index, first_zero - 1, first_zero, g(f["eigen_radius_" + key], 2), index))
            elif radius < 1:
                verdict = "%s, below 1, so the error shrinks by about that factor per sweep" % f["radius_text_" + key]
            else:
                verdict = "%s, above 1, so the error grows by about that factor per sweep" % f["radius_text_" + key]
            tables = [self.iterative_table()] if name == "simult-3a" else []
            return ("%s on %s. The spectral radius of its iteration matrix is %s."
                    % (METHOD_NAMES[m], SYSTEMS[s], verdict), ["iterative_" + s], tables)
        if name == "relax-4":
            return ("Over-relaxation mixes each Gauss-Seidel value with the old one by the factor w. On T4 the "
                    "fewest sweeps for tolerance 1e-6 are %s at w = %s. With that tolerance, as in the figure, "
                    "w = 1.8 settles in %s sweeps; the program's round at w = 1.8 asks for tolerance 0, a change "
                    "of exactly 0, which its rounded iterates do not reach before the limit of 5000 sweeps."
                    % (n("relaxation_best_sweeps"), n("relaxation_best_factor"), self.relaxation_sweeps_at(1.8)),
                    ["iterative_relaxation"], [])
        for key, program, expected, what in ROOT_METHODS:
            if name == program:
                if key == "halving":
                    text = ("Each step halves the bracket exactly; the error of the midpoint falls by %s per "
                            "step on average over 100 steps of the 256-bit run." % n("mean_ratio_halving", 4))
                elif key == "chord_anchored":
                    text = ("The error is multiplied by %s at each step (negative: the iterates alternate about "
                            "the root), order %s: linear convergence." % (n("ratio_" + key, 4),
                                                                          n("order_" + key, 4)))
                else:
                    text = ("Observed order %s (expected: %s)." % (n("order_" + key, 4), what))
                if key == "heron_prompt":
                    text += (" The typed start is not echoed: each round's line is the prompt, the result and "
                             "the count, one more than the steps taken.")
                figures = ["roots_errors_double", "roots_errors_256"] if key == "halving" else ["roots_errors_double"]
                tables = [self.roots_table()] if key == "halving" else []
                return (text, figures, tables)
        if name == "tangent-prompt":
            return ("Which of the three roots Newton's method reaches depends on the start: near the zeros of "
                    "the derivative the first step jumps far. The typed start is not echoed, so each prompt is "
                    "followed on its line by the first iterate.", ["roots_basins"], [])
        if name == "float-sum":
            return ("Each addition of 1e-7 rounds the sum up by a whole unit in the last place instead of the "
                    "%s of one it adds exactly; after 100 additions the sum has drifted by %s units."
                    % (n("sum_increment_units", 3), n("sum_repeated_drift_units")), ["floating_sum"], [])
        if name == "diff-quotient":
            return ("The truncation error of the forward quotient is about 3h, its rounding error about eps/h: "
                    "they balance near h = sqrt(eps).",
                    ["floating_quotients_double", "floating_quotients_float"], [self.floating_table()])
        if name == "recurrence-integral":
            return ("The start 0.1823 misses I_0 = %s by %s; forwards this error is multiplied by -5 at each "
                    "step." % (g(f["integral_0"], 10), n("forward_start_error", 3)), ["floating_recurrence"], [])
        if name in ("float-digits", "float-absorb"):
            return ("A single carries 24 bits, machine epsilon %s; a double 53 bits, epsilon %s."
                    % (n("epsilon_float", 3), n("epsilon_double", 3)), [], [])
        raise KeyError(name)


STYLE = """body { font-family: "DejaVu Sans", "WenQuanYi Micro Hei", sans-serif; max-width: 60em; margin: 1em auto;
  padding: 0 1em; line-height: 1.45; color: #222; }
nav { border-bottom: 1px solid #ccc; padding-bottom: 0.5em; }
nav a { margin-right: 1em; }
pre.console { font-family: "DejaVu Sans Mono", "WenQuanYi Micro Hei Mono", "WenQuanYi Micro Hei", monospace;
  background: #111; color: #eee; padding: 0.6em 0.8em; overflow-x: auto; }
figure { margin: 1em 0; }
figure img { max-width: 100%; height: auto; border: 1px solid #ddd; }
figcaption { font-size: 0.92em; color: #444; }
table { border-collapse: collapse; margin: 1em 0; font-size: 0.9em; }
th, td { border: 1px solid #ccc; padding: 0.2em 0.5em; text-align: right; }
td { white-space: nowrap; }
div.table { overflow-x: auto; max-width: 100%; }
caption { caption-side: top; text-align: left; font-size: 0.95em; color: #444; padding-bottom: 0.3em; }
section { border-top: 1px solid #eee; margin-top: 1.5em; }
"""


def page(title, body):
    nav = " ".join('<a href="%s.html">%s</a>' % (p, html.escape(t)) for p, t, _ in PAGES)
    return ('<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n<title>%s</title>\n'
            '<link rel="stylesheet" href="style.css">\n</head>\n<body>\n<nav><a href="index.html">Contents</a> %s'
            '</nav>\n%s\n</body>\n</html>\n' % (html.escape(title), nav, body))


def main():
    parser = argparse.ArgumentParser()
    for option in ("--table", "--programs", "--encoding", "--data", "--site"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    encoding = {"GBK": "gbk", "UTF-8": "utf-8"}[args.encoding]
    programs = read_table(args.table)
    outputs = os.path.join(args.data, "outputs")
    os.makedirs(outputs, exist_ok=True)
    book = Book(read_facts(args.data), args.data)

    sections = {p: [] for p, _, _ in PAGES}
    figure_places = {}  # each figure, the first program that shows it
    for name, folder, _, _, sample, shows in programs:
        result = run_program(args.programs, name, sample, outputs)
        if result.stderr:
            sys.exit("%s wrote to standard error: %r" % (name, result.stderr[:200]))
        text = result.stdout.decode(encoding)  # strict: bytes that are not the build's encoding fail here
        note, figures, tables = book.content(name)
        parts = ['<section id="%s">' % name, "<h2>%s</h2>" % name,
                 "<p><strong>%s.</strong> %s</p>" % (html.escape(shows[0].upper() + shows[1:]), powers(html.escape(note)))]
        if sample:
            parts.append("<p>Sample input, one number per line: <code>%s</code></p>" % html.escape(sample))
        else:
            parts.append("<p>Reads nothing.</p>")
        parts.append('<pre class="console" lang="zh-CN">%s</pre>' % html.escape(text))
        if result.returncode != 0:
            parts.append("<p>Exit status %d.</p>" % result.returncode)
        parts += ['<div class="table">%s</div>' % powers(table) for table in tables]
        parts += [book.figure(figure) for figure in figures]
        for figure in figures:
            if figure not in figure_places:
                figure_places[figure] = "%s.html#%s" % (folder, name)
        parts.append("</section>")
        sections[folder].append((name, shows, "\n".join(parts)))

    index = ["<h1>The lesson book</h1>",
             "<p>Every program of the suite with its exact output on its sample input, beside the figures and "
             "tables that explain it. All numbers are computed by the suite's own kernels, observed step by step; "
             "the figures are drawn by gnuplot from those data.</p>"]
    for p, title, intro in PAGES:
        body = ["<h1>%s</h1>" % html.escape(title), "<p>%s</p>" % html.escape(intro), "<ul>"]
        body += ['<li><a href="#%s">%s</a>: %s</li>' % (n, n, html.escape(s)) for n, s, _ in sections[p]]
        body.append("</ul>")
        body += [section for _, _, section in sections[p]]
        with open(os.path.join(args.site, p + ".html"), "w", encoding="utf-8") as f:
            f.write(page(title, "\n".join(body)))
        index.append('<h2><a href="%s.html">%s</a></h2><p>%s</p><ul>' % (p, html.escape(title), html.escape(intro)))
        index += ['<li><a href="%s.html#%s">%s</a>: %s</li>' % (p, n, n, html.escape(s)) for n, s, _ in sections[p]]
        index.append("</ul>")
    index.append("<h2>Figures</h2><ul>")
    index += ['<li><a href="%s">%s</a> (with %s)</li>' % (place, figure, place.split("#")[1])
              for figure, place in figure_places.items()]
    index.append("</ul>")
    with open(os.path.join(args.site, "style.css"), "w", encoding="utf-8") as f:
        f.write(STYLE)
    with open(os.path.join(args.site, "index.html"), "w", encoding="utf-8") as f:
        f.write(page("The lesson book", "\n".join(index)))


if __name__ == "__main__":
    main()
