#!/usr/bin/env python3
"""The site as files: every program of programs.tsv has its section with its
output, every local link and image resolves (file and #fragment), nothing
points off the site, and every figure the book promises is drawn by gnuplot
and shown. A log-scale figure whose data hold a value of exactly 0, which the
scale cannot draw, says so in its caption.

  links_test.py --table programs.tsv --site <site folder> --data <tracer data folder>
"""
import argparse
import html.parser
import os
import sys
import urllib.parse

# The figures of each group of kernels.
REQUIRED_FIGURES = {
    "direct solvers": ["direct_errors"],
    "iterative solvers": ["iterative_t3a", "iterative_t3b", "iterative_t3c", "iterative_t3d", "iterative_t4",
                          "iterative_relaxation"],
    "root finders": ["roots_errors_double", "roots_errors_256", "roots_basins"],
    "floating-point experiments": ["floating_quotients_double", "floating_quotients_float", "floating_recurrence",
                                   "floating_sum"],
}


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids, self.links, self.images, self.sections_with_output = set(), [], [], set()
        self.section = None
        self.captions = {}  # image source: its figure's caption text
        self.caption_of = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.ids.add(attrs["id"])
        if tag == "section":
            self.section = attrs.get("id")
        if tag == "pre" and "console" in attrs.get("class", "") and self.section:
            self.sections_with_output.add(self.section)
        if tag == "figcaption" and self.images:
            self.caption_of = self.images[-1]
            self.captions[self.caption_of] = ""
        for attribute in ("href", "src"):
            if attribute in attrs:
                self.links.append(attrs[attribute])
                if tag == "img":
                    self.images.append(attrs[attribute])


    def handle_endtag(self, tag):
        if tag == "figcaption":
            self.caption_of = None

    def handle_data(self, data):
        if self.caption_of:
            self.captions[self.caption_of] += data


def rows(path):
    return [line.split() for line in open(path, encoding="utf-8") if line.strip() and not line.startswith("#")]


def zero_statements(data):
    """(figure, text its caption must hold) for each exact 0 on a log scale."""
    names = {"jacobi": "Jacobi", "gauss_seidel": "Gauss-Seidel"}
    for system in ("t3a", "t3b", "t3c", "t3d", "t4"):
        for method, name in names.items():
            zeros = [int(r[0]) for r in rows(os.path.join(data, "changes_%s_%s.dat" % (system, method)))
                     if float(r[1]) == 0 and r[2] == "1"]
            if zeros:
                yield ("iterative_" + system,
                       "%s's largest change is exactly 0 from sweep %d on" % (name, zeros[0]))
    for method in ("halving", "tangent_fixed", "chord_cubic", "chord_step", "chord_anchored", "heron_prompt"):
        for kind in ("double", "256"):
            zeros = [int(r[0]) for r in rows(os.path.join(data, "roots_%s_%s.dat" % (method, kind))) if float(r[2]) == 0]
            if zeros:
                yield ("roots_errors_" + kind,
                       "%s's error is exactly 0 at step %d" % (method.replace("_", "-"), zeros[0]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--data", required=True)
    args = parser.parse_args()
    failures = []
    pages = {}
    for name in sorted(os.listdir(args.site)):
        if name.endswith(".html"):
            page = Page()
            page.feed(open(os.path.join(args.site, name), encoding="utf-8").read())
            pages[name] = page
    for required in ["index.html", "elimination.html", "factorisation.html", "iterative.html", "roots.html",
                     "floating.html"]:
        if required not in pages:
            failures.append("no page %s" % required)

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests"))
    sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
    import program_table
    programs = program_table.read_programs(args.table).values()
    for fields in programs:
        name, folder = fields[0], fields[1]
        page = pages.get(folder + ".html")
        if page is None or name not in page.sections_with_output:
            failures.append("%s: no section with its output on %s.html" % (name, folder))

    for name, page in pages.items():
        for link in page.links:
            parts = urllib.parse.urlsplit(link)
            if parts.scheme or parts.netloc:
                failures.append("%s: %s points off the site" % (name, link))
                continue
            target = parts.path or name
            if not os.path.isfile(os.path.join(args.site, target)):
                failures.append("%s: %s does not resolve" % (name, link))
            elif parts.fragment and target.endswith(".html") and parts.fragment not in pages[target].ids:
                failures.append("%s: %s names no element of %s" % (name, link, target))

    shown = {image for page in pages.values() for image in page.images}
    for group, figures in REQUIRED_FIGURES.items():
        for figure in figures:
            path = "figures/%s.svg" % figure
            if path not in shown:
                failures.append("%s: figure %s is not shown" % (group, figure))
                continue
            if not os.path.isfile(os.path.join(args.site, path)):
                continue  # reported above as a link that does not resolve
            svg = open(os.path.join(args.site, path), encoding="utf-8").read()
            if "<svg" not in svg or "Produced by GNUPLOT" not in svg or "<path" not in svg:
                failures.append("%s: %s is not a gnuplot drawing" % (group, path))

    captions = {}
    for page in pages.values():
        captions.update(page.captions)
    for figure, statement in zero_statements(args.data):
        if statement not in captions.get("figures/%s.svg" % figure, ""):
            failures.append("%s: the caption does not say \"%s\"" % (figure, statement))

    for failure in failures:
        print(failure)
    print("%d pages, %d programs, %d images; %d failures"
          % (len(pages), len(programs), len(shown), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
