#!/usr/bin/env python3
"""Write the lesson book, in two editions: Chinese (the site's index.html and
the pages beside it, for the course's students) and English (en/).

Each page opens with the problems its programs solve (the systems with their
exact solutions, the iteration matrices' characteristic polynomials, the
equations and maps of the root finders). Each program of programs.tsv then
gets a section: its line of the table and a note (the table's sentence alone
where no note is written here), its exact output on its sample input (run
here, the texts decoded for reading), one block per round labelled with the
round's input, its source with the kernel headers it includes (collapsed),
and the figures and tables of its subsystem, each figure once per page. Every
number in a note, caption or table is read from the tracers' facts and data
files or computed here in exact fractions (exact.py).

  make_site.py --table programs.tsv --programs <bin> --encoding GBK|UTF-8
               --data <tracer data folder> --site <site folder> --sources <source tree>
               --version <suite version> --commit <file> [--web <run panel folder>]

The programs' raw outputs are kept in <data>/outputs/<name>.out (with .status)
for the tests. Each figure's data files are published in <site>/data/.
"""
import argparse
import html
import math
import os
import re
import shutil
import subprocess
import sys
import urllib.parse

import exact
from suitetools import program_table

LANGUAGES = ("zh", "en")
# The Chinese edition is the site's front door (index.html): the course is
# taught in Chinese and the programs prompt in Chinese; the English edition
# lives in en/ and every page links to its counterpart.
FOLDER = {"zh": "", "en": "en/"}
HTML_LANG = {"zh": "zh-CN", "en": "en"}

PAGES = [
    ("elimination", ("Gaussian elimination", "高斯消去法"),
     ("Plain and pivoted elimination of the two built-in systems S4 (4x4, with a tiny leading entry) "
      "and S3 (3x3, well behaved).",
      "两个内置方程组的顺序消去与列主元消去：S4（4x4，左上角元素极小）与 S3（3x3，性态良好）。")),
    ("factorisation", ("LU factorisation", "LU 分解"),
     ("Doolittle factors of S4 without and with partial pivoting, the solves, the determinant and the inverse.",
      "S4 的杜利特尔分解（不选主元与列主元）、求解、行列式与逆矩阵。")),
    ("iterative", ("Iterative solvers", "迭代法"),
     ("Jacobi, Gauss-Seidel and over-relaxation on the five systems T3a-T3d and T4: why some converge "
      "and some diverge.",
      "雅可比迭代、高斯-赛德尔迭代与超松弛迭代在五个方程组 T3a-T3d、T4 上：为什么有的收敛、有的发散。")),
    ("roots", ("Root finders", "非线性方程求根"),
     ("Bisection, Newton's method, the secant method and Heron's iteration: how fast the error falls.",
      "二分法、牛顿法、割线法与 Heron 迭代：误差下降得多快。")),
    ("floating", ("Floating-point experiments", "浮点运算实验"),
     ("Single and double precision at work: absorbed additions, cancellation, difference quotients, "
      "an unstable recurrence.",
      "单精度与双精度的实际表现：被吞没的加法、相消、差商、不稳定的递推。")),
]

# The table's sentences in Chinese; a program not listed here shows its
# table sentence in both editions.
SHOWS_ZH = {
    "elim-plain-4": "顺序消去法以 3e-16 的主元作除数，得到的解每一位都是错的",
    "elim-plain-3": "双精度下对性态良好的 3x3 方程组做顺序消去，打印的六位有效数字全部正确",
    "elim-pivot-4": "列主元消去法避开极小的主元，得到六位正确的解",
    "elim-pivot-3": "3x3 方程组上的列主元消去打印与顺序消去相同的数字",
    "factor-print": "以极小元素为第一个主元时，4x4 方程组的杜利特尔因子增长到 1e16 以上",
    "factor-solve": "不选主元的 LU 求解 4x4 方程组，与真解只有三四位相符",
    "factor-pivot-solve": "选主元的 LU 求解打印因子、置换 3 1 2 4 以及六位正确的解",
    "factor-det-inverse": "由选主元的因子得到行列式（主元之积，带符号）并逐列求出逆矩阵",
    "simult-3a": "严格对角占优方程组上的雅可比迭代收敛：精度越高，迭代次数越多",
    "simult-3b": "同一方程组，方程与未知数的次序都颠倒：数字次序颠倒，迭代次数相同",
    "simult-3c": "雅可比迭代在第二次迭代就得到精确解，而高斯-赛德尔迭代在此方程组上发散",
    "simult-3d": "雅可比迭代 5000 次后增长到 1e242，而高斯-赛德尔迭代在此方程组上收敛",
    "simult-4": "4x4 方程组上的雅可比迭代：宽松精度一次，128 次到达不动点，负精度 5000 次",
    "succ-3a": "高斯-赛德尔迭代每次使改变量加倍，直到迭代值溢出为 NaN",
    "succ-3b": "对角占优方程组上的高斯-赛德尔迭代只需雅可比迭代约一半的次数",
    "succ-3c": "雅可比迭代发散之处高斯-赛德尔迭代收敛，但精度为 0 时一直迭代到次数上限",
    "succ-4": "4x4 方程组上的高斯-赛德尔迭代：67 次到达不动点，雅可比迭代要 128 次",
    "relax-4": "超松弛迭代：因子 1 即高斯-赛德尔迭代，1.8 在精度 0 下达到次数上限，2.5 溢出为 NaN",
    "halving": "二分法把区间对分 19 次，得到六位正确的 √3",
    "tangent-fixed": "牛顿法解 x³ - 2x - 5 = 0，从 2 出发三步收敛",
    "tangent-prompt": "从输入的初值出发的牛顿法：平方收敛到 √3、-1 或 -√3",
    "chord-cubic": "割线法解 x³ - 2x - 5 = 0，从 2 与 2.2 出发四步收敛",
    "chord-step": "带残差检验的割线法在第五步停止",
    "chord-anchored": "固定端点 1.5 的弦截法从两侧交替线性地逼近 √3",
    "heron-prompt": "从输入的初值出发求 √5 的 Heron 迭代：初值 0 得到无穷大",
    "float-digits": "单精度约有七位数字、双精度十六位，但都打印为 0.123457",
    "float-sum": "单精度下把 1e-7 加到 1.000001 上一百次，结果偏离一次加上它们之和",
    "float-absorb": "单精度下 1.000001 - 1 打印为 9.53674e-07 而非 1e-06：减法暴露了 1.000001 的舍入",
    "diff-quotient": "x³ 在 1 处的差商：截断误差随 h 减小，直到舍入误差占上风",
    "recurrence-integral": "向前递推每步把初始误差乘以 -5，向后递推每步除以 5",
}

SYSTEMS = {"t3a": "T3a", "t3b": "T3b", "t3c": "T3c", "t3d": "T3d", "t4": "T4"}
# The (system, method) each iteration program runs.
ITERATION_PROGRAMS = {
    "simult-3a": ("t3a", "jacobi"), "simult-3b": ("t3b", "jacobi"), "simult-3c": ("t3c", "jacobi"),
    "simult-3d": ("t3d", "jacobi"), "simult-4": ("t4", "jacobi"), "succ-3a": ("t3c", "gauss_seidel"),
    "succ-3b": ("t3a", "gauss_seidel"), "succ-3c": ("t3d", "gauss_seidel"), "succ-4": ("t4", "gauss_seidel"),
}
METHOD_NAMES = {"jacobi": ("Jacobi", "雅可比迭代"), "gauss_seidel": ("Gauss-Seidel", "高斯-赛德尔迭代")}
# key, program, expected order, what the order is, the asymptotic constant's
# closed form (value, text), the equation and map it iterates.
SQRT3_CUBIC = "f(x) = x³ + x² − 3x − 3 = (x + 1)(x² − 3)"
CUBIC = "f(x) = x³ − 2x − 5"
ROOT_METHODS = [
    ("halving", "halving", 1.0, ("linear, error ratio 1/2", "线性，误差比 1/2"), (0.5, "1/2"),
     SQRT3_CUBIC, ("bisection of [1.4, 1.8]: keep the half whose ends differ in sign",
                   "二分 [1.4, 1.8]：保留两端异号的一半")),
    ("tangent_fixed", "tangent-fixed", 2.0, ("quadratic", "平方收敛"),
     (None, "f''(r) / (2 f'(r)) = 6r / (2 (3r² − 2))"), CUBIC,
     ("x ← x − f(x)/f'(x) = (2x³ + 5) / (3x² − 2), from 2", "x ← x − f(x)/f'(x) = (2x³ + 5) / (3x² − 2)，初值 2")),
    ("chord_cubic", "chord-cubic", 1.618, ("golden ratio (1 + √5)/2", "黄金分割比 (1 + √5)/2"),
     (None, "f''(r) / (2 f'(r))"), CUBIC,
     ("x₊ = x − f(x) (x − x₋) / (f(x) − f(x₋)), from 2 and 2.2", "x₊ = x − f(x) (x − x₋) / (f(x) − f(x₋))，初值 2 与 2.2")),
    ("chord_step", "chord-step", 1.618, ("golden ratio (1 + √5)/2", "黄金分割比 (1 + √5)/2"),
     (None, "f''(r) / (2 f'(r)) = (6√3 + 2) / (2 (6 + 2√3))"), SQRT3_CUBIC,
     ("the secant step, from 1.5 and 1.6", "割线步，初值 1.5 与 1.6")),
    ("chord_anchored", "chord-anchored", 1.0, ("linear", "线性"),
     (None, "g'(r) = 1 + f'(r)(r − 1.5)/f(1.5)"), SQRT3_CUBIC,
     ("x ← x − f(x) (x − 1.5) / (f(x) − f(1.5)), from 6.75", "x ← x − f(x) (x − 1.5) / (f(x) − f(1.5))，初值 6.75")),
    ("heron_prompt", "heron-prompt", 2.0, ("quadratic (Heron is Newton for x² − 5)", "平方收敛（Heron 迭代即 x² − 5 的牛顿法）"),
     (1 / (2 * math.sqrt(5)), "1 / (2√5)"), "f(x) = x² − 5",
     ("x ← (5/x + x) / 2, from the typed start", "x ← (5/x + x) / 2，初值由输入给出")),
]

