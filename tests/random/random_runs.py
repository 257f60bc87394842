#!/usr/bin/env python3
"""Random HRM files and random calculator arguments, run through the tools and compared with the
independent Python models of tests/tools byte for byte: the console, the exit status, the output
file (or that it was left alone) and the input, which must come out unchanged.

    random_runs.py --driver PATH [--seed N|new] [--files N] [--arguments N] [--watch N]
                   [--save DIR]
    random_runs.py --driver PATH --seed N --replay hrsmooth:K|arguments:K|watch:K [--save DIR]

Every HRM file is run twice, once with the tool's own input block and once with a small one, so
that its lines and numbers cross block boundaries. Every argument pair is given to both
finishcalc and pacecalc. Every watch file is given to watchsmooth, whose result must be the
original with the heart rates of hrsmooth's model on its working copy put in. Each case is made from the seed and its own number alone, so a case can
be made and run again by itself (--replay); a failing case is saved under --save and printed with
the command that replays it. The last line reads "random: N passed, N failed", counting runs.
"""

import argparse
import collections
import functools
import os
import random
import re
import secrets
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "tools"))

import calculator_model  # noqa: E402
import hrsmooth_model  # noqa: E402
import watchsmooth_model  # noqa: E402
from hrm_files import random_case  # noqa: E402
from race_arguments import random_arguments  # noqa: E402
from watch_files import random_watch_case  # noqa: E402

SHOWN_FAILURES = 10
BATCH = 1000  # cases run by one start of the driver

# The two runs of a file differ in their names only: the model's run on the file is worked out
# once.
hrsmooth_model.run = functools.lru_cache(maxsize=2)(hrsmooth_model.run)


def project_version():
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        return re.search(r"project\(hrmtools VERSION ([0-9.]+)", f.read()).group(1)


def case_rng(seed, kind, index):
    return random.Random("%s:%s:%d" % (seed, kind, index))


def read_or_none(path):
    if os.path.isfile(path):
        with open(path, "rb") as f:
            return f.read()
    return None


def first_difference(what, got, want):
    if got is None:
        return "%s missing, the model writes %d bytes" % (what, len(want))
    at = next((i for i, (a, b) in enumerate(zip(got, want)) if a != b), min(len(got), len(want)))
    return "%s differs at byte %d (%d bytes, the model %d): %r, the model %r" % (
        what, at, len(got), len(want), got[max(0, at - 40):at + 40],
        want[max(0, at - 40):at + 40])


# --- hrsmooth ------------------------------------------------------------------------------------


def lay_out_hrsmooth(case, folder, stem):
    """Writes the case's files in `folder` and returns its argument vector, with names relative
    to the parent of `folder`, where the driver runs."""
    sub = os.path.basename(folder)
    name_in = "%s/%s.hrm" % (sub, stem)
    name_out = "%s/%s.out.hrm" % (sub, stem)
    with open(os.path.join(folder, stem + ".hrm"), "wb") as f:
        f.write(case.content)
    if case.existing_output is not None:
        with open(os.path.join(folder, stem + ".out.hrm"), "wb") as f:
            f.write(case.existing_output)
    names = case.names
    if names == "same name":
        name_out = name_in.upper()
    elif names == "same by path":
        name_out = "%s/../%s/%s.hrm" % (sub, sub, stem)
    elif names == "hard link":
        name_out = "%s/%s.link.hrm" % (sub, stem)
        os.link(os.path.join(folder, stem + ".hrm"), os.path.join(folder, stem + ".link.hrm"))
    elif names == "symbolic link":
        name_out = "%s/%s.sym.hrm" % (sub, stem)
        os.symlink(stem + ".hrm", os.path.join(folder, stem + ".sym.hrm"))
    elif names == "missing input":
        name_in = "%s/%s.missing.hrm" % (sub, stem)
    elif names == "input folder":
        name_in = "%s/%s.dir" % (sub, stem)
        os.mkdir(os.path.join(folder, stem + ".dir"))
    elif names == "output folder":
        name_out = "%s/%s.dir" % (sub, stem)
        os.mkdir(os.path.join(folder, stem + ".dir"))
    elif names == "output in missing folder":
        name_out = "%s/%s.nowhere/out.hrm" % (sub, stem)
    argv = [b"hrsmooth", case.mode, name_in.encode(), name_out.encode()]
    return argv[:3] if names == "usage" else argv


