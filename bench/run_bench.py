#!/usr/bin/env python3
"""Benchmarks hrsmooth on the files runners have, against `cp` of the same files.

Run by `cmake --workflow --preset bench`, which builds everything it needs and calls this script
with the paths of the built programs. It
  1. writes HRM files with runner_files.py under the build tree, once: a one-hour ride (3,600
     samples at one a second), a day-long recording (86,400 samples), a season of 200 one-hour
     rides, and 1,000,000 and 10,000,000 samples for the scale check;
  2. checks that hrsmooth's output is byte for byte that of the plain stdio way on each;
  3. times, as whole processes, `hrsmooth 3` against `cp` of the same file on the ride and the
     day, and on the season the 200 files smoothed as a runner would smooth a folder, one
     hrsmooth per file, two at a time (`ls *.hrm | xargs -P2 ...`), against `cp` of them the
     same way. The two take turns, each round starting with the other one, many rounds; wall
     time and CPU time (user and system, of the process and its children);
  4. the scale check: hrsmooth against `cp` on 1,000,000 and 10,000,000 samples, in turn, with
     hrsmooth's peak memory, and how time and memory grow from the one to the other;
  5. counts the instructions of `hrsmooth 3` with callgrind, which do not move with the load;
  6. times the start-up of finishcalc and pacecalc against a minimal C program, in turn;
  7. lists the shared libraries each program loads at start;
  8. runs the micro-benchmarks of the number reader.
Medians are reported, with the load average before and after. Every program is started and timed
by the small spawn_timed helper; peak memory is the child's maximum resident set size from
wait4().
"""
import argparse
import filecmp
import os
import re
import shlex
import shutil
import statistics
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import runner_files  # noqa: E402

GENERATOR_VERSION = 2
SEASON_FILES = 200
SCALE_SIZES = [1_000_000, 10_000_000]
MIB = 1024 * 1024

# The targets, hrsmooth's wall time as a share of cp's.
RIDE_LIMIT = 0.8
DAY_LIMIT = 1.15
SEASON_LIMIT = 0.85
SCALE_LIMIT = 3.5
SCALE_PEAK_LIMIT = 16 * MIB
LINEAR_TIME_LIMIT = 13.0  # 10,000,000 samples against 1,000,000: 10 if the time is linear
STORE_BYTES_PER_SAMPLE = 1.0  # whole heart rates are kept one byte each
INSTRUCTIONS_LIMIT = 60


# ---------------------------------------------------------------- test files

def made(path, write, what):
    if not os.path.exists(path):
        print("  writing %s" % what, flush=True)
        write(path)
        return True
    return False


def test_files(data_dir):
    """The paths of the ride, the day, the season's folder and the scale files, written once."""
    v = GENERATOR_VERSION
    wrote = False
    ride = os.path.join(data_dir, "ride_v%d.hrm" % v)
    wrote |= made(ride, lambda p: runner_files.write_ride(p, 0), "the one-hour ride")
    day = os.path.join(data_dir, "day_v%d.hrm" % v)
    wrote |= made(day, lambda p: runner_files.write_day(p, 0), "the day-long recording")
    season = os.path.join(data_dir, "season_v%d" % v)
    if not os.path.isdir(season):
        print("  writing the season's %d rides" % SEASON_FILES, flush=True)
        tmp = season + ".tmp"
        shutil.rmtree(tmp, ignore_errors=True)
        os.makedirs(tmp)
        for i in range(1, SEASON_FILES + 1):
            runner_files.write_ride(os.path.join(tmp, "ride_%03d.hrm" % i), i)
        os.replace(tmp, season)
        wrote = True
    scale = {}
    for count in SCALE_SIZES:
        scale[count] = os.path.join(data_dir, "samples_%d_v%d.hrm" % (count, v))
        wrote |= made(scale[count], lambda p, c=count: runner_files.write_samples(p, c),
                      "%s samples" % format(count, ","))
    if wrote:
        os.sync()  # not to be written back while the programs are timed
    return ride, day, season, scale


