#!/usr/bin/env python3
"""The site as files, both editions (Chinese at the root, English in en/):

  - every program of programs.tsv has its section on its folder's page, whose
    console blocks are, joined, exactly what the program prints on its sample
    input (run here), each round labelled with the round's input;
  - each section holds its program's source (collapsed) with the kernel
    headers it includes, read from the source tree (in the page, or in the
    script its listing names, data-listing, and in one of them only);
  - every local link and image resolves (file and #fragment: an element, a
    run link's #run=, a lab link's #lab= on a lab page), nothing points
    off the site; each page has a viewport, its language, a link to the same
    page of the other edition, and names the suite's version and commit;
  - each page holds its style in its head (book/style.css in its <style>)
    and links no style sheet, which would hold its scripts and first layout;
  - every figure the book promises is shown once per page it is on, in both
    editions, with its data files linked, and is drawn with at least one
    plotted data series; a caption names no sweep, step or n outside the
    axis gnuplot drew; a log-scale figure whose data hold a value of exactly
    0 says so in its caption;
  - no table caption sits inside a scroll box, no page holds a control
    character (a marker left in a note);
  - the Chinese edition's sentences use the Chinese punctuation: no ASCII
    ; , : or . right after a Chinese character (outside code, consoles and
    English text).

  links_test.py --table programs.tsv --site <site> --data <tracer data> --programs <bin>
                --encoding GBK|UTF-8 --version <version> --sources <source tree>
"""
import argparse
import html
import html.parser
import json
import math
import os
import re
import subprocess
import sys
import urllib.parse

from suitetools import program_table

# The figures of each group of kernels.
REQUIRED_FIGURES = {
    "direct solvers": ["direct_errors"],
    "iterative solvers": ["iterative_t3a", "iterative_t3b", "iterative_t3c", "iterative_t3d", "iterative_t4",
                          "iterative_t3c_start", "iterative_t3d_start", "iterative_relaxation"],
    "root finders": ["roots_errors_double", "roots_errors_256", "roots_basins"],
    "floating-point experiments": ["floating_quotients_double", "floating_quotients_float", "floating_recurrence",
                                   "floating_sum"],
}
EDITIONS = {"zh": "", "en": "en/"}
# Captions that name a position on the x axis: sweeps, steps, n.
POSITIONS = {"en": re.compile(r"(?:from sweep|at sweep|after|at step|near n =|at n =) (\d+)"),
             "zh": re.compile(r"(?:第 (\d+) (?:次|步))|(?:(\d+) 次迭代后)|(?:n = (\d+))")}
POSITION_FIGURES = re.compile(r"^(iterative_t|roots_errors_|floating_recurrence)")
# Key entries drawn for lines that are not series (arrows, marks).
LEGEND_ONLY = re.compile(r"critical points|临界点|unit roundoff u of the type|单位舍入误差 u")


CJK_THEN_ASCII_PUNCTUATION = re.compile(r"[\u3400-\u9fff][;,:.]")
# In a Chinese headline or legend: ASCII , ; : or ( beside a Chinese character,
# an ASCII ( after a blank that opens an aside in words or a program's name
# (which takes （）; not a formula's (1/n − I_n)), and a hyphen for a minus
# (x - y, 2^{-53}, k-1; not 1e-15 or a program's name).
CHINESE_PUNCTUATION_FAULT = re.compile(r"[\u3400-\u9fff][,;:(]|[,;:]\s*[\u3400-\u9fff]|\s\((?=[\u3400-\u9fff]|[a-z]+-[a-z])"
                                       r"|\)[\u3400-\u9fff]")
HYPHEN_FOR_MINUS = re.compile(r" - |[{(^|]-|(?<![A-Za-z0-9])[A-Za-z]-[0-9]|-√")
HEADLINE = re.compile(r"<h([1-6])\b[^>]*>(.*?)</h\1>", re.S)
SVG_TEXT = re.compile(r"<text>(.*?)</text>", re.S)