# The data files each figure is drawn from, published beside it.
FIGURE_DATA = {
    "direct_errors": ["direct_solutions.dat"],
    "iterative_relaxation": ["relaxation.dat"],
    "roots_basins": ["roots_basins.dat", "roots_samples.dat"],
    "floating_recurrence": ["recurrence_forward.dat", "recurrence_backward.dat"],
    "floating_sum": ["sum_drift.dat"],
}
for _s in SYSTEMS:
    FIGURE_DATA["iterative_" + _s] = ["changes_%s_jacobi.dat" % _s, "changes_%s_gauss_seidel.dat" % _s]
for _t in ("double", "256"):
    FIGURE_DATA["roots_errors_" + _t] = ["roots_%s_%s.dat" % (m[0], _t) for m in ROOT_METHODS]
for _t in ("double", "float"):
    FIGURE_DATA["floating_quotients_" + _t] = ["quotients_%s.dat" % _t]

# The input a round of each kind of program reads, by the table's input column.
ROUND_INPUTS = {"tolerance": [("tolerance", "精度")], "tolerance+factor": [("tolerance", "精度"), ("factor w", "松弛因子 ω")],
                "start-value": [("start value", "初值")]}
# A round's output ends with its count line: "迭代次数：N" or "次数：N".
ROUND_END = re.compile(r"次数：\d+\n?")

UNIT_ROUNDOFF = 2.0 ** -53


def g(value, digits=4):
    """A number for reading: digits significant digits."""
    value = float(value)
    if value != value:
        return "NaN"
    if value in (float("inf"), float("-inf")):
        return "∞" if value > 0 else "−∞"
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
    """programs.tsv as the suite's reader of it reads it (suitetools.program_table)."""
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


def split_rounds(text, rounds):
    """The output of each round: a round ends after its count line. None
    where the output does not split into the table's number of rounds."""
    if rounds <= 1:
        return [text]
    pieces, start = [], 0
    for match in ROUND_END.finditer(text):
        pieces.append(text[start:match.end()])
        start = match.end()
    if start < len(text):
        if not pieces:
            return None
        pieces[-1] += text[start:]
    return pieces if len(pieces) == rounds else None


# ---- the source listings ----
SUBSYSTEM_FOLDERS = ("elimination", "factorisation", "iterative", "roots", "floating")
INCLUDE = re.compile(r'^#include "([^"]+)"', re.MULTILINE)


def source_files(sources, folder, name):
    """The program's own file, then each header of a subsystem folder it
    includes (directly or through another), with the .cpp that defines a
    header's functions; the house's common/ headers (texts, end of run,
    floating-point checks) are left out."""
    files, queue = [], [os.path.join(folder, name + ".cpp")]
    while queue:
        path = queue.pop(0)
        if path in files:
            continue
        files.append(path)
        text = open(os.path.join(sources, path), encoding="utf-8").read()
        for header in INCLUDE.findall(text):
            for candidate in [os.path.join(os.path.dirname(path), header)] + \
                             [os.path.join(f, header) for f in SUBSYSTEM_FOLDERS]:
                if os.path.isfile(os.path.join(sources, candidate)):
                    queue.append(candidate)
                    definition = candidate[:-len(".hpp")] + ".cpp"
                    if candidate.endswith(".hpp") and os.path.isfile(os.path.join(sources, definition)):
                        queue.append(definition)
                    break
    return files


