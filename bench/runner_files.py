#!/usr/bin/env python3
"""Writes the HRM files the benchmark times: rides and day-long recordings as runners have them.

Every file is made here from a seed, so the same seed always gives the same bytes. The heart
rate follows a target that a session sets (warm-up, steady effort, climbs or intervals,
cool-down; for a day: sleep, the day's rest and walks, one workout), with the lag of a real heart
and a beat or two of noise, as whole numbers from 50 to 195. Lines end in CR LF, as heart-rate
monitor software writes them.

Usage:
  runner_files.py ride SEED OUT      a one-hour ride, 3,600 samples at one a second
  runner_files.py day SEED OUT       a day-long recording, 86,400 samples
  runner_files.py samples COUNT OUT  COUNT samples: days after one another, cut to COUNT
"""
import math
import os
import random
import sys

RIDE_SAMPLES = 3_600
DAY_SAMPLES = 86_400
# "Length" has one-digit hours, so at one sample a second a file can say at most 9:59:59.9: up to
# 36,000 samples. Longer recordings state an eight-hour length and the interval that gives their
# count.
LONGEST_AT_ONE_SECOND = 36_000


def length_and_interval(count):
    """The "Length" and "Interval" texts that give exactly `count` samples, computed in doubles
    as the tools do: trunc(length / interval) + 1 == count."""
    if count <= LONGEST_AT_ONE_SECOND:
        seconds = count - 1
        length_text = "%d:%02d:%02d.0" % (seconds // 3600, seconds // 60 % 60, seconds % 60)
        interval_text = "1"
    else:
        length_text = "8:00:00.0"
        interval_text = repr(28800.0 / (count - 0.5))
    h, m, s = int(length_text[0]), int(length_text[2:4]), float(length_text[5:])
    length = (h * 60 + m) * 60 + s
    assert int(length / float(interval_text)) + 1 == count, (count, interval_text)
    return length_text, interval_text


def header(count, note, date, start_time, max_hr, rest_hr):
    length_text, interval_text = length_and_interval(count)
    lines = [
        "[Params]", "Version=106", "Monitor=22", "SMode=000000000", "Date=" + date,
        "StartTime=" + start_time, "Length=" + length_text, "Interval=" + interval_text,
        "Upper1=165", "Lower1=140", "Upper2=180", "Lower2=165", "Upper3=0", "Lower3=0",
        "Timer1=0:00:00.0", "Timer2=0:00:00.0", "Timer3=0:00:00.0", "ActiveLimit=0",
        "MaxHR=%d" % max_hr, "RestHR=%d" % rest_hr, "StartDelay=0", "VO2max=52", "Weight=71",
        "", "[Note]", note, "",
        "[HRZones]", str(max_hr), "175", "160", "145", "130", "115", "0", "0", "0", "0", "0", "",
        "[HRData]",
    ]
    return "\r\n".join(lines) + "\r\n"


def follow(targets, rng, start, lag):
    """The heart rate of each second: it moves a share 1/lag of the way to the target each
    second, with a little noise, written as a whole number from 50 to 195."""
    hr = float(start)
    out = []
    gauss = rng.gauss
    for target in targets:
        hr += (target - hr) / lag + gauss(0.0, 0.6)
        out.append(min(195, max(50, int(hr + 0.5))))
    return out


def ride_targets(rng, seconds):
    """A ride: 10 minutes' warm-up, a steady effort with climbs or intervals, 6 minutes'
    cool-down."""
    warm, cool = 600, 360
    steady = rng.uniform(138, 155)
    targets = []
    for t in range(seconds):
        if t < warm:
            target = 90 + (steady - 90) * t / warm
        elif t >= seconds - cool:
            target = steady - (steady - 105) * (t - (seconds - cool)) / cool
        else:
            target = steady + 6 * math.sin(t / rng.uniform(150, 400))
        targets.append(target)
    # Three to six hard efforts: climbs or intervals of one to five minutes.
    for _ in range(rng.randint(3, 6)):
        start = rng.randrange(warm, seconds - cool - 300)
        size = rng.randrange(60, 300)
        peak = rng.uniform(168, 186)
        for t in range(start, start + size):
            targets[t] = peak
    return targets


def day_targets(rng, seconds):
    """A day from midnight: sleep until about 6:30, rest and walks, one workout in the evening."""
    wake = rng.randrange(6 * 3600, 7 * 3600)
    sleep = rng.randrange(22 * 3600, 23 * 3600 + 1800)
    workout = rng.randrange(17 * 3600, 19 * 3600)
    targets = []
    rest = rng.uniform(56, 62)
    for second in range(seconds):
        if second < wake or second >= sleep:
            target = rest - 4 + 3 * math.sin(second / 5400)
        elif workout <= second < workout + 3600:
            target = 150 + 12 * math.sin((second - workout) / 300)
        else:
            target = rest + 18 + 8 * math.sin(second / 1300)
        targets.append(target)
    for _ in range(rng.randint(4, 8)):  # walks, stairs, a run for the bus
        start = rng.randrange(wake, sleep - 1200)
        size = rng.randrange(120, 1200)
        level = rng.uniform(95, 125)
        for t in range(start, start + size):
            targets[t] = level
    return targets


def ride_rates(seed):
    rng = random.Random("ride %d" % seed)
    return follow(ride_targets(rng, RIDE_SAMPLES), rng, 85, 25.0)


def day_rates(seed):
    rng = random.Random("day %d" % seed)
    return follow(day_targets(rng, DAY_SAMPLES), rng, 55, 25.0)


def write(path, text_header, rates):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(text_header.encode("ascii"))
        f.write(("\r\n".join(map(str, rates)) + "\r\n").encode("ascii"))
    os.replace(tmp, path)


def write_ride(path, seed):
    rng = random.Random("ride header %d" % seed)
    date = "2024%02d%02d" % (3 + seed % 7, 1 + seed % 28)
    start = "%02d:%02d:00.0" % (rng.randrange(6, 19), rng.randrange(60))
    write(path, header(RIDE_SAMPLES, "Ride %d, an hour around the lakes" % seed, date, start,
                       190, 52), ride_rates(seed))


def write_day(path, seed):
    write(path, header(DAY_SAMPLES, "Whole day %d" % seed, "20240615", "00:00:00.0", 190, 52),
          day_rates(seed))


def write_samples(path, count):
    """`count` samples: whole days after one another (each a new day), the last one cut."""
    rates = []
    day = 0
    while len(rates) < count:
        rates.extend(day_rates(day)[:count - len(rates)])
        day += 1
    write(path, header(count, "Recording of %d samples" % count, "20240101", "00:00:00.0",
                       190, 52), rates)


def main(argv):
    if len(argv) != 4 or argv[1] not in ("ride", "day", "samples"):
        sys.exit(__doc__)
    kind, number, path = argv[1], int(argv[2]), argv[3]
    {"ride": write_ride, "day": write_day, "samples": write_samples}[kind](path, number)


if __name__ == "__main__":
    main(sys.argv)
