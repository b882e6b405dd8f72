#!/usr/bin/env python3
"""Drives the prompting programs through a pseudo-terminal, as a person would.

For each round: the prompt must be on the screen before the program has been
sent anything (the prompt has no line end, so only the flush of the standard
output, which standard input is tied to, puts it there), and once the number
is typed the round's report must follow.

  terminal_test.py --encoding gbk <bin directory>
"""
import argparse
import os
import pty
import select
import signal
import sys
import time


class Terminal:
    def __init__(self, program):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.execv(program, [program])
        self.screen = b""

    def wait_for(self, text, seconds=10):
        """Reads the screen until it holds text; False if it does not come."""
        deadline = time.monotonic() + seconds
        while text not in self.screen:
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                try:
                    chunk = os.read(self.fd, 4096)
                except OSError:
                    return text in self.screen
                if not chunk:
                    return text in self.screen
                self.screen += chunk
        return True

    def type(self, line):
        os.write(self.fd, line.encode() + b"\n")

    def close(self, seconds=10, kill=False):
        """Reads to the end of the output, then collects the exit status; the
        terminal is closed only after the program has gone, so that no hangup
        reaches a program still finishing."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.fd], [], [], deadline - time.monotonic())
            if not ready:
                break
            try:
                chunk = os.read(self.fd, 4096)
            except OSError:
                break
            if not chunk:
                break
            self.screen += chunk
        if kill:
            os.kill(self.pid, signal.SIGKILL)
        _, status = os.waitpid(self.pid, 0)
        os.close(self.fd)
        return os.waitstatus_to_exitcode(status)


def dialogue(program, rounds, encoding):
    """rounds: for each round, (prompt, number to type) pairs and the report's ending."""
    terminal = Terminal(program)
    problems = []
    for number, (exchanges, report) in enumerate(rounds, 1):
        for prompt, typed in exchanges:
            # The screen holds only what came after the previous prompt or report.
            if not terminal.wait_for(prompt.encode(encoding)):
                problems.append("round %d: the prompt %s never appeared before input; screen: %r"
                                % (number, prompt, terminal.screen[-200:]))
                terminal.close(seconds=0, kill=True)
                return problems
            terminal.screen = terminal.screen[terminal.screen.index(prompt.encode(encoding))
                                              + len(prompt.encode(encoding)):]
            terminal.type(typed)
        report += "\r\n"  # the terminal turns each line feed into a carriage return and a line feed
        if not terminal.wait_for(report.encode(encoding)):
            problems.append("round %d: no report ending %r after the input; screen: %r"
                            % (number, report, terminal.screen[-300:]))
            terminal.close(seconds=0, kill=True)
            return problems
        terminal.screen = terminal.screen[terminal.screen.index(report.encode(encoding)) + len(report.encode(encoding)):]
    status = terminal.close()
    if status != 0:
        problems.append("exit status %d" % status)
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bin")
    parser.add_argument("--encoding", default="gbk")
    args = parser.parse_args()

    relax = [([("精度：", tolerance), ("松弛因子：", factor)], "迭代次数：" + count)
             for tolerance, factor, count in [("0.001", "1", "14"), ("0.000001", "0.8", "40"),
                                              ("0", "1.7", "119"), ("0", "0", "1"), ("0", "2.5", "1509")]]
    newton = [([("初值：", start)], "次数：" + count)
              for start, count in [("1.5", "4"), ("2", "4"), ("1", "7"), ("0", "1"), ("-0.5", "5"),
                                   ("1.5", "4"), ("2", "4"), ("1", "7"), ("0", "1"), ("-0.5", "5")]]
    heron = [([("输入初值：", start)], line)
             for start, line in [("2", "2.23607次数：5"), ("1", "2.23607次数：6"), ("100", "2.23607次数：11"),
                                 ("-1", "-2.23607次数：6"), ("2", "2.23607次数：5")]]
    failures = 0
    for name, rounds in [("relax-4", relax), ("tangent-prompt", newton), ("heron-prompt", heron)]:
        problems = dialogue(os.path.join(args.bin, name), rounds, args.encoding)
        for problem in problems:
            print("FAILED %s: %s" % (name, problem))
        failures += bool(problems)
    print("%d passed, %d failed" % (3 - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