class Book:
    def __init__(self, facts, data, lang, web):
        self.f = facts
        self.data = data
        self.lang = lang
        self.web = web
        self.root = "../" if FOLDER[lang] else ""
        self.pieces = []

    def t(self, en, zh):
        return zh if self.lang == "zh" else en

    def n(self, key, digits=4):
        return g(self.f[key], digits)

    def radius(self, key):
        """A spectral radius for reading, in the page's language."""
        text = self.f["radius_text_" + key]
        return self.t(text, text.replace(" (nilpotent, ", "（幂零，").replace(" = 0)", " = 0）"))

    def method(self, m):
        return self.t(*METHOD_NAMES[m])

    def markup(self, html_text):
        """A piece of markup inside a note written as text: a marker that
        note_html puts back after the text is escaped."""
        self.pieces.append(html_text)
        return "\x00%d\x00" % (len(self.pieces) - 1)

    def note_html(self, note):
        return re.sub("\x00(\\d+)\x00", lambda m: self.pieces[int(m.group(1))], powers(html.escape(note)))

    def run_link(self, program, stdin, text):
        """A link that runs program on stdin in the run panel (only with --web)."""
        if not self.web:
            return text
        # Each edition's pages sit beside its own index page.
        return self.markup('<a class="run-link" href="index.html#run=%s&amp;input=%s">%s</a>' % (
            program, urllib.parse.quote(stdin), html.escape(text)))

    def system_link(self, s):
        return self.markup('<a href="#system-%s">%s</a>' % (s, SYSTEMS[s]))

    # ---- the problems, at the top of each page ----
    def matrix_html(self, rows, rhs, solution, name):
        """A system as a table: the rows of A, the right-hand side, the solution."""
        n = len(rows)
        out = ['<p class="caption" id="system-%s">%s</p><div class="table"><table class="system"><tr>'
               '<th colspan="%d">A</th><th>b</th><th>x</th></tr>' % (name.lower(), html.escape(name), n)]
        def signed(x):  # a leading minus sign as the typographic one
            x = str(x)
            return "−" + x[1:] if x.startswith("-") else x
        for i in range(n):
            out.append("<tr>%s<td class=\"rhs\">%s</td><td class=\"solution\">%s</td></tr>" % (
                "".join("<td>%s</td>" % signed(x) for x in rows[i]), signed(rhs[i]), signed(solution[i])))
        out.append("</table></div>")
        return "".join(out)

    def s4_a00(self):
        return self.t("a00 = e · 0.3, e = 10^−15 (elim-plain-4: the power factor, %s; the others: the literal 1e-15)",
                      "a00 = e · 0.3，e = 10^−15（elim-plain-4 用幂因子 %s，其余程序用字面值 1e-15）") % g(
            float(self.f["a00_power"]) / 0.3, 17)

    def direct_problems(self):
        ref = ["%.15g" % float(self.f["reference_literal_x%d" % i]) for i in range(4)]
        s4 = [["a00", "59.14", "3", "1"], ["5.291", "−6.13", "−1", "2"], ["11.2", "9", "5", "2"], ["1", "2", "1", "1"]]
        s3 = [["0.101", "2.304", "3.555"], ["−1.347", "3.712", "4.623"], ["−2.835", "1.072", "5.643"]]
        return [
            "<p>%s</p>" % html.escape(self.t(
                "S4, with the right-hand side 59.17, 46.78, 1, 2 (factor-solve, factor-pivot-solve and "
                "factor-det-inverse use 49.78 in place of 46.78). Its solution x, to 15 digits from the 256-bit "
                "pivoted solve of the same doubles (with the literal a00):",
                "S4，右端 59.17, 46.78, 1, 2（factor-solve、factor-pivot-solve 与 factor-det-inverse 用 49.78 代替 "
                "46.78）。它的解取自同一组双精度数据（字面值 a00）的 256 位列主元消去，保留 15 位：")),
            self.matrix_html(s4, ["59.17", "46.78", "1", "2"], ref, "S4"),
            "<p>%s</p>" % html.escape(self.s4_a00()),
            "<p>%s</p>" % html.escape(self.t(
                "S3, in double; its solution is that of the doubles nearest these decimals, in exact fractions, "
                "to 15 digits:", "S3，双精度；其解为这些十进制数最近的双精度数所成方程组的精确解（分数运算），保留 15 位：")),
            self.matrix_html(s3, ["1.183", "2.137", "3.035"], ["%.15g" % float(x) for x in exact.solve(
                exact.matrix([[float(x.replace("−", "-")) for x in row] for row in s3]), [1.183, 2.137, 3.035])], "S3"),
        ]

    def iterative_problems(self):
        out = ["<p>%s</p>" % html.escape(self.t(
            "Each system A x = b with its exact solution (fractions), and the characteristic polynomials "
            "det(λI − B) of the Jacobi matrix B = −D⁻¹(L + U) and of the Gauss-Seidel matrix "
            "B = −(D + L)⁻¹U, computed exactly: the iteration converges from every start exactly when every "
            "root λ lies inside the unit circle, that is when the spectral radius ρ(B) < 1.",
            "每个方程组 A x = b 及其精确解（分数），以及雅可比迭代矩阵 B = −D⁻¹(L + U) 与高斯-赛德尔迭代矩阵 "
            "B = −(D + L)⁻¹U 的特征多项式 det(λI − B)（精确计算）：当且仅当所有根 λ 都在单位圆内，即谱半径 "
            "ρ(B) < 1 时，迭代对任意初值收敛。"))]
        for s, name in SYSTEMS.items():
            rows = [[int(float(x)) for x in r] for r in read_rows(os.path.join(self.data, "matrix_%s.dat" % s))]
            n = len(rows)
            solution = [self.f["exact_solution_%s_x%d" % (s, i)] for i in range(n)]
            rhs = [g(self.f["rhs_%s_x%d" % (s, i)]) for i in range(n)]
            out.append(self.matrix_html([r[:n] for r in rows], rhs, solution, name))
            a = exact.matrix([r[:n] for r in rows])
            items = []
            for m, b in (("jacobi", exact.jacobi_matrix(a)), ("gauss_seidel", exact.relaxation_matrix(a, 1))):
                items.append("<li>%s: det(λI − B) = %s; ρ(B) = %s</li>" % (
                    html.escape(self.method(m)), exact.polynomial_text(exact.characteristic_polynomial(b)),
                    html.escape(self.radius("%s_%s" % (s, m)))))
            out.append("<ul>%s</ul>" % "".join(items))
        out.append("<p>%s</p>" % html.escape(self.t(
            "relax-4 runs over-relaxation on T4: B(ω) = (D + ωL)⁻¹((1 − ω)D − ωU), whose determinant is (1 − ω)⁴.",
            "relax-4 在 T4 上做超松弛迭代：B(ω) = (D + ωL)⁻¹((1 − ω)D − ωU)，其行列式为 (1 − ω)⁴。")))
        return out

    def roots_problems(self):
        out = ["<p>%s</p>" % html.escape(self.t(
            "The equations and the maps the programs iterate; r is the root reached.",
            "各程序所解的方程与迭代格式；r 为所收敛到的根。")), "<ul>"]
        for key, program, _, _, _, equation, iteration in ROOT_METHODS:
            out.append("<li><a href=\"#%s\">%s</a>%s%s = 0%s%s</li>" % (
                program, program, self.t(": ", "："), equation, self.t("; ", "；"), html.escape(self.t(*iteration))))
        out.append("<li><a href=\"#tangent-prompt\">tangent-prompt</a>%s%s = 0%s%s</li>" % (
            self.t(": ", "："), SQRT3_CUBIC, self.t("; ", "；"), html.escape(self.t(
                "x ← x − f(x)/f'(x) = (2x³ + x² + 3)/(3x² + 2x − 3), formed as (3 + (x² + 2x³))/((2x + 3x²) − 3), "
                "from each typed start; the roots are −√3, −1 and √3",
                "x ← x − f(x)/f'(x) = (2x³ + x² + 3)/(3x² + 2x − 3)，按 (3 + (x² + 2x³))/((2x + 3x²) − 3) 计算，"
                "初值由输入给出；根为 −√3、−1 与 √3"))))
        out.append("</ul>")
        return out

    def floating_problems(self):
        return ["<ul>%s</ul>" % "".join("<li>%s</li>" % html.escape(self.t(*item)) for item in (
            ("float-digits, float-sum, float-absorb: single precision (24 bits, unit roundoff 2⁻²⁴ ≈ 6e-8) "
             "against double (53 bits, 2⁻⁵³ ≈ 1.1e-16).",
             "float-digits、float-sum、float-absorb：单精度（24 位，单位舍入误差 2⁻²⁴ ≈ 6e-8）对双精度（53 位，2⁻⁵³ ≈ 1.1e-16）。"),
            ("diff-quotient: f(x) = x³ at x = 1, f'(1) = 3; forward (f(1 + h) − f(1))/h, central "
             "(f(1 + h) − f(1 − h))/(2h).",
             "diff-quotient：f(x) = x³ 在 x = 1 处，f'(1) = 3；向前差商 (f(1 + h) − f(1))/h，中心差商 (f(1 + h) − f(1 − h))/(2h)。"),
            ("recurrence-integral: I_n = ∫₀¹ xⁿ/(x + 5) dx, I_n + 5 I_{n−1} = 1/n, I_0 = ln(6/5) = %s."
             % g(self.f["integral_0"], 10),
             "recurrence-integral：I_n = ∫₀¹ xⁿ/(x + 5) dx，I_n + 5 I_{n−1} = 1/n，I_0 = ln(6/5) = %s。"
             % g(self.f["integral_0"], 10))))]

    def problems(self, page):
        return {"elimination": self.direct_problems, "factorisation": self.direct_problems,
                "iterative": self.iterative_problems, "roots": self.roots_problems,
                "floating": self.floating_problems}[page]()

    # ---- figures: file, alternative text, caption from the data ----
    def caption(self, name):
        f, n, t = self.f, self.n, self.t
        if name == "direct_errors":
            return (t("relative error of S4's solution by type and method", "S4 的解按类型与方法的相对误差"),
                    t("Relative error (max norm) of S4's solution against the 256-bit pivoted reference, by working "
                      "type; the dashes mark each type's unit roundoff u. Plain elimination in extended precision, "
                      "as elim-plain-4 runs it, is off by %s; with column pivoting (elim-pivot-4) the extended error "
                      "is %s, in float %s. The same plain elimination in 256 bits is off by only %s: the digits the "
                      "pivot of %s swamps are there, lost only to rounding.",
                      "S4 的解相对 256 位列主元参考解的相对误差（最大范数），按运算类型；虚线为各类型的单位舍入误差 u。"
                      "扩展精度下的顺序消去（即 elim-plain-4）误差为 %s；列主元消去（elim-pivot-4）扩展精度误差为 %s，"
                      "单精度为 %s。同样的顺序消去在 256 位下误差只有 %s：被 %s 的主元淹没的数字仍在，只是被舍入丢失。")
                    % (n("error_power_plain_extended"), n("error_literal_pivoted_extended", 3),
                       n("error_literal_pivoted_float", 3), n("error_power_plain_256-bit", 2), n("a00_power", 2)))
        if name.startswith("iterative_t"):
            s = name[len("iterative_"):]
            parts, zeros, overflows = [], [], []
            for m in ("jacobi", "gauss_seidel"):
                key = "%s_%s" % (s, m)
                radius = float(f["radius_" + key])
                sweeps = int(float(f["sweeps_" + key]))
                distance = float(f["distance_" + key])
                first_zero = int(float(f["first_zero_change_" + key]))
                if radius < 1:
                    outcome = (t("converges: after %d sweeps the iterate is %s from the exact solution",
                                 "收敛：%d 次迭代后与精确解相差 %s") % (sweeps, g(distance, 2)) if distance > 0 else
                               t("converges: the iterate is the exact solution from sweep %d on",
                                 "收敛：自第 %d 次迭代起迭代值即精确解") % (first_zero - 1))
                else:
                    outcome = (t("diverges (not a number after %d sweeps)", "发散（%d 次迭代后为 NaN）") % sweeps
                               if math.isinf(distance) else
                               t("diverges (after %d sweeps the iterate is %s from the solution)",
                                 "发散（%d 次迭代后与解相差 %s）") % (sweeps, g(distance, 3)))
                parts.append(t("%s: spectral radius %s, %s", "%s：谱半径 %s，%s") % (self.method(m), self.radius(key), outcome))
                if first_zero:
                    zeros.append(t("%s's largest change is exactly 0 from sweep %d on",
                                   "%s的最大改变量自第 %d 次迭代起恰为 0") % (self.method(m), first_zero))
                first_not_finite = int(float(f["first_not_finite_" + key]))
                if first_not_finite:
                    overflows.append(t("%s's iterate is not finite from sweep %d on, and the round ends at sweep %d, "
                                       "whose differences are NaN (measured as a change of 0), not drawn",
                                       "%s的迭代值自第 %d 次起不再有限，本轮在第 %d 次结束，其差为 NaN（记为改变量 0），未画出")
                                     % (self.method(m), first_not_finite, sweeps))
            return (t("largest change per sweep on %s", "%s 上每次迭代的最大改变量") % SYSTEMS[s],
                    t("Largest change per sweep on %s from (1, ..., 1), tolerance 0, every sweep drawn; the dashed "
                      "guides c ρ^(k−1) start at the first sweep's change c. %s.",
                      "%s 上从 (1, ..., 1) 出发、精度 0 时每次迭代的最大改变量（画出全部迭代）；虚线参考线 c ρ^(k−1) "
                      "从第一次迭代的改变量 c 出发。%s。") % (SYSTEMS[s], "; ".join(parts))
                    + "".join(" %s%s" % (z, t(", which a log scale cannot show: the cross at the axis floor marks it.",
                                               "，对数坐标无法表示：以底线上的叉号标出。")) for z in zeros)
                    + "".join(" %s." % o for o in overflows)
                    + "".join(" " + c for c in (self.radius_caveat("%s_%s" % (s, m)) for m in ("jacobi", "gauss_seidel")) if c))
        if name == "iterative_relaxation":
            return (t("sweeps of over-relaxation on T4 against the factor", "T4 上超松弛迭代次数与松弛因子"),
                    t("Sweeps over-relaxation needs on T4 for tolerance %s, factor 0.05 to 2.5 in steps of 0.05, "
                      "beside the prediction ln(tol)/ln ρ(ω) from the spectral radius: the fewest, %s sweeps, at "
                      "ω = %s (Gauss-Seidel, ω = 1, needs %s); the last factor whose rounds settle is ω = %s. The "
                      "spectral radius is smallest, %s, at ω_opt = %s (found by Brent's minimisation, where two "
                      "eigenvalues meet); the grid's ω = 1.25 lies next to it. The determinant of the iteration "
                      "matrix is (1 − ω)⁴, so its radius is at least |1 − ω|: from ω = %s on it is at least 1 "
                      "exactly (Eigen gives %s at ω = 2, the rounding of 1), and no round settles.",
                      "T4 上精度 %s 时超松弛迭代所需次数，因子 0.05 到 2.5、步长 0.05，旁边是由谱半径预测的 "
                      "ln(精度)/ln ρ(ω)：最少 %s 次，在 ω = %s（高斯-赛德尔迭代即 ω = 1，需 %s 次）；最后一个收敛的因子是 "
                      "ω = %s。谱半径最小为 %s，在 ω_opt = %s（Brent 极小化求得，两个特征值在此相遇）；网格上的 ω = 1.25 "
                      "紧邻其旁。迭代矩阵的行列式为 (1 − ω)⁴，故谱半径至少为 |1 − ω|：自 ω = %s 起恰好至少为 1"
                      "（Eigen 在 ω = 2 给出 %s，即 1 的舍入），没有一轮收敛。")
                    % (g(f["relaxation_tolerance"]), n("relaxation_best_sweeps"), n("relaxation_best_factor"),
                       self.relaxation_sweeps_at(1.0), n("relaxation_last_settled_factor"),
                       n("relaxation_optimal_radius", 5), n("relaxation_optimal_factor", 5),
                       n("relaxation_first_factor_radius_one"), f["relaxation_radius_at_two"]))
        if name.startswith("roots_errors_"):
            kind = name[len("roots_errors_"):]
            type_key = "double" if kind == "double" else "256"
            cap = (t("Error |x_k − r| per step of the six root finders, %s. Observed orders (from successive errors "
                     "of the 256-bit run): Newton (tangent-fixed) %s, secant (chord-cubic) %s, anchored secant %s; "
                     "bisection's error falls by %s per step on average (geometric mean over 100 steps).",
                     "六种求根方法每步的误差 |x_k − r|，%s。观测到的收敛阶（由 256 位运行的相继误差）：牛顿法"
                     "（tangent-fixed）%s，割线法（chord-cubic）%s，固定端点弦截法 %s；二分法误差平均每步乘以 %s"
                     "（100 步的几何平均）。")
                   % (t("in double, as the programs compute: the errors stop at the rounding level, the dashed "
                        "u |r| with unit roundoff u = 2⁻⁵³", "双精度，即程序的运算：误差停在舍入水平，即虚线 u |r|，"
                        "单位舍入误差 u = 2⁻⁵³") if kind == "double" else
                      t("in 256-bit binary arithmetic, the same kernels run further", "256 位二进制运算，同样的核心程序走得更远"),
                      n("order_tangent_fixed"), n("order_chord_cubic"), n("order_chord_anchored"),
                      n("mean_ratio_halving", 3)))
            zeros = [t("%s's error is exactly 0 at step %d", "%s 的误差在第 %d 步恰为 0")
                     % (program, int(float(f["zero_error_step_%s_%s" % (key, type_key)])))
                     for key, program, *_ in ROOT_METHODS if float(f["zero_error_step_%s_%s" % (key, type_key)])]
            if zeros:
                cap += t(" %s (the iterate is the %s root itself), which a log scale cannot show: the crosses at "
                         "the axis floor mark it, and the run is not drawn further.",
                         " %s（迭代值就是%s的根本身），对数坐标无法表示：以底线上的叉号标出，其后不再画出。") % (
                    "; ".join(zeros), t("256-bit", "256 位") if type_key == "256" else t("double", "双精度"))
            return (t("error per step of the root finders (%s)", "求根方法每步的误差（%s）") % kind, cap)
        if name == "roots_basins":
            return (t("root reached by Newton's method from each start value", "牛顿法从各初值收敛到的根"),
                    t("The root tangent-prompt's Newton iteration reaches from %s start values in [−3, 3] (step "
                      "0.005): √3 from %s, −1 from %s, −√3 from %s, none from %s. The dashed lines are the critical "
                      "points of f, where f'(x) = 3x² + 2x − 3 = 0: x = (−1 ± √10)/3 = −1.387 and 0.721; near them "
                      "the tangent is nearly flat and the first step jumps far, so the basins interleave. The "
                      "circles are the program's sample starts%s.",
                      "tangent-prompt 的牛顿迭代从 [−3, 3] 中 %s 个初值（步长 0.005）收敛到的根：√3 来自 %s 个，−1 来自 "
                      "%s 个，−√3 来自 %s 个，不收敛的 %s 个。虚线为 f 的临界点，即 f'(x) = 3x² + 2x − 3 = 0 处："
                      "x = (−1 ± √10)/3 = −1.387 与 0.721；在其附近切线几乎水平，第一步跳得很远，所以各吸引域交错。"
                      "圆圈为程序的示例初值%s。")
                    % (n("basin_starts"), n("basin_sqrt3"), n("basin_minus_one"), n("basin_minus_sqrt3"),
                       n("basin_none"), self.samples_outside()))
        if name.startswith("floating_quotients_"):
            ty = name[len("floating_quotients_"):]
            eps = float(f["epsilon_" + ty])
            return (t("error of the difference quotients against h in %s", "%s 下差商误差与 h") % ty,
                    t("Error of the difference quotients of x³ at 1 in %s (machine epsilon ε = %s), h = 10^(−j/8). "
                      "The forward quotient's truncation error is about 3h, its rounding error about ε/h; the model "
                      "3h + ε/h (dashed) is least where they balance, h = √(ε/3) = %s. The forward quotient is best, "
                      "%s, at h = %s; the central one, %s, at h = %s (its truncation error h² balances ε/h near "
                      "ε^(1/3) = %s). Left of the turn rounding error takes over.",
                      "%s 下 x³ 在 1 处差商的误差（机器精度 ε = %s），h = 10^(−j/8)。向前差商的截断误差约为 3h，舍入误差约为 "
                      "ε/h；模型 3h + ε/h（虚线）在二者平衡处最小，h = √(ε/3) = %s。向前差商最小误差 %s，在 h = %s；"
                      "中心差商 %s，在 h = %s（其截断误差 h² 与 ε/h 平衡于 ε^(1/3) = %s 附近）。转折点左侧舍入误差占上风。")
                    % (ty, g(eps, 3), g(math.sqrt(eps / 3), 2), n("forward_best_error_" + ty, 2),
                       n("forward_best_h_" + ty, 2), n("central_best_error_" + ty, 2), n("central_best_h_" + ty, 2),
                       g(eps ** (1 / 3), 2)))
        if name == "floating_recurrence":
            floor_n = self.backward_floor_step()
            return (t("error of the recurrence per step, forwards and backwards", "递推每步的误差，向前与向后"),
                    t("Error of I_n per step. Forwards from 0.1823 (error %s) the error grows by a factor %s per "
                      "step to %s at n = 100. Backwards from 0.001815 (error %s at n = 100) it is divided by 5 each "
                      "step until it meets the rounding level u I_n (dashed, u = 2⁻⁵³) near n = %d; from there on "
                      "each step's own rounding keeps it at about that level, %s at I_5.",
                      "I_n 每步的误差。从 0.1823（误差 %s）向前递推，误差每步乘以 %s，到 n = 100 时为 %s。从 0.001815"
                      "（n = 100 处误差 %s）向后递推，误差每步除以 5，直到在 n = %d 附近遇到舍入水平 u I_n（虚线，"
                      "u = 2⁻⁵³）；此后每步自身的舍入使它保持在这一水平，I_5 处为 %s。")
                    % (n("forward_start_error", 3), n("forward_error_factor", 6), n("forward_last_error", 3),
                       n("backward_start_error", 3), floor_n, n("backward_last_error", 2)))
        if name == "floating_sum":
            return (t("drift of the running single-precision sum", "单精度累加和的漂移"),
                    t("Running sum minus the exact sum of the same single operands, in units of 2⁻²³ (the spacing "
                      "of singles in [1, 2)). After 100 additions of 1e-7 the drift is %s units; one addition of "
                      "the hundredfold increment is off by %s units.",
                      "累加和减去同样单精度操作数的精确和，单位 2⁻²³（[1, 2) 中单精度数的间距）。加 100 次 1e-7 后漂移 "
                      "%s 个单位；一次加上一百倍增量只差 %s 个单位。")
                    % (n("sum_repeated_drift_units"), n("sum_multiplied_drift_units", 3)))
        raise KeyError(name)

    def figure(self, name):
        alt, cap = self.caption(name)
        data = " ".join('<a href="%sdata/%s">%s</a>' % (self.root, d, d) for d in FIGURE_DATA[name])
        return ('<figure id="figure-%s"><img src="%sfigures/%s/%s.svg" alt="%s" width="480">'
                '<figcaption>%s <span class="data">%s %s</span></figcaption></figure>'
                % (name, self.root, self.lang, name, html.escape(alt), powers(html.escape(cap)),
                   self.t("Data:", "数据："), data))

    def figure_reference(self, name, program):
        alt, _ = self.caption(name)
        return '<p class="see">%s <a href="#figure-%s">%s</a></p>' % (
            self.t("Figure:", "图："), name, html.escape("%s (%s)" % (alt, self.t("with %s", "见 %s") % program)))

    def backward_floor_step(self):
        """The first n, going down, where the backward error is within a factor 4 of u I_n."""
        for n, z, error in read_rows(os.path.join(self.data, "recurrence_backward.dat")):
            if float(error) <= 4 * UNIT_ROUNDOFF * abs(float(z)):
                return int(n)
        return 0

    def radius_caveat(self, key):
        """The accuracy of Eigen's radius where it is near 0 or near 1, from the data."""
        index = int(float(self.f["nilpotency_index_" + key]))
        eigen = float(self.f["eigen_radius_" + key])
        method = self.method(key.split("_", 1)[1])
        if index:
            return self.t("%s's iteration matrix B is nilpotent: in exact rational arithmetic B^%d = 0, so its "
                          "spectral radius is 0. Eigen's eigenvalue solver returns %s, rounding noise: for a %d x %d "
                          "Jordan block of the eigenvalue 0 it can only resolve eigenvalues of the size of "
                          "ε^(1/%d) = %s.",
                          "%s的迭代矩阵 B 是幂零的：精确有理运算下 B^%d = 0，故谱半径为 0。Eigen 的特征值求解给出 %s，"
                          "是舍入噪声：对特征值 0 的 %d x %d 若尔当块，它只能分辨 ε^(1/%d) = %s 大小的特征值。") % (
                method, index, g(eigen, 3), index, index, index, g((2.0 ** -52) ** (1.0 / index), 2))
        return ""

    def samples_outside(self):
        """tangent-prompt's sample starts beyond the drawn [-3, 3], and the roots they reach."""
        names = {"0": "−√3", "1": "−1", "2": "√3", "-1": self.t("no root", "不收敛")}
        outside = [(row[0], names[row[1]]) for row in read_rows(os.path.join(self.data, "roots_samples.dat"))
                   if abs(float(row[0])) > 3]
        if not outside:
            return ""
        return self.t("; %s lie outside the figure (they reach %s)", "；%s 在图外（收敛到 %s）") % (
            self.t(" and ", " 与 ").join(start for start, _ in outside), self.t(" and ", " 与 ").join(r for _, r in outside))

    def relaxation_sweeps_at(self, w):
        for row in read_rows(os.path.join(self.data, "relaxation.dat")):
            if abs(float(row[0]) - w) < 1e-12:
                return row[1]
        raise KeyError(w)

    # ---- tables (the caption outside the scroll box) ----
    def table(self, caption, head, rows):
        return ('<p class="caption">%s</p><div class="table"><table><tr>%s</tr>%s</table></div>'
                % (caption, "".join("<th>%s</th>" % h for h in head),
                   "".join("<tr>%s</tr>" % "".join("<td>%s</td>" % c for c in row) for row in rows)))

    def direct_table(self):
        t = self.t
        rows = []
        for a00, method, kind, x0, x1, x2, x3, error, growth, _ in read_rows(os.path.join(self.data, "direct_solutions.dat")):
            rows.append([t(a00, {"power": "幂因子", "literal": "字面值"}[a00]),
                         t(method, {"plain": "顺序", "pivoted": "列主元"}[method]),
                         t(kind, {"float": "单精度", "double": "双精度", "extended": "扩展精度", "256-bit": "256 位"}[kind])]
                        + [g(x, 6) for x in (x0, x1, x2, x3)]
                        + [t("0 (the reference)", "0（参考解）") if kind == "256-bit" and method == "pivoted" else g(error, 3),
                           g(growth, 3)])
        return self.table(html.escape(t(
            "S4 by the elimination kernel in four types. a00 = e · 0.3 with e the power factor (elim-plain-4) or "
            "the literal 1e-15 (elim-pivot-4). Relative error in the max norm against the 256-bit pivoted run; NaN "
            "or ∞ where an unknown is; growth = largest |entry| of U / largest |entry| of A.",
            "消去核心程序在四种类型下解 S4。a00 = e · 0.3，e 为幂因子（elim-plain-4）或字面值 1e-15（elim-pivot-4）。"
            "相对误差为相对 256 位列主元解的最大范数误差；某个未知数为 NaN 或 ∞ 时亦然；增长因子 = U 的最大 |元素| / A 的最大 |元素|。")),
            [t("a00", "a00"), t("method", "方法"), t("type", "类型"), "x0", "x1", "x2", "x3",
             t("relative error", "相对误差"), t("growth", "增长因子")], rows)

    def iterative_table(self):
        t = self.t
        rows = []
        for program, (s, m) in ITERATION_PROGRAMS.items():
            distance = float(self.f["distance_%s_%s" % (s, m)])
            rows.append(['<a href="#%s">%s</a>' % (program, program), html.escape(self.method(m)), SYSTEMS[s],
                         html.escape(self.radius("%s_%s" % (s, m))), self.n("sweeps_%s_%s" % (s, m)),
                         t("not a number", "NaN") if math.isinf(distance) else g(distance, 3)])
        return self.table(html.escape(t(
            "Each iteration program's method and system, the spectral radius of its iteration matrix (Eigen's, or "
            "0 where the matrix is nilpotent in exact arithmetic) and what a run with tolerance 0 does: its sweeps "
            "and its last iterate's distance (max norm) from the exact solution.",
            "各迭代程序的方法与方程组、迭代矩阵的谱半径（Eigen 的值；精确运算下幂零时为 0），以及精度 0 时的运行："
            "迭代次数与最后迭代值到精确解的距离（最大范数）。")),
            [t("program", "程序"), t("method", "方法"), t("system", "方程组"), t("spectral radius", "谱半径"),
             t("sweeps (tolerance 0)", "迭代次数（精度 0）"), t("distance from the exact solution", "到精确解的距离")], rows)

    def roots_table(self):
        t = self.t
        rows = []
        for key, program, expected, what, (constant, constant_text), _, _ in ROOT_METHODS:
            if key == "halving":
                order = t("mean ratio %s", "平均比 %s") % self.n("mean_ratio_halving", 4)
                order_double, observed = "&mdash;", self.n("mean_ratio_halving", 4)
            else:
                order, order_double = self.n("order_" + key, 5), self.n("order_double_" + key, 4)
                observed = self.n("ratio_" + key, 4) if key == "chord_anchored" else self.n("constant_" + key, 4)
            if constant is None:
                constant = self.closed_constant(key)
            rows.append(['<a href="#%s">%s</a>' % (program, program), html.escape(t(*what)), order, order_double,
                         observed, "%s = %s" % (html.escape(constant_text), g(constant, 4)), self.n("double_steps_" + key)])
        return self.table(t(
            "Observed order of convergence log(e<sub>k+1</sub>/e<sub>k</sub>) / log(e<sub>k</sub>/e<sub>k−1</sub>) at "
            "the deepest step above 1e-70 of the 256-bit run and above 1e-13 of the double run, and the asymptotic "
            "constant at that step beside its closed form: e<sub>k+1</sub>/e<sub>k</sub>² for Newton's method, "
            "e<sub>k+1</sub>/(e<sub>k</sub> e<sub>k−1</sub>) for the secant, the signed ratio "
            "e<sub>k+1</sub>/e<sub>k</sub> for the anchored secant (negative: the iterates alternate about the root), "
            "the geometric mean ratio for bisection.",
            "收敛阶的观测值 log(e<sub>k+1</sub>/e<sub>k</sub>) / log(e<sub>k</sub>/e<sub>k−1</sub>)，取 256 位运行中"
            "误差大于 1e-70、双精度运行中大于 1e-13 的最深一步；该步的渐近常数及其闭式：牛顿法为 "
            "e<sub>k+1</sub>/e<sub>k</sub>²，割线法为 e<sub>k+1</sub>/(e<sub>k</sub> e<sub>k−1</sub>)，固定端点弦截法为带符号的比 "
            "e<sub>k+1</sub>/e<sub>k</sub>（负号：迭代值在根两侧交替），二分法为几何平均比。"),
            [t("program", "程序"), t("expected", "理论"), t("order, 256-bit", "收敛阶，256 位"),
             t("order, double", "收敛阶，双精度"), t("constant, observed", "常数，观测"),
             t("constant, closed form", "常数，闭式"), t("double steps to 1e-13", "双精度到 1e-13 的步数")], rows)

    @staticmethod
    def closed_constant(key):
        """f''(r)/(2 f'(r)) of the equation, or g'(r) of the anchored map."""
        if key in ("tangent_fixed", "chord_cubic"):
            r = float(Book.cubic_root)
            return 6 * r / (2 * (3 * r * r - 2))
        r = math.sqrt(3)
        if key == "chord_step":
            return (6 * r + 2) / (2 * (3 * r * r + 2 * r - 3))
        cubic = lambda x: x ** 3 + x ** 2 - 3 * x - 3
        return 1 + (3 * r * r + 2 * r - 3) * (r - 1.5) / cubic(1.5)

    def floating_table(self):
        t = self.t
        rows = []
        for ty in ("double", "float"):
            eps = float(self.f["epsilon_" + ty])
            rows.append([ty, g(eps, 3), self.n("forward_best_h_" + ty, 2), g(math.sqrt(eps / 3), 2),
                         self.n("central_best_h_" + ty, 2), g(eps ** (1 / 3), 2)])
        return self.table(html.escape(t(
            "Where the difference quotients turn: the observed h of smallest error on the grid 10^(−j/8) against "
            "the balance of truncation and rounding, √(ε/3) for the forward quotient (3h = ε/h) and ε^(1/3) for "
            "the central one.",
            "差商的转折点：网格 10^(−j/8) 上误差最小的 h，与截断误差和舍入误差的平衡点相比：向前差商为 √(ε/3)"
            "（3h = ε/h），中心差商为 ε^(1/3)。")),
            [t("type", "类型"), "ε", t("forward: best h", "向前：最佳 h"), "√(ε/3)",
             t("central: best h", "中心：最佳 h"), "ε^(1/3)"], rows)

    # ---- per program: a note, figures, tables ----
    def content(self, name):
        """(note, figures, tables) of a program; None where no note is written
        here (a new program shows its table sentence alone)."""
        f, n, t = self.f, self.n, self.t
        if name == "elim-plain-4":
            return (t("a00 is %s, and the largest multiplier of the first step is %s; the growth factor of plain "
                      "elimination is %s. In float, double and extended precision the result is lost (relative "
                      "error %s in extended precision, as printed); the same plain elimination in 256 bits is right "
                      "to %s. The method is exact: it is the rounding of the huge entries that loses the digits.",
                      "a00 为 %s，第一步的最大乘数为 %s；顺序消去的增长因子为 %s。在单精度、双精度与扩展精度下结果都已"
                      "丢失（扩展精度下即打印的结果，相对误差 %s）；同样的顺序消去在 256 位下精确到 %s。方法本身是精确的："
                      "是巨大元素的舍入丢失了数字。")
                    % (n("a00_power", 3), n("first_multiplier_power", 2), n("growth_power_plain_extended", 3),
                       n("error_power_plain_extended"), n("error_power_plain_256-bit", 2)),
                    ["direct_errors"], [self.direct_table()])
        if name == "elim-pivot-4":
            return (t("With column pivoting the growth factor is %s, and the extended result agrees with the "
                      "256-bit reference %s, %s, %s, %s to every printed digit (relative error %s). S4 itself is "
                      "well conditioned: its condition number is %s in the 2-norm (Eigen's SVD), %s in the "
                      "infinity norm.",
                      "列主元消去的增长因子为 %s，扩展精度结果与 256 位参考解 %s, %s, %s, %s 的每一位打印数字都相同"
                      "（相对误差 %s）。S4 本身性态良好：其条件数在 2-范数下为 %s（Eigen 的奇异值分解），在无穷范数下为 %s。")
                    % (n("growth_literal_pivoted_extended"), g(f["reference_literal_x0"], 6),
                       g(f["reference_literal_x1"], 6), g(f["reference_literal_x2"], 6),
                       g(f["reference_literal_x3"], 6), n("error_literal_pivoted_extended", 2), n("cond2_s4"),
                       n("condinf_s4")), ["direct_errors"], [])
        if name in ("elim-plain-3", "elim-pivot-3"):
            return (t("S3 has condition number %s (2-norm, Eigen; %s in the infinity norm), so a double solution "
                      "loses at most about one or two of its sixteen digits, far fewer than the six printed.",
                      "S3 的条件数为 %s（2-范数，Eigen；无穷范数下为 %s），所以双精度解至多丢失十六位中的一两位，"
                      "远少于打印的六位。") % (n("cond2_s3"), n("condinf_s3")), [], [])
        if name == "factor-print":
            return (t("The factorisation without pivoting grows the entries of U by a factor %s over A; with partial "
                      "pivoting the factor is %s.", "不选主元的分解使 U 的元素比 A 增长 %s 倍；列主元时增长因子为 %s。")
                    % (n("growth_factor_plain", 3), n("growth_factor_pivoted")), [], [])
        if name == "factor-solve":
            return (t("S4 itself is well conditioned (2-norm condition number %s, Eigen): the digits are lost to the "
                      "growth %s of the unpivoted factors, not to the matrix.",
                      "S4 本身性态良好（2-范数条件数 %s，Eigen）：数字丢失于不选主元因子的增长 %s，而不是矩阵本身。")
                    % (n("cond2_s4"), n("growth_factor_plain", 3)), [], [])
        if name == "factor-pivot-solve":
            return (t("With the row of 11.2 brought up first the multipliers stay at most 1 and the factors grow by "
                      "%s only.", "把 11.2 所在的行换到最前，乘数不超过 1，因子只增长 %s 倍。") % n("growth_factor_pivoted"), [], [])
        if name == "factor-det-inverse":
            return (t("The inverse's infinity norm times S4's is the condition number %s (infinity norm): no entry "
                      "of the inverse is large.", "逆矩阵的无穷范数乘以 S4 的无穷范数即条件数 %s（无穷范数）：逆矩阵没有大的元素。")
                    % n("condinf_s4"), [], [])
        if name in ITERATION_PROGRAMS:
            s, m = ITERATION_PROGRAMS[name]
            key = "%s_%s" % (s, m)
            radius = float(f["radius_" + key])
            index = int(float(f["nilpotency_index_" + key]))
            if index:
                first_zero = int(float(f["first_zero_change_" + key]))
                verdict = t("0: the iteration matrix B is nilpotent, B^%d = 0 exactly, so the error of any start is "
                            "gone after at most %d sweeps; from (1, ..., 1) the iterate is the solution after sweep "
                            "%d, and the change is exactly 0 from sweep %d on. Eigen's eigenvalue solver returns %s "
                            "instead, the rounding of a %d-fold zero eigenvalue",
                            "0：迭代矩阵 B 幂零，精确地 B^%d = 0，所以任意初值的误差至多 %d 次迭代后消失；从 (1, ..., 1) "
                            "出发，第 %d 次迭代后即为解，自第 %d 次起改变量恰为 0。Eigen 的特征值求解给出 %s，是 %d 重零特征值的舍入") % (
                    index, index, first_zero - 1, first_zero, g(f["eigen_radius_" + key], 2), index)
            elif radius < 1:
                verdict = t("%s, below 1, so the error shrinks by about that factor per sweep",
                            "%s，小于 1，所以误差每次迭代约缩小为这一倍数") % self.radius(key)
            else:
                verdict = t("%s, above 1, so the error grows by about that factor per sweep",
                            "%s，大于 1，所以误差每次迭代约增大这一倍数") % self.radius(key)
            tables = [self.iterative_table()] if name == "simult-3a" else []
            text = t("%s on %s. The spectral radius of its iteration matrix is %s.", "%s，方程组 %s。其迭代矩阵的谱半径为 %s。") % (
                self.method(m), self.system_link(s), verdict)
            if s == "t4":
                text += t(" With tolerance 0 the last iterate is %s from the exact solution (−1, −1, −1, −1) "
                          "(max norm): one unit in the last place of 1 is 2.2e-16.",
                          " 精度为 0 时最后的迭代值与精确解 (−1, −1, −1, −1) 相差 %s（最大范数）：1 的最后一位的一个单位为 2.2e-16。") % g(
                    f["distance_" + key], 2) + " " + self.run_link(name, "0\n0\n0\n0\n0\n", t(
                    "Run it with tolerance 0 in every round.", "每轮都以精度 0 运行。"))
            return (text, ["iterative_" + s], tables)
        if name == "relax-4":
            return (t("Over-relaxation mixes each Gauss-Seidel value with the old one by the factor ω. On T4 the fewest "
                      "sweeps for tolerance 1e-6 are %s at ω = %s, next to ω_opt = %s. With that tolerance, as in the "
                      "figure, ω = 1.8 settles in %s sweeps; the program's round at ω = 1.8 asks for tolerance 0, "
                      "a change of exactly 0, which its rounded iterates do not reach before the limit of 5000 sweeps.",
                      "超松弛迭代以因子 ω 把每个高斯-赛德尔值与旧值混合。T4 上精度 1e-6 时最少 %s 次，在 ω = %s，紧邻 "
                      "ω_opt = %s。在该精度下（如图），ω = 1.8 经 %s 次收敛；程序在 ω = 1.8 这一轮要求精度 0，"
                      "即改变量恰为 0，舍入后的迭代值在 5000 次上限前达不到。")
                    % (n("relaxation_best_sweeps"), n("relaxation_best_factor"), n("relaxation_optimal_factor", 5),
                       self.relaxation_sweeps_at(1.8)) + " " + self.run_link("relax-4", "0\n1.8\n", t(
                           "Run ω = 1.8 with tolerance 0.", "运行 ω = 1.8、精度 0。")),
                    ["iterative_relaxation"], [])
        for key, program, expected, what, (constant, constant_text), _, _ in ROOT_METHODS:
            if name == program:
                if key == "halving":
                    text = t("Each step halves the bracket exactly; the error of the midpoint falls by %s per step on "
                             "average (geometric mean over 100 steps of the 256-bit run): linear convergence with "
                             "ratio 1/2, though a single step's ratio may be anything below 1.",
                             "每一步把区间精确地对分；中点的误差平均每步乘以 %s（256 位运行 100 步的几何平均）："
                             "比为 1/2 的线性收敛，但单独一步的比可以是小于 1 的任意值。") % n("mean_ratio_halving", 4)
                elif key == "chord_anchored":
                    text = t("The error is multiplied by %s at each step (negative: the iterates alternate about the "
                             "root), the derivative g'(r) = %s of the anchored map at the root; order %s: linear "
                             "convergence.", "误差每步乘以 %s（负号：迭代值在根两侧交替），即固定端点迭代格式在根处的导数 "
                             "g'(r) = %s；收敛阶 %s：线性收敛。") % (n("ratio_" + key, 4), g(self.closed_constant(key), 4),
                                                                  n("order_" + key, 4))
                else:
                    closed = constant if constant is not None else self.closed_constant(key)
                    text = t("Observed order %s (expected: %s); asymptotic constant %s against %s = %s.",
                             "观测收敛阶 %s（理论：%s）；渐近常数 %s，闭式 %s = %s。") % (
                        n("order_" + key, 4), t(*what), n("constant_" + key, 4), constant_text, g(closed, 4))
                if key == "heron_prompt":
                    text += t(" The typed start is not echoed: each round's line is the prompt, the result and the "
                              "count, one more than the steps taken. A start of 0 gives 5/0 = ∞: ",
                              " 输入的初值不回显：每轮一行为提示、结果与次数（比所走步数多一）。初值 0 得到 5/0 = ∞：")
                    text += self.run_link("heron-prompt", "0\n0\n0\n0\n0\n", t("run it from 0.", "从 0 运行。"))
                figures = ["roots_errors_double", "roots_errors_256"]
                tables = [self.roots_table()] if key == "halving" else []
                return (text, figures, tables)
        if name == "tangent-prompt":
            return (t("Which of the three roots Newton's method reaches depends on the start: near the critical points "
                      "−1.387 and 0.721, where f' = 0, the first step jumps far. The typed start is not echoed, so "
                      "each prompt is followed on its line by the first iterate.",
                      "牛顿法收敛到三个根中的哪一个取决于初值：在 f' = 0 的临界点 −1.387 与 0.721 附近，第一步跳得很远。"
                      "输入的初值不回显，所以每个提示后同一行即第一个迭代值。"), ["roots_basins"], [])
        if name == "float-sum":
            return (t("Each addition of 1e-7 rounds the sum up by a whole unit in the last place instead of the %s "
                      "of one it adds exactly; after 100 additions the sum has drifted by %s units.",
                      "每次加 1e-7 都把和向上舍入一个完整的末位单位，而不是精确地加 %s 个单位；100 次后和漂移了 %s 个单位。")
                    % (n("sum_increment_units", 3), n("sum_repeated_drift_units")), ["floating_sum"], [])
        if name == "diff-quotient":
            eps = float(f["epsilon_double"])
            return (t("The truncation error of the forward quotient is about 3h, its rounding error about ε/h: they "
                      "balance where 3h = ε/h, at h = √(ε/3) = %s in double.",
                      "向前差商的截断误差约为 3h，舍入误差约为 ε/h：二者在 3h = ε/h 处平衡，双精度下 h = √(ε/3) = %s。")
                    % g(math.sqrt(eps / 3), 2),
                    ["floating_quotients_double", "floating_quotients_float"], [self.floating_table()])
        if name == "recurrence-integral":
            return (t("The start 0.1823 misses I_0 = %s by %s; forwards this error is multiplied by −5 at each step. "
                      "Backwards the error is divided by 5 at each step until it reaches the rounding level.",
                      "初值 0.1823 与 I_0 = %s 相差 %s；向前递推时这一误差每步乘以 −5。向后递推时误差每步除以 5，直到达到舍入水平。")
                    % (g(f["integral_0"], 10), n("forward_start_error", 3)), ["floating_recurrence"], [])
        if name in ("float-digits", "float-absorb"):
            return (t("A single carries 24 bits, machine epsilon %s; a double 53 bits, epsilon %s.",
                      "单精度有 24 位，机器精度 %s；双精度 53 位，机器精度 %s。")
                    % (n("epsilon_float", 3), n("epsilon_double", 3)), [], [])
        return None


