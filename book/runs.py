"""The programs as the book shows them: each run on its sample input, its
output split into rounds, and its source with the kernel code it includes."""
import os
import re
import subprocess

# The input a round of each kind of program reads, by the table's input column.
ROUND_INPUTS = {"tolerance": [("tolerance", "精度")], "tolerance+factor": [("tolerance", "精度"), ("factor ω", "松弛因子 ω")],
                "start-value": [("start value", "初值")]}
# A round's output ends with its count line: "迭代次数：N" or "次数：N".
ROUND_END = re.compile(r"次数：\d+\n?")

SUBSYSTEM_FOLDERS = ("elimination", "factorisation", "iterative", "roots", "floating", "lab")
INCLUDE = re.compile(r'^#include "([^"]+)"', re.MULTILINE)


def run_program(programs, name, sample, outputs):
    """The program's bytes on its sample input, one number per line, kept in
    <outputs>/<name>.out (and its exit status in .status) for the tests."""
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


def round_inputs(input_kind, sample, rounds):
    """The inputs of each round as (name in English, name in Chinese, value)
    lists, or None where the program's rounds read nothing the table names."""
    kinds = ROUND_INPUTS.get(input_kind.split("/")[0])
    inputs = sample.split()
    if not kinds:
        return None
    if len(inputs) != rounds * len(kinds):
        raise ValueError("its sample input %r is not %d rounds of %d numbers" % (sample, rounds, len(kinds)))
    return [[(en, zh, value) for (en, zh), value in zip(kinds, inputs[k * len(kinds):(k + 1) * len(kinds)])]
            for k in range(rounds)]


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


def listing(sources, files):
    """The files one after the other, each under a line naming it."""
    return "".join("// ==== %s ====\n%s\n" % (path, open(os.path.join(sources, path), encoding="utf-8").read())
                   for path in files)
