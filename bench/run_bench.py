#!/usr/bin/env python3
"""Benchmarks hrsmooth against `cp` and the plain stdio way, and the start-up of the tools.

Run by `cmake --workflow --preset bench`, which builds everything it needs and calls this script
with the paths of the built programs. It
  1. writes deterministic HRM files (a one-hour ride of 720 samples, and 10^4 to 10^7 samples)
     under the build tree, once;
  2. counts the instructions `hrsmooth 3` executes on each large file with callgrind, per sample
     for the whole run and, on 1,000,000 samples, per function of hrsmooth (the stages);
  3. times the baseline C program, `cp` of the file, `hrsmooth 3` and the I/O floor (hrsmooth's
     reads, writes and sample store with no work) on each large file, the four in turn, several
     runs, and checks that the baseline's output and hrsmooth's are byte for byte the same;
  4. times the start-up of finishcalc and pacecalc against a minimal C program, and hrsmooth on
     the one-hour ride against `cp` of that file, in turn, many runs;
  5. runs the micro-benchmarks of the number reader.
Medians are reported, with the load average before and after. Every program is started and timed
by the small spawn_timed helper; peak memory is the child's maximum resident set size from
wait4(). Instruction counts do not move with the machine's load; wall times do.
"""
import argparse
import filecmp
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import time

GENERATOR_VERSION = 1
SIZES = [10_000, 100_000, 1_000_000, 10_000_000]
STAGE_SIZE = 1_000_000  # the size whose instructions are shown per function
CRLF = "%s, CR LF" % format(STAGE_SIZE, ",")  # that size again, with CR LF line ends
RIDE_SAMPLES = 720
MIB = 1024 * 1024
FLOOR = "I/O floor"  # hrsmooth's reads, writes and store, with no work


# ---------------------------------------------------------------- test files

def hrm_header(length_text, interval_text, note):
    lines = [
        "[Params]", "Version=106", "Monitor=12", "SMode=000000000", "Date=20240601",
        "StartTime=07:30:00.0", "Length=" + length_text, "Interval=" + interval_text,
        "Upper1=160", "Lower1=130", "", "[Note]", note, "", "[HRData]",
    ]
    return "\n".join(lines) + "\n"


def length_and_interval(count):
    """A "Length" with one-digit hours and an "Interval" that make exactly `count` samples:
    trunc(length / interval) + 1 == count, computed in doubles as the tools do."""
    if count == RIDE_SAMPLES:
        length_text, interval_text = "0:59:55.0", "5"
    else:
        length_text = "8:00:00.0"
        interval_text = repr(28800.0 / (count - 0.5))
    h, m, s = int(length_text[0]), int(length_text[2:4]), float(length_text[5:])
    length = (h * 60 + m) * 60 + s
    assert int(length / float(interval_text)) + 1 == count, (count, interval_text)
    return length_text, interval_text


def heart_rates(count, seed):
    """Whole heart rates as a random walk between 60 and 195."""
    rng = random.Random(seed)
    steps = rng.choices((-3, -2, -1, 0, 1, 2, 3), k=count)
    rates = []
    hr = 120
    for step in steps:
        hr += step
        if hr < 60 or hr > 195:
            hr -= 2 * step
        rates.append(hr)
    return rates


def write_hrm(path, count, line_end="\n"):
    length_text, interval_text = length_and_interval(count)
    header = hrm_header(length_text, interval_text, "Benchmark ride, %d samples" % count)
    body = "\n".join(map(str, heart_rates(count, seed=count))) + "\n"
    tmp = path + ".tmp"
    with open(tmp, "w", newline=line_end) as f:
        f.write(header)
        f.write(body)
    os.replace(tmp, path)


def test_file(data_dir, count, line_end="\n"):
    crlf = "_crlf" if line_end == "\r\n" else ""
    path = os.path.join(data_dir, "hr_%d%s_v%d.hrm" % (count, crlf, GENERATOR_VERSION))
    if not os.path.exists(path):
        print("  writing %s" % os.path.basename(path), flush=True)
        write_hrm(path, count, line_end)
        os.sync()  # not to be written back while the programs are timed
    return path


# ---------------------------------------------------------------- timing

