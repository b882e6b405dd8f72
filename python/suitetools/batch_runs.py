"""Runs one program of a build on many inputs, each run a process of its own
with its standard input from a file, its standard output and error kept and
its exit status taken, with as few starts of an expensive emulator as the
build allows.

How a batch is run (--batch, set by the build for its platform):
  - process: one process per input, started as the golden harness starts a
    program (natively a start costs about a millisecond);
  - preload:<library>: one start of the program, under the emulator
    (qemu-user) where there is one, with the library (tests/batch_fork.cpp)
    preloaded, which forks once per input before main;
  - node:<driver>: one node process (tests/batch_node.js) in which each input
    gets a fresh instance of the program's glue and module;
  - wine: one start of the emulator cmake/emulators/wine-run.sh with
    --batch, which runs wine's loader on each input in one wine session.

Whatever the way, a run that has not ended within the time bound is stopped
and reported (returncode None), and the batch goes on with the next input;
a batch runner that fails or ends early raises RuntimeError.
"""
import collections
import os
import shlex
import signal
import subprocess
import tempfile
import time

# returncode: the exit status, minus the signal's number for a run a signal
# ended, None for one stopped at the time bound.
Run = collections.namedtuple("Run", "returncode stdout stderr")

KINDS = ("process", "preload", "node", "wine")


def add_batch_option(parser):
    parser.add_argument("--batch", default="process", metavar="KIND[:PATH]",
                        help="how the build's programs are run on many inputs: process, "
                             "preload:<library>, node:<driver>, wine")


def run_batch(batch, emulator, program, arguments, inputs, timeout):
    """[Run] of program with arguments on each of inputs (bytes), under the
    emulator (a command line prefix), in the way batch names. The same bytes
    twice are run once: the suite's programs are functions of their input."""
    kind, _, path = batch.partition(":")
    if kind not in KINDS:
        raise ValueError("no way of running a batch called %r (%s)" % (batch, ", ".join(KINDS)))
    distinct = list(dict.fromkeys(inputs))
    runs = dict(zip(distinct, _run_distinct(kind, path, emulator, program, arguments, distinct, timeout)))
    return [runs[data] for data in inputs]


def _run_distinct(kind, path, emulator, program, arguments, inputs, timeout):
    with tempfile.TemporaryDirectory(prefix="batch-") as work:
        files = []
        for number, data in enumerate(inputs):
            names = [os.path.join(work, "%d.%s" % (number, part)) for part in ("in", "out", "err", "status")]
            with open(names[0], "wb") as input_file:
                input_file.write(data)
            files.append(names)
        if kind == "process":
            return [_run_process(shlex.split(emulator) + [program] + list(arguments), names, timeout)
                    for names in files]
        runs = []
        while len(runs) < len(files):
            runs += _run_runner(kind, path, emulator, program, arguments, files[len(runs):], work, timeout)
        return runs


def _run_process(command, names, timeout):
    with open(names[0], "rb") as stdin, open(names[1], "wb") as stdout, open(names[2], "wb") as stderr:
        try:
            status = subprocess.run(command, stdin=stdin, stdout=stdout, stderr=stderr,
                                    timeout=timeout).returncode
        except subprocess.TimeoutExpired:
            status = None
    return Run(status, _read(names[1]), _read(names[2]))


def _runner_command(kind, path, emulator, program, arguments, manifest):
    """The command that runs the batch of manifest, and its environment."""
    prefix = shlex.split(emulator)
    environment = dict(os.environ)
    if kind == "wine":
        return prefix + ["--batch", manifest, program] + list(arguments), environment
    if kind == "node":
        return prefix + [path, manifest, program] + list(arguments), environment
    # preload: qemu-user hands the target these variables, not taking them itself.
    if prefix and os.path.basename(prefix[0]).startswith("qemu-"):
        environment["QEMU_SET_ENV"] = "LD_PRELOAD=%s,SUITE_BATCH_MANIFEST=%s" % (path, manifest)
    else:
        environment.update(LD_PRELOAD=path, SUITE_BATCH_MANIFEST=manifest)
    return prefix + [program] + list(arguments), environment


def _run_runner(kind, path, emulator, program, arguments, files, work, timeout):
    """The runs of one start of a batch runner on files, in their order, up
    to and with the first that did not end in time."""
    manifest = os.path.join(work, "manifest-%d" % len(os.listdir(work)))
    with open(manifest, "w") as listing:
        listing.writelines("\t".join(names) + "\n" for names in files)
    command, environment = _runner_command(kind, path, emulator, program, arguments, manifest)
    runs = []
    # The runner's own streams in files: under wine the session's services
    # may hold a pipe open after the runner ended.
    with open(manifest + ".out", "wb") as out, open(manifest + ".err", "wb") as err:
        runner = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                  env=environment, start_new_session=True)
        try:
            last = time.monotonic()
            pause = 0.001
            while len(runs) < len(files):
                status_path = files[len(runs)][3]
                if os.path.exists(status_path):
                    runs.append(_finished(files[len(runs)]))
                    last, pause = time.monotonic(), 0.001
                    continue
                if runner.poll() is not None and not os.path.exists(status_path):
                    raise RuntimeError("the batch runner %s ended with status %s after %d of %d runs: %s"
                                       % (shlex.join(command), runner.returncode, len(runs), len(files),
                                          _read(manifest + ".err")[-2000:].decode(errors="replace")))
                if time.monotonic() - last > timeout:
                    runs.append(Run(None, _read(files[len(runs)][1]), _read(files[len(runs)][2])))
                    return runs
                time.sleep(pause)
                pause = min(pause * 2, 0.02)
            status = runner.wait(timeout=timeout)
            if status != 0:
                raise RuntimeError("the batch runner %s ended with status %d: %s"
                                   % (shlex.join(command), status,
                                      _read(manifest + ".err")[-2000:].decode(errors="replace")))
        finally:
            if runner.poll() is None:
                os.killpg(runner.pid, signal.SIGKILL)
                runner.wait()
    return runs


def _finished(names):
    with open(names[3]) as status:
        return Run(int(status.read()), _read(names[1]), _read(names[2]))


def _read(path):
    try:
        with open(path, "rb") as data:
            return data.read()
    except FileNotFoundError:
        return b""