def named_files(work, argv):
    """The contents of the files the run names, by name (None: no such file)."""
    return {n: read_or_none(os.path.join(work, os.fsdecode(n))) for n in argv[2:4]}


def hrsmooth_problems(work, argv, before, status, console, version):
    """How the run differs from the model, as lines; none when it agrees."""
    want_status, want_console, want_output = hrsmooth_model.run_command(
        argv, os.fsencode(work), version.encode())
    after = named_files(work, argv)
    problems = []
    if status != want_status:
        problems.append("status %d, the model %d" % (status, want_status))
    if console != want_console:
        problems.append("console %r, the model %r" % (console[:300], want_console[:300]))
    if len(argv) > 2 and after[argv[2]] != before[argv[2]]:
        problems.append("the input changed")
    if len(argv) > 3:
        if want_output is None and after[argv[3]] != before[argv[3]]:
            problems.append("the output file changed, but the model leaves it alone")
        elif want_output is not None and after[argv[3]] != want_output:
            problems.append(first_difference("output", after[argv[3]], want_output))
    return problems


# --- Running and reporting -----------------------------------------------------------------------


def run_driver(args, failures, work, runs):
    """Runs the batch `runs`, (name, tool, block, argv) each, in the folder `work`; returns
    {run name: status} and the driver's complaint when it failed. A driver that fails after its
    last run (a leak found at exit, say) is a failure of its own."""
    manifest = os.path.join(work, "manifest")
    with open(manifest, "wb") as f:
        for name, tool, block, argv in runs:
            fields = [name.encode(), tool.encode(), b"%d" % block, b"%d" % len(argv)] + argv
            f.write(b"".join(x + b"\0" for x in fields))
    done = subprocess.run([args.driver, manifest], cwd=work, capture_output=True, check=False)
    statuses = {}
    for line in done.stdout.decode().splitlines():
        name, status = line.rsplit(" ", 1)
        statuses[name] = int(status)
    complaint = None
    if done.returncode != 0:
        complaint = "the driver ended with status %d: %s" % (
            done.returncode, done.stderr.decode(errors="replace")[-2000:])
        if len(statuses) == len(runs):
            failures.append("driver")
            print("FAIL after the last run (seed %s): %s" % (args.seed, complaint))
    return statuses, complaint


def report_failure(args, failures, case_id, problems, saved):
    """Prints the first failures with the command that replays them, and saves each one's input
    under --save."""
    failures.append(case_id)
    shown = len(failures) <= SHOWN_FAILURES
    if shown:
        print("FAIL %s (seed %s)" % (case_id, args.seed))
        for p in problems:
            print("    " + p)
    if args.save:
        folder = os.path.join(args.save, "seed-%s" % args.seed, case_id.replace(":", "-"))
        os.makedirs(folder, exist_ok=True)
        for name, content in saved.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(content)
        with open(os.path.join(folder, "problems.txt"), "a", encoding="utf-8") as f:
            f.write("\n".join(problems) + "\n\n")
        if shown:
            print("    saved in %s" % folder)
    if shown:
        print("    replay: python3 %s --driver %s --seed %s --replay %s" % (
            os.path.abspath(__file__), args.driver, args.seed, case_id))