def chinese_text_faults(text):
    """The ASCII punctuation and hyphens for minus in a Chinese headline or legend."""
    if not re.search(r"[\u3400-\u9fff]", text):
        return []
    return [m.group(0) for pattern in (CHINESE_PUNCTUATION_FAULT, HYPHEN_FOR_MINUS) for m in pattern.finditer(text)]


def svg_texts(svg):
    """Every text of a gnuplot SVG (its tspans joined)."""
    return [html.unescape(re.sub(r"<[^>]+>", "", m)) for m in SVG_TEXT.findall(svg)]


def short_figures(data):
    """The short figures of T3c's and T3d's first sweeps, both editions: each
    spans at most a fifth of the decades of its long figure, and every
    finite change of both methods at a sweep on its axis lies within its
    range, T3c's Jacobi changes before the 0 and T3d's Gauss-Seidel fall to
    its floor among them."""
    failures = []
    for system in ("t3c", "t3d"):
        for lang in EDITIONS:
            axes = {}
            for figure in ("iterative_" + system, "iterative_%s_start" % system):
                path = os.path.join(data, "%s.%s.axes" % (figure, lang))
                if not os.path.exists(path):
                    failures.append("%s: no axes of %s" % (lang, figure))
                    break
                axes[figure] = [float(x) for x in open(path).read().split()[1:]]
            else:
                (_, _, long_low, long_high), (x_low, x_high, low, high) = axes.values()
                if math.log10(high / low) > math.log10(long_high / long_low) / 5:
                    failures.append("iterative_%s_start (%s): its axis spans %.0f decades, its long figure's %.0f"
                                    % (system, lang, math.log10(high / low), math.log10(long_high / long_low)))
                changes = [(method, int(r[0]), float(r[1])) for method in ("jacobi", "gauss_seidel")
                           for r in rows(os.path.join(data, "changes_%s_%s.dat" % (system, method)))]
                shown = [(m, k, c) for m, k, c in changes if x_low <= k <= x_high and 0 < c < float("inf")]
                for method in ("jacobi", "gauss_seidel"):
                    if sum(1 for m, _, _ in shown if m == method) < 2:
                        failures.append("iterative_%s_start (%s): %s has fewer than 2 sweeps on it" % (system, lang, method))
                for m, k, c in shown:
                    if not low <= c <= high:
                        failures.append("iterative_%s_start (%s): %s's change %g at sweep %d is off its axis [%g, %g]"
                                        % (system, lang, m, c, k, low, high))
    return failures


