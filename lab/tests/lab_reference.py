#!/usr/bin/env python3
"""The expected outputs of the lab's golden cases, computed apart from the
programs: Python's floats (IEEE-754 doubles, each operation rounded once, no
fused multiply-add) for what the kernels compute in double, fractions.Fraction
for every exact value and every correctly rounded one (a Fraction converts to
the nearest float), decimal at 60 digits for logarithms, and the spectral
radii from their closed forms or, for the radius at any scale, from the
iteration matrix and its characteristic polynomial in fractions and its
roots by mpmath (python3-mpmath) at 400 digits. lab-solve's eliminations
and factorisations are the models of elimination/tests/elimination_model.py
and factorisation/tests/factorisation_model.py. A case with `arithmetic`
computes in it: binary32 as fractions rounded to 24 bits (Single), K-digit
rounding and chopping as decimal contexts of prec=K, ROUND_HALF_UP and
ROUND_DOWN.

  lab_reference.py write    writes lab/golden: cases.tsv, <case>.in, .out, .err
  lab_reference.py check    exits 1 where a file there is not what this computes

The problem texts are made here from each case's values, so that the text
the program reads and the values computed from are the same.
"""
import decimal
import math
import os
import re
import struct
import sys
from fractions import Fraction

import mpmath
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The models of the eliminations and factorisations, beside the kernels' own
# unit tests; no bytecode is left in the source tree.
sys.dont_write_bytecode = True
sys.path[:0] = [os.path.join(ROOT, "elimination", "tests"), os.path.join(ROOT, "factorisation", "tests")]
import elimination_model  # noqa: E402
import factorisation_model  # noqa: E402
from elimination_model import div  # noqa: E402  (a / b as IEEE-754 divides)

GOLDEN = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "golden")
REFUSED = 65
decimal.getcontext().prec = 60
if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)


def g(value, digits):
    """A double as the lab writes it with `digits` significant digits: C's
    %g, a NaN of either sign "nan"."""
    if math.isnan(value):
        return "nan"
    return "%.*g" % (digits, value)


def correctly_rounded_power(a, n):
    """a ^ n for a whole n, the nearest double to the exact power."""
    exact = Fraction(a) ** n
    try:
        return float(exact)
    except OverflowError:
        return math.inf if exact > 0 else -math.inf


def nearest_double(value):
    """A Decimal, a Fraction or an mpmath real rounded to the nearest double
    (ties to even), an infinity of its sign beyond the largest; nan for an
    mpmath complex."""
    if isinstance(value, mpmath.mpc):
        return math.nan
    if isinstance(value, mpmath.mpf):
        if mpmath.isinf(value):
            return math.inf if value > 0 else -math.inf
        mantissa, exponent = value.man_exp if value else (0, 0)
        value = Fraction(int(mantissa)) * Fraction(2) ** exponent
    exact = Fraction(value)
    try:
        return float(exact)
    except OverflowError:
        return math.inf if exact > 0 else -math.inf


def correctly_rounded_log(v):
    """At 60 digits whatever the current context (a case's arithmetic)."""
    return float(decimal.Decimal(v).ln(decimal.Context(prec=60)))


# ------------------------------------------------------- working arithmetic

class Single(float):
    """A binary32 value: each operation exact in fractions, then rounded to
    the nearest single (ties to even), an overflow an infinity."""
    def __new__(cls, value):
        if isinstance(value, float) and not math.isfinite(value):
            return float.__new__(cls, value)
        exact = Fraction(value)
        rounded = nearest(exact, 24, -149, 128)
        return float.__new__(cls, math.copysign(math.inf, exact) if rounded is None else float(rounded))

    def _operation(operation):
        return lambda a, b: Single(operation(Fraction(float(a)), Fraction(float(b))))

    __add__ = _operation(lambda a, b: a + b)
    __radd__ = _operation(lambda a, b: b + a)
    __sub__ = _operation(lambda a, b: a - b)
    __rsub__ = _operation(lambda a, b: b - a)
    __mul__ = _operation(lambda a, b: a * b)
    __rmul__ = _operation(lambda a, b: b * a)
    __truediv__ = _operation(lambda a, b: a / b)
    __rtruediv__ = _operation(lambda a, b: b / a)

    def __neg__(self):
        return Single(-float(self))

    def __abs__(self):
        return Single(abs(float(self)))


def working_sqrt(v):
    """sqrt(v) rounded once in v's arithmetic. A decimal's: at 60 digits
    (half-even), then to the context's K digits by its rounding: the square
    root of a K-digit decimal that is not itself such a decimal or a tie
    between two lies more than 10^-(2K+2) of its size from any of them, so
    the first rounding does not decide the second. A single's: through the
    double's correctly rounded root (53 >= 2*24 + 2 bits: no double
    rounding)."""
    if isinstance(v, decimal.Decimal):
        return decimal.getcontext().plus(v.sqrt(decimal.Context(prec=60)))
    if isinstance(v, Single):
        return Single(math.sqrt(v))
    return math.sqrt(v)


def decimal_context(rounding, digits):
    """round K / chop K: the decimal type's context (its exponent range, no traps)."""
    return decimal.Context(prec=digits, rounding=decimal.ROUND_HALF_UP if rounding == "round" else decimal.ROUND_DOWN,
                           Emax=307, Emin=-307, traps=[])


def working_arithmetic(case):
    """(fl, context, default digits): fl stores a typed number in the case's
    arithmetic; context is the decimal context its operations round in."""
    words = case.get("arithmetic", "double").split()
    if words == ["double"]:
        return float, decimal.getcontext(), 6
    if words == ["single"]:
        return Single, decimal.getcontext(), 6
    context = decimal_context(words[0], int(words[1]))
    return context.create_decimal, context, int(words[1])


# ---------------------------------------------------------------- lab-iterate

def iterate(case):
    fl, context, default_digits = working_arithmetic(case)
    with decimal.localcontext(context):
        return iterate_in(case, fl, default_digits)


def correctly_rounded_root(square):
    """sqrt of a nonnegative Fraction to the nearest double: mpmath at 400
    bits, then the neighbours' midpoints compared with the square exactly."""
    if square == 0:
        return 0.0
    with mpmath.workprec(400):
        d = float(mpmath.sqrt(mpmath.mpf(square.numerator) / square.denominator))
    while True:
        up, down = math.nextafter(d, math.inf), math.nextafter(d, 0)
        high, low = (Fraction(d) + Fraction(up)) / 2, (Fraction(d) + Fraction(down)) / 2
        if square > high * high or (square == high * high and struct.unpack("<q", struct.pack("<d", d))[0] & 1):
            d = up
        elif square < low * low or (square == low * low and struct.unpack("<q", struct.pack("<d", d))[0] & 1):
            d = down
        else:
            return d


def exact_norm(v, norm):
    """The norm of a vector of Fractions, exact for inf and 1; for 2 the sum of squares."""
    if norm == "inf":
        return max(abs(t) for t in v)
    if norm == "1":
        return sum(abs(t) for t in v)
    return sum(t * t for t in v)


def rounded(value, norm):
    """An exact norm (for 2 its square) rounded once to double."""
    return correctly_rounded_root(value) if norm == "2" else float(value)


def iteration_measure(case, stop, norm, old, new, exact):
    """The stopping measure of the sweep from old to new, exact from their
    values and rounded once; inf (or, for the change in the infinity norm,
    the largest |new - old| in double) where an entry is not finite."""
    if not all(math.isfinite(float(t)) for t in old + new):
        if stop == "change" and norm == "inf":
            largest = 0.0
            for u, v in zip(old, new):
                d = abs(float(v - u))
                if d > largest:
                    largest = d
            return largest
        return math.inf
    x = [Fraction(t) for t in new]
    change = [Fraction(v) - Fraction(u) for u, v in zip(old, new)]
    if stop == "change":
        return rounded(exact_norm(change, norm), norm)
    if stop == "error":
        return rounded(exact_norm([t - e for t, e in zip(x, exact)], norm), norm)
    if stop == "residual":
        a = [[Fraction(t) for t in row] for row in case["A"]]
        r = [Fraction(case["b"][i]) - sum(a[i][j] * x[j] for j in range(len(x))) for i in range(len(x))]
        return rounded(exact_norm(r, norm), norm)
    size = exact_norm(x, norm)
    if size == 0:
        return 0.0 if exact_norm(change, norm) == 0 else math.inf
    return rounded(exact_norm(change, norm) / size, norm)


def iterate_in(case, fl, default_digits):
    a = [[fl(t) for t in row] for row in case["A"]]
    b = [fl(t) for t in case["b"]]
    n = len(a)
    x = [fl(t) for t in case.get("x0", ["0"] * n)]
    tol = number(case, "tol", "1e-6", fl)
    limit = int(case.get("max", "1000"))
    digits = int(case.get("digits", default_digits))
    method = case["method"]
    w = number(case, "omega", "1", fl)
    stop = case.get("stop", "change")
    norm = case.get("norm", "inf")
    exact = exact_solution(case["A"], case["b"])
    error_column = exact is not None and not (stop == "error" and norm == "inf")
    lines = [" ".join(["k"] + ["x%d" % (i + 1) for i in range(n)] + (["error"] if error_column else []) + [stop])]
    sweeps = 0
    overflow = 0
    while True:
        y = [0.0] * n
        for i in range(n):
            s = fl("0")
            for j in range(n):
                if j == i:
                    continue
                if method == "jacobi":
                    s = s + x[j] * a[i][j]
                else:
                    s = s + (y[j] if j < i else x[j]) * a[i][j]
            g_value = div(b[i] - s, a[i][i])
            if method == "sor":
                p = g_value * w
                q = fl("1") - w
                r = q * x[i]
                y[i] = p + r
            else:
                y[i] = g_value
        sweeps += 1
        change = iteration_measure(case, stop, norm, x, y, exact)
        columns = [str(sweeps)] + [g(float(v), digits) for v in y]
        if error_column:
            finite = all(math.isfinite(float(v)) for v in y)
            error = float(max(abs(Fraction(v) - e) for v, e in zip(y, exact))) if finite else math.inf
            columns.append(g(error, digits))
        lines.append(" ".join(columns + [g(float(change), digits)]))
        if overflow == 0 and not all(math.isfinite(v) for v in y):
            overflow = sweeps
        x = y
        # The run ends at the first sweep with an entry that is not finite.
        if not (change > tol and sweeps < limit) or overflow:
            break
    if overflow:
        lines.append("overflowed to inf or nan at sweep %d" % overflow)
    elif not change > tol:
        lines.append("settled at sweep %d" % sweeps)
    else:
        lines.append("sweep limit reached after %d sweeps" % sweeps)
    a = [[float(t) for t in row] for row in case["A"]]  # the radius and the dominance: A as read
    if not case.get("leave_rho_out"):
        if any(a[i][i] == 0 for i in range(n)):
            lines.append("rho undefined: a zero on the diagonal")
        else:
            lines.append("rho = " + g(nearest_double(case["rho"]), digits))
    row = next((i + 1 for i in range(n)
                if not abs(Fraction(a[i][i])) > sum(abs(Fraction(a[i][j])) for j in range(n) if j != i)), 0)
    lines.append("strictly diagonally dominant: " + ("yes" if row == 0 else "no (row %d)" % row))
    return "\n".join(lines) + "\n"


# ------------------------------------------------------------------ lab-solve

ELIMINATIONS = {"plain": ("none", False), "pivot": ("column", False), "scaled-pivot": ("scaled", False),
                "complete-pivot": ("complete", False), "gauss-jordan": ("none", True)}


def solve(case):
    fl, context, default_digits = working_arithmetic(case)
    with decimal.localcontext(context):
        return solve_in(case, fl, default_digits)


def solve_in(case, fl, default_digits):
    """lab-solve: the eliminations by elimination_model, the factorisations
    by factorisation_model, each stage or factor as the program prints it,
    every value in the arithmetic of fl (the growth's magnitudes as doubles)."""
    given = [[fl(t) for t in row] for row in case["A"]]
    b = [fl(t) for t in case["b"]]
    real_zero = fl("0")
    # The residual of refine one format wider: extended under double, double
    # under single (round K and chop K refuse refine).
    wide = factorisation_model.as_double if fl is Single else factorisation_model.extended
    to_real = Single if fl is Single else float
    n = len(given)
    digits = int(case.get("digits", default_digits))
    method = case["method"]
    lines = []

    def vec(values):
        return " ".join(g(v, digits) for v in values)

    def factor_lines(name, entry):
        lines.append(name + " =")
        for i in range(n):
            lines.append("  " + vec([entry(i, j) for j in range(n)]))

    largest_given = max(abs(float(v)) for row in given for v in row)
    largest = [largest_given]

    def write_array(array, stage, elimination):
        for i, row in enumerate(array):
            if elimination:
                lines.append("  " + vec(row[:n]) + " | " + g(row[n], digits))
            else:
                lines.append("  " + vec(row))
            largest[0] = max([largest[0]] + [abs(float(row[j])) for j in range(n)
                                             if elimination or not (j < i and j <= stage)])

    x = None
    solve_with = None
    growth = method in ELIMINATIONS or method in ("lu", "lu-pivot")
    if method in ELIMINATIONS:
        choice, jordan = ELIMINATIONS[method]

        def on_stage(k, p, q, multipliers, array):
            column = ", column %d" % (q + 1) if choice == "complete" else ""
            lines.append("stage %d: pivot row %d%s, multipliers %s" % (k + 1, p + 1, column, vec(multipliers)))
            write_array(array, k, True)

        if choice == "scaled":
            lines.append("scales " + vec([max(abs(float(v)) for v in row) for row in given]))
        x, zero, order, _, array = elimination_model.eliminate(given, b, choice, jordan, on_stage, real_zero)
        if zero:
            lines.append("stage %d: zero pivot, the elimination stops" % zero)
            write_array(array, zero - 1, True)
        if choice == "complete":
            lines.append("column order " + " ".join(str(c) for c in order))
    elif method in ("lu", "lu-pivot"):
        def on_stage(k, p, multipliers, array):
            lines.append("stage %d: pivot row %d, multipliers %s" % (k + 1, p + 1, vec(multipliers)))
            write_array(array, k, False)

        f, permutation, zero = factorisation_model.doolittle(given, method == "lu-pivot", on_stage)
        if zero:
            lines.append("stage %d: zero pivot, the factorisation stops" % zero)
            write_array(f, zero - 1, False)
        if not zero:
            factor_lines("L", lambda i, j: 1.0 if i == j else f[i][j] if j < i else 0.0)
            factor_lines("U", lambda i, j: f[i][j] if j >= i else 0.0)
            if permutation != list(range(1, n + 1)):
                factor_lines("P", lambda i, j: 1.0 if j == permutation[i] - 1 else 0.0)
        lines.append("permutation " + " ".join(str(v) for v in permutation))
        solve_with = lambda rhs: factorisation_model.doolittle_solve(f, permutation, rhs)
    elif method == "crout":
        f, zero = factorisation_model.crout(given)
        if zero:
            lines.append("stage %d: zero pivot, the factorisation stops" % zero)
        factor_lines("L", lambda i, j: f[i][j] if j <= i else 0.0)
        factor_lines("U", lambda i, j: 1.0 if i == j else f[i][j] if j > i else 0.0)
        solve_with = lambda rhs: factorisation_model.crout_solve(f, rhs)
    elif method == "cholesky":
        f, _ = factorisation_model.cholesky(given, working_sqrt)
        factor_lines("L", lambda i, j: f[i][j] if j <= i else 0.0)
        solve_with = lambda rhs: factorisation_model.cholesky_solve(f, rhs)
    elif method == "ldlt":
        f, _ = factorisation_model.ldlt(given)
        factor_lines("L", lambda i, j: 1.0 if i == j else f[i][j] if j < i else 0.0)
        lines.append("D = " + vec([f[i][i] for i in range(n)]))
        solve_with = lambda rhs: factorisation_model.ldlt_solve(f, rhs)
    else:  # thomas
        lower = [given[i][i - 1] if i > 0 else real_zero for i in range(n)]
        upper = [given[i][i + 1] if i < n - 1 else real_zero for i in range(n)]
        pivots, c, x, zero = factorisation_model.thomas(lower, [given[i][i] for i in range(n)], upper, b, real_zero)
        if zero:
            lines.append("stage %d: zero pivot, the solver stops" % zero)
        else:
            factor_lines("L", lambda i, j: pivots[i] if i == j else lower[i] if j == i - 1 else 0.0)
            factor_lines("U", lambda i, j: 1.0 if i == j else c[i] if j == i + 1 else 0.0)
    if solve_with is not None:
        x = solve_with(b)
    if x is not None:
        lines.append("x = " + vec(x))
        x = factorisation_model.refine(
            given, b, x, int(case.get("refine", "0")), solve_with, wide,
            lambda step, r, d, now: lines.append("refinement %d: r = %s, d = %s, x = %s"
                                                 % (step, vec(r), vec(d), vec(now))), to_real)
        residual = []
        for i in range(n):
            total = real_zero
            for j in range(n):
                total = total + given[i][j] * x[j]
            residual.append(b[i] - total)
        lines.append("r = " + vec(residual))
        if growth:
            lines.append("growth = " + g(div(largest[0], largest_given), digits))
    exact = exact_solution(case["A"], case["b"])
    if exact is None:
        lines.append("A is singular (rank %d)" % case["rank"])
    else:
        lines.append("x* = " + " ".join(str(v) for v in exact))
        if x is not None:
            lines.append("error = " + " ".join(g(float(Fraction(x[i]) - exact[i]) if math.isfinite(x[i]) else x[i], digits)
                                               for i in range(n)))
    return "\n".join(lines) + "\n"