STYLE = """body { font-family: "DejaVu Sans", "WenQuanYi Micro Hei", sans-serif; max-width: 60em; margin: 1em auto;
  padding: 0 1em; line-height: 1.5; color: #222; font-size: 16px; }
html[lang="zh-CN"] body { font-family: "WenQuanYi Micro Hei", "DejaVu Sans", sans-serif; }
nav { border-bottom: 1px solid #ccc; padding-bottom: 0.5em; }
nav a { margin-right: 1em; display: inline-block; }
pre { font-family: "DejaVu Sans Mono", "WenQuanYi Micro Hei Mono", "WenQuanYi Micro Hei", monospace; }
pre.console { background: #111; color: #eee; padding: 0.6em 0.8em; overflow-x: auto; margin-top: 0.2em; }
p.round { margin: 0.6em 0 0; font-size: 0.9em; color: #555; }
details { margin: 0.6em 0; }
details pre { background: #f6f6f6; padding: 0.6em; overflow-x: auto; font-size: 0.85em; }
figure { margin: 1em 0; }
figure img { width: 100%; max-width: 480px; height: auto; border: 1px solid #ddd; }
figcaption { font-size: 0.92em; color: #444; }
table { border-collapse: collapse; margin: 0.3em 0 1em; font-size: 0.9em; }
th, td { border: 1px solid #ccc; padding: 0.2em 0.5em; text-align: right; }
td, th { white-space: nowrap; }
div.table { overflow-x: auto; max-width: 100%; }
p.caption { font-size: 0.95em; color: #444; margin-bottom: 0; }
section { border-top: 1px solid #eee; margin-top: 1.5em; }
footer { border-top: 1px solid #ccc; margin-top: 2em; font-size: 0.85em; color: #555; }
@media (max-width: 480px) { body { padding: 0 8px; } }
"""