# ---------------------------------------------------------------- timing

def clear(output):
    """Removes the file or the files of the folder a run writes: every run creates new files,
    and none waits for the kernel to finish writing back and truncating the previous run's."""
    if output is None:
        return
    if os.path.isdir(output):
        shutil.rmtree(output)
        os.makedirs(output)
    elif os.path.exists(output):
        os.remove(output)


def run_once(spawner, argv, output, cwd=None):
    """Runs argv through the spawn_timed helper: (wall seconds, peak RSS bytes, exit status,
    CPU seconds of the process and the children it waited for)."""
    clear(output)
    done = subprocess.run([spawner] + argv, stdout=subprocess.PIPE, check=True, text=True,
                          cwd=cwd)
    ns, kib, status, cpu_ns = (int(field) for field in done.stdout.split())
    return ns / 1e9, kib * 1024, status, cpu_ns / 1e9


class Command:
    def __init__(self, argv, output=None, cwd=None):
        self.argv, self.output, self.cwd = argv, output, cwd


def time_in_turn(spawner, commands, rounds):
    """Runs each command once per round, `rounds` rounds, the order turned round every other
    round: per command, lists of wall times, peak RSS and CPU times."""
    walls = {name: [] for name in commands}
    peaks = {name: [] for name in commands}
    cpus = {name: [] for name in commands}
    names = list(commands)
    for i in range(rounds):
        for name in (names if i % 2 == 0 else names[::-1]):
            c = commands[name]
            wall, peak, status, cpu = run_once(spawner, c.argv, c.output, c.cwd)
            if status != 0:
                sys.exit("%s ended with status %d: %s" % (name, status, " ".join(c.argv)))
            walls[name].append(wall)
            peaks[name].append(peak)
            cpus[name].append(cpu)
    return walls, peaks, cpus


def pair(args, label, tool, copy, rounds, limit):
    """hrsmooth and cp in turn: a row of medians and ratios."""
    walls, peaks, cpus = time_in_turn(args.spawner, {"hrsmooth": tool, "cp": copy}, rounds)
    row = {"what": label, "rounds": rounds, "limit": limit}
    for name in ("hrsmooth", "cp"):
        row[name + "_wall"] = statistics.median(walls[name])
        row[name + "_cpu"] = statistics.median(cpus[name])
        row[name + "_peak"] = statistics.median(peaks[name])
    row["wall_ratio"] = row["hrsmooth_wall"] / row["cp_wall"]
    row["cpu_ratio"] = row["hrsmooth_cpu"] / row["cp_cpu"]
    print("  %s: %d rounds, hrsmooth/cp %.2f (wall), %.2f (CPU)" % (
        label, rounds, row["wall_ratio"], row["cpu_ratio"]), flush=True)
    return row


# ---------------------------------------------------------------- parts of the run

def check_outputs(args, files, season, out_dir):
    """hrsmooth's output against the plain stdio way's, byte for byte, on each file and on the
    first ride of the season."""
    first = sorted(os.listdir(season))[0]
    for path in files + [os.path.join(season, first)]:
        out_tool = os.path.join(out_dir, "check_hrsmooth.hrm")
        out_base = os.path.join(out_dir, "check_baseline.hrm")
        for argv, out in (([args.hrsmooth, "3", path, out_tool], out_tool),
                          ([args.baseline, "3", path, out_base], out_base)):
            status = run_once(args.spawner, argv, out)[2]
            if status != 0:
                sys.exit("status %d: %s" % (status, " ".join(argv)))
        if not filecmp.cmp(out_base, out_tool, shallow=False):
            sys.exit("outputs differ on %s: %s %s" % (path, out_base, out_tool))
    print("  hrsmooth's outputs are the baseline's, byte for byte", flush=True)