def exact_solution(matrix, rhs):
    """The typed system solved in fractions (Gauss-Jordan); None where singular."""
    n = len(matrix)
    a = [[Fraction(t) for t in row] + [Fraction(rhs[i])] for i, row in enumerate(matrix)]
    for k in range(n):
        pivot = next((i for i in range(k, n) if a[i][k] != 0), None)
        if pivot is None:
            return None
        a[k], a[pivot] = a[pivot], a[k]
        for i in range(n):
            if i != k and a[i][k] != 0:
                factor = a[i][k] / a[k][k]
                a[i] = [a[i][j] - factor * a[k][j] for j in range(n + 1)]
    return [a[i][n] / a[i][i] for i in range(n)]



# ------------------------------------------- lab-solve: the further methods
# Scaled and complete pivoting, Gauss-Jordan, Crout, Cholesky, LDL^T, the
# tridiagonal solver, and refinement with the residual in the 64-bit
# extended format: their cases.

HILBERT_420 = [[str(420 // (i + j + 1)) for j in range(4)] for i in range(4)]
SECOND_DIFFERENCE = [[("2" if i == j else "-1" if abs(i - j) == 1 else "0") for j in range(4)] for i in range(4)]
ZERO_SECOND_PIVOT = {"A": [["1", "1", "0"], ["1", "1", "1"], ["0", "1", "1"]], "b": ["2", "3", "2"]}
SPD = [["4", "12", "-16"], ["12", "37", "-43"], ["-16", "-43", "98"]]

MORE_SOLVE_CASES = [
    # 30 x1 + 591400 x2 = 591700, 5.291 x1 - 6.13 x2 = 46.78: the scaled
    # comparison brings row 2 up, where column pivoting keeps row 1.
    ("lab-solve-scaled-pivot", "lab-solve",
     {"A": [["30", "591400"], ["5.291", "-6.13"]], "b": ["591700", "46.78"], "method": "scaled-pivot"}),
    ("lab-solve-complete-pivot", "lab-solve",
     {"A": [["1", "2", "8"], ["3", "1", "2"], ["2", "5", "1"]], "b": ["11", "6", "8"], "method": "complete-pivot"}),
    ("lab-solve-gauss-jordan", "lab-solve",
     {"A": [["2", "1", "-1"], ["-3", "-1", "2"], ["-2", "1", "2"]], "b": ["8", "-11", "-3"], "method": "gauss-jordan"}),
    ("lab-solve-crout", "lab-solve",
     {"A": [["2", "4", "-2"], ["4", "9", "-3"], ["-2", "-3", "7"]], "b": ["4", "13", "13"], "method": "crout"}),
    ("lab-solve-cholesky", "lab-solve", {"A": SPD, "b": ["0", "6", "39"], "method": "cholesky"}),
    ("lab-solve-ldlt", "lab-solve",
     {"A": [["2", "-1", "0"], ["-1", "2", "-1"], ["0", "-1", "2"]], "b": ["1", "0", "1"], "method": "ldlt",
      "digits": "17"}),
    ("lab-solve-thomas", "lab-solve", {"A": SECOND_DIFFERENCE, "b": ["1", "0", "0", "1"], "method": "thomas"}),
    # Nonsingular (det -1), but its second pivot is 1 - 1 * 1 = 0.
    ("lab-solve-thomas-zero-pivot", "lab-solve", dict(ZERO_SECOND_PIVOT, method="thomas")),
    # Crout stops there too, and its solve divides by the zero: y2 = 1/0,
    # y3 = 2 - inf, then x3 = -inf, x2 = inf, and x1's row meets 0 * (-inf):
    # nan, inf and -inf in x, r and the error.
    ("lab-solve-crout-zero-pivot", "lab-solve", dict(ZERO_SECOND_PIVOT, method="crout")),
    # 420 times the Hilbert matrix of order 4, x = 1: one step with the
    # residual in extended finds it.
    ("lab-solve-refine", "lab-solve",
     {"A": HILBERT_420, "b": ["875", "539", "399", "319"], "method": "crout", "refine": "2", "digits": "17"}),
    # 0.1 ... are not doubles: refinement settles on the solution of the
    # system the doubles hold, and its distance from x* stays.
    ("lab-solve-refine-lu-pivot", "lab-solve",
     {"A": [["0.1", "0.2", "0.3"], ["0.4", "0.5", "0.6"], ["0.7", "0.8", "1"]], "b": ["1", "1", "1"],
      "method": "lu-pivot", "refine": "3", "digits": "17"}),
    # Wilson's matrix, symmetric positive definite and ill-conditioned, b = 1:
    # x = (20, -12, -5, 3).
    ("lab-solve-refine-cholesky", "lab-solve",
     {"A": [["5", "7", "6", "5"], ["7", "10", "8", "7"], ["6", "8", "10", "9"], ["5", "7", "9", "10"]],
      "b": ["1", "1", "1", "1"], "method": "cholesky", "refine": "2", "digits": "17"}),
]

MORE_SOLVE_REFUSED = [
    ("lab-solve-cholesky-indefinite", "lab-solve", "A = [4 12 -16; 12 37 -43; -16 -43 88]\nb = [0 6 39]\nmethod = cholesky\n",
     "line 1, column 35: A is not positive definite: the determinant of its leading 3x3 block is -4, not positive"),
    ("lab-solve-ldlt-not-symmetric", "lab-solve", "A = [4 12\n     11 37]\nb = [0 6]\nmethod = ldlt\n",
     "line 2, column 6: A is not symmetric: a21 = 11 but a12 = 12"),
    ("lab-solve-thomas-not-tridiagonal", "lab-solve", "A = [2 -1 0; -1 2 -1; 1 -1 2]\nb = [1 0 1]\nmethod = thomas\n",
     "line 1, column 23: A is not tridiagonal: a31 = 1 is off its three diagonals"),
    ("lab-solve-refine-elimination", "lab-solve", "A = [2 1; 1 2]\nb = [3 3]\nmethod = pivot\nrefine = 1\n",
     "line 4, column 10: refine uses the factors of method = lu, lu-pivot, crout, cholesky or ldlt only"),
]

# ------------------------------------------------------------------ lab-roots

def number(case, name, otherwise=None, fl=float):
    """A number-valued name of a case: its value where the text is a constant
    expression (name + "_value", computed by the case in its arithmetic),
    else the decimal typed stored by fl (float: the nearest double)."""
    if name + "_value" in case:
        return case[name + "_value"]
    return fl(case.get(name, otherwise))


def roots(case):
    fl, context, default_digits = working_arithmetic(case)
    with decimal.localcontext(context):
        return roots_in(case, fl, default_digits)


def rounding_floor(u, v):
    """4 ulps of the larger of |u| and |v| in their arithmetic, as a double:
    binary64, binary32 (subnormals down to 2^-149), or K-digit decimal
    (10^(e - K + 1), e the exponent of the leading digit; the smallest step
    of the range for 0)."""
    larger = max(abs(u), abs(v))
    if isinstance(larger, decimal.Decimal):
        context = decimal.getcontext()
        exponent = context.Etiny() if larger == 0 else max(larger.adjusted() - context.prec + 1, context.Etiny())
        return float(4 * Fraction(10) ** exponent)
    if isinstance(larger, Single):
        exponent = -149 if larger == 0 else max(math.frexp(larger)[1] - 1 - 23, -149)
        return 4 * 2.0 ** exponent
    return 4 * math.ulp(larger)


def decimal_power(x, n):
    """x ^ n for a whole n in the current decimal context: the exact power
    rounded once."""
    exact = Fraction(x) ** n
    return decimal.Decimal(exact.numerator) / decimal.Decimal(exact.denominator)


def decimal_exp(x):
    """exp(x) in the current decimal context: the value at 60 digits rounded
    by the context."""
    return decimal.getcontext().plus(x.exp(decimal.Context(prec=60)))


def decimal_atan(x):
    """atan(x) for |x| < 1 in the current decimal context: the alternating
    series x - x^3/3 + x^5/5 - ... summed at 70 digits, rounded by the
    context."""
    context = decimal.getcontext()
    with decimal.localcontext(decimal.Context(prec=70)):
        x = decimal.Decimal(x)
        total = term = x
        k = 1
        while abs(term) >= decimal.Decimal(10) ** -75:
            term = -term * x * x
            k += 2
            total += term / k
    return context.plus(total)


def roots_in(case, fl, default_digits):
    """lab-roots in the arithmetic of fl. f_value is f, or g for fixed-point
    and steffensen. Each step's measure: the change |p_k - p_(k-1)| (the
    secant's of the pair that made the step; bisection's and regula falsi's
    first from the typed b), that over |p_k|, the residual |f(p_k)|
    (|g(p_k) - p_k| for g), or the width of the bracket after the step."""
    f = case["f_value"]
    digits = int(case.get("digits", default_digits))
    tol = number(case, "tol", "1e-10", fl)
    limit = int(case.get("max", "100"))
    method = case["method"]
    stop = case.get("stop", "width" if method == "bisection" else "change")
    lines = []
    if "df_text" in case:
        lines.append("df = " + case["df_text"])
    columns = {"bisection": "n a_n b_n p_n f(p_n)", "regula-falsi": "n a_n b_n p_n f(p_n)",
               "steffensen": "n p0 p1 p2 p", "fixed-point": "n p_n"}.get(method, "n p_n f(p_n)")
    lines.append(columns + " " + stop)
    # (change, u, v): each step's change and the two numbers it is the distance of.
    changes = []
    overflow = 0
    exact_root = no_sign = None  # the bracket methods' early ends: (step, point)
    steps = 0
    settled = False

    def measured(change, p, residual):
        if stop == "relative":
            return div(change, abs(p))
        if stop == "residual":
            return abs(residual)
        return change

    def ordered(u, v):
        return (v, u) if v < u else (u, v)

    if method in ("bisection", "regula-falsi"):
        a, b = number(case, "a", None, fl), number(case, "b", None, fl)
        previous = b
        if method == "bisection":
            left, right = (a, b) if f(a) < 0 else (b, a)
            low, high = left, right
        else:
            low, high = a, b
        measure = None
        while steps < limit:
            if method == "bisection":
                # Bisection asks its rule before each step.
                if stop == "width":
                    if not abs(right - left) > tol:
                        settled = True
                        break
                elif steps and not measure > tol:
                    settled = True
                    break
            steps += 1
            shown = ordered(low, high)
            if method == "bisection":
                p = (left + right) / 2
                v = f(p)
                if v > 0:
                    right = p
                elif v < 0:
                    left = p
                low, high = left, right
                changes.append((abs(right - left), left, right))
            else:
                fb = f(b)
                p = b - div(fb * (b - a), fb - f(a))
                v = f(p)
                if (v < 0 < fb) or (fb < 0 < v):
                    a = b
                changes.append((abs(p - b), b, p))
                b = p
                low, high = a, b
            change = abs(p - previous)
            previous = p
            measure = abs(high - low) if stop == "width" else measured(change, p, v)
            lines.append(" ".join([str(steps)] + [g(t, digits) for t in (shown[0], shown[1], p, v, measure)]))
            if method == "regula-falsi" and not math.isfinite(p):
                overflow = steps
                break
            # f(p) = 0 is a root; f(p) NaN gives no sign: either ends the run.
            if v == 0:
                exact_root = (steps, p)
                break
            if math.isnan(v):
                no_sign = (steps, p)
                break
            if method == "regula-falsi" and not measure > tol:
                settled = True
                break
    else:
        x0 = number(case, "x0", None, fl)
        x1 = number(case, "x1", "0", fl)
        df = case.get("df_value")
        while steps < limit:
            steps += 1
            shown = []
            if method == "newton":
                q = div(f(x0), df(x0))
                new = x0 - q
                change = abs(new - x0)
                changes.append((change, x0, new))
                x0 = new
            elif method == "secant":
                f0, f1 = f(x0), f(x1)
                new = div(f1 * x0 - f0 * x1, f1 - f0)
                change = abs(x1 - x0)
                changes.append((change, x0, x1))
                x0, x1 = x1, new
            else:
                if method == "fixed-point":
                    new = f(x0)
                else:
                    p1 = f(x0)
                    p2 = f(p1)
                    d = p1 - x0
                    denominator = (p2 - 2 * p1) + x0
                    new = p2 if denominator == 0 else x0 - div(d * d, denominator)
                    shown = [x0, p1, p2]
                change = abs(new - x0)
                changes.append((change, x0, new))
                x0 = new
            if method in ("fixed-point", "steffensen"):
                value = 0.0
                measure = measured(change, new, f(new) - new if stop == "residual" else 0.0)
                shown += [new, measure]
            else:
                value = f(new)
                measure = measured(change, new, value)
                shown = [new, value, measure]
            lines.append(" ".join([str(steps)] + [g(t, digits) for t in shown]))
            if not (math.isfinite(new) and math.isfinite(value) and math.isfinite(change)):
                overflow = steps  # the first step that is not finite ends the run
                break
            if not measure > tol:
                settled = True
                break
    if overflow:
        lines.append("overflowed to inf or nan at step %d" % overflow)
    elif exact_root:
        lines.append("exact root at step %d: f(%s) = 0" % (exact_root[0], g(float(exact_root[1]), digits)))
    elif no_sign:
        lines.append("no sign at step %d: f(%s) = nan" % (no_sign[0], g(float(no_sign[1]), digits)))
    elif settled:
        lines.append("settled at step %d" % steps)
    else:
        lines.append("step limit reached after %d steps" % steps)
    if settled and not (overflow or exact_root or no_sign):
        # Only changes above the rounding floor, 4 ulps of the larger of the
        # two numbers a change is the distance of, estimate the order.
        last = [float(c) for c, u, v in changes if math.isfinite(c) and float(c) > rounding_floor(u, v)][-3:]
        if len(last) < 3:
            lines.append("order: too few changes above the rounding floor to estimate")
        else:
            order = div(correctly_rounded_log(last[2] / last[1]), correctly_rounded_log(last[1] / last[0]))
            if math.isfinite(order):
                lines.append("order = " + g(order, digits))
            else:
                lines.append("order: the last three changes give no finite estimate")
    return "\n".join(lines) + "\n"


# ------------------------------------------------------------------ lab-float

FORMATS = [("single", 24, 8, -149, 128, False), ("double", 53, 11, -1074, 1024, False),
           ("extended", 64, 15, -16445, 16384, True)]


def nearest(value, precision, smallest_exponent, top):
    """The value of the format nearest the exact value (ties to even): None for
    an overflow to infinity. smallest_exponent: the exponent of the smallest
    subnormal; top: values are below 2^top."""
    if value == 0:
        return Fraction(0)
    sign = -1 if value < 0 else 1
    magnitude = abs(value)
    e = magnitude.numerator.bit_length() - magnitude.denominator.bit_length()
    if Fraction(2) ** e > magnitude:
        e -= 1
    # magnitude in [2^e, 2^(e+1)); quantum of the last bit:
    quantum_exponent = max(e - precision + 1, smallest_exponent)
    scaled = magnitude / Fraction(2) ** quantum_exponent
    integer = scaled.numerator // scaled.denominator
    rest = scaled - integer
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and integer % 2 == 1):
        integer += 1
    rounded = integer * Fraction(2) ** quantum_exponent
    if top is not None and rounded >= Fraction(2) ** top:
        return None
    return sign * rounded


def exact_text(value):
    if value == 0:
        return "0"
    sign = "-" if value < 0 else ""
    value = abs(value)
    k = value.denominator.bit_length() - 1  # a binary value: the denominator is 2^k
    digits = str((value * 10 ** k).numerator)
    if k:
        digits = digits.rjust(k + 1, "0")
        digits = digits[:-k] + "." + digits[-k:]
        digits = digits.rstrip("0").rstrip(".")
    return sign + digits


def exact_of(text):
    """The exact value a typed x stands for: a decimal, p/q, or a hexadecimal
    float (sign, 0x, hexadecimal digits with one '.', p and a power of two)."""
    sign = -1 if text.startswith("-") else 1
    body = text.lstrip("+-")
    if "/" in body:
        p, q = body.split("/")
        return sign * Fraction(int(p), int(q))
    if body[:2].lower() == "0x":
        mantissa, power = body[2:].lower().split("p")
        whole, _, after = mantissa.partition(".")
        digits = int((whole + after) or "0", 16)
        return sign * digits * Fraction(2) ** (int(power) - 4 * len(after))
    return Fraction(text)


def bits_of(name, hex_digits):
    """What bits32 or bits64 hold: ("finite", value, negative) by struct, or
    ("inf", None, negative), or ("nan", fraction field, negative)."""
    width, exponent_bits, code = {"bits32": (32, 8, ">f"), "bits64": (64, 11, ">d")}[name]
    pattern = int(hex_digits, 16)
    negative = pattern >> (width - 1) == 1
    fraction_bits = width - 1 - exponent_bits
    exponent = (pattern >> fraction_bits) & (2 ** exponent_bits - 1)
    fraction = pattern & (2 ** fraction_bits - 1)
    if exponent == 2 ** exponent_bits - 1:
        return ("inf", None, negative) if fraction == 0 else ("nan", fraction, negative)
    (value,) = struct.unpack(code, bytes.fromhex(hex_digits))
    return ("finite", Fraction(value), negative)


def stripped_hex(text):
    """float.hex's text as C's %a writes it: trailing zero digits and a bare
    point dropped."""
    mantissa, power = text.split("p")
    if "." in mantissa:
        mantissa = mantissa.rstrip("0").rstrip(".")
    return mantissa + "p" + power


def normalised_hex(value, precision, negative):
    """A nonzero value as 0x1.<fraction>p<power>, its fraction's
    precision - 1 bits padded to whole hexadecimal digits (a subnormal
    normalised too)."""
    magnitude = abs(value)
    e = magnitude.numerator.bit_length() - magnitude.denominator.bit_length()
    if Fraction(2) ** e > magnitude:
        e -= 1
    digits = (precision - 1 + 3) // 4
    fraction = (magnitude / Fraction(2) ** e - 1) * 16 ** digits
    assert fraction.denominator == 1
    text = "%0*x" % (digits, fraction.numerator)
    text = text.rstrip("0")
    return ("-" if negative else "") + "0x1" + ("." + text if text else "") + "p%+d" % e


def hex_float(value, name, precision, negative):
    if value == 0:
        return ("-" if negative else "") + "0x0p+0"
    if name == "single" or (name == "double" and abs(value) >= Fraction(2) ** -1022):
        return stripped_hex(float.hex(float(value)))
    return normalised_hex(value, precision, negative)


def encoding_hex(name, negative, biased, stored, exponent_bits, stored_bits, value=None):
    """The encoding in hexadecimal: single and double of a finite value by
    struct, the rest from the fields."""
    if value is not None and name in ("single", "double"):
        number = -0.0 if value == 0 and negative else float(value)
        return "0x" + struct.pack(">f" if name == "single" else ">d", number).hex()
    pattern = ((1 if negative else 0) << (exponent_bits + stored_bits)) | (biased << stored_bits) | stored
    return "0x%0*x" % ((1 + exponent_bits + stored_bits) // 4, pattern)


def special_lines(name, negative, fraction, precision, exponent_bits, explicit):
    """An infinity (fraction 0) or a NaN of the format: its fields line and hex."""
    fraction_bits = precision - 1
    stored = fraction | (2 ** fraction_bits if explicit else 0)
    stored_bits = precision if explicit else fraction_bits
    remark = "inf" if fraction == 0 else "quiet nan" if fraction >> (fraction_bits - 1) else "signalling nan"
    return ["%s: sign %d, exponent %s, significand %s (%s)"
            % (name, 1 if negative else 0, "1" * exponent_bits, format(stored, "0%db" % stored_bits), remark),
            "  hex = " + encoding_hex(name, negative, 2 ** exponent_bits - 1, stored, exponent_bits, stored_bits)]


def converted_nan(fraction, source_bits, name, precision):
    """A NaN's fraction field in another format: its bits at the top, the
    quiet bit set; unchanged in its own format."""
    target_bits = precision - 1
    if target_bits == source_bits:
        return fraction
    if target_bits > source_bits:
        moved = fraction << (target_bits - source_bits)
    else:
        moved = fraction >> (source_bits - target_bits)
    return moved | 2 ** (target_bits - 1)


def float_case(case):
    digits = int(case.get("digits", "6"))
    kind = "finite"
    if "x" in case:
        text = case["x"]
        lines = ["x = " + text]
        typed = exact_of(text)
        negative_zero = typed == 0 and text.startswith("-")
        typed_negative = text.startswith("-")
    else:
        name = "bits32" if "bits32" in case else "bits64"
        lines = ["%s = %s" % (name, case[name])]
        kind, typed, typed_negative = bits_of(name, case[name][2:])
        negative_zero = kind == "finite" and typed == 0 and typed_negative
        source_bits = 23 if name == "bits32" else 52
    for name, precision, exponent_bits, smallest, top, explicit in FORMATS:
        if kind != "finite":
            fraction = 0 if kind == "inf" else converted_nan(typed, source_bits, name, precision)
            lines += special_lines(name, typed_negative, fraction, precision, exponent_bits, explicit)
            continue
        value = nearest(typed, precision, smallest, top)
        if value is None:
            lines.append("%s: %s (beyond the largest %s)" % (name, "inf" if typed > 0 else "-inf", name))
            lines.append(special_lines(name, typed < 0, 0, precision, exponent_bits, explicit)[1])
            continue
        bias = 2 ** (exponent_bits - 1) - 1
        stored = precision if explicit else precision - 1
        negative = value < 0 or (value == 0 and (negative_zero or typed < 0))
        magnitude = abs(value)
        subnormal = False
        if magnitude == 0:
            biased, fraction = 0, 0
        else:
            e = magnitude.numerator.bit_length() - magnitude.denominator.bit_length()
            if Fraction(2) ** e > magnitude:
                e -= 1
            biased = e + bias
            if biased <= 0:
                subnormal = True
                biased = 0
                significand = magnitude / Fraction(2) ** (1 - bias - (precision - 1))
            else:
                significand = magnitude / Fraction(2) ** (e - (precision - 1))
            significand = int(significand)
            fraction = significand if explicit else significand % (2 ** (precision - 1))
        lines.append("%s: sign %d, exponent %s, significand %s%s"
                     % (name, 1 if negative else 0, format(biased, "0%db" % exponent_bits),
                        format(fraction, "0%db" % stored), " (subnormal)" if subnormal else ""))
        lines.append("  hex = " + encoding_hex(name, negative, biased, fraction, exponent_bits, stored, value))
        lines.append("  value = " + ("-" if negative and value == 0 else "") + exact_text(value))
        lines.append("  hex float = " + hex_float(value, name, precision, negative))
        lines.append("  error = " + g53(value - typed, digits))
        if magnitude == 0:
            ulp_exponent = smallest
        else:
            e = magnitude.numerator.bit_length() - magnitude.denominator.bit_length()
            if Fraction(2) ** e > magnitude:
                e -= 1
            ulp_exponent = max(e - precision + 1, smallest)
        lines.append("  ulp = " + g53(Fraction(2) ** ulp_exponent, digits))
        # The neighbours: the next values of the format up and down.
        above = next_value(value, precision, smallest, top, up=True)
        below = next_value(value, precision, smallest, top, up=False)
        lines.append("  above = " + ("inf" if above is None else exact_text(above)))
        lines.append("  below = " + ("-inf" if below is None else exact_text(below)))
    arithmetic = case.get("arithmetic", "double").split()
    if arithmetic[0] in ("round", "chop"):
        lines += decimal_arithmetic_lines(arithmetic[0], int(arithmetic[1]), kind, typed, typed_negative, digits)
    return "\n".join(lines) + "\n"


def decimal_arithmetic_lines(rule, k, kind, typed, negative, digits):
    """fl(x) in K-digit decimal arithmetic (decimal's ROUND_HALF_UP: ties away
    from zero; ROUND_DOWN: toward zero) and its relative error beside the
    bound 1/2 * 10^(1-K) or 10^(1-K)."""
    head = "%s %d: " % (rule, k)
    if kind != "finite":
        return [head + "fl(x) undefined: x is " + ("nan" if kind == "nan" else "-inf" if negative else "inf")]
    with decimal.localcontext() as context:
        context.prec = k
        context.rounding = decimal.ROUND_HALF_UP if rule == "round" else decimal.ROUND_DOWN
        context.Emax, context.Emin = decimal.MAX_EMAX, decimal.MIN_EMIN
        exact = decimal.Decimal(typed.numerator) / decimal.Decimal(typed.denominator)
    rounded = Fraction(exact)
    # %#.Kg of the double nearest: a decimal of at most 15 digits reads back
    # from its double; a point with nothing after it dropped.
    text = ("%#.*g" % (k, float(rounded))).rstrip(".")
    if "e" in text:
        significand, power = text.split("e")
        text = significand.rstrip(".") + "e" + power
    lines = [head + "fl(x) = " + text]
    if typed == 0:
        return lines + ["  relative error undefined: x is 0"]
    error = abs(rounded - typed) / abs(typed)
    bound = (Fraction(1, 2) if rule == "round" else Fraction(1)) * Fraction(10) ** (1 - k)
    relation = "<" if error < bound else "=" if error == bound else ">"
    return lines + ["  relative error = %s %s bound %s" % (g(float(error), digits), relation, g(float(bound), digits))]


def next_value(value, precision, smallest, top, up):
    step_sign = 1 if up else -1
    magnitude = abs(value)
    if value == 0:
        return step_sign * Fraction(2) ** smallest
    e = magnitude.numerator.bit_length() - magnitude.denominator.bit_length()
    if Fraction(2) ** e > magnitude:
        e -= 1
    quantum = Fraction(2) ** max(e - precision + 1, smallest)
    away = (value > 0) == up
    if not away and magnitude == Fraction(2) ** e and e - precision + 1 > smallest:
        quantum /= 2  # stepping down across a power of two
    result = value + step_sign * quantum
    if abs(result) >= Fraction(2) ** top:
        return None
    return result


def g53(value, digits):
    """An exact value rounded to 53 bits, the exponent unbounded, written as
    C's %.<digits>g writes it."""
    if value == 0:
        return "0"
    rounded = nearest(value, 53, -10 ** 9, None)
    with decimal.localcontext() as context:
        context.prec = 20000
        exact = decimal.Decimal(rounded.numerator) / decimal.Decimal(rounded.denominator)
        scientific = format(exact, ".%de" % (digits - 1))
    significand, power = scientific.split("e")
    power = int(power)
    if -4 <= power < digits:
        with decimal.localcontext() as context:
            context.prec = 20000
            text = format(decimal.Decimal(scientific), "f")
        if "." in text:
            text = text.rstrip("0").rstrip(".")
        return text
    if "." in significand:
        significand = significand.rstrip("0").rstrip(".")
    return "%se%s%02d" % (significand, "-" if power < 0 else "+", abs(power))


# ------------------------------------------------------------------ the cases

def exp_cr(x):
    return float(decimal.Decimal(x).exp())


def cube_less(x):
    return (correctly_rounded_power(x, 3) - 2 * x) - 5


def taylor(x, term, k):
    """The alternating Taylor series term - term x^2 / ((k+1)(k+2)) + ... in
    decimal, to the context's precision (cos: 1, 0; sin: x, 1)."""
    total = term
    while True:
        k += 2
        term = -term * x * x / (k * (k - 1))
        if abs(term) < decimal.Decimal(10) ** -70:
            return total
        total += term


def decimal_cos(x):
    """cos(x) in decimal, by its Taylor series to the context's precision."""
    return taylor(x, decimal.Decimal(1), 0)


def decimal_sin(x):
    """sin(x) in decimal, by its Taylor series to the context's precision."""
    return taylor(x, x, 1)


def decimal_pi():
    """pi in decimal (Machin: 16 atan(1/5) - 4 atan(1/239))."""
    def atan_of_inverse(m):
        total, power, k = decimal.Decimal(0), decimal.Decimal(1) / m, 1
        while power > decimal.Decimal(10) ** -70:
            total += (power / k) if k % 4 == 1 else -(power / k)
            power /= m * m
            k += 2
        return total
    return 16 * atan_of_inverse(5) - 4 * atan_of_inverse(239)


# The 10x10 tridiagonal matrix of 4 and -1: Jacobi's eigenvalues are
# cos(k pi / 11) / 2, Gauss-Seidel's their squares (consistently ordered).
TEN = {"A": [[("4" if i == j else "-1" if abs(i - j) == 1 else "0") for j in range(10)] for i in range(10)],
       "b": ["1"] * 10}
COS_PI_OVER_11 = decimal_cos(decimal_pi() / 11)

TRIDIAGONAL = {"A": [["4", "-1", "0"], ["-1", "4", "-1"], ["0", "-1", "4"]], "b": ["2", "4", "10"]}
SQRT2_OVER_4 = decimal.Decimal(2).sqrt() / 4

# name: (program, values, text order); a main case (named after its program)
# is the sample input of programs.tsv.
CASES = [
    ("lab-iterate", "lab-iterate", dict(TRIDIAGONAL, method="jacobi", rho=SQRT2_OVER_4)),
    ("lab-iterate-gauss-seidel", "lab-iterate",
     dict(TRIDIAGONAL, x0=["1", "1", "1"], method="gauss-seidel", tol="1e-12", digits="10", rho=decimal.Decimal("0.125"))),
    ("lab-iterate-sor", "lab-iterate", dict(TRIDIAGONAL, method="sor", omega="1.5", tol="1e-8", rho=decimal.Decimal("0.5"))),
    # Under-relaxed (omega 0.5 below the best 1.03): the largest root of
    # (l + w - 1)^2 = l w^2 mu^2 with mu^2 = 1/8, l = (33 + sqrt(65))/64.
    ("lab-iterate-under-relaxed", "lab-iterate",
     dict(TRIDIAGONAL, method="sor", omega="0.5", max="5", rho=(33 + decimal.Decimal(65).sqrt()) / 64)),
    ("lab-iterate-ten", "lab-iterate",
     dict(TEN, method="gauss-seidel", max="3", digits="10", rho=COS_PI_OVER_11 * COS_PI_OVER_11 / 4)),
    ("lab-iterate-overflow", "lab-iterate",
     {"A": [["1", "1e100"], ["1e100", "1"]], "b": ["1", "1"], "x0": ["1", "1"], "method": "jacobi", "max": "8",
      "rho": decimal.Decimal(Fraction(float("1e100")).numerator)}),
    ("lab-iterate-limit", "lab-iterate", dict(TRIDIAGONAL, method="jacobi", tol="0", max="3", rho=SQRT2_OVER_4)),
    ("lab-solve", "lab-solve", {"A": [["0.0001", "1"], ["1", "1"]], "b": ["1", "2"], "method": "plain"}),
    ("lab-solve-pivot", "lab-solve", {"A": [["0.0001", "1"], ["1", "1"]], "b": ["1", "2"], "method": "pivot", "digits": "17"}),
    ("lab-solve-lu-pivot", "lab-solve",
     {"A": [["2", "1", "1"], ["4", "3", "3"], ["8", "7", "9"]], "b": ["4", "10", "24"], "method": "lu-pivot"}),
    ("lab-solve-lu", "lab-solve", {"A": [["0.1", "0.2"], ["0.3", "0.4"]], "b": ["0.5", "1.1"], "method": "lu", "digits": "17"}),
    ("lab-solve-singular", "lab-solve",
     {"A": [["0.1", "0.3"], ["0.3", "0.9"]], "b": ["0.4", "1.2"], "method": "plain", "rank": 1}),
    ("lab-roots", "lab-roots", {"f": "x^3-2*x-5", "method": "newton", "x0": "2", "f_value": cube_less,
                                "df_text": "3*x^2 - 2", "df_value": lambda x: 3 * correctly_rounded_power(x, 2) - 2}),
    ("lab-roots-bisection", "lab-roots",
     {"f": "x^2 - 2", "method": "bisection", "a": "2", "b": "0", "tol": "1e-6",
      "f_value": lambda x: correctly_rounded_power(x, 2) - 2}),
    ("lab-roots-secant", "lab-roots",
     {"f": "x^3 + x^2 - 3*x - 3", "method": "secant", "x0": "1.5", "x1": "1.6", "tol": "1e-12", "digits": "10",
      "f_value": lambda x: ((correctly_rounded_power(x, 3) + correctly_rounded_power(x, 2)) - 3 * x) - 3}),
    ("lab-roots-newton-df", "lab-roots",
     {"f": "exp(x) - 2", "df": "exp(x)", "method": "newton", "x0": "1", "digits": "17",
      "f_value": lambda x: exp_cr(x) - 2, "df_value": exp_cr}),
    ("lab-roots-limit", "lab-roots",
     {"f": "x^2 + 1", "method": "newton", "x0": "0.5", "max": "5", "f_value": lambda x: correctly_rounded_power(x, 2) + 1,
      "df_text": "2*x", "df_value": lambda x: 2 * x}),
    ("lab-float", "lab-float", {"x": "0.1"}),
    ("lab-float-subnormal", "lab-float", {"x": "1e-310", "digits": "17"}),
    ("lab-float-overflow", "lab-float", {"x": "1e39"}),
    ("lab-float-negative-zero", "lab-float", {"x": "-0"}),
]

# Runs that end where the method ends, NaN written "nan" on every platform,
# and the order estimated above the rounding floor.

def real_sqrt(v):
    return math.sqrt(v) if v >= 0 else math.nan


RUN_END_CASES = [
    # 0/0 on the diagonal: the first sweep's first entry is NaN, the run ends there.
    ("lab-iterate-nan", "lab-iterate",
     {"A": [["0", "1"], ["1", "1"]], "b": ["1", "1"], "x0": ["0", "1"], "method": "jacobi"}),
    # Jacobi's radius sqrt(6): the entries grow to inf at sweep 794 of the 100000 allowed.
    ("lab-iterate-overflow-long", "lab-iterate",
     {"A": [["1", "2"], ["3", "1"]], "b": ["1", "1"], "method": "jacobi", "max": "100000",
      "rho": decimal.Decimal(6).sqrt()}),
    ("lab-solve-nan", "lab-solve", {"A": [["1", "1"], ["1", "1"]], "b": ["2", "2"], "method": "plain", "rank": 1}),
    # The first midpoint is the root.
    ("lab-roots-bisection-exact", "lab-roots",
     {"f": "x", "method": "bisection", "a": "-1", "b": "1", "f_value": lambda x: x}),
    # f is NaN where |x| < 1/2, inside the bracket.
    ("lab-roots-bisection-nan", "lab-roots",
     {"f": "x + 0*sqrt(x^2 - 0.25)", "method": "bisection", "a": "-1", "b": "2",
      "f_value": lambda x: x + 0 * real_sqrt(correctly_rounded_power(x, 2) - 0.25)}),
    # No root: each step nearly doubles x until x^2 overflows and the step is inf.
    ("lab-roots-newton-overflow", "lab-roots",
     {"f": "1/x", "df": "-1/x^2", "method": "newton", "x0": "1e150", "f_value": lambda x: div(1.0, x),
      "df_value": lambda x: div(-1.0, correctly_rounded_power(x, 2))}),
    # Settles with a change of 0: the order from the three changes before it.
    ("lab-roots-cos-tiny-tolerance", "lab-roots",
     {"f": "cos(x) - x", "method": "newton", "x0": "1", "tol": "1e-300", "digits": "10",
      "f_value": lambda x: float(decimal_cos(decimal.Decimal(x))) - x, "df_text": "-sin(x) - 1",
      "df_value": lambda x: -float(decimal_sin(decimal.Decimal(x))) - 1}),
    # The last change, 2.22e-16 at 0.619, is within 4 ulps: rounding noise, left out.
    ("lab-roots-exp-rounding-floor", "lab-roots",
     {"f": "exp(x) - 3*x", "method": "newton", "x0": "0", "f_value": lambda x: exp_cr(x) - 3 * x,
      "df_text": "exp(x) - 3", "df_value": lambda x: exp_cr(x) - 3}),
]

# Signs and roundings that the cases above never meet: a negative exact
# solution, quotients that are not exact (a/b is not a*(1/b) there: no
# numerator is a power of two), and a
# function value in the subnormal range (exp's exact value, rounded to 53
# bits first, would be a tie between two subnormals and round to the wrong
# one). The subnormal's line comes from a Newton step with df = 1/0: f/inf
# is 0, so the step stays at x0 and prints f(x0).
SIGN_AND_ROUNDING_CASES = [
    ("lab-solve-negative", "lab-solve", {"A": [["2", "1"], ["1", "3"]], "b": ["-1", "2"], "method": "plain"}),
    ("lab-solve-quotients", "lab-solve",
     {"A": [["7", "1"], ["-5", "10"]], "b": ["-3", "1"], "method": "plain", "digits": "17"}),
    ("lab-solve-lu-quotients", "lab-solve",
     {"A": [["7", "1"], ["-5", "10"]], "b": ["-3", "1"], "method": "lu", "digits": "17"}),
    ("lab-roots-quotient", "lab-roots",
     {"f": "5/x - 0.7", "method": "newton", "x0": "2", "digits": "17", "f_value": lambda x: 5 / x - 0.7,
      "df_text": "-5/x^2", "df_value": lambda x: -5 / correctly_rounded_power(x, 2)}),
    ("lab-roots-subnormal", "lab-roots",
     {"f": "exp(x)", "df": "1/0", "method": "newton", "x0": "-709.58682057847591", "digits": "17",
      "f_value": exp_cr, "df_value": lambda x: math.inf}),
]

# ------------------------------------------------- the radius at any scale

def iteration_matrix(case):
    """N^-1 M of the typed doubles in fractions, by forward substitution with
    the lower triangular N."""
    a = [[Fraction(float(t)) for t in row] for row in case["A"]]
    n = len(a)
    jacobi = case["method"] == "jacobi"
    w = Fraction(float(case.get("omega", "1")))
    lower = [[a[i][j] if j == i else (0 if jacobi or j > i else w * a[i][j]) for j in range(n)] for i in range(n)]
    rest = [[(-a[i][j] if j != i else 0) if jacobi else
             ((1 - w) * a[i][j] if j == i else (-w * a[i][j] if j > i else 0)) for j in range(n)] for i in range(n)]
    t = [[Fraction(0)] * n for _ in range(n)]
    for c in range(n):
        for i in range(n):
            t[i][c] = (rest[i][c] - sum(lower[i][j] * t[j][c] for j in range(i))) / lower[i][i]
    return t


def characteristic_polynomial(t):
    """det(xI - T), highest power first, by Faddeev and LeVerrier in fractions."""
    n = len(t)
    coefficients = [Fraction(1)]
    m = [[Fraction(0)] * n for _ in range(n)]
    for k in range(1, n + 1):
        for i in range(n):
            m[i][i] += coefficients[-1]
        m = [[sum(t[i][l] * m[l][j] for l in range(n)) for j in range(n)] for i in range(n)]
        coefficients.append(-sum(m[i][i] for i in range(n)) / k)
    return coefficients


def radius_from_roots(case):
    """The largest modulus of the characteristic polynomial's roots (its
    zero roots taken out), by mpmath's polyroots at 400 digits, as a
    Fraction."""
    coefficients = characteristic_polynomial(iteration_matrix(case))
    while coefficients[-1] == 0:
        coefficients.pop()
    if len(coefficients) == 1:
        return Fraction(0)
    # x = s y with s a power of two near the roots' size: polyroots starts
    # from points of the unit circle.
    leading = coefficients[0]
    shift = max(round((math.log2(abs(c / leading).numerator) - math.log2(abs(c / leading).denominator)) / i)
                for i, c in enumerate(coefficients) if i > 0 and c != 0)
    scale = Fraction(2) ** shift
    scaled = [c / leading / scale ** i for i, c in enumerate(coefficients)]
    with mpmath.workdps(400):
        roots = mpmath.polyroots([mpmath.mpf(c.numerator) / c.denominator for c in scaled],
                                 maxsteps=400, extraprec=1600)
        largest = max(abs(r) for r in roots) * mpmath.mpf(2) ** shift
        mantissa, exponent = largest.man_exp
        return Fraction(mantissa) * Fraction(2) ** exponent


def exact_square_root(square):
    """The square root of a rational square, exactly."""
    top, bottom = math.isqrt(square.numerator), math.isqrt(square.denominator)
    assert top * top == square.numerator and bottom * bottom == square.denominator
    return Fraction(top, bottom)


def nilpotent_index(case):
    """The least k with T^k = 0 (fractions), None where T is not nilpotent."""
    t = iteration_matrix(case)
    n = len(t)
    power = t
    for k in range(1, n + 1):
        if all(v == 0 for row in power for v in row):
            return k
        power = [[sum(power[i][l] * t[l][j] for l in range(n)) for j in range(n)] for i in range(n)]
    return None


def radius_case(name, values, rho=None):
    """A lab-iterate case of the radius at any scale: one sweep, 17 digits;
    rho from its closed form where given, else from the roots."""
    case = dict({"max": "1", "digits": "17"}, **values)
    case["rho"] = radius_from_roots(case) if rho is None else rho
    return (name, "lab-iterate", case)


def complex_pair_modulus(case):
    """The modulus of the eigenvalues of a 2x2 iteration matrix whose two
    are a complex pair: the square root of its determinant, exactly."""
    _, trace, determinant = characteristic_polynomial(iteration_matrix(case))
    assert trace * trace < 4 * determinant
    return exact_square_root(determinant)


SOR_PAIR = {"A": [["1", "1"], ["-1", "1"]], "b": ["1", "1"], "method": "sor"}
TWO_53 = "9007199254740992"
NILPOTENT = {"A": [["1", "-1", "-1"], ["-1", "1", "0"], ["1", "0", "1"]], "b": ["1", "1", "1"], "method": "jacobi"}
# Jacobi on a tridiagonal matrix of unit diagonal: the eigenvalues are 0 and
# the square roots of a12 a21 + a23 a32; 2^53 * 2^53 + 5 * 3602879701896397
# is (2^53 + 1)^2 (2^54 + 1 = 5 * 3602879701896397), the radius the midpoint
# of 2^53 and 2^53 + 2, which rounds to the even 2^53.
TIE_SQUARE = Fraction(2 ** 53) ** 2 + 5 * Fraction(3602879701896397)

RADIUS_CASES = [
    # Off-diagonal entries 1e200 and 1e-200: the radius is the square root
    # of their product, 1 within a few units in the last place.
    radius_case("lab-iterate-radius-scaled", {"A": [["1", "1e200"], ["1e-200", "1"]], "b": ["1", "1"],
                                              "method": "jacobi"}),
    radius_case("lab-iterate-radius-tiny-diagonal", {"A": [["1e-300", "-2"], ["-3", "1"]], "b": ["1", "1"],
                                                     "method": "jacobi"}),
    radius_case("lab-iterate-radius-tiny-pivot", {"A": [["1e-300", "1"], ["1", "1"]], "b": ["1", "1"],
                                                  "method": "jacobi"}),
    # The Jacobi matrix cubed is zero (in fractions): every eigenvalue is 0.
    radius_case("lab-iterate-radius-nilpotent", NILPOTENT, Fraction(0) if nilpotent_index(NILPOTENT) == 3 else None),
    # SOR at its best factor: mu^2 = 16/25, w = 2 / (1 + sqrt(1 - mu^2)) = 1.25,
    # (l + w - 1)^2 = l w^2 mu^2 is (l - 1/4)^2: a defective eigenvalue 1/4.
    radius_case("lab-iterate-radius-defective", {"A": [["5", "4"], ["4", "5"]], "b": ["1", "1"], "method": "sor",
                                                 "omega": "1.25"}, Fraction(1, 4)),
    # Over-relaxed, not symmetric: the largest eigenvalues a complex pair.
    radius_case("lab-iterate-radius-complex", {"A": [["4", "1", "-2"], ["-3", "5", "1"], ["2", "-2", "3"]],
                                               "b": ["1", "2", "3"], "method": "sor", "omega": "1.3"}),
    # A tie: the radius 2^53 + 1 exactly, a real eigenvalue.
    radius_case("lab-iterate-radius-tie", {"A": [["1", TWO_53, "0"], [TWO_53, "1", "5"], ["0", "3602879701896397", "1"]],
                                           "b": ["1", "1", "1"], "method": "jacobi"}, exact_square_root(TIE_SQUARE)),
    # SOR on [1 1; -1 1] with w = 2^-54: a complex pair of modulus 1 - w
    # exactly, the midpoint of 1 - 2^-53 and 1, which rounds to the even 1;
    # then w = 2^-54 + 2^-106, the modulus 2^-106 below that midpoint.
    radius_case("lab-iterate-radius-tie-complex", dict(SOR_PAIR, omega=repr(2.0 ** -54)),
                complex_pair_modulus(dict(SOR_PAIR, omega=repr(2.0 ** -54)))),
    radius_case("lab-iterate-radius-near-tie", dict(SOR_PAIR, omega=repr(2.0 ** -54 + 2.0 ** -106)),
                complex_pair_modulus(dict(SOR_PAIR, omega=repr(2.0 ** -54 + 2.0 ** -106)))),
    # Gauss-Seidel on [q 1; 1 1], q = 1 - 2^-53: the eigenvalues 0 and 1/q,
    # 2^-106 above the midpoint of 1 and 1 + 2^-52, which a 64-bit enclosure
    # of it rounds to.
    radius_case("lab-iterate-radius-above-tie", {"A": [[repr(1 - 2.0 ** -53), "1"], ["1", "1"]], "b": ["1", "1"],
                                                 "method": "gauss-seidel"}, 1 / Fraction(1 - 2.0 ** -53)),
    # Beyond the double range (1e600) and below its normal range (1e-320).
    radius_case("lab-iterate-radius-overflow", {"A": [["1e-300", "1e300"], ["1e300", "1e-300"]], "b": ["1", "1"],
                                                "method": "jacobi"}),
    radius_case("lab-iterate-radius-subnormal", {"A": [["1e300", "1e-20"], ["1e-20", "1e300"]], "b": ["1", "1"],
                                                 "method": "jacobi"}),
    # rho = no: the radius left out.
    ("lab-iterate-no-radius", "lab-iterate", dict(TRIDIAGONAL, method="jacobi", rho_line="no", leave_rho_out=True)),
]

# Refused problems: the text as typed and the one line expected.
REFUSED_CASES = [
    ("lab-iterate-ragged-row", "lab-iterate", "A = [4 1 0; 1 4; 0 1 4]\nb = [1 2 3]\nmethod = jacobi\n",
     "line 1, column 13: A row 2 has 2 entries, expected 3"),
    ("lab-iterate-unknown-method", "lab-iterate", "A = [2 1; 1 2]\nb = [1 1]\nmethod = newton  # not a sweep\n",
     "line 3, column 10: method must be jacobi, gauss-seidel or sor, not 'newton'"),
    ("lab-iterate-missing-b", "lab-iterate", "# no right-hand side\nA = [2 1; 1 2]\nmethod = jacobi\n",
     "line 4, column 1: b is missing: expected a line b = [b1 b2 ...]"),
    ("lab-solve-not-square", "lab-solve", "A = [1 2 3\n     4 5 6]\nb = [1 2]\nmethod = lu\n",
     "line 1, column 5: A has 2 rows of 3 entries, expected a square matrix"),
    ("lab-solve-unclosed", "lab-solve", "A = [1 2; 3 4\nb = [1 2]\nmethod = lu\n",
     "line 2, column 1: expected a number, found 'b'"),
    ("lab-roots-same-signs", "lab-roots", "f = x^2 + 1\nmethod = bisection\na = -1\nb = 1\n",
     "line 3, column 5: f(a) = 2 and f(b) = 2 do not have opposite signs: expected a bracket [a, b] of a sign change"),
    ("lab-roots-bad-expression", "lab-roots", "f = x^^2\nmethod = newton\nx0 = 1\n",
     "line 1, column 7: f: expected a number, x, pi, e, a function or '(', found '^'"),
    ("lab-roots-unknown-function", "lab-roots", "f = sinc(x)\nmethod = newton\nx0 = 1\n",
     "line 1, column 5: f: unknown name 'sinc', expected x, pi, e or one of sqrt exp log sin cos tan atan abs sinh "
     "cosh tanh asin acos ln log10 log2 cbrt"),
    ("lab-float-not-decimal", "lab-float", "x = 0x10\n",
     "line 1, column 9: expected the exponent p of the hexadecimal float '0x10', found the end of the line"),
]

# Refused where the run ends where the method ends: f(a) = 0/0 is "nan".
RUN_END_REFUSED_CASES = [
    ("lab-roots-nan-end", "lab-roots", "f = x/x\nmethod = bisection\na = 0\nb = 1\n",
     "line 3, column 5: f(a) = nan and f(b) = 1 do not have opposite signs: expected a bracket [a, b] of a sign change"),
]
# ------------------------------------- lab-float: p/q, hexadecimal floats, bits
# x as a fraction and as a hexadecimal float, each rounded from its exact
# value (the first fraction is 1 + 2^-24 + 2^-54: through a double it would
# be a tie in single and round down); the bits of a single or a double (an
# infinity, NaNs, subnormals); K-digit decimal arithmetic, its ties away
# from zero, its carry, and single arithmetic, which changes nothing.
FLOAT_FORM_CASES = [
    ("lab-float-fraction-double-rounding", "lab-float", {"x": "18014399583223809/18014398509481984", "digits": "17"}),
    ("lab-float-fraction-negative", "lab-float", {"x": "-2/7"}),
    ("lab-float-hex", "lab-float", {"x": "0x1.999999999999ap-4"}),
    ("lab-float-hex-subnormal", "lab-float", {"x": "0x0.0000000000001p-1022"}),
    ("lab-float-hex-overflow", "lab-float", {"x": "-0X1P1024"}),
    ("lab-float-bits32", "lab-float", {"bits32": "0x3dcccccd"}),
    ("lab-float-bits32-inf", "lab-float", {"bits32": "0x7f800000"}),
    ("lab-float-bits32-nan", "lab-float", {"bits32": "0x7fc00001"}),
    ("lab-float-bits64-signalling-nan", "lab-float", {"bits64": "0xFFF0000000000801"}),
    ("lab-float-bits64-subnormal", "lab-float", {"bits64": "0x0000000000000001"}),
    ("lab-float-round", "lab-float", {"x": "1/3", "arithmetic": "round 4"}),
    ("lab-float-chop", "lab-float", {"x": "2/3", "arithmetic": "chop 3"}),
    ("lab-float-round-tie", "lab-float", {"x": "0.12345", "arithmetic": "round 4"}),
    ("lab-float-round-tie-negative", "lab-float", {"x": "-0.12345", "arithmetic": "round 4", "digits": "3"}),
    ("lab-float-round-carry", "lab-float", {"x": "99995e-5", "arithmetic": "round 4"}),
    ("lab-float-chop-large", "lab-float", {"x": "0x1.8p70", "arithmetic": "chop 5"}),
    ("lab-float-round-nan", "lab-float", {"bits32": "0xffc00000", "arithmetic": "round 2"}),
    ("lab-float-arithmetic-single", "lab-float", {"x": "0.1", "arithmetic": "single"}),
]

FLOAT_FORM_REFUSED = [
    ("lab-float-zero-denominator", "lab-float", "x = 1/0\n",
     "line 1, column 7: the fraction '1/0' has no value: its denominator is 0"),
    ("lab-float-two-values", "lab-float", "bits32 = 0x3dcccccd\nx = 0.1\n",
     "line 2, column 5: x is a second value beside bits32 on line 1: give one of x, bits32 and bits64"),
    ("lab-float-bits32-short", "lab-float", "bits32 = 0x3dccccc\n",
     "line 1, column 10: bits32 takes 8 hexadecimal digits after 0x, not 7: '0x3dccccc'"),
    ("lab-float-hex-no-exponent-digits", "lab-float", "x = 0x1.8p+\n",
     "line 1, column 12: expected the decimal digits of the exponent of '0x1.8p+', found the end of the line"),
    ("lab-float-round-zero", "lab-float", "x = 1/3\narithmetic = round 0\n",
     "line 2, column 20: K must be a whole number from 1 to 15, not '0'"),
    ("lab-float-chop-sixteen", "lab-float", "x = 1/3\narithmetic = chop 16\n",
     "line 2, column 19: K must be a whole number from 1 to 15, not '16'"),
]

CASES += MORE_SOLVE_CASES
REFUSED_CASES += MORE_SOLVE_REFUSED


# ------------------------------------------- lab-roots: the roots chapter
# Fixed-point iteration, Steffensen's method and regula falsi; the stopping
# measures; the further functions and the derivatives simplified; constant
# expressions as values; and their refusals. The functions are mpmath's at
# 300 bits rounded to the nearest double (Debian's python3-mpmath).

try:
    import mpmath
except ImportError:  # Debian's package beside a Python of its own
    sys.path.append("/usr/lib/python3/dist-packages")
    import mpmath
mpmath.mp.prec = 300


def correctly_rounded(function):
    """x -> the double nearest function(x), function one of mpmath's."""
    return lambda x: nearest_double(function(mpmath.mpf(x)))


sinh_cr, cosh_cr, tanh_cr = (correctly_rounded(fn) for fn in (mpmath.sinh, mpmath.cosh, mpmath.tanh))
asin_cr, acos_cr, cbrt_cr = (correctly_rounded(fn) for fn in (mpmath.asin, mpmath.acos, mpmath.cbrt))
cos_cr, sin_cr, ln_cr = (correctly_rounded(fn) for fn in (mpmath.cos, mpmath.sin, mpmath.log))
log10_cr = correctly_rounded(mpmath.log10)
log2_cr = correctly_rounded(lambda v: mpmath.log(v, 2))
E = 2.718281828459045  # the double nearest e
PI = 3.141592653589793


def square(x):
    return correctly_rounded_power(x, 2)


def cubic_ten(x):
    """x^3 + 4*x^2 - 10, each operation rounded."""
    return (correctly_rounded_power(x, 3) + 4 * square(x)) - 10


def root_of_one_less_square(x):
    return math.sqrt(1 - square(x)) if 1 - square(x) >= 0 else math.nan


ROOTS_CHAPTER_CASES = [
    # p_k = cos(p_(k-1)) from 1: linear convergence to 0.739085.
    ("lab-roots-fixed-point", "lab-roots",
     {"g": "cos(x)", "method": "fixed-point", "x0": "1", "tol": "1e-5", "f_value": cos_cr}),
    # Steffensen on the same g: quadratic.
    ("lab-roots-steffensen", "lab-roots", {"g": "cos(x)", "method": "steffensen", "x0": "1", "f_value": cos_cr}),
    # g = sqrt(10/(x + 4)), a fixed point the root of x^3 + 4x^2 - 10.
    ("lab-roots-steffensen-relative", "lab-roots",
     {"g": "sqrt(10/(x + 4))", "method": "steffensen", "x0": "1.5", "stop": "relative", "tol": "1e-12",
      "digits": "12", "f_value": lambda x: math.sqrt(div(10.0, x + 4))}),
    # The chord's root, the end 2 kept for good: linear.
    ("lab-roots-regula-falsi", "lab-roots",
     {"f": "x^3 + 4*x^2 - 10", "method": "regula-falsi", "a": "1", "b": "2", "f_value": cubic_ten}),
    ("lab-roots-newton-relative", "lab-roots",
     {"f": "x^2 - 2", "method": "newton", "x0": "1", "stop": "relative", "tol": "1e-12", "digits": "17",
      "f_value": lambda x: square(x) - 2, "df_text": "2*x", "df_value": lambda x: 2 * x}),
    ("lab-roots-newton-residual", "lab-roots",
     {"f": "x^3-2*x-5", "method": "newton", "x0": "2", "stop": "residual", "tol": "1e-12", "f_value": cube_less,
      "df_text": "3*x^2 - 2", "df_value": lambda x: 3 * square(x) - 2}),
    ("lab-roots-secant-relative", "lab-roots",
     {"f": "x^3 + x^2 - 3*x - 3", "method": "secant", "x0": "1.5", "x1": "1.6", "stop": "relative", "tol": "1e-9",
      "f_value": lambda x: ((correctly_rounded_power(x, 3) + square(x)) - 3 * x) - 3}),
    ("lab-roots-fixed-point-residual", "lab-roots",
     {"g": "cos(x)", "method": "fixed-point", "x0": "1", "stop": "residual", "tol": "1e-6", "f_value": cos_cr}),
    # The further functions, each derivative derived.
    ("lab-roots-tanh", "lab-roots",
     {"f": "tanh(x) - 0.5", "method": "newton", "x0": "1", "digits": "17", "f_value": lambda x: tanh_cr(x) - 0.5,
      "df_text": "1/cosh(x)^2", "df_value": lambda x: div(1.0, square(cosh_cr(x)))}),
    ("lab-roots-sinh-cosh", "lab-roots",
     {"f": "sinh(x) + cosh(x) - 3", "method": "newton", "x0": "1", "digits": "17",
      "f_value": lambda x: (sinh_cr(x) + cosh_cr(x)) - 3, "df_text": "cosh(x) + sinh(x)",
      "df_value": lambda x: cosh_cr(x) + sinh_cr(x)}),
    ("lab-roots-asin-acos", "lab-roots",
     {"f": "asin(x) - acos(x)", "method": "newton", "x0": "0.5", "digits": "17",
      "f_value": lambda x: asin_cr(x) - acos_cr(x), "df_text": "1/sqrt(1 - x^2) + 1/sqrt(1 - x^2)",
      "df_value": lambda x: div(1.0, root_of_one_less_square(x)) + div(1.0, root_of_one_less_square(x))}),
    ("lab-roots-logarithms", "lab-roots",
     {"f": "ln(x) + log10(x) + log2(x) - 1", "method": "newton", "x0": "1", "digits": "17",
      "f_value": lambda x: ((ln_cr(x) + log10_cr(x)) + log2_cr(x)) - 1,
      "df_text": "1/x + 1/(x*log(10)) + 1/(x*log(2))",
      "df_value": lambda x: (div(1.0, x) + div(1.0, x * ln_cr(10))) + div(1.0, x * ln_cr(2))}),
    ("lab-roots-cbrt", "lab-roots",
     {"f": "cbrt(x) - 1.5", "method": "newton", "x0": "3", "digits": "17", "f_value": lambda x: cbrt_cr(x) - 1.5,
      "df_text": "1/(3*cbrt(x)^2)", "df_value": lambda x: div(1.0, 3 * square(cbrt_cr(x)))}),
    # Derivatives with the obvious dropped: 1 - -sin(x), e^x*log(e) (log(e)
    # rounds to 1), -2*x^(-2 - 1).
    ("lab-roots-simplified-derivative", "lab-roots",
     {"f": "x - cos(x)", "method": "newton", "x0": "1", "digits": "17", "f_value": lambda x: x - cos_cr(x),
      "df_text": "1 + sin(x)", "df_value": lambda x: 1 + sin_cr(x)}),
    ("lab-roots-power-of-e", "lab-roots",
     {"f": "e^x - 2", "method": "newton", "x0": "1", "digits": "17",
      "f_value": lambda x: nearest_double(mpmath.mpf(E) ** mpmath.mpf(x)) - 2, "df_text": "e^x",
      "df_value": lambda x: nearest_double(mpmath.mpf(E) ** mpmath.mpf(x))}),
    ("lab-roots-negative-power", "lab-roots",
     {"f": "x^-2 - 4", "method": "newton", "x0": "0.4", "digits": "17",
      "f_value": lambda x: correctly_rounded_power(x, -2) - 4, "df_text": "-2*x^-3",
      "df_value": lambda x: -(2 * correctly_rounded_power(x, -3))}),
    # Constant expressions as values, each operation rounded once.
    ("lab-roots-constant-values", "lab-roots",
     {"f": "x - cos(x)", "method": "newton", "x0": "pi/4", "x0_value": PI / 4, "tol": "10^-8",
      "tol_value": float(Fraction(1, 10 ** 8)), "f_value": lambda x: x - cos_cr(x), "df_text": "1 + sin(x)",
      "df_value": lambda x: 1 + sin_cr(x)}),
    # Past the best factor 1.033 every eigenvalue of SOR's matrix has the
    # modulus omega - 1 (a consistently ordered matrix).
    ("lab-iterate-constant-values", "lab-iterate",
     dict(TRIDIAGONAL, method="sor", omega="1 + 1/4", omega_value=1.25, tol="10^-8",
          tol_value=float(Fraction(1, 10 ** 8)), rho=decimal.Decimal("0.25"))),
    ("lab-roots-constant-bracket", "lab-roots",
     {"f": "x^3 - x - 1", "method": "bisection", "a": "-sqrt(2)", "a_value": -math.sqrt(2), "b": "1 + 3/4",
      "b_value": 1 + div(3.0, 4.0), "tol": "2^-10", "tol_value": 2.0 ** -10,
      "f_value": lambda x: (correctly_rounded_power(x, 3) - x) - 1}),
]

# x^3 + 4x^2 - 10 on [1, 2] by each bracket method and stopping measure. By
# regula falsi the width never falls below 0.63: the limit ends it.
CUBIC_TEN = {"f": "x^3 + 4*x^2 - 10", "a": "1", "b": "2", "f_value": cubic_ten}
ROOTS_CHAPTER_CASES += [
    ("lab-roots-%s-%s" % (method, stop), "lab-roots", dict(CUBIC_TEN, method=method, stop=stop, **more))
    for method, stop, more in [("regula-falsi", "width", {"tol": "1e-3", "max": "6"}),
                               ("regula-falsi", "residual", {"tol": "1e-6"}), ("bisection", "change", {"tol": "1e-4"}),
                               ("bisection", "residual", {"tol": "1e-3"}), ("bisection", "relative", {"tol": "1e-3"})]]

ROOTS_CHAPTER_REFUSED = [
    ("lab-roots-number-times-name", "lab-roots", "f = 3x - 1\nmethod = newton\nx0 = 1\n",
     "line 1, column 6: f: write '3*x' for '3x'"),
    ("lab-roots-unknown-stop", "lab-roots", "f = x^2 - 2\nmethod = newton\nx0 = 1\nstop = absolute\n",
     "line 4, column 8: stop must be change, relative, residual or width, not 'absolute'"),
    ("lab-roots-missing-g", "lab-roots", "method = fixed-point\nx0 = 1\n",
     "line 3, column 1: g is missing: expected a line g = <an expression in x>"),
    ("lab-roots-width-for-newton", "lab-roots", "f = x^2 - 2\nmethod = newton\nx0 = 1\nstop = width\n",
     "line 4, column 8: stop = width is used by method = bisection or regula-falsi only, not newton"),
    ("lab-roots-regula-falsi-same-signs", "lab-roots", "f = x^2 + 1\nmethod = regula-falsi\na = -1\nb = 1\n",
     "line 3, column 5: f(a) = 2 and f(b) = 2 do not have opposite signs: expected a bracket [a, b] of a sign change"),
    ("lab-roots-x-in-a-value", "lab-roots", "f = x^2 - 2\nmethod = newton\nx0 = 2*x\n",
     "line 3, column 8: expected a constant: x has no value here"),
    ("lab-roots-infinite-value", "lab-roots", "f = x^2 - 2\nmethod = newton\nx0 = 10^400\n",
     "line 3, column 6: x0 = '10^400' is inf, expected a finite number"),
    ("lab-roots-g-for-newton", "lab-roots", "f = x^2 - 2\ng = x\nmethod = newton\nx0 = 1\n",
     "line 2, column 5: g is not used by method = newton"),
]

def working_function(function):
    """x -> function(x), one of mpmath's (at 300 bits), rounded once to x's
    arithmetic: a decimal from 70 digits by the current context, a single to
    24 bits, a double to 53 (no value of these cases lies near enough to a
    boundary of the arithmetic for the first rounding to decide the last)."""
    def rounded(x):
        value = function(mpmath.mpf(str(x)) if isinstance(x, decimal.Decimal) else mpmath.mpf(float(x)))
        if isinstance(x, decimal.Decimal):
            return decimal.getcontext().plus(decimal.Decimal(mpmath.nstr(value, 70)))
        if isinstance(x, Single):
            man, exp = value.man_exp
            return Single(Fraction(man) * Fraction(2) ** exp)
        return nearest_double(value)
    return rounded


FOUR_DIGITS = decimal_context("round", 4)

# The working arithmetics: the textbook's four-digit small pivot (plain
# elimination gives x1 = -10, the pivot row 10), the factorisation's row
# exchange under chopping, Jacobi stalling under three-digit chopping, and
# the small pivot in single precision.
SMALL_PIVOT = {"A": [["0.003000", "59.14"], ["5.291", "-6.130"]], "b": ["59.17", "46.78"]}
HILBERT_3 = [["1", "0.5", "0.3333"], ["0.5", "0.3333", "0.25"], ["0.3333", "0.25", "0.2"]]
ARITHMETIC_CASES = [
    ("lab-solve-four-digits-plain", "lab-solve", dict(SMALL_PIVOT, method="plain", arithmetic="round 4")),
    ("lab-solve-four-digits-pivot", "lab-solve", dict(SMALL_PIVOT, method="pivot", arithmetic="round 4")),
    ("lab-solve-chop-lu-pivot", "lab-solve",
     {"A": [["0.1", "0.3", "0.7"], ["0.3", "0.1", "0.2"], ["0.7", "0.2", "0.3"]], "b": ["1.1", "0.6", "1.2"],
      "method": "lu-pivot", "arithmetic": "chop 3"}),
    # Stored from the text: just below the tie of fifteen digits, though its
    # double 1.000000000000005 is the tie itself (rounded up, x would be
    # 0.99999999999999).
    ("lab-solve-typed-digits", "lab-solve",
     {"A": [["1.0000000000000049999999999"]], "b": ["1"], "method": "plain", "arithmetic": "round 15"}),
    # Just above the tie of 1 and 1 + 2^-23; its double is the tie itself,
    # which rounds to 1 (the even one).
    ("lab-solve-single-typed", "lab-solve",
     {"A": [["1.0000000596046448"]], "b": ["1"], "method": "plain", "arithmetic": "single", "digits": "9"}),
    ("lab-solve-single", "lab-solve", dict(SMALL_PIVOT, method="plain", arithmetic="single", digits="9")),
    ("lab-iterate-jacobi-chop", "lab-iterate",
     dict(TRIDIAGONAL, method="jacobi", tol="1e-3", arithmetic="chop 3", rho=SQRT2_OVER_4)),
    ("lab-roots-newton-round", "lab-roots",
     {"f": "x^3-2*x-5", "method": "newton", "x0": "2", "arithmetic": "round 5",
      "f_value": lambda x: (decimal_power(x, 3) - 2 * x) - 5, "df_text": "3*x^2 - 2",
      "df_value": lambda x: 3 * decimal_power(x, 2) - 2}),
    ("lab-roots-newton-exp-chop", "lab-roots",
     {"f": "exp(x) - 2", "df": "exp(x)", "method": "newton", "x0": "1", "arithmetic": "chop 6",
      "f_value": lambda x: decimal_exp(x) - 2, "df_value": decimal_exp}),
    ("lab-roots-bisection-single", "lab-roots",
     {"f": "x^2 - 2", "method": "bisection", "a": "0", "b": "2", "tol": "1e-6", "arithmetic": "single",
      "digits": "9", "f_value": lambda x: Single(Fraction(float(x)) ** 2) - 2}),
    # The last change, 1e-06 at 0.546303, is 1 unit of the sixth digit: below
    # the floor of chop 6 (4 units), though far above 4 ulps of a double.
    ("lab-roots-newton-atan-chop", "lab-roots",
     {"f": "atan(x)-0.5", "method": "newton", "x0": "0", "arithmetic": "chop 6",
      "f_value": lambda x: decimal_atan(x) - decimal.Decimal("0.5"), "df_text": "1/(1 + x^2)",
      "df_value": lambda x: 1 / (1 + decimal_power(x, 2))}),
    # The further methods in four digits: Gauss-Jordan on the small pivot
    # (no pivoting: x1 as wrong as plain elimination's), the scaled and the
    # complete choice, the factorisations of the 3x3 Hilbert matrix in four
    # digits (symmetric positive definite as typed), the tridiagonal solver
    # chopped to three digits, and refinement in single with its residual in
    # double.
    ("lab-solve-four-digits-gauss-jordan", "lab-solve", dict(SMALL_PIVOT, method="gauss-jordan", arithmetic="round 4")),
    ("lab-solve-four-digits-scaled-pivot", "lab-solve",
     {"A": [["30", "591400"], ["5.291", "-6.13"]], "b": ["591700", "46.78"], "method": "scaled-pivot",
      "arithmetic": "round 4"}),
    ("lab-solve-three-digits-complete-pivot", "lab-solve",
     {"A": [["1", "2", "8"], ["3", "1", "2"], ["2", "5", "1"]], "b": ["1", "1", "1"], "method": "complete-pivot",
      "arithmetic": "round 3"}),
    ("lab-solve-four-digits-cholesky", "lab-solve",
     {"A": HILBERT_3, "b": ["1", "0", "0"], "method": "cholesky", "arithmetic": "round 4"}),
    ("lab-solve-chop-ldlt", "lab-solve", {"A": HILBERT_3, "b": ["1", "0", "0"], "method": "ldlt", "arithmetic": "chop 4"}),
    ("lab-solve-four-digits-crout", "lab-solve",
     {"A": HILBERT_3, "b": ["1", "0", "0"], "method": "crout", "arithmetic": "round 4"}),
    ("lab-solve-chop-thomas", "lab-solve",
     {"A": SECOND_DIFFERENCE, "b": ["1", "0", "0", "1"], "method": "thomas", "arithmetic": "chop 3"}),
    ("lab-solve-single-refine", "lab-solve",
     {"A": [["0.1", "0.2", "0.3"], ["0.4", "0.5", "0.6"], ["0.7", "0.8", "1"]], "b": ["1", "1", "1"],
      "method": "lu-pivot", "refine": "2", "arithmetic": "single", "digits": "9"}),
    # The roots chapter's methods in the arithmetics: fixed-point iteration
    # and Steffensen's method on g = cos(x) in four and five digits, regula
    # falsi in single, and Newton from x0 = pi/4, a constant expression
    # evaluated in four digits (pi to 3.142, then / 4).
    ("lab-roots-fixed-point-round", "lab-roots",
     {"g": "cos(x)", "method": "fixed-point", "x0": "1", "tol": "1e-3", "arithmetic": "round 4",
      "f_value": working_function(mpmath.cos)}),
    ("lab-roots-steffensen-chop", "lab-roots",
     {"g": "cos(x)", "method": "steffensen", "x0": "1", "tol": "1e-4", "arithmetic": "chop 5",
      "f_value": working_function(mpmath.cos)}),
    ("lab-roots-regula-falsi-single", "lab-roots",
     {"f": "x^3 + 4*x^2 - 10", "method": "regula-falsi", "a": "1", "b": "2", "tol": "1e-5", "arithmetic": "single",
      "digits": "9",
      "f_value": lambda x: (Single(Fraction(x) ** 3) + 4 * Single(Fraction(x) ** 2)) - 10}),
    ("lab-roots-constant-values-round", "lab-roots",
     {"f": "x - cos(x)", "method": "newton", "x0": "pi/4", "tol": "10^-3", "arithmetic": "round 4",
      "x0_value": FOUR_DIGITS.divide(FOUR_DIGITS.plus(decimal.Decimal(mpmath.nstr(mpmath.pi, 70))), 4),
      "tol_value": decimal.Decimal("0.001"), "f_value": lambda x: x - working_function(mpmath.cos)(x),
      "df_text": "1 + sin(x)", "df_value": lambda x: 1 + working_function(mpmath.sin)(x)}),
    ("lab-iterate-sor-round", "lab-iterate",
     # omega = 1.1 beyond the best 1.03: rho = omega - 1.
     dict(TRIDIAGONAL, method="sor", omega="1.1", tol="0.0001", arithmetic="round 5", rho=decimal.Decimal("0.1"))),
]

ARITHMETIC_REFUSED_CASES = [
    ("lab-solve-refine-four-digits", "lab-solve", "A = [1]\nb = [1]\nmethod = lu\nrefine = 1\narithmetic = round 4\n",
     "line 4, column 10: refine computes the residual in a wider arithmetic: round 4 has none"),
    ("lab-solve-sixteen-digits", "lab-solve", "A = [1]\nb = [1]\nmethod = plain\narithmetic = round 16\n",
     "line 4, column 20: K must be a whole number from 1 to 15, not '16'"),
]

ORDER = ["f", "g", "df", "A", "b", "method", "x0", "x1", "a", "omega", "refine", "tol", "stop", "norm", "max", "digits", "x",
         "bits32", "bits64", "arithmetic"]


# ------------------------------------------------ lab-iterate: stopping tests
# Each stop in each norm on one Jacobi run; Gauss-Seidel against SOR with
# omega = 1.25 on the classic system with x* = (3, 4, -5), stopped when the
# error is at most 5e-8; and their refusals.

CLASSIC = {"A": [["4", "3", "0"], ["3", "4", "-1"], ["0", "-1", "4"]], "b": ["24", "30", "-24"]}

STOPPING_CASES = [
    ("lab-iterate-stop-%s-norm-%s" % (stop, norm), "lab-iterate",
     dict(TRIDIAGONAL, method="jacobi", stop=stop, norm=norm, rho=SQRT2_OVER_4))
    for stop in ("change", "relative", "error", "residual") for norm in ("inf", "1", "2")
] + [
    ("lab-iterate-classic-gauss-seidel", "lab-iterate",
     dict(CLASSIC, method="gauss-seidel", tol="5e-8", stop="error", rho=decimal.Decimal("0.625"))),
    # The best factor for this system is near 1.24: the spectral radius of
    # SOR with 1.25 is 0.25 (omega - 1, its eigenvalues a complex pair).
    ("lab-iterate-classic-sor", "lab-iterate",
     dict(CLASSIC, method="sor", omega="1.25", tol="5e-8", stop="error", rho=decimal.Decimal("0.25"))),
    # x(1) = 0 after x(0) = 1: a relative change of inf; x(2) = 0 = x(1): 0.
    ("lab-iterate-relative-zero-iterate", "lab-iterate",
     {"A": [["2"]], "b": ["0"], "x0": ["1"], "method": "jacobi", "stop": "relative", "rho": decimal.Decimal(0)}),
]

STOPPING_REFUSED = [
    ("lab-iterate-error-singular", "lab-iterate", "A = [1 2; 2 4]\nb = [1 2]\nmethod = jacobi\nstop = error\n",
     "line 4, column 8: stop = error measures against the exact solution x*, and A is singular (rank 1)"),
    ("lab-iterate-norm-three", "lab-iterate", "A = [2 1; 1 2]\nb = [1 1]\nmethod = jacobi\nnorm = 3\n",
     "line 4, column 8: norm must be inf, 1 or 2, not '3'"),
]

# ------------------------------------------------------- the lab in Chinese
# A problem's line `language = en` makes the programs write their English
# texts, which every case above is computed in: its problem ends with that
# line. Without it they write Chinese, the texts of lab/lab_texts.hpp, GBK in
# the golden files; the Chinese cases below are problems of the cases above
# without the line, their outputs the English ones line by line in the
# Chinese of the texts (written here from the texts' readable Chinese, never
# from the programs), and refusals typed in Chinese.

LANGUAGE_LINE = "language = en\n"


def english_refusal(text, line):
    """The refusal of text with LANGUAGE_LINE after it: where the text's end
    was (a required name left out), the end is a line further on."""
    end_line = text.count("\n") + 1
    at_end = "line %d, column 1: " % end_line
    if line.startswith(at_end):
        return "line %d, column 1: %s" % (end_line + 1, line[len(at_end):])
    return line


FORMAT_NAMES = {"single": "单精度", "double": "双精度", "extended": "扩展精度"}
REMARKS = {"subnormal": "次正规数", "inf": "inf", "quiet nan": "静默 nan", "signalling nan": "信号 nan"}
NUMBER = r"(\S+)"

# An English line of an output and its Chinese: (pattern, replacement).
CHINESE_LINES = [
    (r"settled at sweep (\d+)", r"第 \1 次迭代满足停止条件"),
    (r"sweep limit reached after (\d+) sweeps", r"达到迭代次数上限：共迭代 \1 次"),
    (r"overflowed to inf or nan at sweep (\d+)", r"第 \1 次迭代时溢出为 inf 或 nan"),
    (r"settled at step (\d+)", r"第 \1 步满足停止条件"),
    (r"step limit reached after (\d+) steps", r"达到步数上限：共 \1 步"),
    (r"overflowed to inf or nan at step (\d+)", r"第 \1 步时溢出为 inf 或 nan"),
    (r"exact root at step (\d+): f\((\S+)\) = 0", r"第 \1 步得到精确根：f(\2) = 0"),
    (r"no sign at step (\d+): f\((\S+)\) = nan", r"第 \1 步无法判定符号：f(\2) = nan"),
    (r"order = (\S+)", r"收敛阶 = \1"),
    (r"order: too few changes above the rounding floor to estimate", r"收敛阶：高于舍入下限的变化量太少，无法估计"),
    (r"order: the last three changes give no finite estimate", r"收敛阶：最后三个变化量给不出有限的估计值"),
    (r"rho undefined: a zero on the diagonal", r"rho 无定义：对角线上有零"),
    (r"strictly diagonally dominant: yes", r"严格对角占优：是"),
    (r"strictly diagonally dominant: no \(row (\d+)\)", r"严格对角占优：否（第 \1 行）"),
    (r"stage (\d+): pivot row (\d+), column (\d+), multipliers(.*)", r"第 \1 步：主元行 \2，主元列 \3，乘数\4"),
    (r"stage (\d+): pivot row (\d+), multipliers(.*)", r"第 \1 步：主元行 \2，乘数\3"),
    (r"stage (\d+): zero pivot, the factorisation stops", r"第 \1 步：主元为零，分解中止"),
    (r"stage (\d+): zero pivot, the elimination stops", r"第 \1 步：主元为零，消元中止"),
    (r"stage (\d+): zero pivot, the solver stops", r"第 \1 步：主元为零，追赶法中止"),
    (r"stage (\d+): pivot not positive in (.*), the factorisation stops", r"第 \1 步：在 \2 算术中主元不是正数，分解中止"),
    (r"scales(.*)", r"比例因子\1"),
    (r"column order(.*)", r"列次序\1"),
    (r"permutation(.*)", r"置换\1"),
    (r"refinement (\d+): r =(.*)", r"第 \1 次迭代改善：r =\2"),
    (r"growth = (.*)", r"增长因子 = \1"),
    (r"A is singular \(rank (\d+)\)", r"A 是奇异矩阵（秩为 \1）"),
    (r"error =(.*)", r"误差 =\1"),
    (r"  hex = (.*)", r"  十六进制 = \1"),
    (r"  value = (.*)", r"  精确值 = \1"),
    (r"  hex float = (.*)", r"  十六进制浮点数 = \1"),
    (r"  error = (.*)", r"  误差 = \1"),
    (r"  above = (.*)", r"  上邻数 = \1"),
    (r"  below = (.*)", r"  下邻数 = \1"),
    (r"  relative error undefined: x is 0", r"  相对误差无定义：x 为 0"),
    (r"  relative error = (\S+) ([<=>]) bound (\S+)", r"  相对误差 = \1 \2 误差界 \3"),
    (r"((?:round|chop) \d+: )fl\(x\) undefined: x is (\S+)", r"\1fl(x) 无定义：x 为 \2"),
]


def chinese_line(line, header):
    """One line of an output in Chinese; header: the line is a table's
    header, whose columns are symbols and the stop's name but for
    lab-iterate's error column (误差)."""
    if header:
        columns = line.split(" ")
        return " ".join("误差" if column == "error" and i < len(columns) - 1 else column
                        for i, column in enumerate(columns))
    fields = re.fullmatch(r"(single|double|extended): sign ([01]), exponent ([01]+), significand ([01]+)"
                          r"(?: \((subnormal|inf|quiet nan|signalling nan)\))?", line)
    if fields:
        name, sign, exponent, significand, remark = fields.groups()
        return "%s：符号 %s，阶码 %s，尾数 %s%s" % (FORMAT_NAMES[name], sign, exponent, significand,
                                               "（%s）" % REMARKS[remark] if remark else "")
    beyond = re.fullmatch(r"(single|double|extended): (-?inf) \(beyond the largest (single|double|extended)\)", line)
    if beyond:
        return "%s：%s（超出%s的最大值）" % (FORMAT_NAMES[beyond.group(1)], beyond.group(2),
                                        FORMAT_NAMES[beyond.group(3)])
    for pattern, replacement in CHINESE_LINES:
        if re.fullmatch(pattern, line):
            return re.sub("^" + pattern + "$", replacement, line)
    return line


def chinese_output(english):
    """An output's English lines in Chinese: a line that starts a table is
    its header."""
    lines = english.split("\n")
    return "\n".join(chinese_line(line, re.match(r"(k x1|n (a_n|p0|p_n)) ", line + " ") is not None)
                     for line in lines)


def gbk(text):
    return text.encode("gbk")


def chinese_position(line):
    """line L, column C: ... as the Chinese refusal starts."""
    m = re.match(r"line (\d+), column (\d+): ", line)
    return "第 %s 行第 %s 列：" % m.groups()


# The Chinese cases computed: (Chinese case, the case above whose problem it
# runs without LANGUAGE_LINE), together writing every text of the outputs.
CHINESE_CASES = [
    ("zh-lab-iterate-limit", "lab-iterate-limit"),
    ("zh-lab-iterate-nan", "lab-iterate-nan"),
    ("zh-lab-iterate-overflow", "lab-iterate-overflow"),
    ("zh-lab-solve-complete-pivot", "lab-solve-complete-pivot"),
    ("zh-lab-solve-scaled-pivot", "lab-solve-scaled-pivot"),
    ("zh-lab-solve-lu-pivot", "lab-solve-lu-pivot"),
    ("zh-lab-solve-singular", "lab-solve-singular"),
    ("zh-lab-solve-crout-zero-pivot", "lab-solve-crout-zero-pivot"),
    ("zh-lab-solve-thomas-zero-pivot", "lab-solve-thomas-zero-pivot"),
    ("zh-lab-solve-refine", "lab-solve-refine"),
    ("zh-lab-roots-bisection-exact", "lab-roots-bisection-exact"),
    ("zh-lab-roots-bisection-nan", "lab-roots-bisection-nan"),
    ("zh-lab-roots-newton-overflow", "lab-roots-newton-overflow"),
    ("zh-lab-roots-limit", "lab-roots-limit"),
    ("zh-lab-roots-subnormal", "lab-roots-subnormal"),
    ("zh-lab-float-subnormal", "lab-float-subnormal"),
    ("zh-lab-float-overflow", "lab-float-overflow"),
    ("zh-lab-float-bits32-nan", "lab-float-bits32-nan"),
    ("zh-lab-float-bits64-signalling-nan", "lab-float-bits64-signalling-nan"),
    ("zh-lab-float-round-nan", "lab-float-round-nan"),
    ("zh-lab-float-chop", "lab-float-chop"),
]

# Chinese cases of their own: texts no case above writes.
CHINESE_ONLY_CASES = [
    # Plain elimination meets the zero a11 (its row's b stays as it is: the
    # back substitution subtracts 0 * x2 from it).
    ("zh-lab-solve-plain-zero-pivot", "lab-solve", {"A": [["0", "0"], ["1", "1"]], "b": ["1", "2"], "method": "plain",
                                       "rank": 1}),
    # g = x + 1 steps by 1 each time; the relative change 1/p_n settles at
    # step 4, and the three equal changes give log(1) / log(1): no order.
    ("zh-lab-roots-equal-changes", "lab-roots",
     {"g": "x + 1", "method": "fixed-point", "x0": "0", "stop": "relative", "tol": "0.3", "f_value": lambda x: x + 1}),
    # fl(0) = 0 has no relative error.
    ("zh-lab-float-round-zero", "lab-float", {"x": "0", "arithmetic": "round 3"}),
]

TWO = "A = [2 1; 1 2]\nb = [1 1]\n"
# A decimal of 9801 digits and exponent -10001: 1e-200 in double, its power
# of ten beyond 10^10000.
FAR_DECIMAL = "1" + "0" * 9800 + "e-10001"
ELEVEN = "A = [" + "; ".join(" ".join("1" if i == j else "0" for j in range(11)) for i in range(11)) + "]\n"

# Chinese cases worked by hand: (case, program, text, output).
CHINESE_BY_HAND = [
    # a22 = 1 + 2^-30 makes A exactly positive definite (its determinant is
    # 2^-30), but single rounds a22 to 1: Cholesky's second pivot is
    # 1 - 1 * 1 = 0. x* = (1, 0), as A's first column is b.
    ("zh-lab-solve-cholesky-single", "lab-solve",
     "A = [1 1; 1 1.000000000931322574615478515625]\nb = [1 1]\nmethod = cholesky\narithmetic = single\n",
     "第 2 步：在 single 算术中主元不是正数，分解中止\nx* = 1 0\n"),
]

# Refused problems in Chinese: the text and the line after the program's name.
CHINESE_REFUSED = [
    # derive = df reads f alone.
    ("zh-lab-roots-derive-g", "lab-roots", "g = cos(x)\nderive = df\n", "第 1 行第 5 列：derive = df 不使用 g"),
    # The parser's refusals, each name's shape expected.
    ("zh-lab-iterate-no-tolerance", "lab-iterate", TWO + "method = jacobi\ntol =\n", "第 4 行第 6 列：tol = 之后应为一个数"),
    ("zh-lab-float-no-value", "lab-float", "x =\n", "第 1 行第 4 列：x = 之后应为一个数（十进制数、p/q 或十六进制浮点数）"),
    ("zh-lab-float-no-bits", "lab-float", "bits64 =\n", "第 1 行第 9 列：bits64 = 之后应为以 0x 开头的十六进制数字"),
    ("zh-lab-solve-no-arithmetic", "lab-solve", "arithmetic =\n",
     "第 1 行第 13 列：arithmetic = 之后应为一种算术（double、single、round K 或 chop K）"),
    ("zh-lab-roots-no-method-word", "lab-roots", "method =\n", "第 1 行第 9 列：method = 之后应为一个词"),
    ("zh-lab-iterate-b-not-vector", "lab-iterate", "b = 1\n", "第 1 行第 5 列：b = 之后应为一个向量 [v1 v2 ...]，实际为 '1'"),
    ("zh-lab-solve-a-not-matrix", "lab-solve", "A = 4\n",
     "第 1 行第 5 列：A = 之后应为一个矩阵 [a11 a12 ...; a21 a22 ...]，实际为 '4'"),
    ("zh-lab-roots-no-expression", "lab-roots", "f =\n", "第 1 行第 4 列：f = 之后应为一个关于 x 的表达式"),
    ("zh-lab-float-end-of-text", "lab-float", "x = 0x1", "第 1 行第 8 列：十六进制浮点数 '0x1' 应有指数 p，实际为 文本末尾"),
    ("zh-lab-float-not-decimal", "lab-float", "x = 0x10\n", "第 1 行第 9 列：十六进制浮点数 '0x10' 应有指数 p，实际为 行末"),
    ("zh-lab-iterate-control-byte", "lab-iterate", "\x01 = 1\n", "第 1 行第 1 列：应为一个名字，实际为 字节 0x01"),
    ("zh-lab-solve-empty-row", "lab-solve", "A = [1 2;; 3 4]\n", "第 1 行第 10 列：第 2 行为空：';' 之前应有一个数"),
    ("zh-lab-iterate-unclosed", "lab-iterate", "A = [1 2\n", "第 1 行第 5 列：此处的 '[' 没有配对的 ']'"),
    ("zh-lab-iterate-comma-end", "lab-iterate", "b = [1,]\n", "第 1 行第 8 列：',' 之后应有一个数"),
    ("zh-lab-iterate-comma-start", "lab-iterate", "b = [,1]\n", "第 1 行第 6 列：',' 之前应有一个数"),
    ("zh-lab-solve-unclosed", "lab-solve", "A = [1 2; 3 4\nb = [1 2]\nmethod = lu\n", "第 2 行第 1 列：应为一个数，实际为 'b'"),
    ("zh-lab-iterate-beyond-double", "lab-iterate", "b = [1e400]\n", "第 1 行第 6 列：数 '1e400' 超出双精度范围"),
    ("zh-lab-float-hex-no-digit", "lab-float", "x = 0x.p1\n", "第 1 行第 8 列：'0x.' 中应有十六进制数字，实际为 'p'"),
    ("zh-lab-float-hex-no-exponent-digits", "lab-float", "x = 0x1.8p+\n",
     "第 1 行第 12 列：'0x1.8p+' 的指数应为十进制数字，实际为 行末"),
    ("zh-lab-float-no-denominator", "lab-float", "x = 1/\n", "第 1 行第 7 列：'/' 之后应为 p/q 的整数 q，实际为 行末"),
    ("zh-lab-float-zero-denominator", "lab-float", "x = 1/0\n", "第 1 行第 7 列：分数 '1/0' 没有值：分母为 0"),
    ("zh-lab-float-decimal-over", "lab-float", "x = 1.5/2\n", "第 1 行第 5 列：p/q 的 p 和 q 应为整数，不能是 '1.5'"),
    ("zh-lab-iterate-number-run-on", "lab-iterate", "b = [1a]\n",
     "第 1 行第 7 列：数 '1' 之后应为空白、','、';' 或 ']'，实际为 'a'"),
    ("zh-lab-float-unknown-name", "lab-float", "y = 1\n",
     "第 1 行第 1 列：未知的名字 'y'，应为以下之一：x、bits32、bits64、arithmetic、digits、language"),
    ("zh-lab-float-given-twice", "lab-float", "x = 1\nx = 2\n", "第 2 行第 1 列：x 给出了两次（第一次在第 1 行）"),
    ("zh-lab-float-no-equals", "lab-float", "x 1\n", "第 1 行第 3 列：x 之后应为 '='，实际为 '1'"),
    ("zh-lab-roots-infinite-value", "lab-roots", "f = x^2 - 2\nmethod = newton\nx0 = 10^400\n",
     "第 3 行第 6 列：x0 = '10^400' 的值为 inf，应为有限数"),
    ("zh-lab-float-bits-no-0x", "lab-float", "bits32 = 3dcccccd\n",
     "第 1 行第 10 列：bits32 = 之后应为 0x 和 8 位十六进制数字，实际为 '3'"),
    ("zh-lab-float-bits-not-hex", "lab-float", "bits32 = 0x3dcccccz\n", "第 1 行第 19 列：bits32 应为十六进制数字，实际为 'z'"),
    ("zh-lab-float-bits32-short", "lab-float", "bits32 = 0x3dccccc\n",
     "第 1 行第 10 列：bits32 在 0x 之后应有 8 位十六进制数字，而不是 7 位：'0x3dccccc'"),
    ("zh-lab-solve-unknown-arithmetic", "lab-solve", "arithmetic = triple\n",
     "第 1 行第 14 列：arithmetic 必须是 double、single、round K 或 chop K，不能是 'triple'"),
    ("zh-lab-solve-round-without-k", "lab-solve", "arithmetic = round\n", "第 1 行第 19 列：'round' 之后应为位数 K，实际为 行末"),
    ("zh-lab-float-chop-sixteen", "lab-float", "x = 1/3\narithmetic = chop 16\n",
     "第 2 行第 19 列：K 必须是 1 到 15 的整数，不能是 '16'"),
    ("zh-lab-iterate-norm-three", "lab-iterate", TWO + "method = jacobi\nnorm = 3\n",
     "第 4 行第 8 列：norm 必须是 inf、1 或 2，不能是 '3'"),
    ("zh-lab-float-unknown-language", "lab-float", "x = 1\nlanguage = fr\n", "第 2 行第 12 列：language 必须是 zh 或 en，不能是 'fr'"),
    ("zh-lab-iterate-empty-b", "lab-iterate", "b = []\n", "第 1 行第 5 列：b 为空，应为一个向量 [v1 v2 ...]"),
    ("zh-lab-iterate-b-two-rows", "lab-iterate", "b = [1; 2]\n",
     "第 1 行第 5 列：b 有 2 行，应为一个向量（一行，元素以空白或 ',' 分隔）"),
    ("zh-lab-iterate-ragged-row", "lab-iterate", "A = [4 1 0; 1 4; 0 1 4]\nb = [1 2 3]\nmethod = jacobi\n",
     "第 1 行第 13 列：A 的第 2 行有 2 个元素，应为 3 个"),
    ("zh-lab-iterate-more-after-value", "lab-iterate", "method = jacobi x\n", "第 1 行第 17 列：method 的值之后应为行末，实际为 'x'"),
    ("zh-lab-iterate-max-zero", "lab-iterate", TWO + "method = jacobi\nmax = 0\n",
     "第 4 行第 7 列：max 必须是 1 到 100000 的整数，不能是 '0'"),
    ("zh-lab-solve-not-square", "lab-solve", "A = [1 2 3\n     4 5 6]\nb = [1 2]\nmethod = lu\n",
     "第 1 行第 5 列：A 有 2 行，每行 3 个元素，应为方阵"),
    ("zh-lab-solve-eleven", "lab-solve", ELEVEN + "b = [1]\nmethod = lu\n", "第 1 行第 5 列：A 是 11x11 矩阵，最多应为 10x10"),
    ("zh-lab-iterate-b-size", "lab-iterate", "A = [2 1; 1 2]\nb = [1 1 1]\nmethod = jacobi\n",
     "第 2 行第 5 列：b 有 3 个元素，应为 2 个（A 是 2x2 矩阵）"),
    ("zh-lab-float-too-long", "lab-float", "#" + "-" * 100000 + "\n", "第 1 行第 100001 列：问题文本超过 100000 字节"),
    # The expressions' refusals.
    ("zh-lab-roots-expression-too-long", "lab-roots", "f = " + "x+" * 500 + "x\n", "第 1 行第 1005 列：f: 表达式超过 1000 个字符"),
    ("zh-lab-roots-two-operands", "lab-roots", "f = x x\n", "第 1 行第 7 列：f: 应为运算符（+ - * / ^）或表达式末尾，实际为 'x'"),
    ("zh-lab-roots-operand-missing", "lab-roots", "f = x +\n", "第 1 行第 8 列：f: 应为数、x、pi、e、函数或 '('，实际为 表达式末尾"),
    ("zh-lab-roots-too-deep", "lab-roots", "f = " + "(" * 101 + "x" + ")" * 101 + "\n", "第 1 行第 105 列：f: 表达式嵌套超过 100 层"),
    ("zh-lab-roots-unclosed", "lab-roots", "f = (x\n", "第 1 行第 7 列：f: 应为 ')'，实际为 表达式末尾"),
    ("zh-lab-roots-x-in-a-value", "lab-roots", "f = x^2 - 2\nmethod = newton\nx0 = 2*x\n", "第 3 行第 8 列：应为常数：此处 x 没有值"),
    ("zh-lab-roots-function-without-bracket", "lab-roots", "f = sin x\n", "第 1 行第 9 列：f: sin 之后应为 '('，实际为 'x'"),
    ("zh-lab-roots-unknown-function", "lab-roots", "f = sinc(x)\nmethod = newton\nx0 = 1\n",
     "第 1 行第 5 列：f: 未知的名字 'sinc'，应为 x、pi、e 或以下函数之一：sqrt exp log sin cos tan atan abs sinh cosh tanh "
     "asin acos ln log10 log2 cbrt"),
    ("zh-lab-roots-unknown-constant", "lab-roots", "x0 = foo\n",
     "第 1 行第 6 列：未知的名字 'foo'，应为 pi、e 或以下函数之一：sqrt exp log sin cos tan atan abs sinh cosh tanh asin "
     "acos ln log10 log2 cbrt"),
    ("zh-lab-iterate-constant-operand-missing", "lab-iterate", "tol = *2\n", "第 1 行第 7 列：应为数、pi、e、函数或 '('，实际为 '*'"),
    ("zh-lab-roots-number-times-name", "lab-roots", "f = 3x - 1\nmethod = newton\nx0 = 1\n", "第 1 行第 6 列：f: '3x' 应写作 '3*x'"),
    # lab-iterate's own.
    ("zh-lab-iterate-missing-b", "lab-iterate", "# no right-hand side\nA = [2 1; 1 2]\nmethod = jacobi\n",
     "第 4 行第 1 列：缺少 b：应有一行 b = [b1 b2 ...]"),
    ("zh-lab-iterate-no-method", "lab-iterate", TWO, "第 3 行第 1 列：缺少 method：应有一行 method = jacobi、gauss-seidel 或 sor"),
    ("zh-lab-iterate-sor-without-omega", "lab-iterate", TWO + "method = sor\n",
     "第 4 行第 1 列：缺少 omega：应有一行 omega = <sor 的松弛因子>"),
    ("zh-lab-iterate-omega-for-jacobi", "lab-iterate", TWO + "method = jacobi\nomega = 1.2\n",
     "第 4 行第 9 列：omega 只是 method = sor 的松弛因子"),
    ("zh-lab-iterate-error-singular", "lab-iterate", "A = [1 2; 2 4]\nb = [1 2]\nmethod = jacobi\nstop = error\n",
     "第 4 行第 8 列：stop = error 以精确解 x* 为准度量误差，而 A 是奇异矩阵（秩为 1）"),
    ("zh-lab-iterate-error-far", "lab-iterate", "A = [2 1; 1 2]\nb = [%s 1]\nmethod = jacobi\nstop = error\n" % FAR_DECIMAL,
     "第 4 行第 8 列：stop = error 以精确解 x* 为准度量误差，而 A 或 b 中输入的某个值的十的幂次超出 10^10000"),
    ("zh-lab-iterate-residual-far", "lab-iterate",
     "A = [2 1; 1 2]\nb = [%s 1]\nmethod = jacobi\nstop = residual\n" % FAR_DECIMAL,
     "第 4 行第 8 列：stop = residual 对输入的方程组作精确度量，而 A 或 b 中输入的某个值的十的幂次超出 10^10000"),
    # lab-solve's own.
    ("zh-lab-solve-no-method", "lab-solve", TWO,
     "第 3 行第 1 列：缺少 method：应有一行 method = plain、pivot、scaled-pivot、complete-pivot、gauss-jordan、lu、"
     "lu-pivot、crout、cholesky、ldlt 或 thomas"),
    ("zh-lab-solve-ldlt-not-symmetric", "lab-solve", "A = [4 12\n     11 37]\nb = [0 6]\nmethod = ldlt\n",
     "第 2 行第 6 列：A 不对称：a21 = 11，而 a12 = 12"),
    ("zh-lab-solve-cholesky-indefinite", "lab-solve",
     "A = [4 12 -16; 12 37 -43; -16 -43 88]\nb = [0 6 39]\nmethod = cholesky\n",
     "第 1 行第 35 列：A 不是正定矩阵：其 3x3 顺序主子式为 -4，不是正数"),
    ("zh-lab-solve-thomas-not-tridiagonal", "lab-solve", "A = [2 -1 0; -1 2 -1; 1 -1 2]\nb = [1 0 1]\nmethod = thomas\n",
     "第 1 行第 23 列：A 不是三对角矩阵：a31 = 1 不在三条对角线上"),
    ("zh-lab-solve-refine-elimination", "lab-solve", TWO + "method = pivot\nrefine = 1\n",
     "第 4 行第 10 列：refine 只用于 method = lu、lu-pivot、crout、cholesky 或 ldlt 的因子"),
    ("zh-lab-solve-refine-four-digits", "lab-solve", "A = [1]\nb = [1]\nmethod = lu\nrefine = 1\narithmetic = round 4\n",
     "第 4 行第 10 列：refine 在更宽的算术中计算残差：round 4 没有更宽的算术"),
    ("zh-lab-solve-far", "lab-solve", "A = [2 1; 1 2]\nb = [%s 1]\nmethod = lu\n" % FAR_DECIMAL,
     "第 2 行第 6 列：'%s'... 的精确值的十的幂次超出 10^10000" % FAR_DECIMAL[:40]),
    # lab-roots' own.
    ("zh-lab-roots-no-method", "lab-roots", "f = x\n",
     "第 2 行第 1 列：缺少 method：应有一行 method = bisection、newton、secant、fixed-point、steffensen 或 regula-falsi"),
    ("zh-lab-roots-missing-g", "lab-roots", "method = fixed-point\nx0 = 1\n", "第 3 行第 1 列：缺少 g：应有一行 g = <关于 x 的表达式>"),
    ("zh-lab-roots-missing-x0", "lab-roots", "f = x\nmethod = newton\n", "第 3 行第 1 列：缺少 x0：应有一行 x0 = <一个数>"),
    ("zh-lab-roots-g-for-newton", "lab-roots", "f = x^2 - 2\ng = x\nmethod = newton\nx0 = 1\n", "第 2 行第 5 列：method = newton 不使用 g"),
    ("zh-lab-roots-width-for-newton", "lab-roots", "f = x^2 - 2\nmethod = newton\nx0 = 1\nstop = width\n",
     "第 4 行第 8 列：stop = width 只用于 method = bisection 或 regula-falsi，不能用于 newton"),
    ("zh-lab-roots-long-derivative", "lab-roots", "f = " + "*".join(["x"] * 400) + "\nmethod = newton\nx0 = 1\n",
     "第 1 行第 5 列：f 的导数超过 100000 个字符：请给出 df = <表达式>"),
    ("zh-lab-roots-same-signs", "lab-roots", "f = x^2 + 1\nmethod = bisection\na = -1\nb = 1\n",
     "第 3 行第 5 列：f(a) = 2 与 f(b) = 2 不异号：应给出变号的有根区间 [a, b]"),
    # lab-float's own.
    ("zh-lab-float-two-values", "lab-float", "bits32 = 0x3dcccccd\nx = 0.1\n",
     "第 2 行第 5 列：x 是第 1 行 bits32 之外的第二个值：x、bits32 和 bits64 只能给出一个"),
    ("zh-lab-float-no-x", "lab-float", "digits = 3\n",
     "第 2 行第 1 列：缺少 x：应有一行 x = <十进制数、p/q 或十六进制浮点数>（或 bits32 = 0x<8 位十六进制数字>、"
     "bits64 = 0x<16 位十六进制数字>）"),
    ("zh-lab-float-far-decimal", "lab-float", "x = 1e20000\n", "第 1 行第 5 列：'1e20000' 的精确值的十的幂次超出 10^10000"),
    ("zh-lab-float-far-binary", "lab-float", "x = 0x1p50000\n", "第 1 行第 5 列：'0x1p50000' 的精确值的二的幂次超出 2^40000"),
]


# derive = df: the line df = ... alone, f' derived by hand from the rules of
# docs/lab.md (x^3 -> 3*x^2, -2*x -> -2, a constant -> dropped; -cos -> +sin;
# x^-2 -> -2*x^-3), the rest of the problem unread; and its refusals.
DERIVE_CASES = [
    ("lab-roots-derive", "lab-roots", "f = x^3 - 2*x - 5\nderive = df\n", "df = 3*x^2 - 2\n"),
    # method = bisection without a and b would be refused: with derive = df it is not read.
    ("lab-roots-derive-rest-unread", "lab-roots", "f = x - cos(x)\nmethod = bisection\nderive = df\n",
     "df = 1 + sin(x)\n"),
    ("lab-roots-derive-negative-power", "lab-roots", "derive = df\nf = x^-2 - 4\narithmetic = chop 4\n",
     "df = -2*x^-3\n"),
]

DERIVE_REFUSED = [
    ("lab-roots-derive-df-given", "lab-roots", "f = x^2\nderive = df\ndf = 2*x\n",
     "line 3, column 6: df is not used by derive = df"),
    ("lab-roots-derive-g", "lab-roots", "g = cos(x)\nderive = df\n", "line 1, column 5: g is not used by derive = df"),
    ("lab-roots-derive-missing-f", "lab-roots", "derive = df\n",
     "line 2, column 1: f is missing: expected a line f = <an expression in x>"),
    ("lab-roots-derive-not-df", "lab-roots", "f = x\nderive = f\n", "line 2, column 10: derive must be df, not 'f'"),
]


def problem_text(values, compact):
    """The problem as lines; compact: as the table's sample writes it (no
    blanks, matrix rows on lines of their own)."""
    lines = []
    for name in ORDER:
        if name not in values or name in ("f_value", "df_value"):
            continue
        if name == "b" and "method" in values and values.get("method") == "bisection":
            pass
        value = values[name]
        if name == "A":
            rows = [("," if compact else " ").join(row) for row in value]
            text = "[" + ("\n" if compact else "; ").join(rows) + "]"
        elif isinstance(value, list):
            text = "[" + ("," if compact else " ").join(value) + "]"
        else:
            text = value
        lines.append(name + ("=" if compact else " = ") + text)
    if "rho_line" in values:  # "rho" itself is the radius expected
        lines.append("rho" + ("=" if compact else " = ") + values["rho_line"])
    return "\n".join(lines) + "\n"


def compute(program, values):
    return {"lab-iterate": iterate, "lab-solve": solve, "lab-roots": roots, "lab-float": float_case}[program](values)


def files():
    """{file name in lab/golden: bytes}."""
    result = {}
    tsv = ["# The further golden cases of lab/, one a line: case<TAB>program<TAB>exit status.",
           "# Each expected output is <case>.out here, its problem <case>.in; a refused",
           "# problem's one line on standard error is <case>.err. Made by",
           "# lab/tests/lab_reference.py (write), which computes them apart from the programs.", ""]

    computed_cases = {}

    def computed(cases):
        for name, program, values in cases:
            computed_cases[name] = (program, values)
            # The main case's problem is the table's sample: Chinese.
            if name == program:
                result[name + ".out"] = gbk(chinese_output(compute(program, values)))
                continue
            result[name + ".in"] = (problem_text(values, False) + LANGUAGE_LINE).encode()
            tsv.append("%s\t%s\t0" % (name, program))
            result[name + ".out"] = compute(program, values).encode()

    def refused(cases):
        for name, program, text, line in cases:
            result[name + ".in"] = (text + LANGUAGE_LINE).encode()
            result[name + ".out"] = b""
            result[name + ".err"] = ("%s: %s\n" % (program, english_refusal(text, line))).encode()
            tsv.append("%s\t%s\t%d" % (name, program, REFUSED))

    def chinese_computed(cases):
        for name, english in cases:
            program, values = computed_cases[english] if isinstance(english, str) else english
            result[name + ".in"] = problem_text(values, False).encode()
            result[name + ".out"] = gbk(chinese_output(compute(program, values)))
            tsv.append("%s\t%s\t0" % (name, program))

    def chinese_refused(cases):
        for name, program, text, line in cases:
            result[name + ".in"] = gbk(text)
            result[name + ".out"] = b""
            result[name + ".err"] = gbk("%s: %s\n" % (program, line))
            tsv.append("%s\t%s\t%d" % (name, program, REFUSED))

    computed(CASES)
    tsv.append("")
    tsv.append("# Signs and roundings: a negative exact solution, inexact quotients, a subnormal function value.")
    computed(SIGN_AND_ROUNDING_CASES)
    tsv.append("")
    tsv.append("# The spectral radius at any scale: badly scaled, nilpotent, defective, complex,")
    tsv.append("# a tie, beyond and below the double range, and the radius left out.")
    computed(RADIUS_CASES)
    tsv.append("")
    tsv.append("# Refused problems: one line on standard error, status %d, nothing computed." % REFUSED)
    refused(REFUSED_CASES)
    tsv.append("")
    tsv.append("# Runs that end where the method ends (an overflow, an exact root, a NaN), every NaN")
    tsv.append("# written nan, the order estimated from the changes above the rounding floor.")
    computed(RUN_END_CASES)
    refused(RUN_END_REFUSED_CASES)
    tsv.append("")
    tsv.append("# The working arithmetics: single, K-digit rounding and chopping.")
    computed(ARITHMETIC_CASES)
    refused(ARITHMETIC_REFUSED_CASES)
    tsv.append("# The roots chapter: fixed-point iteration, Steffensen, regula falsi, the stopping measures,")
    tsv.append("# the further functions, simplified derivatives, constant expressions as values.")
    computed(ROOTS_CHAPTER_CASES)
    refused(ROOTS_CHAPTER_REFUSED)
    tsv.append("# lab-float: x as p/q and as a hexadecimal float, the bits of a single or a double,")
    tsv.append("# K-digit decimal arithmetic; and their refusals.")
    computed(FLOAT_FORM_CASES)
    refused(FLOAT_FORM_REFUSED)
    tsv.append("# lab-iterate's stopping measures: each stop in each norm, the error against x*; their refusals.")
    computed(STOPPING_CASES)
    refused(STOPPING_REFUSED)
    tsv.append("# lab-roots' derive = df: f' alone; and its refusals.")
    for name, program, text, output in DERIVE_CASES:
        result[name + ".in"] = text.encode()
        result[name + ".out"] = output.encode()
        tsv.append("%s\t%s\t0" % (name, program))
    refused(DERIVE_REFUSED)
    tsv.append("# The lab in Chinese: problems of the cases above without language = en, and refusals.")
    chinese_computed(CHINESE_CASES)
    chinese_computed((name, (program, values)) for name, program, values in CHINESE_ONLY_CASES)
    for name, program, text, output in CHINESE_BY_HAND:
        result[name + ".in"] = text.encode()
        result[name + ".out"] = gbk(output)
        tsv.append("%s\t%s\t0" % (name, program))
    chinese_refused(CHINESE_REFUSED)
    result["cases.tsv"] = ("\n".join(tsv) + "\n").encode()
    return result


def unshown_texts(wanted):
    """The texts of lab/lab_texts.hpp that no Chinese expected output or
    refusal shows: each text's UTF-8 literal (its second), cut at its {i},
    every piece found in one golden file decoded from GBK."""
    table = open(os.path.join(ROOT, "lab", "lab_texts.hpp"), encoding="utf-8").read()
    literals = r'((?:"(?:[^"\\]|\\.)*"[\s\\]*)+)'
    entry = re.compile(r"TEXT\((\w+),[\s\\]*" + literals + r",[\s\\]*" + literals + r",[\s\\]*" + literals + r"\)")
    shown = []
    for name, data in wanted.items():
        if name.endswith((".out", ".err")):
            try:
                shown.append(data.decode("gbk"))
            except UnicodeDecodeError:
                pass
    unshown = []
    found = 0
    for match in entry.finditer(table):
        found += 1
        pieces = re.findall(r'"((?:[^"\\]|\\.)*)"', match.group(3))
        text = b"".join(piece.encode("ascii").decode("unicode_escape").encode("latin-1") for piece in pieces).decode("utf-8")
        parts = [part for part in re.split(r"\{\d\}", text) if part.strip()]
        if not any(all(part in output for part in parts) for output in shown):
            unshown.append(match.group(1))
    if found == 0:
        unshown.append("(no text read from lab/lab_texts.hpp)")
    return unshown


def sample_texts():
    """The main cases' texts, to compare with programs.tsv's samples."""
    return {name: problem_text(values, True) for name, program, values in CASES if name == program}


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in ("write", "check"):
        sys.exit(__doc__)
    wanted = files()
    table = os.path.join(os.path.dirname(GOLDEN), "..", "programs.tsv")
    problems = []
    with open(table, encoding="utf-8") as programs:
        for line in programs:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 6 and fields[0] in sample_texts():
                typed = "".join(piece + "\n" for piece in fields[4].split())
                if typed != sample_texts()[fields[0]]:
                    problems.append("programs.tsv: the sample of %s reads %r, the reference computes %r"
                                    % (fields[0], typed, sample_texts()[fields[0]]))
    for name in unshown_texts(wanted):
        problems.append("lab/lab_texts.hpp: no Chinese golden case shows the text %s" % name)
    if sys.argv[1] == "write":
        os.makedirs(GOLDEN, exist_ok=True)
        for name, data in wanted.items():
            with open(os.path.join(GOLDEN, name), "wb") as out:
                out.write(data)
    else:
        for name, data in wanted.items():
            path = os.path.join(GOLDEN, name)
            if not os.path.exists(path) or open(path, "rb").read() != data:
                problems.append("lab/golden/%s is not what lab_reference.py computes" % name)
        for name in os.listdir(GOLDEN):
            if name not in wanted:
                problems.append("lab/golden/%s: not a file of lab_reference.py" % name)
    for problem in problems:
        print(problem)
    print("%d passed, %d failed" % (len(wanted) - len(problems), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