def listings_of(path):
    """The listings a page's listings script fills in (book/make_site.py,
    write_listings): {section: listing}, {} where there is no such file."""
    if not os.path.isfile(path):
        return {}
    with open(path, encoding="ascii") as f:
        script = f.read()
    return json.loads(script.split("\n})(\n", 1)[1].rsplit("\n);", 1)[0])


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.prose = []        # the text outside code, consoles, scripts and English elements
        self.not_prose = []    # the open elements whose text is not Chinese prose
        self.ids, self.links, self.images = set(), [], []
        self.section = None
        self.consoles = {}     # section: [console text]
        self.rounds = {}       # section: [round label]
        self.sources = {}      # section: (open?, listing text)
        self.listing_files = {}  # section: the script that holds its listing (data-listing), where not in the page
        self.captions = {}     # image source: its figure's caption text
        self.data_links = {}   # image source: data files linked under it
        self.figure_image = None
        self.stack = []
        self.text_target = None
        self.meta_viewport = False
        self.style_sheet_links = 0
        self.style = ""
        self.lang = None
        self.language_link = None
        self.footer = ""
        self.caption_in_scroll = False
        self.scroll_depth = 0

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        classes = (attrs.get("class") or "").split()
        if tag in ("pre", "code", "script", "style") or attrs.get("lang") == "en":
            self.not_prose.append(tag)
        if tag == "html":
            self.lang = attrs.get("lang")
        if tag == "link" and "stylesheet" in (attrs.get("rel") or "").split():
            self.style_sheet_links += 1
        if tag == "style":
            self.text_target = ("style", None)
        if tag == "meta" and attrs.get("name") == "viewport" and "width=device-width" in attrs.get("content", ""):
            self.meta_viewport = True
        if "id" in attrs:
            self.ids.add(attrs["id"])
        if tag == "section":
            self.section = attrs.get("id")
        if tag == "a" and "language" in classes:
            self.language_link = attrs.get("href")
        if tag == "div" and "table" in classes:
            self.scroll_depth += 1
        if tag == "div":
            self.stack.append("table" if "table" in classes else "div")
        if tag == "caption" and self.scroll_depth:
            self.caption_in_scroll = True
        if tag == "pre" and "console" in classes and self.section:
            self.consoles.setdefault(self.section, []).append("")
            self.text_target = ("console", self.section)
        elif tag == "pre" and self.section and self.text_target and self.text_target[0] == "details":
            self.text_target = ("source", self.section)
        if tag == "p" and "round" in classes and self.section:
            self.rounds.setdefault(self.section, []).append("")
            self.text_target = ("round", self.section)
        if tag == "details" and self.section and "source" in classes:
            self.sources[self.section] = ["open" in attrs, ""]
            if attrs.get("data-listing"):
                self.listing_files[self.section] = attrs["data-listing"]
            self.text_target = ("details", self.section)
        if tag == "footer":
            self.text_target = ("footer", None)
        if tag == "img":
            self.images.append(attrs.get("src"))
            self.figure_image = attrs.get("src")
            self.data_links[self.figure_image] = []
        if tag == "figcaption" and self.figure_image:
            self.captions[self.figure_image] = ""
            self.text_target = ("caption", self.figure_image)
        if tag == "a" and self.text_target and self.text_target[0] == "caption" and "/data/" in "/" + attrs.get("href", ""):
            self.data_links[self.figure_image].append(attrs["href"])
        for attribute in ("href", "src"):
            if attribute in attrs:
                self.links.append(attrs[attribute])

    def handle_endtag(self, tag):
        if self.not_prose and self.not_prose[-1] == tag:
            self.not_prose.pop()
        if tag == "div" and self.stack:
            if self.stack.pop() == "table":
                self.scroll_depth -= 1
        if tag == "style":
            self.text_target = None
        if tag in ("pre", "p", "figcaption", "footer") and self.text_target and self.text_target[0] != "details":
            if tag == "pre" and self.text_target[0] == "source":
                self.text_target = ("details", self.text_target[1])
            else:
                self.text_target = None
        if tag == "details":
            self.text_target = None
        if tag == "figure":
            self.figure_image = None

    def handle_data(self, data):
        if not self.not_prose:
            self.prose.append(data)
        if not self.text_target:
            return
        kind, key = self.text_target
        if kind == "style":
            self.style += data
        if kind == "console":
            self.consoles[key][-1] += data
        elif kind == "round":
            self.rounds[key][-1] += data
        elif kind == "source":
            self.sources[key][1] += data
        elif kind == "caption":
            self.captions[key] += data
        elif kind == "footer":
            self.footer += data


def rows(path):
    return [line.split() for line in open(path, encoding="utf-8") if line.strip() and not line.startswith("#")]


def zero_statements(data):
    """(figure, text its English caption must hold) for each exact 0 on a log scale."""
    names = {"jacobi": "Jacobi", "gauss_seidel": "Gauss-Seidel"}
    for system in ("t3a", "t3b", "t3c", "t3d", "t4"):
        for method, name in names.items():
            zeros = [int(r[0]) for r in rows(os.path.join(data, "changes_%s_%s.dat" % (system, method)))
                     if float(r[1]) == 0 and r[2] == "1"]
            if zeros:
                yield ("iterative_" + system, "%s's largest change is exactly 0 from sweep %d on" % (name, zeros[0]))
    for method in ("halving", "tangent_fixed", "chord_cubic", "chord_step", "chord_anchored", "heron_prompt"):
        for kind in ("double", "256"):
            zeros = [int(r[0]) for r in rows(os.path.join(data, "roots_%s_%s.dat" % (method, kind))) if float(r[2]) == 0]
            if zeros:
                yield ("roots_errors_" + kind, "%s's error is exactly 0 at step %d" % (method.replace("_", "-"), zeros[0]))


