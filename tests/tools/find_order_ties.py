#!/usr/bin/env python3
"""Measures which expected files tell the file's order of terms and rounding apart from plausible
alternatives, and searches for a short ride whose samples do so in every smoothing mode.

Usage: find_order_ties.py [INPUT...]      report, per input and mode, how many written values
                                         each alternative changes
       find_order_ties.py --search       build a ride from windows of a random walk of heart
                                         rates, keeping each window whose centre value tells
                                         an alternative apart in some mode; print its samples
                                         and the report (takes about a minute and a half)

The search made tests/data/ride_ties.hrm (70 samples). With whole-number heart rates no order
can change a written value in modes 2 and 4 (their sums never come near a half), nor in mode 1
(its weights are powers of two), and the search found none in mode 7 either.

Alternatives: the sum accumulated from w(-3) up, from w(+3) down, by symmetric pairs, centre
first; the exact sum with the decimal weights rounded once; half-to-even rounding of the sum;
the weights 1/3 and 1/7 in modes 2 and 7 in place of the table's decimals.
"""

import os
import random
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hrsmooth_model as model  # noqa: E402

DECIMALS = [
    ("0", "0", "0", "1", "0", "0", "0"),
    ("0", "0", "0.25", "0.5", "0.25", "0", "0"),
    ("0", "0", "0.33333", "0.33334", "0.33333", "0", "0"),
    ("0", "0.1", "0.2", "0.4", "0.2", "0.1", "0"),
    ("0", "0.2", "0.2", "0.2", "0.2", "0.2", "0"),
    ("0.05", "0.1", "0.2", "0.3", "0.2", "0.1", "0.05"),
    ("0.1", "0.1", "0.2", "0.2", "0.2", "0.1", "0.1"),
    ("0.142", "0.142", "0.142", "0.148", "0.142", "0.142", "0.142"),
]


def ordered_sum(w, s, i, order):
    """Sum of w(k) * s(i + k), k taken in `order`, each step rounded to double."""
    v = None
    for k in order:
        term = w[k + 3] * s[i + k]
        v = term if v is None else v + term
    return v


def written(values):
    return [int(v + 0.5) for v in values]


def variants(samples, mode):
    """Name -> written values, for the rule and each alternative."""
    w = model.WEIGHTS[mode]
    n = len(samples)
    inner = range(3, n - 3)

    def by_order(order, weights=w):
        out = list(samples)
        for i in inner:
            out[i] = ordered_sum(weights, samples, i, order)
        return written(out)

    rule = written(model.smooth(samples, w))
    exact = list(samples)
    for i in inner:
        total = sum(Fraction(DECIMALS[mode][k + 3]) * Fraction(samples[i + k]) for k in range(-3, 4))
        exact[i] = total
    result = {
        "rule": rule,
        "ascending": by_order([-3, -2, -1, 0, 1, 2, 3]),
        "descending": by_order([3, 2, 1, 0, -1, -2, -3]),
        "pairs": by_order([-3, 3, -2, 2, -1, 1, 0]),
        "centre first": by_order([0, -1, 1, -2, 2, -3, 3]),
        "exact sum": [int(v + Fraction(1, 2)) for v in exact],
        "half to even": [round(v) for v in model.smooth(samples, w)],
    }
    if mode == 2:
        third = (0.0, 0.0, 1 / 3, 1 / 3, 1 / 3, 0.0, 0.0)
        result["weights 1/3"] = written(model.smooth(samples, third))
    if mode == 7:
        seventh = tuple([1 / 7] * 7)
        result["weights 1/7"] = written(model.smooth(samples, seventh))
    return result


def differences(samples, mode):
    """Alternative -> number of written values that differ from the rule."""
    v = variants(samples, mode)
    rule = v.pop("rule")
    return {name: sum(a != b for a, b in zip(rule, alt)) for name, alt in v.items()}


def samples_of(path):
    data = model.text_mode(open(path, "rb").read())
    scanned = model.scan_header(data, 0, [])
    pos, length, interval = scanned
    count = int(length / interval) + 1
    samples = []
    for _ in range(count):
        value, pos = model.read_sample(data, pos)
        samples.append(value)
    return samples


def report(paths):
    for path in paths:
        samples = samples_of(path)
        print("%s (%d samples)" % (path, len(samples)))
        for mode in range(8):
            d = differences(samples, mode)
            print("  mode %d: %s" % (mode, ", ".join("%s %d" % kv for kv in d.items())))


def window_hits(window):
    """(mode, alternative) pairs whose written centre value of a 7-sample window differs."""
    hits = set()
    for mode in range(1, 8):
        v = variants(window, mode)
        rule = v.pop("rule")
        for name, alt in v.items():
            if alt[3] != rule[3]:
                hits.add((mode, name))
    return hits


def search(windows_tried, seed):
    """A ride built of 7-sample windows of a random walk (heart rates 90 to 185, steps of at most
    6): a window is kept when its centre value tells apart an alternative not yet told apart.
    Windows follow on from each other, so the ride reads as one exercise."""
    rng = random.Random(seed)
    samples = []
    covered = set()
    hr = 120
    for _ in range(windows_tried):
        start = hr
        window = []
        for _ in range(7):
            hr = min(185, max(90, hr + rng.randrange(-6, 7)))
            window.append(float(hr))
        new = window_hits(window) - covered
        if new:
            samples += window
            covered |= new
        else:
            hr = start
    return samples, covered


def main(argv):
    if argv[1:2] == ["--search"]:
        tries = 200000
        samples, covered = search(tries, 20261216)
        print("%d windows tried, %d kept, %d samples:" % (tries, len(samples) // 7, len(samples)))
        print(" ".join("%d" % s for s in samples))
        for mode in range(8):
            print("  mode %d: %s" % (mode, differences(samples, mode)))
        return 0
    report(argv[1:])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
