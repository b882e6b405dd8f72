#!/usr/bin/env python3
"""Properties of the book's data: laws the numbers must obey, checked on what
the tracers wrote and on what the programs printed on their sample inputs.

  properties_test.py --data <tracer data folder>

Tolerances (see each check): an observed order is read at the deepest step of
a 256-bit run whose errors lie above 1e-70, where the constant of the error
law no longer shows.
"""
import argparse
from fractions import Fraction
import math
import os
import re
import struct
import sys

FAILURES = []


def check(condition, message):
    print(("ok      " if condition else "FAILED  ") + message)
    if not condition:
        FAILURES.append(message)


def read_facts(data):
    facts = {}
    for name in os.listdir(data):
        if name.endswith("_facts.tsv"):
            for line in open(os.path.join(data, name), encoding="utf-8"):
                key, value = line.rstrip("\n").split("\t")
                facts[key] = value
    return facts


def output_lines(data, program):
    raw = open(os.path.join(data, "outputs", program + ".out"), "rb").read()
    for encoding in ("gbk", "utf-8"):
        try:
            return raw.decode(encoding).splitlines()
        except UnicodeDecodeError:
            continue
    raise ValueError(program)


def number(text):
    """A number as a C++ stream prints it (nan, -nan, inf)."""
    return float(text.replace("-nan", "nan"))


def orders(f):
    # Newton (tangent-fixed, heron-prompt): with e_{k+1} = C e_k^2 (1 + O(e_k))
    # the constant C cancels from the estimate, which is 2 + O(e_{k-1}) / log e_k;
    # read where the 256-bit errors are near 1e-40 that is far below 0.01.
    for key in ("tangent_fixed", "heron_prompt"):
        order = float(f["order_" + key])
        check(abs(order - 2) < 0.01, "%s: observed order %.6f within 0.01 of 2" % (key, order))
    # In double the estimate is read at errors of 1e-5 .. 1e-10, where the
    # O(e_{k-1}) term (and the rounding of the smallest error, 1e-16 against
    # 1e-10) still shows in the third digit: within 0.05.
    for key in ("tangent_fixed", "heron_prompt"):
        order = float(f["order_double_" + key])
        check(abs(order - 2) < 0.05, "%s in double: observed order %.4f within 0.05 of 2" % (key, order))
    # The secant: log e_{k+1} = log C + log e_k + log e_{k-1}; the estimate
    # approaches the golden ratio as the constant fades, its deviation shrinking
    # by about 1/phi^2 per step; eight steps down to 1e-70 leave less than 0.01.
    phi = (1 + math.sqrt(5)) / 2
    for key in ("chord_cubic", "chord_step"):
        order = float(f["order_" + key])
        check(abs(order - phi) < 0.01, "%s: observed order %.5f within 0.01 of %.5f" % (key, order, phi))
    # The anchored secant is the fixed-point map g(x) = x - f(x)(x - a)/(f(x) - f(a)),
    # linear with ratio g'(r) = 1 + f'(r)(r - a)/f(a). The deepest ratio of the
    # 256-bit run matches it to 1e-4 relative (the next term is of the size of
    # the error, below 1e-60 there), and the order is 1 within 0.01.
    r, a = math.sqrt(3), 1.5
    cubic = lambda x: x ** 3 + x ** 2 - 3 * x - 3
    slope = 3 * r * r + 2 * r - 3
    expected_ratio = 1 + slope * (r - a) / cubic(a)
    ratio = float(f["ratio_chord_anchored"])
    check(abs(ratio / expected_ratio - 1) < 1e-4,
          "chord_anchored: error ratio %.6f matches g'(r) = %.6f (alternating sides)" % (ratio, expected_ratio))
    order = float(f["order_chord_anchored"])
    check(abs(order - 1) < 0.01, "chord_anchored: observed order %.6f within 0.01 of 1" % order)
    # Bisection: the bracket halves exactly at every step (256-bit midpoints
    # are exact), and the midpoint's error, bounded by half the bracket, falls
    # by 1/2 per step on average: over 100 steps the geometric mean is
    # 0.5 * (c_100 / c_1)^(1/99) with c_k = error / bound in (0, 1]; for c
    # between 0.01 and 1 that lies within 0.025 of 1/2.
    check(float(f["width_ratio_deviation_halving"]) == 0, "halving: every bracket is exactly half the one before")
    mean = float(f["mean_ratio_halving"])
    check(abs(mean - 0.5) < 0.025, "halving: mean error ratio %.4f within 0.025 of 1/2" % mean)


