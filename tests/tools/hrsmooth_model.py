#!/usr/bin/env python3
"""A second, independent model of a successful hrsmooth run, for making the expected files.

Usage: hrsmooth_model.py MODE IN OUT

Written from the file format and filter rules alone, in Python, so that the expected files do not
come from the C++ code they check. It covers the runs the expected files need: filter modes 0 to 7
and inputs whose header and samples are readable. It prints the tool's messages, then a last line
"status N" (N is the tool's exit status), and exits with N; any input it does not cover (a sample
text it cannot read the same way as the tool for sure) stops it with status 99 instead of a guess.

Python floats are IEEE doubles and every + and * rounds to double, as in C++; the sum below is
formed term by term in the file's order, so its last bit is the tool's.
"""

import sys

# Weights per mode, as (w(-3), w(-2), w(-1), w(0), w(+1), w(+2), w(+3)).
WEIGHTS = [
    (0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0),
    (0.0, 0.0, 0.25, 0.5, 0.25, 0.0, 0.0),
    (0.0, 0.0, 0.33333, 0.33334, 0.33333, 0.0, 0.0),
    (0.0, 0.1, 0.2, 0.4, 0.2, 0.1, 0.0),
    (0.0, 0.2, 0.2, 0.2, 0.2, 0.2, 0.0),
    (0.05, 0.1, 0.2, 0.3, 0.2, 0.1, 0.05),
    (0.1, 0.1, 0.2, 0.2, 0.2, 0.1, 0.1),
    (0.142, 0.142, 0.142, 0.148, 0.142, 0.142, 0.142),
]

PIECE = 254  # at most this many bytes of a line per read, line end included
BLANKS = b" \t\n\v\f\r"
DIGITS = b"0123456789"


class NotCovered(Exception):
    """Input this model does not claim to handle."""


def text_mode(raw):
    """The input as a text-mode reader sees it: Ctrl-Z ends it, CR LF is one line end."""
    end = raw.find(b"\x1a")
    if end >= 0:
        raw = raw[:end]
    return raw.replace(b"\r\n", b"\n")


def output_bytes(text):
    """Every line end written is CR LF; other bytes are written as they are."""
    return text.replace(b"\n", b"\r\n")


def read_piece(data, pos):
    """One line read of at most PIECE bytes, stopping after a line end; None at the end."""
    if pos >= len(data):
        return None, pos
    stop = data.find(b"\n", pos)
    stop = len(data) if stop < 0 else stop + 1
    stop = min(stop, pos + PIECE)
    return data[pos:stop], stop


def number_text(text):
    """Leading decimal number of a text: blanks, sign, digits, '.', exponent e/E/d/D; else 0."""
    i = 0
    while i < len(text) and text[i] in BLANKS:
        i += 1
    start = i
    if i < len(text) and text[i] in b"+-":
        i += 1
    digits = 0
    while i < len(text) and text[i] in DIGITS:
        i += 1
        digits += 1
    if i < len(text) and text[i] == ord("."):
        i += 1
        while i < len(text) and text[i] in DIGITS:
            i += 1
            digits += 1
    if digits == 0:
        return 0.0
    mantissa = text[start:i].decode("ascii")
    exponent = ""
    if i < len(text) and text[i] in b"eEdD":
        j = i + 1
        if j < len(text) and text[j] in b"+-":
            j += 1
        k = j
        while k < len(text) and text[k] in DIGITS:
            k += 1
        if k > j:
            exponent = "e" + text[i + 1 : k].decode("ascii")
    # Python's float() of a decimal text gives the nearest double, inf beyond the range.
    return float(mantissa + exponent)


def same_key(copy, key):
    """Whole-text comparison that ignores the case of A to Z only (bytes.lower() is ASCII-only)."""
    return len(copy) == len(key) and copy.lower() == key.lower()


