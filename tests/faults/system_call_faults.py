#!/usr/bin/env python3
"""Fails the system calls of hrsmooth, finishcalc, pacecalc and watchsmooth once each, in turn, and
checks that every run still tells the truth. Linux only: the faults are injected by strace, through ptrace.

A clean run under strace lists the calls a tool makes on its own files: hrsmooth's input, its
output and the console (a file here, so that it can be told apart). Then each of those calls is
failed on its own, in a fresh run: reads with EIO, writes with ENOSPC and then EIO, opens with
EACCES, closes, stats and seeks with EIO. Counting only the calls on that one file (strace -P) puts
the dynamic loader's calls, and those on the other files, out of the count. hrsmooth's memory maps
after the input is opened (its blocks and its sample store) fail with
ENOMEM; there the count is taken over all maps, from the clean run. brk is never failed: the
kernel's brk does not fail that way, and the C library takes the -1 for an address.

The tools run in one thread, and a call's number is its place among the calls of that thread,
as strace counts them. A trace with calls of a second thread stops the check: strace would fail
the nth call of every thread, and a number would no longer say which call fails.

Each run must end in one of two ways: exactly as the run without faults did (console bytes,
status, output bytes), or with the status and message that the failed call calls for, after what
the console held before (a notice):
- the input: a failed open is status 3, a failed read status 5, "Error reading input file"
  (never taken for the end of the file);
- the output: a failed open is status 4; a failed write or close status 10, "Error writing output
  file." (never success);
- a failed stat of either file's name may leave the tool unable to tell whether the output is
  the input: it then refuses the output, status 4;
- a failed map is status 8, "Error: not enough memory.";
- a failed write to the console loses what it held and changes nothing else.
After any failure but a failed write, the output holds no more than a beginning of the full one.
A failed close of the input or stat of an open file changes nothing. Whatever happens, the input is
unchanged byte for byte (also when the output name is a hard link to it), no run is killed by a
signal, and none outlives its time limit.

With --valgrind every run is also under valgrind (no error and no leak may be reported). The clean
count is then taken under valgrind too; memory maps are left out of that pass, since with valgrind
they are valgrind's own. With --sanitized (tools built with AddressSanitizer) the memory maps are
left out likewise, and so is LeakSanitizer, which cannot work under ptrace.

Prints how many faults were injected and how many behaved, and for each one that did not, a
command line that replays it. Exits with 77 (skipped) when strace is missing or cannot trace here.

watchsmooth is run on a watch file with --force over an old result. Its calls on the input, the
result, the result's temporary name and hrsmooth's three working files are failed in turn, renames
and removals too. A run must then end either as the clean run did, or with status 2 or 4 and one
line "FILE: error: ...; nothing written", the old result untouched; a failed write to the console
loses what it held and changes nothing else. No temporary file is left behind unless its removal
was the call that failed.

    system_call_faults.py --hrsmooth PATH --finishcalc PATH --pacecalc PATH --small-ride FILE
                          [--watchsmooth PATH --watch-ride FILE] [--valgrind | --sanitized]
                          [--keep]
"""

import argparse
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field

SKIPPED = 77

# The calls counted on the tools' files, and the errors each is failed with.
FILE_CALL_ERRORS = {
    "openat": ["EACCES"],
    "read": ["EIO"],
    "write": ["ENOSPC", "EIO"],
    "close": ["EIO"],
    "newfstatat": ["EIO"],
    "fstat": ["EIO"],
    "statx": ["EIO"],
    "lseek": ["EIO"],
}

MESSAGES = {
    3: "Error: could not open {input}.\r\n",
    4: "Error: could not open {output}.\r\n",
    5: "Error reading input file\r\n",
    8: "Error: not enough memory.\r\n",
    10: "Error writing output file.\r\n",
}

VALGRIND = ["valgrind", "--error-exitcode=99", "--leak-check=full",
            "--errors-for-leak-kinds=definite,indirect,possible"]
VALGRIND_ERROR = 99


@dataclass
class Case:
    name: str
    tool: str
    args: list  # "{input}" and "{output}" stand for the case's files
    ride: bytes = None  # the input file's bytes; None: no files
    link_output: bool = False  # the output name is a hard link to the input
    notice: bytes = b""  # what the console holds before any message


@dataclass
class Result:
    status: object  # exit status, "killed by signal N", or None when out of time
    console: bytes
    output: bytes  # None when there is no output file of its own


@dataclass
class Call:
    name: str  # the system call
    nth: int  # its position among the counted calls of that name
    target: str  # "input", "output", "console" or "memory"
    line: str  # as the clean trace showed it
    by_name: bool = False  # the call names its file (a stat of the name, not of an open file)


