"""The Gaussian elimination page: plain and pivoted elimination of S4 and S3."""
import direct
from text import Content, g

NAME = "elimination"
TITLE = ("Gaussian elimination", "高斯消去法")
INTRO = ("Plain and pivoted elimination of the two built-in systems S4 (4x4, with a tiny leading entry) "
         "and S3 (3x3, well behaved).",
         "两个内置方程组的顺序消去与列主元消去：S4（4x4，左上角元素极小）与 S3（3x3，性态良好）。")
FIGURES = direct.FIGURES
problems = direct.problems
caption = direct.caption


def content(ed, name):
    f, n, t = ed.f, ed.n, ed.t
    if name == "elim-plain-4":
        return Content(
            t("a00 is %s, and the largest multiplier of the first step is %s; the growth factor of plain "
              "elimination is %s. In float, double and extended precision the result is lost (relative "
              "error %s in extended precision, as printed); the same plain elimination in 256 bits is right "
              "to %s. The method is exact: it is the rounding of the huge entries that loses the digits.",
              "a00 为 %s，第一步的最大乘数为 %s；顺序消去的增长因子为 %s。在单精度、双精度与扩展精度下结果都已"
              "丢失（扩展精度下即打印的结果，相对误差 %s）；同样的顺序消去在 256 位下精确到 %s。方法本身是精确的："
              "是巨大元素的舍入丢失了数字。")
            % (n("a00_power", 3), n("first_multiplier_power", 2), n("growth_power_plain_extended", 3),
               n("error_power_plain_extended"), n("error_power_plain_256-bit", 2)),
            ["direct_errors"], [direct.errors_table(ed)])
    if name == "elim-pivot-4":
        return Content(
            t("With column pivoting the growth factor is %s, and the extended result agrees with the "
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
        return Content(
            t("S3 has condition number %s (2-norm, Eigen; %s in the infinity norm), so a double solution "
              "loses at most about one or two of its sixteen digits, far fewer than the six printed.",
              "S3 的条件数为 %s（2-范数，Eigen；无穷范数下为 %s），所以双精度解至多丢失十六位中的一两位，"
              "远少于打印的六位。") % (n("cond2_s3"), n("condinf_s3")), [], [])
    return None