def runners_inputs(args, ride, day, season, out_dir):
    cp = shutil.which("cp")
    rows = []
    for label, path, rounds, limit in (
            ("one-hour ride, 3,600 samples", ride, args.ride_rounds, RIDE_LIMIT),
            ("day-long recording, 86,400 samples", day, args.day_rounds, DAY_LIMIT)):
        out_tool = os.path.join(out_dir, "hrsmooth.hrm")
        out_cp = os.path.join(out_dir, "cp.hrm")
        rows.append(pair(args, label,
                         Command([args.hrsmooth, "3", path, out_tool], out_tool),
                         Command([cp, path, out_cp], out_cp), rounds, limit))
    # A folder of rides, one process per file, two at a time, as a runner would smooth it.
    out_tool = os.path.join(out_dir, "season_hrsmooth")
    out_cp = os.path.join(out_dir, "season_cp")
    for folder in (out_tool, out_cp):
        os.makedirs(folder, exist_ok=True)

    def folder_command(program, out):
        line = "ls *.hrm | xargs -P2 -I{} %s {} %s/{}" % (program, shlex.quote(out))
        return Command(["/bin/sh", "-c", line], out, season)

    tool = folder_command(shlex.quote(args.hrsmooth) + " 3", out_tool)
    copy = folder_command(shlex.quote(cp), out_cp)
    rows.append(pair(args, "season, %d rides, xargs -P2" % SEASON_FILES, tool, copy,
                     args.season_rounds, SEASON_LIMIT))
    if len(os.listdir(out_tool)) != SEASON_FILES:
        sys.exit("the season's hrsmooth runs wrote %d files" % len(os.listdir(out_tool)))
    return rows, "ls *.hrm | xargs -P2 -I{} hrsmooth 3 {} OUT/{}"


def scale_check(args, scale, out_dir):
    cp = shutil.which("cp")
    rows = {}
    for count, path in scale.items():
        out_tool = os.path.join(out_dir, "hrsmooth.hrm")
        out_cp = os.path.join(out_dir, "cp.hrm")
        rounds = args.scale_rounds if count < 10_000_000 else max(3, args.scale_rounds // 2)
        rows[count] = pair(args, "%s samples" % format(count, ","),
                           Command([args.hrsmooth, "3", path, out_tool], out_tool),
                           Command([cp, path, out_cp], out_cp), rounds,
                           SCALE_LIMIT if count == 10_000_000 else None)
    return rows


# ---------------------------------------------------------------- instructions

ANNOTATED = re.compile(r"^\s*([\d,]+) \(\s*[\d.]+%\)\s+[^:]*:(.*?)(?: \[(.*)\])?$")


def function_name(signature):
    """The bare name of a demangled function: `read_samples(TextInput&, ...)` gives
    `read_samples`, a lambda or template instance the name of the function it belongs to."""
    text = signature.replace("(anonymous namespace)::", "")
    depth = 0
    for i, c in enumerate(text):
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif c == "(" and depth == 0:
            text = text[:i]
            break
    text = re.sub(r"<[^<>]*>", "", text)
    while "<" in text:
        text = re.sub(r"<[^<>]*>", "", text)
    return text.split()[-1] if text.split() else signature


def count_instructions(args, path, out_dir):
    """Runs hrsmooth 3 on `path` under callgrind: (total instructions, {function: instructions}
    for the functions of hrsmooth itself), or None when valgrind is missing."""
    if not shutil.which("valgrind") or not shutil.which("callgrind_annotate"):
        return None
    out_file = os.path.join(out_dir, "callgrind.out")
    output = os.path.join(out_dir, "callgrind.hrm")
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out_file,
                    args.hrsmooth, "3", path, output],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    annotated = subprocess.run(["callgrind_annotate", "--inclusive=no", "--threshold=100",
                                "--auto=no", out_file],
                               check=True, capture_output=True, text=True).stdout
    total = None
    functions = {}
    tool = os.path.realpath(args.hrsmooth)
    for line in annotated.splitlines():
        if line.rstrip().endswith("PROGRAM TOTALS"):
            total = int(line.split()[0].replace(",", ""))
            continue
        m = ANNOTATED.match(line)
        if not m:
            continue
        cost = int(m.group(1).replace(",", ""))
        owner = m.group(3)
        name = function_name(m.group(2)) if owner and os.path.realpath(owner) == tool else None
        functions[name] = functions.get(name, 0) + cost
    return total, functions