@dataclass
class Fault:
    case: Case
    call: Call
    error: str
    problems: list = field(default_factory=list)
    replay: str = ""


def big_ride():
    """A ride of many read blocks: 200001 samples at 1/8 s (about 1 MB), some of them written
    with an exponent, and a section after them."""
    lines = ["[Params]", "Version=106", "Length=6:56:40.0", "Interval=0.125", "", "[Note]",
             "Long ride in blocks", "", "[HRData]"]
    rate, step = 120, 7
    for i in range(200001):
        rate += step % 5 - 2
        step = (step * 31 + 11) % 97
        rate = min(max(rate, 60), 199)
        lines.append(f"{rate / 100}e2" if i % 997 == 0 else str(rate))
    lines += ["", "[IntTimes]", "00:10:00.0\t140\t120\t160\t170", ""]
    return "\r\n".join(lines).encode()


class Runner:
    """Runs one case's tool under strace in a folder of its own: the ride is kept there as
    ride.hrm and copied to in.hrm before each run; the console is console.txt."""

    def __init__(self, folder, case, valgrind, sanitized):
        self.folder = folder
        self.case = case
        self.valgrind = valgrind
        self.environment = dict(os.environ)
        if sanitized:
            # LeakSanitizer cannot work under ptrace; leaks are valgrind's to find.
            options = self.environment.get("ASAN_OPTIONS", "")
            self.environment["ASAN_OPTIONS"] = options + (":" if options else "") + "detect_leaks=0"
        self.ride = os.path.join(folder, "ride.hrm")
        self.input = os.path.join(folder, "in.hrm")
        self.output = os.path.join(folder, "out.hrm")
        self.console = os.path.join(folder, "console.txt")
        self.trace = os.path.join(folder, "trace.txt")
        os.makedirs(folder)
        if case.ride is not None:
            with open(self.ride, "wb") as f:
                f.write(case.ride)

    def prepare_command(self):
        """The shell command that sets up the files of a run."""
        if self.case.ride is None:
            return "true"
        command = "rm -f in.hrm out.hrm && cp ride.hrm in.hrm"
        return command + (" && ln in.hrm out.hrm" if self.case.link_output else "")

    def tool_command(self):
        words = [self.case.tool]
        words += [a.format(input=self.input, output=self.output) for a in self.case.args]
        if self.valgrind:
            log = os.path.join(self.folder, "valgrind.log")
            return VALGRIND + [f"--log-file={log}"] + words
        return words

    def file_filter(self):
        paths = [self.console]
        if self.case.ride is not None:
            paths += [self.input, self.output]
        return [word for path in paths for word in ("-P", path)]

    def target_filter(self, target):
        """Only the calls on one of the files: their count is the one a fault is injected by."""
        return ["-P", {"input": self.input, "output": self.output, "console": self.console}[target]]

    def run(self, strace_options):
        """Runs the tool under strace; returns its result, the trace and a command line that
        replays the run from the case's folder."""
        subprocess.run(self.prepare_command(), shell=True, cwd=self.folder, check=True)
        command = ["strace", "-f", "--seccomp-bpf", "-qq", "-y", "-o", self.trace] + strace_options
        command += self.tool_command()
        timeout = 300 if self.valgrind else 30
        with open(self.console, "wb") as console:
            # In a session of its own, so that a tool that runs past its time is killed with
            # strace: a killed strace would leave it running.
            process = subprocess.Popen(command, cwd=self.folder, env=self.environment,
                                       stdin=subprocess.DEVNULL, stdout=console,
                                       stderr=subprocess.PIPE, start_new_session=True)
            try:
                process.communicate(timeout=timeout)
                status = process.returncode
                if status < 0:
                    status = f"killed by signal {-status}"
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.communicate()
                status = None
        with open(self.console, "rb") as f:
            console_bytes = f.read()
        output = None
        if os.path.exists(self.output) and not self.case.link_output:
            with open(self.output, "rb") as f:
                output = f.read()
        with open(self.trace, encoding="utf-8", errors="replace") as f:
            trace_text = f.read()
        replay = (f"cd {shlex.quote(self.folder)} && {self.prepare_command()} && "
                  + " ".join(shlex.quote(w) for w in command) + " >console.txt; echo status $?")
        return Result(status, console_bytes, output), trace_text, replay

    def input_unchanged(self):
        if self.case.ride is None:
            return True
        with open(self.input, "rb") as f:
            return f.read() == self.case.ride

    def file_marks(self):
        """How a call names each file: by a descriptor (-y shows its path) or by its name."""
        return {"input": [f"<{self.input}>", f'"{self.input}"'],
                "output": [f"<{self.output}>", f'"{self.output}"'],
                "console": [f"<{self.console}>"]}


