#!/usr/bin/env python3
"""Drives the prompting programs through a pseudo-terminal, or through pipes
as an IDE's console does, as a person would.

The programs are those named on the command line whose input kind (in
programs.tsv) prompts; the dialogues are their golden cases whose input is
numbers only: each number is typed when its prompt has arrived, and where a
case's input ends, the end of input is given instead (Ctrl-D at a terminal,
the pipe closed). Each prompt must have arrived before its number is typed
(the prompt has no line end, so only a flush of the standard output before
the read sends it; at a terminal the C library may flush anyway, through a
pipe nothing else does), and the whole output must be the golden case's
output, with the typed lines where the terminal echoes them.

The output is compared as the program wrote it: a terminal turns each line
feed the program writes, and the one of each typed line it echoes, into a
carriage return and a line feed, and a carriage return the program writes
(a CR LF line end) passes unchanged, so its CR LF pairs are read back as line
feeds. The script checks that rule on a real pseudo-terminal first.

  terminal_test.py --source-dir DIR [--console pty|pipe] [--encoding gbk|utf-8]
                   [--emulator PREFIX] [--line-end lf|crlf] [--nan-sign-free] PROGRAM...
PROGRAM: the path of a program of the build, its file name (less any
extension, such as .exe) its name in programs.tsv.
"""
import argparse
import os
import pty
import re
import select
import signal
import subprocess
import sys
import time

from suitetools import golden_cases, program_table, suite_sources

NUMBER = re.compile(rb"[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?")
END_OF_INPUT = b"\x04"  # Ctrl-D at the start of a line


class Console:
    """What the program's output has brought so far (screen), read from fd."""
    screen = b""
    fd = None

    def read_until(self, enough, seconds):
        """Reads the screen until enough(screen) holds, the program's side
        closes or the time is up."""
        deadline = time.monotonic() + seconds
        while not enough(self.screen):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.fd], [], [], left)[0]:
                return
            try:
                chunk = os.read(self.fd, 4096)
            except OSError:
                return
            if not chunk:
                return
            self.screen += chunk

    def written(self):
        """The output as the program wrote it."""
        return self.screen


class Terminal(Console):
    def __init__(self, command):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            try:
                os.execvp(command[0], command)
            finally:
                os._exit(127)

    def type_line(self, text):
        """Types text and Enter; gives what the terminal echoes, as written."""
        os.write(self.fd, text + b"\n")
        return text + b"\n"

    def end_input(self):
        os.write(self.fd, END_OF_INPUT)

    def written(self):
        return self.screen.replace(b"\r\n", b"\n")

    def close(self, seconds=10, kill=False):
        """Reads to the end of the output, then collects the exit status; the
        terminal is closed only after the program has gone, so that no hangup
        reaches a program still finishing."""
        if not kill:
            self.read_until(lambda screen: False, seconds)
        else:
            os.kill(self.pid, signal.SIGKILL)
        _, status = os.waitpid(self.pid, 0)
        os.close(self.fd)
        return os.waitstatus_to_exitcode(status)


class Pipes(Console):
    def __init__(self, command):
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
        self.fd = self.process.stdout.fileno()

    def type_line(self, text):
        self.process.stdin.write(text + b"\n")
        return b""

    def end_input(self):
        self.process.stdin.close()

    def close(self, seconds=10, kill=False):
        if kill:
            self.process.kill()
        else:
            self.read_until(lambda screen: False, seconds)
        if not self.process.stdin.closed:
            self.process.stdin.close()
        status = self.process.wait()
        self.process.stdout.close()
        return status


CONSOLES = {"pty": Terminal, "pipe": Pipes}


def check_terminal_line_ends():
    """The terminal's rule for line ends, seen on a real pseudo-terminal: what
    a program writes is read back by Terminal.written()."""
    written = b"lf\ncr lf\r\nend"
    terminal = Terminal([sys.executable, "-c", "import sys; sys.stdout.buffer.write(%r)" % written])
    status = terminal.close()
    if status != 0 or terminal.written() != written:
        return ["a pseudo-terminal shows %r for %r, read back as %r (status %d)"
                % (terminal.screen, written, terminal.written(), status)]
    return []