def hrsmooth_batch(args, work, indices, failures, version, seen):
    """Runs the files, counting the statuses in `seen`; returns the number of runs that agreed
    with the model."""
    runs, cases = [], {}
    for sub in ("own", "small"):
        os.makedirs(os.path.join(work, sub))
    for k in indices:
        case = random_case(case_rng(args.seed, "hrsmooth", k))
        for sub, block in (("own", 0), ("small", case.block)):
            argv = lay_out_hrsmooth(case, os.path.join(work, sub), str(k))
            name = "%s-%d" % (sub, k)
            cases[name] = (k, case, named_files(work, argv))
            runs.append((name, "hrsmooth", block, argv))
    statuses, complaint = run_driver(args, failures, work, runs)
    seen["hrsmooth"].update(statuses.values())
    passed = 0
    for name, _, block, argv in runs:
        k, case, before = cases[name]
        if name in statuses:
            problems = hrsmooth_problems(work, argv, before, statuses[name],
                                         read_or_none(os.path.join(work, name + ".console")),
                                         version)
        else:
            problems = [complaint or "the driver did not run it"]
        if not problems:
            passed += 1
            continue
        problems.append("input block %s, argv %r, names: %s, shaped as: %s" % (
            block or "the tool's own", argv, case.names, case.expect))
        report_failure(args, failures, "hrsmooth:%d" % k, problems,
                       {"input.hrm": case.content, "mode.txt": case.mode})
        if name not in statuses:
            break
    return passed


def arguments_batch(args, work, indices, failures, version, seen):
    """Runs the argument pairs, counting the statuses in `seen`; returns the number of runs that
    agreed with the model."""
    runs = []
    for k in indices:
        rest = random_arguments(case_rng(args.seed, "arguments", k))
        for tool in ("finishcalc", "pacecalc"):
            runs.append(("%s-%d" % (tool, k), tool, 0, [tool.encode()] + rest, k))
    statuses, complaint = run_driver(args, failures, work, [r[:4] for r in runs])
    for name, tool, _, _, _ in runs:
        if name in statuses:
            seen[tool][statuses[name]] += 1
    passed = 0
    for name, tool, _, argv, k in runs:
        want_status, want_console = calculator_model.run_command(tool, argv, version)
        problems = []
        if name not in statuses:
            problems.append(complaint or "the driver did not run it")
        else:
            console = read_or_none(os.path.join(work, name + ".console"))
            if statuses[name] != want_status:
                problems.append("status %d, the model %d" % (statuses[name], want_status))
            if console != want_console:
                problems.append("console %r, the model %r" % (console, want_console))
        if not problems:
            passed += 1
            continue
        problems.append("%s %r" % (tool, argv[1:]))
        report_failure(args, failures, "arguments:%d" % k, problems,
                       {"arguments.txt": repr(argv[1:]).encode()})
        if name not in statuses:
            break
    return passed