# The (system, method) of each iteration program; converge or diverge.
ITERATION_PROGRAMS = {
    "simult-3a": ("t3a", "jacobi", 3), "simult-3b": ("t3b", "jacobi", 3), "simult-3c": ("t3c", "jacobi", 3),
    "simult-3d": ("t3d", "jacobi", 3), "simult-4": ("t4", "jacobi", 4), "succ-3a": ("t3c", "gauss_seidel", 3),
    "succ-3b": ("t3a", "gauss_seidel", 3), "succ-3c": ("t3d", "gauss_seidel", 3), "succ-4": ("t4", "gauss_seidel", 4),
}


def spectral_radii(f, data):
    # A program converges when one of its rounds prints an iterate within 1e-4
    # of the solution (its six printed digits, less a margin); a diverging one
    # prints growing numbers, NaN or a single early sweep far from it.
    for program, (system, method, n) in ITERATION_PROGRAMS.items():
        solution = [float(f["solution_%s_x%d" % (system, i)]) for i in range(n)]
        lines = output_lines(data, program)
        rounds, values = [], []
        for line in lines:
            if line and not line[0].isdigit() and line[0] not in "-+ni":
                rounds.append(values)
                values = []
            else:
                values.append(number(line))
        converged = any(len(v) == n and all(abs(x - s) < 1e-4 for x, s in zip(v, solution)) for v in rounds)
        radius = float(f["radius_%s_%s" % (system, method)])
        check(len(rounds) == 5, "%s: five rounds printed" % program)
        if converged:
            check(radius < 1, "%s converges and its iteration matrix has spectral radius %.6g < 1" % (program, radius))
        else:
            check(radius > 1, "%s diverges and its iteration matrix has spectral radius %.6g > 1" % (program, radius))
    # Over-relaxation on T4: the determinant of its iteration matrix is
    # (1 - w)^4, so its radius is at least |1 - w|, exactly at least 1 for
    # w >= 2 whatever an eigenvalue solver rounds to there. Every factor whose
    # radius is below 1 settles; every factor whose radius is 1 or more
    # (by Eigen's value above 1, or by the exact bound) does not.
    for line in open(os.path.join(data, "relaxation.dat")):
        if line.startswith("#"):
            continue
        w, sweeps, settled, radius, index, bound_reaches_one = line.split()
        at_least_one = abs(1 - Fraction(float(w))) >= 1
        check(at_least_one == (bound_reaches_one == "1"), "relaxation w = %s: |1 - w| >= 1 is %s" % (w, at_least_one))
        below_one = float(radius) < 1 and not at_least_one
        check(below_one == (settled == "1"),
              "relaxation w = %s: spectral radius %s%s, %s" % (w, radius, " (at least |1 - w| >= 1)" if at_least_one
                                                                else "", "settled" if settled == "1" else
                                                                "did not settle"))


def exact_iteration_matrices(rows):
    """Jacobi's -D^-1 (L + U) and Gauss-Seidel's -(D + L)^-1 U in exact fractions."""
    a = [[Fraction(x) for x in row] for row in rows]
    n = len(a)
    jacobi = [[Fraction(0) if i == j else -a[i][j] / a[i][i] for j in range(n)] for i in range(n)]
    # Row i of B = -(D + L)^-1 U by forward substitution: (D + L) B = -U.
    gauss_seidel = []
    for i in range(n):
        row = [(-a[i][j] if j > i else Fraction(0)) - sum(a[i][k] * gauss_seidel[k][j] for k in range(i))
               for j in range(n)]
        gauss_seidel.append([x / a[i][i] for x in row])
    return {"jacobi": jacobi, "gauss_seidel": gauss_seidel}