def dialogue_input(case, reads):
    """The numbers to type, or None where the case's input is not numbers only."""
    tokens = (case.input or b"").split()
    if len(tokens) > reads or not all(NUMBER.fullmatch(t) and abs(float(t)) < float("inf") for t in tokens):
        return None
    return tokens


def dialogue(console, command, prompts, rounds, tokens, as_written, comparable):
    """console: Terminal or Pipes; prompts: the texts that prompt for a round's
    reads; rounds: the golden rounds' bytes; as_written(bytes) gives golden
    bytes with the build's line ends; outputs are compared as
    comparable(output) gives them."""
    terminal = console(command)
    expected, reading = b"", True
    for number, text in enumerate(rounds, 1):
        for prompt in prompts:
            if not text.startswith(prompt):
                terminal.close(kill=True)
                return ["golden round %d does not start with the prompt %r" % (number, prompt)]
            expected += as_written(prompt)
            text = text[len(prompt):]
            if not reading:
                continue
            want = comparable(expected)
            terminal.read_until(lambda _: len(comparable(terminal.written())) >= len(want), seconds=10)
            if comparable(terminal.written())[:len(want)] != want:
                terminal.close(kill=True)
                return ["round %d: before any input for this read the output is %r, not %r"
                        % (number, terminal.written()[-300:], expected[-300:])]
            if tokens:
                expected += terminal.type_line(tokens.pop(0))
            else:
                terminal.end_input()
                reading = False
        expected += as_written(text)
    status = terminal.close()
    problems = []
    if comparable(terminal.written()) != comparable(expected):
        problems.append("the output is %r,\n  not %r" % (terminal.written()[-600:], expected[-600:]))
    if status != 0:
        problems.append("exit status %d" % status)
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("programs", nargs="+", metavar="PROGRAM", help="a program of the build")
    parser.add_argument("--console", choices=sorted(CONSOLES), default="pty",
                        help="a pseudo-terminal, or a pipe each way")
    suite_sources.add_build_options(parser)
    args = parser.parse_args()
    if args.console == "pty":
        for problem in check_terminal_line_ends():
            print("FAILED: " + problem)
            return 1

    programs = program_table.read_table(args.source_dir)
    texts = suite_sources.read_texts(args.source_dir, args.encoding)
    line_end = golden_cases.LINE_ENDS[args.line_end]

    def as_written(text):
        return text.replace(b"\n", line_end)

    failures = dialogues = 0
    for path in args.programs:
        program = programs[os.path.splitext(os.path.basename(path))[0]]
        kind = suite_sources.KINDS.get(program.input)
        if kind is None or None in kind.prompts:
            continue
        command = golden_cases.command(args.emulator, path)
        for case in golden_cases.cases_of(program.name, args.source_dir, programs):
            tokens = dialogue_input(case, program.rounds * len(kind.prompts))
            if tokens is None:
                continue
            output = golden_cases.expected_bytes(case.output, args.encoding)
            rounds, rest = suite_sources.split_rounds(output, texts[kind.count])
            if rest:
                problems = ["the golden output does not end with a round: %r" % rest[:200]]
            else:
                problems = dialogue(CONSOLES[args.console], command, [texts[p] for p in kind.prompts],
                                    [text for text, _ in rounds], tokens, as_written,
                                    golden_cases.comparable(args.nan_sign_free))
            dialogues += 1
            for problem in problems:
                print("FAILED %s (golden case %s): %s" % (program.name, case.name, problem))
            failures += bool(problems)
    print("%d passed, %d failed" % (dialogues - failures, failures))
    if not dialogues:
        print("FAILED: no dialogue: none of the programs prompts, or none has a golden case of numbers")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