CALL = re.compile(r"^(?:(\d+)\s+)?([a-z0-9_]+)\((.*)$")


def traced_calls(trace_text):
    """The (name, rest of the line, line) of each call of the trace; stops the check when the
    calls come from more than one thread."""
    calls, threads = [], set()
    for line in trace_text.splitlines():
        m = CALL.match(line)
        if m:
            threads.add(m.group(1))
            calls.append((m.group(2), m.group(3), line))
    if len(threads) > 1:
        raise SystemExit("the trace shows calls of more than one thread: a call's number no"
                         " longer says which call fails")
    return calls


def counted_calls(trace_text, marks):
    """The calls of the trace in order, each with the file it was made on (the one named first in
    the line) and its position among the calls of its name on that file."""
    calls, seen = [], {}
    for name, rest, line in traced_calls(trace_text):
        found = [(rest.find(mark), target, mark.startswith('"'))
                 for target, some in marks.items() for mark in some if mark in rest]
        if found:
            _, target, by_name = min(found)
            seen[(name, target)] = seen.get((name, target), 0) + 1
            calls.append(Call(name, seen[(name, target)], target, line, by_name))
    return calls


def inject(runner, fault, options, problems_of):
    """Runs the tool with the fault's call failed; its problems are those `problems_of` finds in
    the result, or that the fault was not injected."""
    call = fault.call
    options = options + ["-e", f"trace={call.name}",
                         "-e", f"inject={call.name}:error={fault.error}:when={call.nth}"]
    result, text, fault.replay = runner.run(options)
    if "(INJECTED)" not in text:
        fault.problems = ["the fault was not injected"]
    else:
        fault.problems = problems_of(result)
    return fault


STAT_CALLS = ("newfstatat", "fstat", "statx")


def expected_outcomes(call):
    """What a run with `call` failed may end with: "clean" for exactly the clean run's result,
    "console" for the clean run with console bytes lost, or a status with its message."""
    if call.target == "console":
        return {"console"} if call.name == "write" else {"clean"}
    if call.target == "memory":
        return {"clean", 8}
    if call.name == "openat":
        return {3} if call.target == "input" else {4}
    if call.name in STAT_CALLS:
        # A name that cannot be looked up may be the other file: the output is then refused.
        return {"clean", 4} if call.by_name else {"clean"}
    if call.target == "input":
        return {"clean", 5} if call.name == "read" else {"clean"}
    # Whatever fails in writing the output, the run must not claim success.
    return {10} if call.name in ("write", "close") else {"clean"}


def judge(runner, clean, result, outcomes):
    """The problems of one run, empty when it behaved."""
    if result.status is None:
        return ["did not end within its time limit"]
    problems = []
    if isinstance(result.status, str):
        problems.append(result.status)
    elif runner.valgrind and result.status == VALGRIND_ERROR:
        problems.append("valgrind reported an error or a leak (the replay writes valgrind.log)")
    if not runner.input_unchanged():
        problems.append("the input was changed")
    if problems:
        return problems
    if "console" in outcomes:
        if result.status != clean.status or result.output != clean.output:
            return [f"status {result.status} where the clean run had {clean.status}, or another"
                    " output, after a failed write to the console"]
        if not clean.console.endswith(result.console):
            return [f"console {result.console!r}"]
        return []
    if "clean" in outcomes and result == clean:
        return []
    statuses = sorted(o for o in outcomes if o != "clean")
    for status in statuses:
        message = MESSAGES[status].format(input=runner.input, output=runner.output).encode()
        if result.status != status or result.console != runner.case.notice + message:
            continue
        # Where nothing failed in writing, the output holds no more than a beginning of the
        # full output: no line made of what was not read.
        if status != 10 and result.output is not None and clean.output is not None \
                and not clean.output.startswith(result.output):
            return [f"status {status}, but the output holds {len(result.output)} bytes that are"
                    " not the beginning of the full output"]
        return []
    wanted = " or ".join((["the clean result"] if "clean" in outcomes else [])
                         + [f"status {s} with its message" for s in statuses])
    return [f"status {result.status}, console {result.console!r}; wanted {wanted}"]