def nilpotency_index(b):
    n = len(b)
    power = b
    for k in range(1, n + 1):
        if all(x == 0 for row in power for x in row):
            return k
        power = [[sum(power[i][m] * b[m][j] for m in range(n)) for j in range(n)] for i in range(n)]
    return 0


def nilpotent_radii(f, data):
    # A nilpotent iteration matrix (B^k = 0 for some k <= n, tested in exact
    # fractions from the systems' double entries) has spectral radius exactly
    # 0, whatever an eigenvalue solver returns for it; any other keeps the
    # solver's value. The radius for reading never rounds to the wrong side of 1.
    for system in ("t3a", "t3b", "t3c", "t3d", "t4"):
        rows = [[float(x) for x in line.split()] for line in open(os.path.join(data, "matrix_%s.dat" % system))
                if not line.startswith("#")]
        for method, b in exact_iteration_matrices(rows).items():
            key = "%s_%s" % (system, method)
            index = nilpotency_index(b)
            check(int(float(f["nilpotency_index_" + key])) == index, "%s: nilpotency index %d" % (key, index))
            radius = float(f["radius_" + key])
            if index:
                check(radius == 0, "%s: B^%d = 0 exactly, spectral radius reported %s" % (key, index, f["radius_" + key]))
            else:
                check(radius == float(f["eigen_radius_" + key]) and radius > 0,
                      "%s: not nilpotent, Eigen's spectral radius %s kept" % (key, f["radius_" + key]))
                shown = float(f["radius_text_" + key])
                check((shown < 1) == (radius < 1) and (shown > 1) == (radius > 1),
                      "%s: radius shown as %s, on the side of 1 of %r" % (key, f["radius_text_" + key], radius))


ROOT_PROGRAMS = ("halving", "tangent-fixed", "tangent-prompt", "chord-cubic", "chord-step", "chord-anchored",
                 "heron-prompt")
NUMBER = re.compile(r"-?(?:nan|inf|\d+(?:\.\d*)?(?:e[+-]?\d+)?)")


def root_copies(data):
    # The roots tracer runs copies of the programs' functions (the cubics, the
    # Newton maps, Heron's map). Its double run of each program, with the
    # program's starts and stopping rule, printed with six significant digits,
    # must give the numbers the program printed on its sample input, line for
    # line: a copy that forms one operation differently shows in some digit
    # or in the number of steps.
    for program in ROOT_PROGRAMS:
        printed = [NUMBER.findall(line) for line in output_lines(data, program)]
        printed = [numbers for numbers in printed if numbers]
        traced = [line.split() for line in open(os.path.join(data, "printed_%s.txt" % program), encoding="utf-8")]
        difference = next((("line %d" % (k + 1), p, t) for k, (p, t) in
                           enumerate(zip(printed + [[]] * len(traced), traced + [[]] * len(printed))) if p != t), None)
        check(difference is None, "%s: the tracer's copy prints the program's %d lines of numbers%s"
              % (program, len(printed), "" if difference is None else " (differs at %s: %s against %s)" % difference))