def scan_header(data, mode, out):
    """Copies the header up to [HRData]; returns (position after it, length, interval) or None."""
    pos = 0
    length = 0.0
    interval = 0.0
    params_met = False
    note_met = False
    while True:
        line, pos = read_piece(data, pos)
        if line is None:
            return None
        out.append(line)
        copy = line
        if not params_met:
            copy = copy[:8]
            params_met = same_key(copy, b"[Params]")
        elif length == 0.0:
            copy = copy[:6]
            if same_key(copy, b"Length"):
                hours = number_text(line[7:8])
                minutes = number_text(line[9:11])
                seconds = number_text(line[12:16])
                length = (hours * 60.0 + minutes) * 60.0 + seconds
        elif interval == 0.0:
            copy = copy[:8]
            if same_key(copy, b"Interval"):
                interval = number_text(line[9:])
        if not note_met:
            copy = copy[:6]
            if same_key(copy, b"[Note]"):
                note_met = True
                out.append(b"Filtered (mode %d): " % mode)
        copy = copy[:8]
        if same_key(copy, b"[HRData]"):
            return pos, length, interval


def read_sample(data, pos):
    """One number of the sample section: blanks (line ends too) skipped, then sign, digits,
    fraction, exponent. Returns (value, position after it)."""
    while pos < len(data) and data[pos] in BLANKS:
        pos += 1
    start = pos
    if pos < len(data) and data[pos] in b"+-":
        pos += 1
    digits = 0
    while pos < len(data) and data[pos] in DIGITS:
        pos += 1
        digits += 1
    if pos < len(data) and data[pos] == ord("."):
        pos += 1
        while pos < len(data) and data[pos] in DIGITS:
            pos += 1
            digits += 1
    if digits == 0:
        raise NotCovered("a sample that is not a number at byte %d" % start)
    if pos < len(data) and data[pos] in b"eE":
        raise NotCovered("a sample with an exponent at byte %d" % start)
    return float(data[start:pos].decode("ascii")), pos


def smooth(samples, w):
    """Ends as read; inside, the weighted sum in the file's order of terms."""
    m3, m2, m1, c, p1, p2, p3 = w
    result = list(samples)
    for i in range(3, len(samples) - 3):
        s = samples
        v = p3 * s[i + 3] + m3 * s[i - 3]
        v = v + m1 * s[i - 1]
        v = v + p2 * s[i + 2]
        v = v + m2 * s[i - 2]
        v = v + p1 * s[i + 1]
        v = v + c * s[i]
        result[i] = v
    return result


def as_int_text(value):
    """The value plus 0.5, cut toward zero."""
    return b"%d\n" % int(value + 0.5)


def run(mode, raw):
    """Returns (status, console text, output bytes)."""
    data = text_mode(raw)
    out = []
    scanned = scan_header(data, mode, out)
    if scanned is None:
        return 5, "Error reading input file\n", output_bytes(b"".join(out))
    pos, length, interval = scanned
    if interval == 0.0 or length == 0.0:
        return 6, "Error reading exercise/interval times.\n", output_bytes(b"".join(out))
    count = int(length / interval) + 1
    if count < 7:
        return 7, "Error: too few data points.\n", output_bytes(b"".join(out))
    samples = []
    for _ in range(count):
        value, pos = read_sample(data, pos)
        samples.append(value)
    for value in smooth(samples, WEIGHTS[mode]):
        out.append(as_int_text(value))
    # The rest, line by line; the pieces join up to the rest unchanged.
    out.append(data[pos:])
    return 0, "", output_bytes(b"".join(out))


def main(argv):
    if len(argv) != 4:
        print("usage: hrsmooth_model.py MODE IN OUT", file=sys.stderr)
        return 2
    mode = int(argv[1])
    if not 0 <= mode <= 7:
        print("hrsmooth_model.py: modes 0 to 7 only", file=sys.stderr)
        return 99
    with open(argv[2], "rb") as f:
        raw = f.read()
    try:
        status, console, output = run(mode, raw)
    except NotCovered as e:
        print("hrsmooth_model.py: not covered: %s" % e, file=sys.stderr)
        return 99
    with open(argv[3], "wb") as f:
        f.write(output)
    sys.stdout.write(console)
    print("status %d" % status)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