def page(lang, book, title, body, filename, stamp, web):
    root = book.root
    nav = " ".join('<a href="%s.html">%s</a>' % (p, html.escape(book.t(*titles))) for p, titles, _ in PAGES)
    other = "en" if lang == "zh" else "zh"
    other_href = ("en/" if lang == "zh" else "../") + filename
    other_name = "English" if lang == "zh" else "中文"
    # The run panels' script waits for no style sheet (async), and compiles
    # the programs' module while the page is parsed.
    head_web = ('<link rel="stylesheet" href="%sweb/run-panel.css">\n<script async src="%sweb/run-panel.js"></script>\n'
                % (root, root) if web else "")
    tail_web = ""
    return ('<!DOCTYPE html>\n<html lang="%s">\n<head>\n<meta charset="utf-8">\n'
            '<meta name="viewport" content="width=device-width, initial-scale=1">\n<title>%s</title>\n'
            '<link rel="stylesheet" href="%sstyle.css">\n<link rel="alternate" hreflang="%s" href="%s">\n%s</head>\n<body>\n'
            '<nav><a href="index.html">%s</a> %s <a class="language" hreflang="%s" lang="%s" href="%s">%s</a></nav>\n'
            '%s\n<footer>%s</footer>\n%s</body>\n</html>\n'
            % (HTML_LANG[lang], html.escape(title), root, HTML_LANG[other], other_href, head_web,
               book.t("Contents", "目录"), nav, HTML_LANG[other], HTML_LANG[other], other_href, other_name,
               body, stamp, tail_web))


