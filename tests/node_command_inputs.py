#!/usr/bin/env python3
"""The node command reads its whole input, whatever its size and however it
arrives: no chunk, line or buffer size changes what a program reads.

Each case is a program that reads, on numbers separated by whitespace of any
length, given through a file, a pipe (in pieces, each written when the
program has read the last, so that a read ends where a piece ends) or a terminal (a
pseudo-terminal, one line a read, Ctrl-D at the end). Its standard output,
standard error and status must equal the reference run's: the native
program on the same bytes by the same way where --native-bin names a build
of the same text encoding, otherwise the node command on the same numbers
one a line in a file, a few hundred bytes that no boundary divides (what a
program does depends only on the numbers it reads).

The cases: the first read ending on 1023, 1024, 1025, 4096 and 65,536 bytes
(musl reads 1024 bytes at a time) through each way; then --count inputs
drawn from --seed: any reading program, whitespace runs up to 140 KB
between its numbers, a run sometimes ending the input's bytes on a multiple
of 1024, through a file or a pipe cut in up to six pieces.

  node_command_inputs.py --node-command run.js [--emulator node] --source-dir DIR
                         [--native-bin DIR] [--seed N] [--count N]
"""
import argparse
import array
import fcntl
import os
import pty
import random
import shlex
import subprocess
import sys
import tempfile
import termios
import threading
import time

from suitetools import program_table

BOUNDARIES = (1023, 1024, 1025, 4096, 65536)
TERMINAL_LINE_LIMIT = 4096  # a terminal's line buffer, line feed included
END_OF_INPUT = b"\x04"  # Ctrl-D at the start of a line
TIMEOUT = 120
# Numbers every reading program takes (tolerances, relaxation factors, start
# values), and two that end the reading: a non-number and an overflow.
NUMBERS = [b"0.001", b"0.1", b"1e-5", b"0", b"1", b"1.5", b"-2", b"0.5", b"1.8", b"2"]
ENDINGS = [b"x", b"1e400"]
WHITESPACE = b" \n\t"


class Run:
    def __init__(self, status, stdout, stderr):
        self.status, self.stdout, self.stderr = status, stdout, stderr

    def key(self):
        return self.status, self.stdout, self.stderr


def through_file(command, data, pieces):
    with tempfile.TemporaryFile() as stdin:
        stdin.write(data)
        stdin.seek(0)
        done = subprocess.run(command, stdin=stdin, capture_output=True, timeout=TIMEOUT)
    return Run(done.returncode, done.stdout, done.stderr)


def wait_until_read(process):
    """Until the pipe to the process is empty (or the process has ended)."""
    unread = array.array("i", [0])
    while process.poll() is None:
        fcntl.ioctl(process.stdin.fileno(), termios.FIONREAD, unread)
        if unread[0] == 0:
            return
        time.sleep(0.001)


def through_pipe(command, data, pieces):
    """pieces: the offsets where the input is cut; the next piece is written
    when the program has read the last."""
    with tempfile.TemporaryFile() as stdout, tempfile.TemporaryFile() as stderr:
        process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=stdout, stderr=stderr)

        def feed():
            start = 0
            try:
                for end in list(pieces) + [len(data)]:
                    process.stdin.write(data[start:end])
                    process.stdin.flush()
                    start = end
                    wait_until_read(process)
                process.stdin.close()
            except BrokenPipeError:
                pass
        writer = threading.Thread(target=feed)
        writer.start()
        status = process.wait(timeout=TIMEOUT)
        writer.join()
        stdout.seek(0)
        stderr.seek(0)
        return Run(status, stdout.read(), stderr.read())


def through_terminal(command, data, pieces):
    """Each line of data typed at a pseudo-terminal without echo, then Ctrl-D.
    The terminal's CR LF for each line feed written is read back as LF;
    standard error shares the terminal."""
    pid, fd = pty.fork()
    if pid == 0:
        os.execvp(command[0], command)
    attributes = termios.tcgetattr(fd)  # the terminal's, set from its master side before anything is typed
    attributes[3] &= ~termios.ECHO
    termios.tcsetattr(fd, termios.TCSANOW, attributes)

    def feed():
        for line in data.splitlines(keepends=True) + [END_OF_INPUT]:
            os.write(fd, line)
    writer = threading.Thread(target=feed)
    writer.start()
    screen = b""
    while True:
        try:
            chunk = os.read(fd, 65536)
        except OSError:  # EIO: the program's side has closed
            break
        if not chunk:
            break
        screen += chunk
    writer.join()
    os.close(fd)
    _, wait_status = os.waitpid(pid, 0)
    return Run(os.waitstatus_to_exitcode(wait_status), screen.replace(b"\r\n", b"\n"), b"")


