"""The lab's page: the student's own problem through the suite's kernels.
With run panels, the page holds the lab's form (web/panel/lab.js, in the
element marked data-lab); every other page points to it with the lab
program for its problems, on that program's sample problem."""
import urllib.parse

from text import Items

NAME = "lab"
TITLE = ("The lab", "实验室")
INTRO = ("Your own problem through the same kernels: a system by Jacobi, Gauss-Seidel, SOR, elimination or LU, "
         "an equation by bisection, Newton, the secant method or regula falsi, a fixed point by iteration or "
         "Steffensen's method, a decimal in binary (docs/lab.md).",
         "用同一套核心代码算你自己的问题：用雅可比、高斯-赛德尔、逐次超松弛迭代、消去法或 LU 分解解方程组，"
         "用二分法、牛顿法、割线法或试位法解方程，用不动点迭代或斯特芬森法求不动点，把十进制数化为二进制（docs/lab.md）。")

FIGURES = {}
# The lab program for each subsystem's problems.
PROGRAM_FOR_PAGE = {"iterative": "lab-iterate", "elimination": "lab-solve", "factorisation": "lab-solve",
                    "roots": "lab-roots", "floating": "lab-float"}


def pointer(ed, page_name, programs):
    """(href, text) of a page's pointer to the lab, or None: with run panels the
    lab page's own link of the program's sample problem (in the English
    edition with the line language = en, the programs' English texts), else
    the program's section."""
    name = PROGRAM_FOR_PAGE.get(page_name)
    if name is None:
        return None
    sample = "\n".join(next(p for p in programs if p.name == name).sample.split()) + "\n"
    if ed.lang == "en":
        sample += "language = en\n"
    href = ("lab.html#lab=%s&input=%s" % (name, urllib.parse.quote(sample, safe="")) if ed.web
            else "lab.html#" + name)
    return href, ed.t("Your own problem: %s in the lab", "你自己的问题：实验室中的 %s") % name


def problems(ed):
    return [Items([ed.t(*item) for item in (
        ("Each lab program reads one problem as text on standard input: lines name = value, # to the end of a "
         "line a comment, vectors as [1 2 3], matrices as [4 1 0; 1 4 1; 0 1 4], and digits = N (1 to 17) for "
         "every number it prints.",
         "每个实验室程序从标准输入读一个问题文本：每行 名称 = 值，# 到行尾为注释，向量写作 [1 2 3]，矩阵写作 "
         "[4 1 0; 1 4 1; 0 1 4]，digits = N（1 到 17）规定打印的有效数字位数。"),
        ("A problem that cannot be read is refused with one line naming its line and column, status 65, and "
         "nothing computed.",
         "读不懂的问题被拒绝：一行消息指出行号与列号，退出状态 65，不做任何计算。"),
        ("The programs write Chinese; a line language = en makes them write English (this edition's lab page "
         "adds it to every problem it writes).",
         "程序默认输出中文；加一行 language = en 则输出英文。"))])]


def content(ed, name):
    return None


def exercises(ed, name):
    return []


def theorems(ed):
    return []