def instructions(args, ride, day, scale, out_dir):
    """Instructions of hrsmooth 3 on the ride, the day and 1,000,000 samples."""
    counts = {}
    for label, path, count in (("one-hour ride", ride, runner_files.RIDE_SAMPLES),
                               ("day-long recording", day, runner_files.DAY_SAMPLES),
                               ("1,000,000 samples", scale[1_000_000], 1_000_000)):
        counted = count_instructions(args, path, out_dir)
        if counted is None:
            print("  valgrind or callgrind_annotate missing: no instruction counts", flush=True)
            return {}
        counts[label] = (count, counted)
        print("  %s: %.1f instructions per sample" % (label, counted[0] / count), flush=True)
    return counts


def startup(args):
    commands = {"minimal C program": Command([args.minimal])}
    for name, path, argv in (("finishcalc", args.finishcalc, ["10", "8:00"]),
                             ("pacecalc", args.pacecalc, ["10", "1:20:00"])):
        if path and os.path.exists(path):
            commands[name] = Command([path] + argv)
        else:
            print("  %s: not built in this tree, its start-up is skipped" % name, flush=True)
    walls, _, _ = time_in_turn(args.spawner, commands, args.startup_runs)
    base = statistics.median(walls["minimal C program"])
    return [{"what": name, "wall": statistics.median(walls[name]),
             "ratio": statistics.median(walls[name]) / base} for name in commands]


def shared_libraries(path):
    """The shared libraries the program names in its dynamic section, or None without readelf."""
    readelf = shutil.which("readelf")
    if not readelf:
        return None
    done = subprocess.run([readelf, "-d", path], stdout=subprocess.PIPE, text=True, check=True)
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", done.stdout)


def micro_benchmarks(args):
    if not args.micro:
        return
    print("\n## Micro-benchmarks\n", flush=True)
    sys.stdout.flush()
    os.spawnv(os.P_WAIT, args.micro, [args.micro, "--benchmark_min_time=0.2"])


# ---------------------------------------------------------------- report

def stage_rows(counted, count):
    """The functions of hrsmooth by instructions, the largest first; those under 0.05 per sample
    together, and whatever runs outside hrsmooth (the C library, the loader, the kernel's entry
    points) as one row."""
    total, functions = counted
    rows, small = [], 0
    for name, cost in sorted(functions.items(), key=lambda item: -item[1]):
        if name is None:
            continue
        if cost / count >= 0.05:
            rows.append((name, cost))
        else:
            small += cost
    rows.append(("the other functions of hrsmooth", small))
    rows.append(("outside hrsmooth (C library, loader)", functions.get(None, 0)))
    rows.append(("the whole run", total))
    return rows


def verdict(met):
    return "pass" if met else "FAIL"


def ms(seconds):
    return "%.2f" % (seconds * 1e3) if seconds < 0.1 else "%.1f" % (seconds * 1e3)


def pair_table(lines, rows, target_text):
    lines.append("| input | rounds | hrsmooth wall ms | cp wall ms | hrsmooth/cp wall "
                 "| hrsmooth CPU ms | cp CPU ms | hrsmooth/cp CPU | hrsmooth peak MiB "
                 "| target (wall) | |")
    lines.append("|---|---:|---:|---:|---:|---:|---:|---:|---:|---|---|")
    for r in rows:
        met = r["limit"] is None or r["wall_ratio"] <= r["limit"]
        lines.append("| %s | %d | %s | %s | %.3f | %s | %s | %.3f | %.1f | %s | %s |" % (
            r["what"], r["rounds"], ms(r["hrsmooth_wall"]), ms(r["cp_wall"]), r["wall_ratio"],
            ms(r["hrsmooth_cpu"]), ms(r["cp_cpu"]), r["cpu_ratio"], r["hrsmooth_peak"] / MIB,
            target_text % r["limit"] if r["limit"] is not None else "",
            verdict(met) if r["limit"] is not None else ""))
    lines.append("")