def watch_batch(args, work, indices, failures, version, seen):
    """Runs watchsmooth on the watch files, each with the result written beside it; returns the
    number of runs that agreed with the model."""
    del version  # the console lines hold no version
    runs, cases = [], {}
    os.makedirs(os.path.join(work, "watch"))
    for k in indices:
        case = random_watch_case(case_rng(args.seed, "watch", k))
        name_in = "watch/%d.hrm" % k
        with open(os.path.join(work, name_in), "wb") as f:
            f.write(case.content)
        argv = [b"watchsmooth", b"%d" % case.mode, name_in.encode()]
        cases["watch-%d" % k] = (k, case)
        runs.append(("watch-%d" % k, "watchsmooth", 0, argv))
    statuses, complaint = run_driver(args, failures, work, runs)
    seen["watchsmooth"].update(statuses.values())
    passed = 0
    for name, _, _, argv in runs:
        k, case = cases[name]
        problems = []
        if name not in statuses:
            problems.append(complaint or "the driver did not run it")
        else:
            want_status, want_result, want_message = watchsmooth_model.run(case.mode, case.content)
            status = statuses[name]
            console = read_or_none(os.path.join(work, name + ".console")) or b""
            result = read_or_none(os.path.join(work, "watch/%d.smoothed.hrm" % k))
            if read_or_none(os.path.join(work, "watch/%d.hrm" % k)) != case.content:
                problems.append("the input changed")
            if status != want_status:
                problems.append("status %d, the model %d" % (status, want_status))
            if want_result is None and result is not None:
                problems.append("a result was written, but the model refuses the file")
            elif want_result is not None and result != want_result:
                problems.append(first_difference("result", result, want_result))
            line = console.split(b"\r\n")[0]
            if not console.startswith(b"watch/%d.hrm: " % k) or console.count(b"\r\n") != 1:
                problems.append("console %r is not one line about the file" % console[:300])
            elif want_status == 0 and not line.endswith(b" -> watch/%d.smoothed.hrm" % k):
                problems.append("console %r does not name the result" % line)
            elif want_status == 4 and not line.endswith(want_message + b"; nothing written"):
                problems.append("console %r, not hrsmooth's message %r" % (line, want_message))
        if not problems:
            passed += 1
            continue
        problems.append("shaped as: %s" % case.shape)
        report_failure(args, failures, "watch:%d" % k, problems, {"input.hrm": case.content})
        if name not in statuses:
            break
    return passed


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n", maxsplit=1)[0])
    parser.add_argument("--driver", required=True, help="the built random_runs_driver")
    parser.add_argument("--seed", default="new", help="a number, or new for a fresh one")
    parser.add_argument("--files", type=int, default=1000, help="random HRM files")
    parser.add_argument("--arguments", type=int, default=1000, help="random argument pairs")
    parser.add_argument("--watch", type=int, default=0, help="random watch files")
    parser.add_argument("--save", help="folder for the inputs of failing cases")
    parser.add_argument("--replay",
                        help="one case as a failure names it: hrsmooth:K, arguments:K, watch:K")
    args = parser.parse_args()
    args.driver = os.path.abspath(args.driver)
    if args.seed == "new":
        args.seed = str(secrets.randbelow(10**9))
    if args.save:
        args.save = os.path.abspath(args.save)
    version = project_version()
    files, arguments, watch = range(args.files), range(args.arguments), range(args.watch)
    if args.replay:
        kind, index = args.replay.split(":")
        files = [int(index)] if kind == "hrsmooth" else []
        arguments = [int(index)] if kind == "arguments" else []
        watch = [int(index)] if kind == "watch" else []
    print("random runs: seed %s; %d HRM files, each run with the tool's input block and a small "
          "one; %d argument pairs, each run by finishcalc and pacecalc; %d watch files"
          % (args.seed, len(files), len(arguments), len(watch)), flush=True)
    started = time.monotonic()
    failures = []
    passed = 0
    seen = collections.defaultdict(collections.Counter)
    # In batches, each in a folder of its own that goes when it is checked.
    batches = [(hrsmooth_batch, files[i:i + BATCH]) for i in range(0, len(files), BATCH)]
    batches += [(arguments_batch, arguments[i:i + BATCH]) for i in range(0, len(arguments), BATCH)]
    batches += [(watch_batch, watch[i:i + BATCH]) for i in range(0, len(watch), BATCH)]
    for run_batch, indices in batches:
        work = tempfile.mkdtemp(prefix="hrm-random-")
        try:
            passed += run_batch(args, work, indices, failures, version, seen)
        finally:
            shutil.rmtree(work, ignore_errors=True)
    if len(failures) > SHOWN_FAILURES:
        print("... and %d failing runs more" % (len(failures) - SHOWN_FAILURES))
    for tool, counts in seen.items():
        if counts:
            print("%s statuses: %s" % (tool, ", ".join("%d: %d runs" % kv
                                                       for kv in sorted(counts.items()))))
    print("random runs: seed %s, %.1f s" % (args.seed, time.monotonic() - started))
    print("random: %d passed, %d failed" % (passed, len(failures)))
    return 1 if failures or passed == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