def memory_calls(runner):
    """hrsmooth's memory maps from the open of its input on, counted over all its maps."""
    _, text, _ = runner.run(["-e", "trace=openat,mmap"])
    calls, opened, nth = [], False, 0
    for name, _, line in traced_calls(text):
        if name == "openat" and f'"{runner.input}"' in line:
            opened = True
        if name == "mmap":
            nth += 1
            if opened:
                calls.append(Call("mmap", nth, "memory", line))
    return calls


def run_case(runner, with_maps):
    """Injects each fault of the case in turn; returns the faults with their problems."""
    clean, trace_text, _ = runner.run(runner.file_filter()
                                      + ["-e", "trace=" + ",".join(FILE_CALL_ERRORS)])
    if not isinstance(clean.status, int) or (runner.valgrind and clean.status == VALGRIND_ERROR):
        raise SystemExit(f"{runner.case.name}: the run without faults failed: {clean.status}")
    calls = counted_calls(trace_text, runner.file_marks())
    if not calls:
        raise SystemExit(f"{runner.case.name}: no call on the files was seen")
    if runner.case.ride is not None and with_maps:
        calls += memory_calls(runner)
    faults = []
    for call in calls:
        errors = ["ENOMEM"] if call.target == "memory" else FILE_CALL_ERRORS[call.name]
        options = [] if call.target == "memory" else runner.target_filter(call.target)
        outcomes = expected_outcomes(call)
        for error in errors:
            faults.append(inject(runner, Fault(runner.case, call, error), options,
                                 lambda result: judge(runner, clean, result, outcomes)))
    return faults


WATCH_CALL_ERRORS = dict(FILE_CALL_ERRORS, rename=["EIO"], renameat=["EIO"],
                         renameat2=["EIO"], unlink=["EIO"], unlinkat=["EIO"])
OLD_RESULT = b"an old result\r\n"


class WatchRunner(Runner):
    """watchsmooth --force 3 in.hrm in a folder of its own, over an old in.smoothed.hrm."""

    def __init__(self, folder, case, valgrind, sanitized):
        super().__init__(folder, case, valgrind, sanitized)
        self.output = os.path.join(folder, "in.smoothed.hrm")
        self.files = {"input": self.input, "result": self.output,
                      "part": self.output + ".part"}
        for suffix in ("in", "out", "console"):
            self.files["work " + suffix] = os.path.join(folder, ".watchsmooth-in.smoothed.hrm."
                                                        + suffix)

    def prepare_command(self):
        return ("rm -f in.hrm in.smoothed.hrm.part .watchsmooth-* && cp ride.hrm in.hrm && "
                "printf 'an old result\\r\\n' >in.smoothed.hrm")

    def file_filter(self):
        return [w for path in [self.console, *self.files.values()] for w in ("-P", path)]

    def target_filter(self, target):
        return ["-P", self.console if target == "console" else self.files[target]]

    def file_marks(self):
        marks = {t: [f"<{p}>", f'"{p}"'] for t, p in self.files.items()}
        marks["console"] = [f"<{self.console}>"]
        return marks

    def leftovers(self):
        return sorted(n for n in os.listdir(self.folder)
                      if n.endswith(".part") or n.startswith(".watchsmooth-"))

    def run(self, strace_options):
        result, text, replay = super().run(strace_options)
        return Result(result.status, result.console, result.output), text, replay


def judge_watch(runner, clean, result, call):
    """The problems of one watchsmooth run with `call` failed, empty when it behaved."""
    if result.status is None:
        return ["did not end within its time limit"]
    if isinstance(result.status, str):
        return [result.status]
    problems = []
    if not runner.input_unchanged():
        problems.append("the input was changed")
    if runner.leftovers() and call.name not in ("unlink", "unlinkat"):
        problems.append(f"left behind: {runner.leftovers()}")
    if call.target == "console" and call.name == "write":
        if result.status != clean.status or result.output != clean.output:
            problems.append(f"status {result.status} or another result after a failed write to"
                            " the console")
        elif not clean.console.endswith(result.console):
            problems.append(f"console {result.console!r}")
        return problems
    if result.status == 0:
        if result != clean:
            problems.append(f"status 0, but console {result.console!r} or the result differs")
        return problems
    if result.status not in (2, 4):
        problems.append(f"status {result.status}")
    if result.output != OLD_RESULT:
        problems.append("a failed run changed the old result")
    line = result.console
    if not (line.startswith(runner.input.encode() + b": error: ")
            and line.endswith(b"; nothing written\r\n") and line.count(b"\r\n") == 1):
        problems.append(f"console {line!r}")
    return problems