SERIES = re.compile(r'<g id="gnuplot_plot_\d+" ><title>(.*?)</title>')
TAG = re.compile(r"<g\b|</g>")
COORDINATE = re.compile(r"[ML]\s*([-\d.]+),([-\d.]+)|translate\(([-\d.]+),([-\d.]+)\)")


def plotted_series(svg):
    """(title, number of points drawn off the key) for each series of a gnuplot
    SVG (its <g id="gnuplot_plot_N"> groups: an opaque key inside the plot
    box is drawn in a second pass, a second group of the same series that
    holds its key entry). The key entry of a series, its text and its sample
    segment or mark, lies on the key's row, 3.9 px above the text's baseline."""
    counts = {}
    for title, count in series_groups(svg):
        counts[title] = counts.get(title, 0) + count
    return list(counts.items())


RECTANGLE = re.compile(r"d='M([\d.]+),([\d.]+) L\1,([\d.]+) L([\d.]+),\3 L\4,\2 L\1,\2 Z")
KEY_TEXT = re.compile(r'<g transform="translate\(([-\d.]+),([-\d.]+)\)" stroke="none" fill="black" '
                      r'font-family="[^"]*" font-size="13.00"')


def key_outside_frame(svg):
    """Where a gnuplot SVG's key lies outside its plot box: the key's box and
    each entry's text (the 13-px text inside a series group) against the
    plot frame, the largest closed rectangle drawn."""
    boxes = {tuple(sorted((float(m[0]), float(m[3])))) + tuple(sorted((float(m[1]), float(m[2]))))
             for m in RECTANGLE.findall(svg)}
    if not boxes:
        return ["no plot frame"]
    frame = max(boxes, key=lambda b: (b[1] - b[0]) * (b[3] - b[2]))
    inside = lambda x, y: frame[0] - 0.5 <= x <= frame[1] + 0.5 and frame[2] - 0.5 <= y <= frame[3] + 0.5
    problems = ["the key's box %s outside the plot frame %s" % (box, frame) for box in boxes - {frame}
                if not (inside(box[0], box[2]) and inside(box[1], box[3]))]
    texts = [(float(x), float(y)) for match in SERIES.finditer(svg)
             for x, y in KEY_TEXT.findall(svg[match.end():svg.find("</title>", match.end()) + 2000])[:1]]
    if not texts:
        problems.append("no key entry found")
    problems += ["the key entry at (%s, %s) outside the plot frame %s" % (x, y, frame)
                 for x, y in texts if not inside(x, y)]
    return problems


def series_groups(svg):
    """(title, number of points drawn off the key) for each <g id="gnuplot_plot_N"> group."""
    result = []
    for match in SERIES.finditer(svg):
        depth, end = 1, match.end()
        for tag in TAG.finditer(svg, match.end()):
            depth += 1 if tag.group(0) == "<g" else -1
            if depth == 0:
                end = tag.start()
                break
        body = svg[match.end():end]
        text_row = re.search(r'<g transform="translate\([-\d.]+,([-\d.]+)\)" stroke="none"', body)
        key_row = float(text_row.group(1)) - 3.9 if text_row else None
        body = body[text_row.end():] if text_row else body
        points = [(float(m[0] or m[2]), float(m[1] or m[3])) for m in COORDINATE.findall(body)]
        drawn = [p for p in points if key_row is None or abs(p[1] - key_row) > 0.5]
        result.append((html.unescape(match.group(1)), len(drawn)))
    return result


def program_output(programs, name, sample, encoding):
    stdin = ("\n".join(sample.split()) + "\n").encode() if sample else b""
    result = subprocess.run([os.path.join(programs, name)], input=stdin, capture_output=True, timeout=120)
    return result.stdout.decode(encoding)