def run_once(spawner, argv, output):
    """Runs argv through the spawn_timed helper: (wall seconds, peak RSS bytes, exit status,
    CPU seconds).

    `output`, the file the program writes, is removed first: every run creates a new file, and
    none waits for the kernel to finish writing back and truncating the previous run's output,
    which on this machine added up to 80 ms to a run."""
    if output and os.path.exists(output):
        os.remove(output)
    done = subprocess.run([spawner] + argv, stdout=subprocess.PIPE, check=True, text=True)
    ns, kib, status, cpu_ns = (int(field) for field in done.stdout.split())
    return ns / 1e9, kib * 1024, status, cpu_ns / 1e9


def time_in_turn(spawner, commands, runs):
    """Runs each command once per round, `runs` rounds: per command, lists of wall times, peak
    RSS and CPU times. `commands` maps each name to its argv and the file it writes (or None)."""
    walls = {name: [] for name in commands}
    peaks = {name: [] for name in commands}
    cpus = {name: [] for name in commands}
    for _ in range(runs):
        for name, (argv, output) in commands.items():
            wall, peak, status, cpu = run_once(spawner, argv, output)
            if status != 0:
                sys.exit("%s ended with status %d: %s" % (name, status, " ".join(argv)))
            walls[name].append(wall)
            peaks[name].append(peak)
            cpus[name].append(cpu)
    return walls, peaks, cpus


# ---------------------------------------------------------------- parts of the run

def throughput(args, data_dir, out_dir):
    """The baseline, `cp`, hrsmooth and the I/O floor on each large file, the four in turn."""
    rows = []
    for count in SIZES:
        path = test_file(data_dir, count)
        size = os.path.getsize(path)
        out_base = os.path.join(out_dir, "baseline.hrm")
        out_cp = os.path.join(out_dir, "cp.hrm")
        out_tool = os.path.join(out_dir, "hrsmooth.hrm")
        out_floor = os.path.join(out_dir, "floor.hrm")
        # The floor writes as many bytes as hrsmooth does.
        if run_once(args.spawner, [args.hrsmooth, "3", path, out_tool], out_tool)[2] != 0:
            sys.exit("hrsmooth failed on %s" % path)
        out_size = os.path.getsize(out_tool)
        commands = {
            "baseline": ([args.baseline, "3", path, out_base], out_base),
            "cp": ([shutil.which("cp"), path, out_cp], out_cp),
            "hrsmooth": ([args.hrsmooth, "3", path, out_tool], out_tool),
            FLOOR: ([args.floor, path, out_floor, str(count), str(out_size)], out_floor),
        }
        runs = args.runs if count < 10_000_000 else max(3, args.runs - 2)
        walls, peaks, cpus = time_in_turn(args.spawner, commands, runs)
        if not filecmp.cmp(out_base, out_tool, shallow=False):
            sys.exit("outputs differ on %s: %s %s" % (path, out_base, out_tool))
        base = statistics.median(walls["baseline"])
        copy = statistics.median(walls["cp"])
        for name in commands:
            wall = statistics.median(walls[name])
            peak = statistics.median(peaks[name])
            rows.append({
                "samples": count, "tool": name, "wall": wall, "cpu": statistics.median(cpus[name]),
                "mbps": size / wall / 1e6, "ns_per_sample": wall / count * 1e9,
                "peak": peak, "per_sample": peak / count,
                "vs_baseline": base / wall, "vs_cp": wall / copy, "runs": runs,
            })
        print("  %d samples: outputs identical, %d runs each" % (count, runs), flush=True)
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


def instructions(args, data_dir, out_dir):
    counts = {}
    for count in SIZES:
        counted = count_instructions(args, test_file(data_dir, count), out_dir)
        if counted is None:
            print("  valgrind or callgrind_annotate missing: no instruction counts", flush=True)
            return {}
        counts[count] = counted
        print("  %d samples: %.1f instructions per sample" % (count, counted[0] / count),
              flush=True)
    # The files of heart-rate monitor software end their lines with CR LF.
    counts[CRLF] = count_instructions(args, test_file(data_dir, STAGE_SIZE, "\r\n"), out_dir)
    return counts