def run_watch_case(runner):
    """Injects each fault of watchsmooth's case in turn; returns the faults with their problems."""
    clean, trace_text, _ = runner.run(runner.file_filter()
                                      + ["-e", "trace=" + ",".join(WATCH_CALL_ERRORS)])
    if clean.status != 0 or clean.output == OLD_RESULT or runner.leftovers():
        raise SystemExit(f"{runner.case.name}: the run without faults failed: {clean.status}")
    calls = counted_calls(trace_text, runner.file_marks())
    faults = []
    for call in calls:
        for error in WATCH_CALL_ERRORS[call.name]:
            faults.append(inject(runner, Fault(runner.case, call, error),
                                 runner.target_filter(call.target),
                                 lambda result, call=call: judge_watch(runner, clean, result,
                                                                       call)))
    return faults


def strace_works():
    if shutil.which("strace") is None:
        return "strace is not installed"
    try:
        probe = subprocess.run(["strace", "-f", "-qq", "-o", os.devnull, "true"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=30)
    except subprocess.TimeoutExpired:
        return "strace does not finish"
    if probe.returncode != 0:
        reason = probe.stderr.decode(errors="replace").strip().splitlines()
        return "strace cannot trace here" + (f" ({reason[0]})" if reason else "")
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--hrsmooth", required=True)
    parser.add_argument("--finishcalc", required=True)
    parser.add_argument("--pacecalc", required=True)
    parser.add_argument("--small-ride", required=True)
    parser.add_argument("--watchsmooth")
    parser.add_argument("--watch-ride", help="a watch file for watchsmooth")
    parser.add_argument("--valgrind", action="store_true")
    parser.add_argument("--sanitized", action="store_true",
                        help="the tools are built with the sanitizers")
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()

    why_not = strace_works()
    if why_not:
        print(f"system call faults: skipped, {why_not}")
        return SKIPPED
    if args.valgrind and shutil.which("valgrind") is None:
        print("system call faults: skipped, valgrind is not installed")
        return SKIPPED

    with open(args.small_ride, "rb") as f:
        small = f.read()
    hrsmooth = os.path.abspath(args.hrsmooth)
    finishcalc = os.path.abspath(args.finishcalc)
    pacecalc = os.path.abspath(args.pacecalc)
    notice = b"Max filter number is 7. Setting to max...\r\n"
    cases = [
        # Mode 9 prints a notice first, so a successful run writes to the console too.
        Case("hrsmooth, small ride", hrsmooth, ["9", "{input}", "{output}"], small,
             notice=notice),
        Case("hrsmooth, ride of several read blocks", hrsmooth, ["3", "{input}", "{output}"],
             big_ride()),
        Case("hrsmooth, output a hard link to the input", hrsmooth,
             ["3", "{input}", "{output}"], small, link_output=True),
        Case("finishcalc, a result", finishcalc, ["5k", "7:30"]),
        Case("finishcalc, a refusal", finishcalc, ["x", "7:30"]),
        Case("finishcalc, the usage text", finishcalc, []),
        Case("pacecalc, a result", pacecalc, ["m", "3:07:04"]),
        Case("pacecalc, a refusal", pacecalc, ["10", "5"]),
    ]

    if args.watchsmooth:
        with open(args.watch_ride, "rb") as f:
            cases.append(Case("watchsmooth, a watch file over an old result",
                              os.path.abspath(args.watchsmooth), ["--force", "3", "{input}"],
                              f.read()))

    work = tempfile.mkdtemp(prefix="hrm-faults-")
    faults = []
    for number, case in enumerate(cases, 1):
        folder = os.path.join(work, str(number))
        if case.name.startswith("watchsmooth"):
            runner = WatchRunner(folder, case, args.valgrind, args.sanitized)
            found = run_watch_case(runner)
        else:
            runner = Runner(folder, case, args.valgrind, args.sanitized)
            found = run_case(runner, with_maps=not (args.valgrind or args.sanitized))
        bad = sum(1 for f in found if f.problems)
        print(f"  {case.name}: {len(found)} faults, {len(found) - bad} behaved", flush=True)
        faults += found
    failed = [f for f in faults if f.problems]
    where = " under valgrind" if args.valgrind else ""
    print(f"system call faults{where}: {len(faults)} injected, {len(faults) - len(failed)}"
          " behaved")
    for f in failed:
        print(f"FAIL {f.case.name}: {f.call.name} #{f.call.nth} on the {f.call.target} failed"
              f" with {f.error}: {'; '.join(f.problems)}\n"
              f"  the call: {f.call.line.strip()[:160]}\n"
              f"  replay: {f.replay}")
    if failed or args.keep:
        print(f"work folder kept: {work}")
    else:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