def report(args, runners, season_line, scale, counts, starts, loads):
    lines = []
    targets = []
    lines.append("Programs timed: %s\n" % ", ".join(
        path for path in (args.hrsmooth, args.finishcalc, args.pacecalc) if path))
    lines.append("Processors: %d. Load average (1, 5, 15 minutes): %s before, %s after.\n" % (
        os.cpu_count(), " ".join("%.2f" % x for x in loads[0]),
        " ".join("%.2f" % x for x in loads[1])))

    lines.append("## Runners' files: hrsmooth 3 against cp\n")
    lines.append("Whole processes, hrsmooth and cp in turn, each round starting with the other "
                 "one; medians. CPU is user and system time, children included. The season is "
                 "%d one-hour rides in a folder, smoothed with `%s` and copied the same way "
                 "with cp.\n" % (SEASON_FILES, season_line))
    pair_table(lines, runners, "at most %.2fx cp")
    for r in runners:
        targets.append("- %s: hrsmooth at most %.2f times cp (wall): %.3f, %s" % (
            r["what"], r["limit"], r["wall_ratio"], verdict(r["wall_ratio"] <= r["limit"])))

    small, big = scale[SCALE_SIZES[0]], scale[SCALE_SIZES[-1]]
    lines.append("## Scale check: 1,000,000 and 10,000,000 samples (115 days at one a second)\n")
    pair_table(lines, [small, big], "within %.1fx cp")
    time_ratio = big["hrsmooth_wall"] / small["hrsmooth_wall"]
    cpu_ratio = big["hrsmooth_cpu"] / small["hrsmooth_cpu"]
    extra = SCALE_SIZES[-1] - SCALE_SIZES[0]
    growth = big["hrsmooth_peak"] - small["hrsmooth_peak"]
    growth_limit = extra * STORE_BYTES_PER_SAMPLE + MIB
    scale_lines = [
        "- 10,000,000 samples: hrsmooth within %.1f times cp (wall): %.3f, %s" % (
            SCALE_LIMIT, big["wall_ratio"], verdict(big["wall_ratio"] <= SCALE_LIMIT)),
        "- 10,000,000 samples: hrsmooth's peak memory under %d MiB: %.1f MiB, %s" % (
            SCALE_PEAK_LIMIT // MIB, big["hrsmooth_peak"] / MIB,
            verdict(big["hrsmooth_peak"] < SCALE_PEAK_LIMIT)),
        "- time grows about linearly: 10 times the samples take %.1f times the wall time "
        "(CPU %.1f; linear is 10, at most %.0f): %s" % (
            time_ratio, cpu_ratio, LINEAR_TIME_LIMIT, verdict(time_ratio <= LINEAR_TIME_LIMIT)),
        "- memory grows by the sample store only: %.1f MiB more for %s more samples, %.2f bytes "
        "a sample (the store keeps %.0f, at most %.1f MiB more): %s" % (
            growth / MIB, format(extra, ","), growth / extra, STORE_BYTES_PER_SAMPLE,
            growth_limit / MIB, verdict(growth <= growth_limit)),
    ]
    lines.extend(scale_lines)
    lines.append("")
    targets.extend(scale_lines)

    if counts:
        lines.append("## Instructions of hrsmooth 3 (callgrind; they do not move with the load)\n")
        lines.append("| input | instructions | per sample |")
        lines.append("|---|---:|---:|")
        for label, (count, (total, _)) in counts.items():
            lines.append("| %s | %s | %.1f |" % (label, format(total, ","), total / count))
        lines.append("")
        label = "1,000,000 samples"
        if label in counts:
            count, counted = counts[label]
            lines.append("By function of hrsmooth, on %s:\n" % label)
            lines.append("| stage | instructions | per sample |")
            lines.append("|---|---:|---:|")
            for name, cost in stage_rows(counted, count):
                lines.append("| %s | %s | %.2f |" % (name, format(cost, ","), cost / count))
            lines.append("")
            per_sample = counted[0] / count
            targets.append("- at most %d instructions per sample on 1,000,000 samples: %.1f, %s"
                           % (INSTRUCTIONS_LIMIT, per_sample,
                              verdict(per_sample <= INSTRUCTIONS_LIMIT)))

    lines.append("## Start-up of the calculators (median of %d runs in turn)\n"
                 % args.startup_runs)
    lines.append("| program | wall ms | against the minimal C program |")
    lines.append("|---|---:|---:|")
    for s in starts:
        lines.append("| %s | %.3f | %.2f |" % (s["what"], s["wall"] * 1e3, s["ratio"]))
        if s["what"] != "minimal C program":
            targets.append("- %s's start-up within 1.3 times the minimal C program: %.2f, %s" % (
                s["what"], s["ratio"], verdict(s["ratio"] <= 1.3)))
    lines.append("")

    # A one-hour ride's run is mostly start-up, and each shared library loaded at start costs a
    # measurable part of it.
    lines.append("## Shared libraries loaded at start\n")
    lines.append("| program | libraries |")
    lines.append("|---|---|")
    for name, path in (("hrsmooth", args.hrsmooth), ("finishcalc", args.finishcalc),
                       ("pacecalc", args.pacecalc)):
        if path and os.path.exists(path):
            libraries = shared_libraries(path)
            lines.append("| %s | %s |" % (name, "readelf missing" if libraries is None
                                          else ", ".join(libraries)))
    lines.append("")

    lines.append("## Targets\n")
    lines.extend(targets)
    text = "\n".join(lines) + "\n"
    print("\n" + text, flush=True)
    with open(os.path.join(args.work_dir, "results.md"), "w") as f:
        f.write(text)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--work-dir", required=True, help="folder for the test files and outputs")
    p.add_argument("--hrsmooth", required=True)
    p.add_argument("--baseline", required=True)
    p.add_argument("--minimal", required=True)
    p.add_argument("--spawner", required=True, help="the spawn_timed helper")
    p.add_argument("--finishcalc", default="")
    p.add_argument("--pacecalc", default="")
    p.add_argument("--micro", default="", help="the micro-benchmark program")
    p.add_argument("--ride-rounds", type=int, default=301)
    p.add_argument("--day-rounds", type=int, default=101)
    p.add_argument("--season-rounds", type=int, default=21)
    p.add_argument("--scale-rounds", type=int, default=15,
                   help="rounds on 1,000,000 samples; half as many on 10,000,000")
    p.add_argument("--startup-runs", type=int, default=301, help="runs of each start-up timing")
    args = p.parse_args()
    for name in ("work_dir", "hrsmooth", "baseline", "minimal", "spawner", "finishcalc", "pacecalc",
                 "micro"):
        if getattr(args, name):
            setattr(args, name, os.path.abspath(getattr(args, name)))
    data_dir = os.path.join(args.work_dir, "data")
    out_dir = os.path.join(args.work_dir, "out")
    os.makedirs(data_dir, exist_ok=True)
    os.makedirs(out_dir, exist_ok=True)
    print("# hrsmooth benchmark\n", flush=True)
    ride, day, season, scale = test_files(data_dir)
    load_before = os.getloadavg()
    print("Outputs:", flush=True)
    check_outputs(args, [ride, day] + list(scale.values()), season, out_dir)
    print("Runners' files:", flush=True)
    runners, season_line = runners_inputs(args, ride, day, season, out_dir)
    print("Scale check:", flush=True)
    scale_rows = scale_check(args, scale, out_dir)
    print("Instructions:", flush=True)
    counts = instructions(args, ride, day, scale, out_dir)
    print("Start-up:", flush=True)
    starts = startup(args)
    report(args, runners, season_line, scale_rows, counts, starts,
           (load_before, os.getloadavg()))
    micro_benchmarks(args)


if __name__ == "__main__":
    main()