def startup(args, data_dir, out_dir):
    rows = []
    commands = {"minimal C program": ([args.minimal], None)}
    for name, path, argv in (("finishcalc", args.finishcalc, ["10", "8:00"]),
                             ("pacecalc", args.pacecalc, ["10", "1:20:00"])):
        if path and os.path.exists(path):
            commands[name] = ([path] + argv, None)
        else:
            print("  %s: not built in this tree, its start-up is skipped" % name, flush=True)
    walls, _, _ = time_in_turn(args.spawner, commands, args.startup_runs)
    base = statistics.median(walls["minimal C program"])
    for name in commands:
        wall = statistics.median(walls[name])
        rows.append({"what": name, "wall": wall, "ratio": wall / base,
                     "against": "minimal C program",
                     "limit": 1.3 if name != "minimal C program" else None})
    ride = test_file(data_dir, RIDE_SAMPLES)
    ride_cp = os.path.join(out_dir, "ride_cp.hrm")
    ride_out = os.path.join(out_dir, "ride.hrm")
    commands = {
        "cp of the ride": ([shutil.which("cp"), ride, ride_cp], ride_cp),
        "hrsmooth 3 on the ride": ([args.hrsmooth, "3", ride, ride_out], ride_out),
    }
    walls, _, _ = time_in_turn(args.spawner, commands, args.startup_runs)
    base = statistics.median(walls["cp of the ride"])
    for name in commands:
        wall = statistics.median(walls[name])
        rows.append({"what": name, "wall": wall, "ratio": wall / base, "against": "cp of the ride",
                     "limit": 1.0 if name.startswith("hrsmooth") else None})
    return rows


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