def main():
    parser = argparse.ArgumentParser()
    for option in ("--table", "--site", "--data", "--programs", "--encoding", "--version", "--sources"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    encoding = {"GBK": "gbk", "UTF-8": "utf-8"}[args.encoding]
    failures = []
    pages = {}
    page_texts = {}
    for lang, folder in EDITIONS.items():
        for name in sorted(os.listdir(os.path.join(args.site, folder))):
            if name.endswith(".html"):
                page = Page()
                text = open(os.path.join(args.site, folder, name), encoding="utf-8").read()
                if re.search("[\x00-\x08\x0b\x0c\x0e-\x1f\x7f]", text):
                    failures.append("%s%s: control characters in the page" % (folder, name))
                page.feed(text)
                for section, script in page.listing_files.items():
                    shown = listings_of(os.path.join(args.site, folder, script))
                    if page.sources[section][1]:
                        failures.append("%s%s: %s's listing is in the page and in %s" % (folder, name, section, script))
                    page.sources[section][1] = shown.get(section, "")
                pages[folder + name] = page
                page_texts[folder + name] = text
    commit = subprocess.run(["git", "-C", args.sources, "rev-parse", "HEAD"], capture_output=True, text=True)
    commit = commit.stdout.strip() if commit.returncode == 0 and commit.stdout.strip() else "unknown"
    with open(os.path.join(args.sources, "book", "style.css"), encoding="utf-8") as f:
        style_sheet = f.read().strip()
    for path, page in pages.items():
        lang = "en" if path.startswith("en/") else "zh"
        counterpart = path[3:] if lang == "en" else "en/" + path
        if page.lang != {"en": "en", "zh": "zh-CN"}[lang]:
            failures.append("%s: html lang is %r" % (path, page.lang))
        if not page.meta_viewport:
            failures.append("%s: no viewport meta tag" % path)
        if page.style_sheet_links or style_sheet not in page.style:
            failures.append("%s: links %d style sheets; its <style> %s book/style.css"
                            % (path, page.style_sheet_links, "holds" if style_sheet in page.style else "lacks"))
        if counterpart not in pages or page.language_link is None or \
                os.path.normpath(os.path.join(os.path.dirname(path), page.language_link)) != counterpart:
            failures.append("%s: no link to the other edition's %s (has %r)" % (path, counterpart, page.language_link))
        if args.version not in page.footer or commit not in page.footer:
            failures.append("%s: the footer %r does not name version %s and commit %s"
                            % (path, page.footer, args.version, commit))
        if lang == "zh":
            for match in CJK_THEN_ASCII_PUNCTUATION.finditer("".join(page.prose)):
                failures.append("%s: ASCII punctuation in a Chinese sentence: %r" % (path, match.group(0)))
            for _, headline in HEADLINE.findall(page_texts[path]):
                headline = html.unescape(re.sub(r"<[^>]+>", "", headline))
                failures += ["%s: the headline %r holds %r" % (path, headline, fault) for fault in chinese_text_faults(headline)]
        if page.caption_in_scroll:
            failures.append("%s: a table caption inside a scroll box" % path)
        for section, (opened, _) in page.sources.items():
            if opened:
                failures.append("%s: the source of %s is not collapsed" % (path, section))
        duplicates = {image for image in page.images if image.endswith(".svg") and page.images.count(image) > 1}
        if duplicates:
            failures.append("%s: figures shown more than once: %s" % (path, ", ".join(sorted(duplicates))))

    programs = program_table.read_programs(args.table).values()
    for name, folder, input_kind, rounds, sample, _, _ in programs:
        printed = program_output(args.programs, name, sample, encoding)
        source = open(os.path.join(args.sources, folder, name + ".cpp"), encoding="utf-8").read()
        inputs = sample.split()
        for lang, prefix in EDITIONS.items():
            page = pages.get(prefix + folder + ".html")
            if page is None or name not in page.consoles:
                failures.append("%s: no section with its output on %s%s.html" % (name, prefix, folder))
                continue
            shown = "".join(page.consoles[name])
            if shown != printed:
                failures.append("%s (%s): the page shows %r, the program prints %r" % (name, lang, shown[:80], printed[:80]))
            labels = page.rounds.get(name, [])
            if int(rounds) > 1 and inputs:
                per_round = len(inputs) // int(rounds)
                expected = [inputs[k * per_round:(k + 1) * per_round] for k in range(int(rounds))]
                found = [re.findall(r"-?[\d.]+(?:e-?\d+)?", label.split(":" if lang == "en" else "：", 1)[1]) for label in labels]
                if len(labels) != int(rounds) or found != expected or len(page.consoles[name]) != int(rounds):
                    failures.append("%s (%s): rounds labelled %r, expected the inputs %r" % (name, lang, labels, expected))
            listing = page.sources.get(name, [False, ""])[1]
            if source not in listing:
                failures.append("%s (%s): the page does not show its source %s/%s.cpp" % (name, lang, folder, name))

    for path, page in pages.items():
        for link in page.links:
            parts = urllib.parse.urlsplit(link)
            if parts.scheme or parts.netloc:
                failures.append("%s: %s points off the site" % (path, link))
                continue
            target = os.path.normpath(os.path.join(os.path.dirname(path), parts.path)) if parts.path else path
            if not os.path.isfile(os.path.join(args.site, target)):
                failures.append("%s: %s does not resolve" % (path, link))
            elif parts.fragment and target.endswith(".html") and parts.fragment not in pages[target].ids \
                    and not parts.fragment.startswith("run=") \
                    and not (parts.fragment.startswith("lab=") and os.path.basename(target) == "lab.html"):
                failures.append("%s: %s names no element of %s" % (path, link, target))

    captions = {}
    for lang, prefix in EDITIONS.items():
        images = {}
        for path, page in pages.items():
            if path.startswith("en/") == (lang == "en"):
                for image in page.images:
                    images[os.path.normpath(os.path.join(os.path.dirname(path), image))] = (page, image)
        for group, figures in REQUIRED_FIGURES.items():
            for figure in figures:
                path = "figures/%s/%s.svg" % (lang, figure)
                if path not in images:
                    failures.append("%s (%s): figure %s is not shown" % (group, lang, figure))
                    continue
                page, src = images[path]
                caption = page.captions.get(src, "")
                captions[(lang, figure)] = caption
                if not page.data_links.get(src):
                    failures.append("%s: no data file linked under it" % path)
                svg = open(os.path.join(args.site, path), encoding="utf-8").read()
                series = plotted_series(svg)
                if "Produced by GNUPLOT" not in svg or not any(count > 0 for _, count in series):
                    failures.append("%s: no plotted data series (%s)" % (path, series))
                for title, count in series:
                    if count == 0 and not LEGEND_ONLY.search(title):
                        failures.append("%s: the series %r draws nothing" % (path, title))
                failures += ["%s: %s" % (path, problem) for problem in key_outside_frame(svg)]
                if lang == "zh":
                    failures += ["%s: the text %r holds %r" % (path, label, fault)
                                 for label in svg_texts(svg) for fault in chinese_text_faults(label)]
                if POSITION_FIGURES.match(figure):
                    axes = open(os.path.join(args.data, "%s.%s.axes" % (figure, lang))).read().split()
                    low, high = float(axes[1]), float(axes[2])
                    for match in POSITIONS[lang].finditer(caption):
                        position = int(next(g for g in match.groups() if g))
                        if not low <= position <= high:
                            failures.append("%s: the caption names %r, outside the axis [%g, %g]"
                                            % (path, match.group(0), low, high))
    failures += short_figures(args.data)
    for figure, statement in zero_statements(args.data):
        if statement not in captions.get(("en", figure), ""):
            failures.append("%s: the caption does not say \"%s\"" % (figure, statement))

    for failure in failures:
        print(failure)
    print("%d pages, %d programs; %d failures" % (len(pages), len(programs), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
