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
the pages out, escaping every text; style.css is the site's style sheet,
written into each page's head with the run panels' run-panel.css (a page
that links its style sheets holds its inline scripts and its first layout
until both are read, which from file:// doubled the time to its
DOMContentLoaded, bench/web.py). With the run panels, the lab page's
listings (some 500 KB, the lab's programs and the kernels they include) are
not in the page but in lab-listings.js beside the editions, which the page
reads after the first frame of the link it was opened with, at once without
one (book/listings.js).

  make_site.py --table programs.tsv --programs <bin> --encoding GBK|UTF-8
               --data <tracer data folder> --site <site folder> --sources <source tree>
               --version <suite version> --commit <file> [--web <run panel folder>]

The programs' raw outputs are kept in <data>/outputs/<name>.out (with .status)
for the tests. Each figure's data files are published in <site>/data/.
"""
import argparse
import collections
import json
import os
import re
import shutil
import sys

import jinja2
import markupsafe

from suitetools import program_table

import classroom
import direct
import elimination
import glossary
import factorisation
import floating
import iterative
import lab
import roots
import runs
import text

BOOK = os.path.dirname(os.path.abspath(__file__))
PAGES = [elimination, factorisation, iterative, roots, floating, lab]
# Each figure's data files and the module that writes its caption.
FIGURES = {figure: (files, module) for module in PAGES + [direct] for figure, files in module.FIGURES.items()}

Section = collections.namedtuple("Section", "name sentence note sample problem rounds status source_summary listing "
                                            "tables figures trials exercises gloss")
Figure = collections.namedtuple("Figure", "name alt caption data place")


def read_table(path):
    """programs.tsv as the suite's reader of it reads it (suitetools.program_table)."""
    return list(program_table.read_programs(path).values())


def no_trials(page):
    """A page module's Try this lists (a page whose programs read nothing has none)."""
    return getattr(page, "trials", lambda ed, name: [])


def templates():
    environment = jinja2.Environment(loader=jinja2.FileSystemLoader(os.path.join(BOOK, "templates")),
                                     autoescape=True, trim_blocks=True, lstrip_blocks=True,
                                     keep_trailing_newline=True, undefined=jinja2.StrictUndefined)
    environment.filters["powers"] = text.powers
    environment.filters["whole"] = text.whole
    return environment


def style_sheets(web):
    """The text of the site's style sheets, book/style.css and, with run
    panels, the run panels' run-panel.css: the page's <style> element."""
    paths = [os.path.join(BOOK, "style.css")] + ([os.path.join(web, "run-panel.css")] if web else [])
    texts = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            sheet = f.read()
        if "</style" in sheet.lower():
            sys.exit("%s holds </style, which would end the page's <style> element" % path)
        texts.append(sheet.rstrip("\n") + "\n")
    return markupsafe.Markup("".join(texts))


# The page whose listings, with the run panels, are a script of their own.
LISTINGS_APART = {"lab": "lab-listings.js"}


def write_listings(path, sections):
    """The script that fills each listing's <pre> of a page (its
    <details class="source" data-listing>) from its section's name:
    {name: listing} as JSON on a line of its own (links_test.py reads it),
    every character beyond ASCII and every "</" escaped."""
    listings = json.dumps({s.name: s.listing for s in sections}, ensure_ascii=True).replace("</", "<\\/")
    with open(path, "w", encoding="ascii") as f:
        f.write("// The source listings of a page's sections, each into its <pre> by the section's name.\n"
                "(function (listings) {\n"
                "  Array.prototype.forEach.call(document.querySelectorAll('details.source[data-listing]'), function (details) {\n"
                "    const section = details.closest('section');\n"
                "    const pre = details.querySelector('pre');\n"
                "    if (section && pre && Object.prototype.hasOwnProperty.call(listings, section.id)) {\n"
                "      pre.textContent = listings[section.id];\n"
                "    }\n"
                "  });\n"
                "})(\n%s\n);\n" % listings)


def figure(ed, name, place):
    """A figure of the page, or (place: the program that shows it) a reference to it."""
    files, module = FIGURES[name]
    alt, caption = module.caption(ed, name)
    return Figure(name, alt, caption, files, place)


def section(ed, program, result, encoding, sources, figure_places, students):
    """A program's section in one edition."""
    t = ed.t
    name, folder = program.name, program.folder
    printed = result.stdout.decode(encoding)  # strict: bytes that are not the build's encoding fail here
    page = next(p for p in PAGES if p.NAME == folder)
    content = page.content(ed, name) or text.Content("", [], [])
    # An English sentence begins with a capital; a Chinese one as the table writes it (x³, not X³).
    sentence = program.shows_zh if ed.lang == "zh" else program.shows[0].upper() + program.shows[1:]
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
    return Section(name, sentence, content.note, program.sample, program.input == "problem",
                   list(zip(labels, pieces)), result.returncode,
                   t("Source: %s, with the kernel code it runs (%s)", "源程序：%s，及其调用的核心代码（%s）")
                   % (files[0], ", ".join(files[1:]) or t("none", "无")), runs.listing(sources, files),
                   content.tables, figures, no_trials(page)(ed, name),
                   classroom.shown_exercises(ed, name, page.exercises(ed, name), students),
                   glossary.console_words(printed) if ed.lang == "en" else [])


def main():
    parser = argparse.ArgumentParser()
    for option in ("--table", "--programs", "--encoding", "--data", "--site", "--sources", "--version"):
        parser.add_argument(option, required=True)
    parser.add_argument("--commit", required=True, help="a file holding the commit the pages name")
    parser.add_argument("--web", default="")
    parser.add_argument("--students", action="store_true",
                        help="the students' edition: the exercises without their answers, handed in")
    parser.add_argument("--url", default="", help="the book's published address, for the links it makes")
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
        # Afresh: a file the web build no longer makes (lab-panel.js without the lab) is not kept.
        shutil.rmtree(os.path.join(args.site, "web"), ignore_errors=True)
        shutil.copytree(args.web, os.path.join(args.site, "web"))

    environment = templates()
    hand_in = classroom.inline_script(args.sources, "web/panel/link.js", "book/handin.js")
    style = style_sheets(args.web)
    # The lab's module, where the web build has the lab (it may be built without it).
    lab_module = bool(args.web) and os.path.exists(os.path.join(args.web, "lab-panel.js"))
    # The script of the lab's worker, which the lab page holds inline (ASCII, as bundle.py writes it).
    lab_worker = ""
    if lab_module:
        with open(os.path.join(args.web, "lab-worker.js"), encoding="ascii") as f:
            lab_worker = f.read()
        if re.search(r"</script|<!--", lab_worker, re.I):
            sys.exit("lab-worker.js holds a text that would end or confuse an inline script")
    for lang in text.LANGUAGES:
        ed = text.Edition(facts, args.data, lang, bool(args.web), outputs, encoding, args.students)
        t = ed.t
        # The edition's index page as links name it: its published address,
        # or (empty) the page's own folder's.
        book_index = args.url.rstrip("/") + "/" + text.FOLDER[lang] + "index.html" if args.url else ""
        out_folder = os.path.join(args.site, text.FOLDER[lang])
        os.makedirs(out_folder, exist_ok=True)
        figure_places = {}  # folder: {figure: the first program that shows it}
        sections = {page.NAME: [] for page in PAGES}
        for program in programs:
            sections[program.folder].append(section(ed, program, results[program.name], encoding, args.sources,
                                                    figure_places, args.students))

        def render(template, filename, title, **values):
            other = "en" if lang == "zh" else "zh"
            values.setdefault("grading", None)
            values.setdefault("listings_apart", "")
            return environment.get_template(template).render(
                lang=lang, html_lang=text.HTML_LANG[lang], other_lang=text.HTML_LANG[other],
                other_href=("en/" if lang == "zh" else "../") + filename,
                other_name="English" if lang == "zh" else "中文", root=ed.root, web=ed.web, t=t, pages=PAGES,
                lab_module=lab_module, lab_worker=markupsafe.Markup(lab_worker),
                students=args.students, answer_text=text.answer_text, answer_hash=text.answer_hash,
                reading=text.reading, style=style,
                title=title, stamp=t("Numerical exercises %s, built from commit %s.", "数值计算练习 %s 版，由提交 %s 生成。")
                % (args.version, commit), book_index=book_index, hand_in=hand_in, **values)

        def write(template, filename, title, **values):
            with open(os.path.join(out_folder, filename), "w", encoding="utf-8") as f:
                f.write(render(template, filename, title, **values))

        def page_values(page):
            return dict(page=page, problems=page.problems(ed), lab_pointer=lab.pointer(ed, page.NAME, programs),
                        theorems=page.theorems(ed), sections=sections[page.NAME])

        if args.students:
            # An exercise whose answer its page prints elsewhere, or another
            # page prints in six digits or more, is left out.
            drafts = {page.NAME: render("page.html", page.NAME + ".html", t(*page.TITLE), **page_values(page))
                      for page in PAGES}
            for page in PAGES:
                others = [draft for name, draft in drafts.items() if name != page.NAME]
                sections[page.NAME] = [s._replace(exercises=[e for e in s.exercises if not classroom.answer_printed(
                    drafts[page.NAME], others, args.site, lang, s.name, e)]) for s in sections[page.NAME]]
        for page in PAGES:
            apart = LISTINGS_APART.get(page.NAME) if args.web else None
            if apart:
                write_listings(os.path.join(args.site, apart), sections[page.NAME])
            write("page.html", page.NAME + ".html", t(*page.TITLE), **page_values(page),
                  listings_apart=ed.root + apart if apart else "",
                  listings_script=classroom.inline_script(args.sources, "book/listings.js") if apart else "")
        write("index.html", "index.html", t("The lesson book", "数值计算练习讲义"), sections=sections,
              figure_places=[(folder, f, figure(ed, f, None).alt) for folder, places in figure_places.items()
                             for f in places])
        write("glossary.html", "glossary.html", t("Glossary: Chinese and English", "术语表：中文与英文"),
              console=glossary.CONSOLE, terms=glossary.TERMS)
        write("teacher.html", "teacher.html", t("For the teacher", "教师指南"), sections=sections,
              answer_key=classroom.answer_key(sections),
              grading=None if args.students else classroom.inline_script(args.sources, "web/panel/link.js", "book/handin.js",
                                                                            "book/grading.js"))


if __name__ == "__main__":
    main()