def report(args, rows, starts, counts, loads):
    lines = []
    lines.append("Programs timed: %s\n" % ", ".join(
        path for path in (args.hrsmooth, args.finishcalc, args.pacecalc) if path))
    lines.append("Load average (1, 5, 15 minutes): %s before, %s after.\n" % (
        " ".join("%.2f" % x for x in loads[0]), " ".join("%.2f" % x for x in loads[1])))
    if counts:
        lines.append("## Instructions per sample of hrsmooth 3 (callgrind)\n")
        lines.append("| samples | instructions | per sample |")
        lines.append("|---:|---:|---:|")
        for count, (total, _) in counts.items():
            samples = STAGE_SIZE if count == CRLF else count
            name = count if count == CRLF else format(count, ",")
            lines.append("| %s | %s | %.1f |" % (name, format(total, ","), total / samples))
        lines.append("")
    if STAGE_SIZE in counts:
        lines.append("By function of hrsmooth, on %s samples:\n" % format(STAGE_SIZE, ","))
        lines.append("| stage | instructions | per sample |")
        lines.append("|---|---:|---:|")
        for name, cost in stage_rows(counts[STAGE_SIZE], STAGE_SIZE):
            lines.append("| %s | %s | %.2f |" % (name, format(cost, ","), cost / STAGE_SIZE))
        lines.append("")
    lines.append("## hrsmooth 3 against `cp` and the plain stdio way (median of runs in turn)\n")
    lines.append("The four programs run in turn on the same file. The I/O floor makes hrsmooth's "
                 "reads and writes and fills a store of one byte per sample, with no work: the "
                 "least hrsmooth can take here. MB/s, ns/sample and the ratios are of wall times; "
                 "CPU is user and system time.\n")
    lines.append("| samples | program | wall ms | CPU ms | MB/s | ns/sample | peak RSS MiB "
                 "| bytes/sample | baseline/hrsmooth | against cp |")
    lines.append("|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    for r in rows:
        tool = r["tool"] == "hrsmooth"
        lines.append("| %s | %s | %.1f | %.1f | %.0f | %.1f | %.1f | %.1f | %s | %s |" % (
            format(r["samples"], ","), r["tool"], r["wall"] * 1e3, r["cpu"] * 1e3, r["mbps"],
            r["ns_per_sample"], r["peak"] / MIB, r["per_sample"],
            "%.1f" % r["vs_baseline"] if tool else "",
            "%.2f" % r["vs_cp"] if r["tool"] in ("hrsmooth", FLOOR) else ""))
    lines.append("")
    lines.append("Time per sample of hrsmooth as the file grows (linear growth keeps it level):\n")
    lines.append("| samples | wall ns/sample | CPU ns/sample | instructions/sample |")
    lines.append("|---:|---:|---:|---:|")
    for r in rows:
        if r["tool"] == "hrsmooth":
            counted = counts.get(r["samples"])
            lines.append("| %s | %.1f | %.1f | %s |" % (
                format(r["samples"], ","), r["ns_per_sample"], r["cpu"] / r["samples"] * 1e9,
                "%.1f" % (counted[0] / r["samples"]) if counted else "n/a"))
    lines.append("")
    lines.append("## Start-up (median of %d runs in turn)\n" % args.startup_runs)
    lines.append("| program | wall ms | ratio | against |")
    lines.append("|---|---:|---:|---|")
    for s in starts:
        lines.append("| %s | %.3f | %.2f | %s |" % (
            s["what"], s["wall"] * 1e3, s["ratio"], s["against"]))
    lines.append("")
    lines.append("## Targets\n")
    if STAGE_SIZE in counts:
        per_sample = counts[STAGE_SIZE][0] / STAGE_SIZE
        lines.append(verdict("at most 60 instructions per sample on %s samples (aim: 40)"
                             % format(STAGE_SIZE, ","), "%.1f" % per_sample, per_sample <= 60))
    if CRLF in counts:
        per_sample = counts[CRLF][0] / STAGE_SIZE
        lines.append(verdict("the same with CR LF line ends", "%.1f" % per_sample,
                             per_sample <= 60))
    big = [r for r in rows if r["samples"] == 10_000_000 and r["tool"] == "hrsmooth"]
    for r in big:
        lines.append(verdict("hrsmooth on 10,000,000 samples within 2.5x of cp",
                             "%.2fx" % r["vs_cp"], r["vs_cp"] <= 2.5))
        for floor in (f for f in rows if f["samples"] == r["samples"] and f["tool"] == FLOOR):
            copy = floor["wall"] / floor["vs_cp"]
            lines.append("  (the I/O floor alone is %.2fx of cp: within 2.5x, hrsmooth may take "
                         "%.1f ms more than the floor, and takes %.1f ms more)" % (
                             floor["vs_cp"], (2.5 * copy - floor["wall"]) * 1e3,
                             (r["wall"] - floor["wall"]) * 1e3))
        lines.append(verdict("hrsmooth on 10,000,000 samples at least 15x faster than the baseline",
                             "%.1fx" % r["vs_baseline"], r["vs_baseline"] >= 15))
        limit = 16 * r["samples"] + 4 * MIB
        lines.append(verdict(
            "peak memory at most 16 bytes/sample + 4 MiB (%.1f MiB)" % (limit / MIB),
            "%.1f MiB" % (r["peak"] / MIB), r["peak"] <= limit))
    for s in starts:
        if s["limit"] is not None:
            lines.append(verdict("%s within %.1fx of %s" % (s["what"], s["limit"], s["against"]),
                                 "%.2fx" % s["ratio"], s["ratio"] <= s["limit"]))
    text = "\n".join(lines) + "\n"
    print("\n" + text, flush=True)
    with open(os.path.join(args.work_dir, "results.md"), "w") as f:
        f.write(text)


def verdict(what, got, met):
    return "- %s: %s, %s" % (what, got, "met" if met else "NOT met")


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--work-dir", required=True, help="folder for the test files and outputs")
    p.add_argument("--hrsmooth", required=True)
    p.add_argument("--baseline", required=True)
    p.add_argument("--floor", required=True, help="the I/O floor program")
    p.add_argument("--minimal", required=True)
    p.add_argument("--spawner", required=True, help="the spawn_timed helper")
    p.add_argument("--finishcalc", default="")
    p.add_argument("--pacecalc", default="")
    p.add_argument("--micro", default="", help="the micro-benchmark program")
    p.add_argument("--runs", type=int, default=9, help="runs of each large-file timing")
    p.add_argument("--startup-runs", type=int, default=500, help="runs of each start-up timing")
    args = p.parse_args()
    data_dir = os.path.join(args.work_dir, "data")
    out_dir = os.path.join(args.work_dir, "out")
    os.makedirs(data_dir, exist_ok=True)
    os.makedirs(out_dir, exist_ok=True)
    print("# hrsmooth benchmark\n", flush=True)
    load_before = os.getloadavg()
    print("Instructions:", flush=True)
    counts = instructions(args, data_dir, out_dir)
    print("Throughput:", flush=True)
    rows = throughput(args, data_dir, out_dir)
    print("Start-up:", flush=True)
    starts = startup(args, data_dir, out_dir)
    report(args, rows, starts, counts, (load_before, os.getloadavg()))
    micro_benchmarks(args)


if __name__ == "__main__":
    main()
