#!/usr/bin/env python3
"""A second, independent model of hrsmooth, for making the expected files and for checking the
tool on random files.

Usage: hrsmooth_model.py MODE IN OUT

Written from the file format, the filter rules and the documented messages alone, in Python, so
that the expected files do not come from the C++ code they check. It models a whole command line,
`hrsmooth MODE IN OUT` run in the current folder: the usage text, the mode notices, every refusal
of the names and files, and every status of the run itself except the ones no file can cause
(a read or write error, an allocation that fails for a count that fits). It writes OUT when the
tool would create it, prints the tool's console bytes, then a last line "status N", and exits
with N.

Python floats are IEEE doubles and every + and * rounds to double, as in C++; the sum below is
formed term by term in the file's order, so its last bit is the tool's.
"""

import math
import os
import sys

from number_rule import BLANKS, DIGITS, leading_number, read_number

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
MODE_MAX = 7
COUNT_LIMIT = 2147483647.0  # a count of length / interval + 1 must fit a signed 32-bit integer

MODE_NAMES = ["3 peak", "3 even", "5 peak", "5 even", "7 peak", "7 soft peak", "7 even"]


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


def same_key(copy, key):
    """Whole-text comparison that ignores the case of A to Z only (bytes.lower() is ASCII-only)."""
    return len(copy) == len(key) and copy.lower() == key.lower()


def length_of(line, whole_hours):
    """The Length line's seconds: hours from one character, or, with `whole_hours`, hours of two
    or more digits read up to their colon, with the minutes and seconds laid out after it."""
    hours_text, rest = line[7:8], line
    if whole_hours:
        digits = len(line[7:]) - len(line[7:].lstrip(DIGITS))
        if digits >= 2 and line[7 + digits:8 + digits] == b":":
            hours_text, rest = line[7:7 + digits], line[digits - 1:]
    hours = leading_number(hours_text)
    minutes = leading_number(rest[9:11])
    seconds = leading_number(rest[12:16])
    return (hours * 60.0 + minutes) * 60.0 + seconds


def scan_header(data, mode, out, whole_hours=False):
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
                length = length_of(line, whole_hours)
        elif interval == 0.0:
            copy = copy[:8]
            if same_key(copy, b"Interval"):
                interval = leading_number(line[9:])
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
    fraction, and an exponent (e or E, sign, digits) when digits follow its letter. Returns
    (value, position after it), or None when no number stands there."""
    return read_number(data, pos, b"eE")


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


def run(mode, raw, whole_hours=False):
    """A run on the input bytes `raw` once both files are open, with a settled mode. Returns
    (status, console bytes, output bytes). With `whole_hours`, the run that watchsmooth asks for
    on lengths of ten hours or more."""
    data = text_mode(raw)
    out = []

    def ending(status, message):
        return status, output_bytes(message), output_bytes(b"".join(out))

    scanned = scan_header(data, mode, out, whole_hours)
    if scanned is None:
        return ending(5, b"Error reading input file\n")
    pos, length, interval = scanned
    if interval == 0.0 or length == 0.0:
        return ending(6, b"Error reading exercise/interval times.\n")
    quotient = length / interval
    if math.isnan(quotient) or quotient >= COUNT_LIMIT:
        return ending(8, b"Error: not enough memory.\n")
    count = int(quotient) + 1
    if count < 7:
        return ending(7, b"Error: too few data points.\n")
    samples = []
    for _ in range(count):
        sample = read_sample(data, pos)
        if sample is None or math.isinf(sample[0]):
            return ending(9, b"Error reading HR data.\n")
        value, pos = sample
        samples.append(value)
    smoothed = smooth(samples, WEIGHTS[mode])
    if not all(math.isfinite(v) for v in smoothed):
        return ending(9, b"Error reading HR data.\n")
    for value in smoothed:
        out.append(as_int_text(value))
    # The rest, line by line; the pieces join up to the rest unchanged.
    out.append(data[pos:])
    return 0, b"", output_bytes(b"".join(out))


def parse_mode(text):
    """The mode text as a whole number: blanks skipped, a sign, digits; wraps in 32 bits."""
    i = 0
    while i < len(text) and text[i] in BLANKS:
        i += 1
    negative = i < len(text) and text[i] == ord("-")
    if i < len(text) and text[i] in b"+-":
        i += 1
    value = 0
    while i < len(text) and text[i] in DIGITS:
        value = (value * 10 + text[i] - ord("0")) % 2**32
        i += 1
    if negative:
        value = (2**32 - value) % 2**32
    return value - 2**32 if value >= 2**31 else value


def usage_text(program, version):
    lines = [b"hrsmooth %s - smooth the heart-rate samples of an HRM file" % version,
             b"Free software, distributed under the MIT license.",
             b"Report problems to the hrmtools maintainers.", b"",
             b"Usage: %s <filter mode #> infile outfile" % program]
    lines += [b"Mode: %d = %s" % (m + 1, name.encode()) for m, name in enumerate(MODE_NAMES)]
    return output_bytes(b"\n".join(lines) + b"\n")


def can_open_input(path):
    return os.path.exists(path) and not os.path.isdir(path)


def can_create_output(path):
    return not os.path.isdir(path) and os.path.isdir(os.path.dirname(os.path.abspath(path)))


def run_command(argv, folder=b".", version=b""):
    """The whole command `argv` (a list of bytes, argv[0] the program name) run in `folder`.
    Returns (status, console bytes, output bytes), the output None when OUT is not touched."""
    if len(argv) < 4:
        return 1, usage_text(argv[0] if argv else b"hrsmooth", version), None
    console = b""
    mode = parse_mode(argv[1])
    if mode > MODE_MAX:
        console += output_bytes(b"Max filter number is %d. Setting to max...\n" % MODE_MAX)
        mode = MODE_MAX
    elif mode < 0:
        console += output_bytes(b"Min filter number is 0. Setting to min...\n")
        mode = 0
    name_in, name_out = argv[2], argv[3]
    path_in, path_out = os.path.join(folder, name_in), os.path.join(folder, name_out)
    same = b"Error: input and output files cannot be the same.\r\n"
    if same_key(name_in, name_out):
        return 2, console + same, None
    if not can_open_input(path_in):
        return 3, console + output_bytes(b"Error: could not open %s.\n" % name_in), None
    if os.path.exists(path_out) and os.path.samefile(path_in, path_out):
        return 2, console + same, None
    if not can_create_output(path_out):
        return 4, console + output_bytes(b"Error: could not open %s.\n" % name_out), None
    with open(path_in, "rb") as f:
        raw = f.read()
    status, messages, output = run(mode, raw)
    return status, console + messages, output


def main(argv):
    if len(argv) != 4:
        print("usage: hrsmooth_model.py MODE IN OUT", file=sys.stderr)
        return 2
    args = [os.fsencode(a) for a in ["hrsmooth"] + argv[1:]]
    status, console, output = run_command(args)
    if output is not None:
        with open(args[3], "wb") as f:
            f.write(output)
    sys.stdout.buffer.write(console)
    sys.stdout.buffer.write(b"status %d\n" % status)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
