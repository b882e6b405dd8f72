"""What the test scripts read from the source tree, so that none holds a copy
of it: the program table (programs.tsv), the texts table (common/texts.hpp)
and the golden cases (<folder>/golden/<case>.out, with <case>.in as the
standard input when it exists); and how the rounds of a reading program are
told apart in its output.
"""
import collections
import os
import re
import shlex

Program = collections.namedtuple("Program", "name folder input rounds sample shows")
# prompts: for each read of a round, the name of the text that prompts for
# it (None: the read has no prompt); count: the label before the round's
# closing count; value_lines: the lines between the prompts and the count
# line (None: one per step, as many as the count says).
Kind = collections.namedtuple("Kind", "prompts count value_lines")

KINDS = {
    "tolerance/3": Kind((None,), "sweep_count", 3),
    "tolerance/4": Kind((None,), "sweep_count", 4),
    "tolerance+factor/4": Kind(("tolerance_prompt", "relaxation_prompt"), "sweep_count", 4),
    "start-value/newton": Kind(("newton_start_prompt",), "step_count", None),
    "start-value/heron": Kind(("heron_start_prompt",), "step_count", None),
}

# The golden files hold the texts as GBK bytes and end lines with a line feed.
GOLDEN_ENCODING = "gbk"
LINE_ENDS = {"lf": b"\n", "crlf": b"\r\n"}


def read_table(source_dir):
    """programs.tsv: {name: Program}, in table order."""
    programs = {}
    with open(os.path.join(source_dir, "programs.tsv"), encoding="utf-8") as table:
        for line in table:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            name, folder, kind, rounds, sample, shows = line.split("\t")
            programs[name] = Program(name, folder, kind, int(rounds), sample, shows)
    return programs


def _c_string(body):
    """The bytes of a C string literal's body (escapes \\xHH..., \\n, \\t, \\\\, \\")."""
    data, i = bytearray(), 0
    while i < len(body):
        if body[i] != "\\":
            data += body[i].encode("ascii")
            i += 1
            continue
        digits = re.match(r"x([0-9a-fA-F]+)", body[i + 1:])
        if digits:
            data.append(int(digits.group(1), 16))  # a C hex escape takes every hex digit after it
            i += 1 + digits.end()
        else:
            data += {"n": b"\n", "t": b"\t", "\\": b"\\", '"': b'"'}[body[i + 1]]
            i += 2
    return bytes(data)


def read_texts(source_dir, encoding):
    """common/texts.hpp: {name: bytes} in the build's encoding (gbk or utf-8)."""
    with open(os.path.join(source_dir, "common", "texts.hpp"), encoding="utf-8") as header:
        source = header.read()
    source = re.sub(r"/\*.*?\*/", "", source.replace("\\\n", ""), flags=re.S)
    literal = r'"((?:[^"\\]|\\.)*)"'
    entries = re.findall(r"TEXT\(\s*(\w+)\s*,\s*%s\s*,\s*%s\s*\)" % (literal, literal), source)
    if not entries:
        raise ValueError("no TEXT(...) entries in common/texts.hpp")
    column = {"gbk": 1, "utf-8": 2}[encoding]
    return {entry[0]: _c_string(entry[column]) for entry in entries}


GoldenCase = collections.namedtuple("GoldenCase", "name input output")


def golden_cases(source_dir, programs, name):
    """The golden cases of one program: the files <folder>/golden/<name>.out and
    <name>-<what>.out (a case belongs to the program of the longest name it
    starts with). The input is <case>.in; without one, the main case <name>
    reads the table's sample input, one number a line, and any other case
    reads nothing (input None). output holds the bytes as the golden file has
    them."""
    folder = os.path.join(source_dir, programs[name].folder, "golden")
    cases = []
    for file_name in sorted(os.listdir(folder)):
        case, extension = os.path.splitext(file_name)
        owners = [p for p in programs if case == p or case.startswith(p + "-")]
        if extension != ".out" or max(owners, key=len, default=None) != name:
            continue
        with open(os.path.join(folder, file_name), "rb") as output:
            expected = output.read()
        input_path = os.path.join(folder, case + ".in")
        data = None
        if os.path.exists(input_path):
            with open(input_path, "rb") as input_file:
                data = input_file.read()
        elif case == name and programs[name].sample:
            data = "".join(number + "\n" for number in programs[name].sample.split()).encode()
        cases.append(GoldenCase(case, data, expected))
    return cases


def in_encoding(golden_bytes, encoding):
    """Golden bytes (GBK texts) as a build of the given text encoding writes them."""
    return golden_bytes.decode(GOLDEN_ENCODING).encode(encoding)


def split_rounds(output, count_label):
    """Rounds end with a line holding the count label and a whole number:
    ([(round bytes, count)...], what follows the last round)."""
    pattern = re.compile(re.escape(count_label) + rb"(\d+)\n")
    rounds, start = [], 0
    for match in pattern.finditer(output):
        rounds.append((output[start:match.end()], int(match.group(1))))
        start = match.end()
    return rounds, output[start:]


def command(emulator, program, *arguments):
    """The command line that starts a program of the build, under the
    emulator (a command line prefix, e.g. "qemu-aarch64 -L /usr/aarch64-linux-gnu")."""
    return shlex.split(emulator) + [program] + list(arguments)


def add_build_options(parser):
    """The options that tell a test script about the build it checks."""
    parser.add_argument("--source-dir", required=True, help="the source tree (programs.tsv, texts, golden cases)")
    parser.add_argument("--encoding", default="gbk", choices=["gbk", "utf-8"], help="the build's text encoding")
    parser.add_argument("--emulator", default="", help="command line prefix that starts the build's programs")
    parser.add_argument("--line-end", default="lf", choices=sorted(LINE_ENDS),
                        help="the line end the build's programs write")
    parser.add_argument("--nan-sign-free", action="store_true",
                        help="a golden -nan matches nan (a platform whose default NaN has no sign)")


def comparable(args):
    """The function that makes an output comparable with golden bytes on the
    build's platform: where the default NaN has no sign, "-nan" reads "nan"
    (a '-' is never the second byte of a GBK character)."""
    if args.nan_sign_free:
        return lambda text: text.replace(b"-nan", b"nan")
    return lambda text: text
