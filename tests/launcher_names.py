#!/usr/bin/env python3
"""The packages' launcher writes every name it refuses quoted as coreutils
quotes a name in its messages, so that no name sends a control character to
the terminal.

Each name (a program's name that is not one, an encoding's) is given to the
launcher under LC_ALL=C: it must end with status 64, write nothing on
standard output, and begin its standard error with the line
    <launcher>: no program <quoted>          (or: --encoding is gbk or utf-8, not <quoted>)
(or the same of the encoding variable), where <quoted> is what coreutils' env writes for the same name as a command
it cannot find (`env: <quoted>: No such file or directory`), and no byte of
standard error outside printable ASCII but its line feeds.

  launcher_names.py --launcher PATH
"""
import argparse
import os
import re
import shutil
import subprocess
import sys

USAGE_STATUS = 64
NAMES = [
    "\x1b[31mRED\x1b[0m",  # colour escapes
    "\x1b]0;title\x07",  # a window title, ended by BEL
    "\x1b[2J\x1b[H",  # clear the screen
    "a\tb\nc\rd\x0b\x0c\x08",  # every named C escape
    "\x01\x1f\x7f",  # other controls and DEL
    "\x9b31m\xe4\xb8\xad",  # an 8-bit CSI and a UTF-8 character
    "it's\\",  # a quote and a backslash
    "no-such-program",
    "",
    "-x",
]


def coreutils_quoted(name):
    """The name as coreutils' env quotes it in the C locale."""
    done = subprocess.run([shutil.which("env"), "--", name.encode("latin-1")], env={"LC_ALL": "C", "PATH": "/nonexistent"},
                          capture_output=True)
    match = re.match(rb"[^:]*env: (.*?): No such file or directory\n", done.stderr, re.S)
    if not match:
        raise RuntimeError("env says %r for %r" % (done.stderr, name))
    return match.group(1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--launcher", required=True)
    args = parser.parse_args()
    launcher_name = os.path.basename(args.launcher).encode()
    variable = re.sub(rb"[^A-Za-z0-9_]", b"_", launcher_name.upper()) + b"_ENCODING"
    environment = {b"LC_ALL": b"C", b"PATH": os.environ.get("PATH", "/usr/bin:/bin").encode()}
    failures = 0
    runs = 0
    for name in NAMES:
        quoted = coreutils_quoted(name)
        raw = name.encode("latin-1")
        encoding = b"--encoding is gbk or utf-8, not " + quoted
        ways = [([raw], {}, b"no program " + quoted),
                ([b"--encoding", raw, b"elim-plain-4"], {}, encoding),
                ([b"--encoding=" + raw, b"elim-plain-4"], {}, encoding)]
        if raw:  # an empty variable is no choice
            ways.append(([b"elim-plain-4"], {variable: raw}, variable + b" is gbk or utf-8, not " + quoted))
        for arguments, chosen, message in ways:
            runs += 1
            done = subprocess.run([args.launcher] + arguments, env={**environment, **chosen}, capture_output=True)
            expected = launcher_name + b": " + message + b"\n"
            problems = []
            if done.returncode != USAGE_STATUS or done.stdout:
                problems.append("status %s, standard output %r" % (done.returncode, done.stdout))
            if not done.stderr.startswith(expected):
                problems.append("standard error %r, expected it to begin %r" % (done.stderr, expected))
            if re.search(rb"[^\x20-\x7e\n]", done.stderr):
                problems.append("standard error holds a byte outside printable ASCII: %r" % done.stderr)
            if problems:
                failures += 1
                print("FAILED %r:\n  %s" % (arguments, "\n  ".join(problems)))
    print("%d refusals checked, %d failed" % (runs, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