def main():
    parser = argparse.ArgumentParser()
    for option in ("--table", "--programs", "--encoding", "--data", "--site", "--sources", "--version"):
        parser.add_argument(option, required=True)
    parser.add_argument("--commit", required=True, help="a file holding the commit the pages name")
    parser.add_argument("--web", default="")
    args = parser.parse_args()
    encoding = {"GBK": "gbk", "UTF-8": "utf-8"}[args.encoding]
    programs = read_table(args.table)
    outputs = os.path.join(args.data, "outputs")
    os.makedirs(outputs, exist_ok=True)
    facts = read_facts(args.data)
    Book.cubic_root = facts["root_cubic"]
    commit = open(args.commit, encoding="utf-8").read().strip()

    runs = {}
    for name, folder, _, rounds, sample, _ in programs:
        result = run_program(args.programs, name, sample, outputs)
        if result.stderr:
            sys.exit("%s wrote to standard error: %r" % (name, result.stderr[:200]))
        runs[name] = result

    os.makedirs(os.path.join(args.site, "data"), exist_ok=True)
    for files in FIGURE_DATA.values():
        for data_file in files:
            shutil.copyfile(os.path.join(args.data, data_file), os.path.join(args.site, "data", data_file))
    if args.web:
        shutil.copytree(args.web, os.path.join(args.site, "web"), dirs_exist_ok=True)
    with open(os.path.join(args.site, "style.css"), "w", encoding="utf-8") as f:
        f.write(STYLE)

    for lang in LANGUAGES:
        book = Book(facts, args.data, lang, bool(args.web))
        t = book.t
        out_folder = os.path.join(args.site, FOLDER[lang])
        os.makedirs(out_folder, exist_ok=True)
        stamp = html.escape(t("Numerical exercises %s, built from commit %s.", "数值计算练习 %s 版，由提交 %s 生成。")
                            % (args.version, commit))
        sections = {p: [] for p, _, _ in PAGES}
        figure_places = {}  # each figure, the first program that shows it
        for name, folder, input_kind, rounds, sample, shows in programs:
            result = runs[name]
            text = result.stdout.decode(encoding)  # strict: bytes that are not the build's encoding fail here
            content = book.content(name)
            note, figures, tables = content if content else ("", [], [])
            sentence = SHOWS_ZH.get(name, shows) if lang == "zh" else shows
            sentence = sentence[0].upper() + sentence[1:]
            parts = ['<section id="%s">' % name, "<h2>%s</h2>" % name,
                     "<p><strong>%s%s</strong> %s</p>" % (html.escape(sentence), t(".", "。"),
                                                          book.note_html(note))]
            rounds = int(rounds)
            inputs = sample.split()
            if sample:
                parts.append("<p>%s <code>%s</code></p>" % (t("Sample input, one number per line:", "示例输入，每行一个数："),
                                                            html.escape(sample)))
            else:
                parts.append("<p>%s</p>" % t("Reads nothing.", "不读输入。"))
            pieces = split_rounds(text, rounds) if inputs else [text]
            kinds = ROUND_INPUTS.get(input_kind.split("/")[0])
            if pieces is None or (kinds and len(inputs) != rounds * len(kinds)):
                sys.exit("%s: its output does not split into its %d rounds of input %s" % (name, rounds, sample))
            for k, piece in enumerate(pieces):
                if kinds and rounds > 1:
                    given = inputs[k * len(kinds):(k + 1) * len(kinds)]
                    label = ", ".join("%s %s" % (t(*kind), value) for kind, value in zip(kinds, given))
                    parts.append('<p class="round">%s</p>' % html.escape(t("Round %d, input: %s", "第 %d 轮，输入：%s") % (k + 1, label)))
                parts.append('<pre class="console" lang="zh-CN">%s</pre>' % html.escape(piece))
            if args.web:
                parts.append('<div class="run-panel" data-program="%s"></div>' % name)
            if result.returncode != 0:
                parts.append("<p>%s</p>" % t("Exit status %d.", "退出状态 %d。") % result.returncode)
            files = source_files(args.sources, folder, name)
            listing = "".join("// ==== %s ====\n%s\n" % (path, open(os.path.join(args.sources, path), encoding="utf-8").read())
                              for path in files)
            parts.append('<details class="source"><summary>%s</summary><pre>%s</pre></details>' % (
                html.escape(t("Source: %s, with the kernel code it runs (%s)", "源程序：%s，及其调用的核心代码（%s）")
                            % (files[0], ", ".join(files[1:]) or t("none", "无"))), html.escape(listing)))
            parts += tables
            for figure in figures:
                if figure in figure_places.get(folder, {}):
                    parts.append(book.figure_reference(figure, figure_places[folder][figure]))
                else:
                    parts.append(book.figure(figure))
                    figure_places.setdefault(folder, {})[figure] = name
            parts.append("</section>")
            sections[folder].append((name, sentence, "\n".join(parts)))

        index = ["<h1>%s</h1>" % t("The lesson book", "数值计算练习讲义"),
                 "<p>%s</p>" % t("Every program of the suite with its exact output on its sample input, beside the "
                                 "problem it solves, its source, and the figures and tables that explain it. All "
                                 "numbers are computed by the suite's own kernels, observed step by step, and checked "
                                 "against exact arithmetic; the figures are drawn by gnuplot from those data.",
                                 "本套练习的每个程序：示例输入下的精确输出，旁边是它所解的问题、源程序，以及解释它的图和表。"
                                 "所有数字都由本套程序自己的核心代码逐步观测得到，并与精确运算核对；图由 gnuplot 根据这些数据绘制。")]
        for p, titles, intro in PAGES:
            title = t(*titles)
            body = ["<h1>%s</h1>" % html.escape(title), "<p>%s</p>" % html.escape(t(*intro)),
                    '<h2 id="problems">%s</h2>' % t("The problems", "问题")] + book.problems(p) + ["<ul>"]
            body += ['<li><a href="#%s">%s</a>%s%s</li>' % (n, n, t(": ", "："), html.escape(s)) for n, s, _ in sections[p]]
            body.append("</ul>")
            body += [section for _, _, section in sections[p]]
            with open(os.path.join(out_folder, p + ".html"), "w", encoding="utf-8") as f:
                f.write(page(lang, book, title, "\n".join(body), p + ".html", stamp, args.web))
            index.append('<h2><a href="%s.html">%s</a></h2><p>%s</p><ul>' % (p, html.escape(title), html.escape(t(*intro))))
            index += ['<li><a href="%s.html#%s">%s</a>%s%s</li>' % (p, n, n, t(": ", "："), html.escape(s))
                  for n, s, _ in sections[p]]
            index.append("</ul>")
        index.append("<h2>%s</h2><ul>" % t("Figures", "图"))
        index += ['<li><a href="%s.html#figure-%s">%s</a> (%s)</li>' % (folder, figure, figure, t("with %s", "见 %s") % program)
                  for folder, places in figure_places.items() for figure, program in places.items()]
        index.append("</ul>")
        with open(os.path.join(out_folder, "index.html"), "w", encoding="utf-8") as f:
            f.write(page(lang, book, t("The lesson book", "数值计算练习讲义"), "\n".join(index), "index.html", stamp, args.web))


if __name__ == "__main__":
    main()
