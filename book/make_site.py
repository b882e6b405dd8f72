#!/usr/bin/env python3
"""Write the lesson book, in two editions: Chinese (the site's index.html and
the pages beside it, for the course's students) and English (en/).

Each page opens with the problems its programs solve (the systems with their
exact solutions, the iteration matrices' characteristic polynomials, the
equations and maps of the root finders). Each program of programs.tsv then
gets a section: its line of the table and a note (the table's sentence alone
where its page module writes no note), its exact output on its sample input
(run here, the texts decoded for reading), one block per round labelled with
the round's input, its source with the kernel headers it includes
(collapsed), and the figures and tables of its subsystem, each figure once
per page. Every number in a note, caption or table is read from the tracers'
facts and data files or computed in exact fractions (exact.py).

One module per page writes its text (elimination.py, factorisation.py,
iterative.py, roots.py, floating.py; direct.py holds what the first two
share) over the text layer text.py; the Jinja2 templates in templates/ lay
the pages out, escaping every text; style.css is the site's style sheet.

  make_site.py --table programs.tsv --programs <bin> --encoding GBK|UTF-8
               --data <tracer data folder> --site <site folder> --sources <source tree>
               --version <suite version> --commit <file> [--web <run panel folder>]

The programs' raw outputs are kept in <data>/outputs/<name>.out (with .status)
for the tests. Each figure's data files are published in <site>/data/.
"""
import argparse
import collections
import os
import shutil
import sys

import jinja2

from suitetools import program_table

import direct
import elimination
import factorisation
import floating
import iterative
import roots
import runs
import text

BOOK = os.path.dirname(os.path.abspath(__file__))
PAGES = [elimination, factorisation, iterative, roots, floating]
# Each figure's data files and the module that writes its caption.
FIGURES = {figure: (files, module) for module in PAGES + [direct] for figure, files in module.FIGURES.items()}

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

Section = collections.namedtuple("Section", "name sentence note sample rounds status source_summary listing "
                                            "tables figures")
Figure = collections.namedtuple("Figure", "name alt caption data place")


def read_table(path):
    """programs.tsv as the suite's reader of it reads it (suitetools.program_table)."""
    return list(program_table.read_programs(path).values())


def templates():
    environment = jinja2.Environment(loader=jinja2.FileSystemLoader(os.path.join(BOOK, "templates")),
                                     autoescape=True, trim_blocks=True, lstrip_blocks=True,
                                     keep_trailing_newline=True, undefined=jinja2.StrictUndefined)
    environment.filters["powers"] = text.powers
    return environment


def figure(ed, name, place):
    """A figure of the page, or (place: the program that shows it) a reference to it."""
    files, module = FIGURES[name]
    alt, caption = module.caption(ed, name)
    return Figure(name, alt, caption, files, place)


def section(ed, program, result, encoding, sources, figure_places):
    """A program's section in one edition."""
    t = ed.t
    name, folder = program.name, program.folder
    printed = result.stdout.decode(encoding)  # strict: bytes that are not the build's encoding fail here
    page = next(p for p in PAGES if p.NAME == folder)
    content = page.content(ed, name) or text.Content("", [], [])
    sentence = SHOWS_ZH.get(name, program.shows) if ed.lang == "zh" else program.shows
    sentence = sentence[0].upper() + sentence[1:]
    rounds = int(program.rounds)
    pieces = runs.split_rounds(printed, rounds) if program.sample.split() else [printed]
    try:
        inputs = runs.round_inputs(program.input, program.sample, rounds)
    except ValueError as error:
        sys.exit("%s: %s" % (name, error))
    if pieces is None:
        sys.exit("%s: its output does not split into its %d rounds of input %s" % (name, rounds, program.sample))
    labels = [t("Round %d, input: %s", "第 %d 轮，输入：%s") % (
        k + 1, ", ".join("%s %s" % (t(en, zh), value) for en, zh, value in inputs[k]))
        if inputs and rounds > 1 else None for k in range(len(pieces))]
    files = runs.source_files(sources, folder, name)
    places = figure_places.setdefault(folder, {})
    figures = []
    for f in content.figures:
        figures.append(figure(ed, f, places.get(f)))
        places.setdefault(f, name)
    return Section(name, sentence, content.note, program.sample, list(zip(labels, pieces)), result.returncode,
                   t("Source: %s, with the kernel code it runs (%s)", "源程序：%s，及其调用的核心代码（%s）")
                   % (files[0], ", ".join(files[1:]) or t("none", "无")), runs.listing(sources, files),
                   content.tables, figures)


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
    facts = text.read_facts(args.data)
    commit = open(args.commit, encoding="utf-8").read().strip()

    results = {}
    for program in programs:
        result = runs.run_program(args.programs, program.name, program.sample, outputs)
        if result.stderr:
            sys.exit("%s wrote to standard error: %r" % (program.name, result.stderr[:200]))
        results[program.name] = result

    os.makedirs(os.path.join(args.site, "data"), exist_ok=True)
    for files, _ in FIGURES.values():
        for data_file in files:
            shutil.copyfile(os.path.join(args.data, data_file), os.path.join(args.site, "data", data_file))
    if args.web:
        shutil.copytree(args.web, os.path.join(args.site, "web"), dirs_exist_ok=True)
    shutil.copyfile(os.path.join(BOOK, "style.css"), os.path.join(args.site, "style.css"))

    environment = templates()
    for lang in text.LANGUAGES:
        ed = text.Edition(facts, args.data, lang, bool(args.web))
        t = ed.t
        out_folder = os.path.join(args.site, text.FOLDER[lang])
        os.makedirs(out_folder, exist_ok=True)
        figure_places = {}  # folder: {figure: the first program that shows it}
        sections = {page.NAME: [] for page in PAGES}
        for program in programs:
            sections[program.folder].append(section(ed, program, results[program.name], encoding, args.sources,
                                                    figure_places))

        def write(template, filename, title, **values):
            other = "en" if lang == "zh" else "zh"
            page = environment.get_template(template).render(
                lang=lang, html_lang=text.HTML_LANG[lang], other_lang=text.HTML_LANG[other],
                other_href=("en/" if lang == "zh" else "../") + filename,
                other_name="English" if lang == "zh" else "中文", root=ed.root, web=ed.web, t=t, pages=PAGES,
                title=title, stamp=t("Numerical exercises %s, built from commit %s.", "数值计算练习 %s 版，由提交 %s 生成。")
                % (args.version, commit), **values)
            with open(os.path.join(out_folder, filename), "w", encoding="utf-8") as f:
                f.write(page)

        for page in PAGES:
            write("page.html", page.NAME + ".html", t(*page.TITLE), page=page, problems=page.problems(ed),
                  sections=sections[page.NAME])
        write("index.html", "index.html", t("The lesson book", "数值计算练习讲义"), sections=sections,
              figure_places=[(folder, f, program) for folder, places in figure_places.items()
                             for f, program in places.items()])


if __name__ == "__main__":
    main()
