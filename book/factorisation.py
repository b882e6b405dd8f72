"""The LU factorisation page: Doolittle factors of S4 without and with
partial pivoting, the solves, the determinant and the inverse."""
import direct
from text import Content

NAME = "factorisation"
TITLE = ("LU factorisation", "LU 分解")
INTRO = ("Doolittle factors of S4 without and with partial pivoting, the solves, the determinant and the inverse.",
         "S4 的杜利特尔分解（不选主元与列主元）、求解、行列式与逆矩阵。")
FIGURES = {}
problems = direct.problems


def caption(ed, name):
    return None


def content(ed, name):
    n, t = ed.n, ed.t
    if name == "factor-print":
        return Content(t("The factorisation without pivoting grows the entries of U by a factor %s over A; with "
                         "partial pivoting the factor is %s.", "不选主元的分解使 U 的元素比 A 增长 %s 倍；列主元时增长因子为 %s。")
                       % (n("growth_factor_plain", 3), n("growth_factor_pivoted")), [], [])
    if name == "factor-solve":
        return Content(t("S4 itself is well conditioned (2-norm condition number %s, Eigen): the digits are lost to "
                         "the growth %s of the unpivoted factors, not to the matrix.",
                         "S4 本身性态良好（2-范数条件数 %s，Eigen）：数字丢失于不选主元因子的增长 %s，而不是矩阵本身。")
                       % (n("cond2_s4"), n("growth_factor_plain", 3)), [], [])
    if name == "factor-pivot-solve":
        return Content(t("With the row of 11.2 brought up first the multipliers stay at most 1 and the factors grow "
                         "by %s only.", "把 11.2 所在的行换到最前，乘数不超过 1，因子只增长 %s 倍。")
                       % n("growth_factor_pivoted"), [], [])
    if name == "factor-det-inverse":
        return Content(t("The inverse's infinity norm times S4's is the condition number %s (infinity norm): no "
                         "entry of the inverse is large.", "逆矩阵的无穷范数乘以 S4 的无穷范数即条件数 %s（无穷范数）：逆矩阵没有大的元素。")
                       % n("condinf_s4"), [], [])
    return None