def direct(f, data):
    # elim-pivot-4 prints its solution with six significant digits; the 256-bit
    # reference of the same system, rounded to six digits, prints the same.
    printed = [number(line) for line in output_lines(data, "elim-pivot-4")]
    reference = [float(f["reference_literal_x%d" % i]) for i in range(4)]
    check(["%g" % x for x in reference] == ["%g" % x for x in printed],
          "elim-pivot-4 prints the 256-bit reference to six digits: %s" % " ".join("%g" % x for x in printed))
    # elim-plain-4's printed solution is the table's (and figure's) plain
    # extended row, and its error against the reference is the one drawn, up to
    # the rounding of six printed digits (5e-6 relative).
    printed = [number(line) for line in output_lines(data, "elim-plain-4")]
    row = next(line.split() for line in open(os.path.join(data, "direct_solutions.dat"))
               if line.startswith("power plain extended "))
    check(["%g" % float(x) for x in row[3:7]] == ["%g" % x for x in printed],
          "the plain extended row of the table is what elim-plain-4 prints")
    reference = [float(f["reference_power_x%d" % i]) for i in range(4)]
    error = max(abs(x - r) for x, r in zip(printed, reference)) / max(abs(r) for r in reference)
    drawn = float(row[7])
    check(abs(error / drawn - 1) < 5e-5, "elim-plain-4's printed error %.6g is the drawn %.6g" % (error, drawn))
    check(float(f["growth_power_pivoted_extended"]) <= 1 < float(f["growth_power_plain_extended"]),
          "growth: pivoted %s, plain %s" % (f["growth_power_pivoted_extended"], f["growth_power_plain_extended"]))


def quotients(f):
    # Forward quotient: truncation error 3h + h^2, rounding error about c*eps/h
    # with c of order 1 (the rounding of 1 + h and of the two cubes); they
    # balance at h near sqrt(eps). Central: truncation h^2, rounding about
    # eps/h, balance near eps^(1/3). The rounding term jumps by orders of
    # magnitude between neighbouring h (it depends on how 1 + h rounds), so the
    # sampled minimum lies anywhere the two terms are within a decade of each
    # other: a factor of 10 either way.
    for t in ("double", "float"):
        eps = float(f["epsilon_" + t])
        for kind, predicted in (("forward", math.sqrt(eps)), ("central", eps ** (1 / 3))):
            h = float(f["%s_best_h_%s" % (kind, t)])
            check(predicted / 10 <= h <= predicted * 10,
                  "%s %s: smallest error at h = %.3g, within a factor 10 of %.3g" % (t, kind, h, predicted))
    # Between the types the turn of the forward quotient moves by
    # sqrt(eps_float / eps_double) = 2^14.5.
    shift = float(f["forward_best_h_float"]) / float(f["forward_best_h_double"])
    check(2 ** 14.5 / 10 <= shift <= 2 ** 14.5 * 10,
          "the forward turn moves by %.4g from double to float, within a factor 10 of 2^14.5" % shift)


def recurrence_and_sum(f):
    # Forwards the error is multiplied by -5 exactly, up to the rounding of each
    # step, far below the error once it has grown: the mean factor is 5 to 1e-6.
    factor = float(f["forward_error_factor"])
    check(abs(factor - 5) < 1e-6, "recurrence: the forward error grows by %.9f per step" % factor)
    check(float(f["backward_last_error"]) < 1e-15,
          "recurrence: backwards the error of I_5 is %s" % f["backward_last_error"])
    # Each addition of the single 1e-7 to a sum in [1, 2) rounds up to one unit
    # 2^-23: the drift per addition is 1 - 1e-7f / 2^-23, exactly.
    increment = struct.unpack("f", struct.pack("f", 1e-7))[0]
    expected = 100 * (1 - increment / 2 ** -23)
    drift = float(f["sum_repeated_drift_units"])
    check(abs(drift - expected) < 1e-9, "float-sum: drift %.9f units = 100 (1 - 1e-7f/2^-23)" % drift)
    check(abs(float(f["sum_multiplied_drift_units"])) <= 0.5, "float-sum: one addition is correctly rounded")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", required=True)
    args = parser.parse_args()
    facts = read_facts(args.data)
    orders(facts)
    spectral_radii(facts, args.data)
    nilpotent_radii(facts, args.data)
    root_copies(args.data)
    direct(facts, args.data)
    quotients(facts)
    recurrence_and_sum(facts)
    print("%d failed" % len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