WAYS = {"file": through_file, "pipe": through_pipe, "terminal": through_terminal}


def boundary_cases(program):
    """A first line of `size` bytes ending in a number, then one more number."""
    cases = []
    for size in BOUNDARIES:
        data = b" " * (size - 4) + b"0.5\n" + b"0.001\n"
        for way in WAYS:
            if way == "terminal" and size > TERMINAL_LINE_LIMIT:
                continue
            cases.append(("first read of %d bytes, %s" % (size, way), program, data, way, [size],
                          [b"0.5", b"0.001"]))
    return cases


def drawn_cases(programs, seed, count):
    rng = random.Random(seed)
    cases = []
    for number in range(count):
        program = rng.choice(programs)
        numbers = [rng.choice(NUMBERS) for _ in range(rng.randint(1, 8))]
        if rng.random() < 0.2:
            numbers.append(rng.choice(ENDINGS))
        data = b""
        for token in numbers:
            kind = rng.random()
            if kind < 0.3:
                length = rng.randint(1, 3)
            elif kind < 0.6:
                length = rng.randint(1, 5000)
            elif kind < 0.8:
                length = rng.randint(60000, 140000)
            else:  # the whitespace ends on a multiple of 1024
                length = -len(data) % 1024 or 1024
            data += bytes(rng.choice(WHITESPACE) for _ in range(length)) + token
        data += b"\n"
        way = rng.choice(["file", "pipe"])
        cuts = set()
        for _ in range(rng.randint(0, 5)):
            cut = rng.randint(1, len(data) - 1)
            cuts.add(cut - cut % 1024 if rng.random() < 0.5 and cut >= 1024 else cut)
        cases.append(("input %d of seed %d (%d bytes), %s" % (number, seed, len(data), way),
                      program, data, way, sorted(cuts), numbers))
    return cases


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--node-command", required=True, help="run.js")
    parser.add_argument("--emulator", default="node", help="what runs it (default: node)")
    parser.add_argument("--source-dir", required=True, help="the source tree (programs.tsv)")
    parser.add_argument("--native-bin", help="the native programs, of the node command's text encoding")
    parser.add_argument("--seed", type=int, default=27)
    parser.add_argument("--count", type=int, default=24)
    args = parser.parse_args()

    # A lab program reads a problem, whose line ends and blanks are part of
    # what it reads (its line and column in a refusal): it has no compact
    # reference of its numbers. Its own fuzz writes each golden problem
    # through a pipe in pieces (lab/tests/problem_fuzz.py).
    readers = [program.name for program in program_table.read_table(args.source_dir).values()
               if program.input not in ("none", "problem")]
    cases = boundary_cases(readers[0]) + drawn_cases(readers, args.seed, args.count)
    node = shlex.split(args.emulator) + [args.node_command]
    references = {}
    failures = 0
    for title, program, data, way, pieces, numbers in cases:
        if args.native_bin:
            reference = WAYS[way]([os.path.join(args.native_bin, program)], data, pieces)
        else:
            compact = b"".join(token + b"\n" for token in numbers)
            if (program, compact) not in references:
                references[program, compact] = through_file(node + [program], compact, [])
            reference = references[program, compact]
        got = WAYS[way](node + [program], data, pieces)
        if got.key() != reference.key():
            failures += 1
            print("FAILED %s on %s: status %s, %d bytes out, stderr %r; the reference: status %s, "
                  "%d bytes out, stderr %r"
                  % (program, title, got.status, len(got.stdout), got.stderr[:200], reference.status,
                     len(reference.stdout), reference.stderr[:200]))
    print("%d inputs compared, %d differed" % (len(cases), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
