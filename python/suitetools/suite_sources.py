"""What the test scripts read from the source tree, so that none holds a copy
of it, beside the tables (program_table.py) and the golden cases
(golden_cases.py): the texts table (common/texts.hpp), the kinds of reading
program, and how the rounds of a reading program are told apart in its output.
"""
import collections
import os
import re

from suitetools import golden_cases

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


# The white space that ends a token (the classic locale's).
WHITE_SPACE = b" \t\n\v\f\r"
# The bytes of a bad token that its message shows.
SHOWN_TOKEN_BYTES = 40


def shown_token(token):
    """A bad token as its message shows it: the first 40 bytes of the text
    from where the read began to the white space after it, in double quotes,
    each byte outside printable ASCII as \\xNN (lower-case), a backslash as
    \\\\ and a quote as \\"; "..." after the quotes where it is longer."""
    word = re.match(rb"[^ \t\n\v\f\r]*", token).group(0)
    shown = b""
    for byte in word[:SHOWN_TOKEN_BYTES]:
        if byte < 0x20 or byte >= 0x7f:
            shown += b"\\x%02x" % byte
        elif byte in b'\\"':
            shown += b"\\" + bytes([byte])
        else:
            shown += bytes([byte])
    return b'"' + shown + b'"' + (b"..." if len(word) > SHOWN_TOKEN_BYTES else b"")


def bad_token_line(texts, program, round_number, out_of_range, token, line_end=b"\n"):
    """The line on standard error of a run whose read in round round_number
    met a token that is not a number (out_of_range: a number beyond the double
    range); token: the input from where that read began, after the white
    space; texts: read_texts() of the build."""
    reason = texts["number_out_of_range" if out_of_range else "not_a_number"]
    return (program.encode() + b": " + texts["input_round_prefix"] + str(round_number).encode()
            + texts["input_round_suffix"] + b": " + reason + b": " + shown_token(token) + line_end)


def split_rounds(output, count_label):
    """Rounds end with a line holding the count label and a whole number:
    ([(round bytes, count)...], what follows the last round)."""
    pattern = re.compile(re.escape(count_label) + rb"(\d+)\n")
    rounds, start = [], 0
    for match in pattern.finditer(output):
        rounds.append((output[start:match.end()], int(match.group(1))))
        start = match.end()
    return rounds, output[start:]


def add_build_options(parser):
    """The options that tell a test script about the build it checks."""
    parser.add_argument("--source-dir", required=True, help="the source tree (programs.tsv, texts, golden cases)")
    golden_cases.add_build_options(parser)
