#!/usr/bin/env python3
"""Drives the prompting programs through a pseudo-terminal, as a person would.

The programs are those named on the command line whose input kind (in
programs.tsv) prompts; the dialogues are their golden cases whose input is
numbers only: each number is typed when its prompt is on the screen, and
where a case's input ends, the end of input (Ctrl-D) is typed instead. Each
prompt must be on the screen before its number is typed (the prompt has no
line end, so only a flush of the standard output before the read puts it
there), and the whole screen must be the golden case's output with the typed
lines echoed where they were typed, through the terminal's line ends.

  terminal_test.py --source-dir DIR [--encoding gbk|utf-8] [--emulator PREFIX]
                   [--line-end lf|crlf] [--nan-sign-free] PROGRAM...
PROGRAM: the path of a program of the build, its file name (less any
extension, such as .exe) its name in programs.tsv.
"""
import argparse
import os
import pty
import re
import select
import signal
import sys
import time

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
import golden_cases  # noqa: E402
import program_table  # noqa: E402
import suite_sources  # noqa: E402

NUMBER = re.compile(rb"[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?")
END_OF_INPUT = b"\x04"  # Ctrl-D at the start of a line


class Terminal:
    def __init__(self, command):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            try:
                os.execvp(command[0], command)
            finally:
                os._exit(127)
        self.screen = b""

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

    def type(self, text):
        os.write(self.fd, text)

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


def dialogue_input(case, reads):
    """The numbers to type, or None where the case's input is not numbers only."""
    tokens = (case.input or b"").split()
    if len(tokens) > reads or not all(NUMBER.fullmatch(t) and abs(float(t)) < float("inf") for t in tokens):
        return None
    return tokens


def dialogue(command, prompts, rounds, tokens, on_screen, comparable):
    """prompts: the texts that prompt for a round's reads; rounds: the golden
    rounds' bytes; on_screen(bytes) turns the program's bytes into what the
    terminal shows; screens are compared as comparable(screen) gives them."""
    terminal = Terminal(command)
    expected, reading = b"", True
    for number, text in enumerate(rounds, 1):
        for prompt in prompts:
            if not text.startswith(prompt):
                terminal.close(kill=True)
                return ["golden round %d does not start with the prompt %r" % (number, prompt)]
            expected += on_screen(prompt)
            text = text[len(prompt):]
            if not reading:
                continue
            want = comparable(expected)
            terminal.read_until(lambda screen: len(comparable(screen)) >= len(want), seconds=10)
            if comparable(terminal.screen)[:len(want)] != want:
                terminal.close(kill=True)
                return ["round %d: before any input for this read the screen shows %r, not %r"
                        % (number, terminal.screen[-300:], expected[-300:])]
            if tokens:
                typed = tokens.pop(0)
                terminal.type(typed + b"\n")
                expected += typed + b"\r\n"  # the echo of the typed line
            else:
                terminal.type(END_OF_INPUT)
                reading = False
        expected += on_screen(text)
    status = terminal.close()
    problems = []
    if comparable(terminal.screen) != comparable(expected):
        problems.append("the screen shows %r,\n  not %r" % (terminal.screen[-600:], expected[-600:]))
    if status != 0:
        problems.append("exit status %d" % status)
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("programs", nargs="+", metavar="PROGRAM", help="a program of the build")
    suite_sources.add_build_options(parser)
    args = parser.parse_args()

    programs = program_table.read_table(args.source_dir)
    texts = suite_sources.read_texts(args.source_dir, args.encoding)
    line_end = golden_cases.LINE_ENDS[args.line_end]

    def on_screen(text):
        # The terminal shows each line feed as a carriage return and a line feed.
        return text.replace(b"\n", line_end).replace(b"\n", b"\r\n")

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
                problems = dialogue(command, [texts[p] for p in kind.prompts], [text for text, _ in rounds],
                                    tokens, on_screen, golden_cases.comparable(args.nan_sign_free))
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
