#!/usr/bin/env python3
"""A second, independent model of finishcalc and pacecalc, for checking the tools on random
arguments.

Usage: calculator_model.py finishcalc|pacecalc [ARG...]

Written from the documented rules alone, in Python: the number text is read by its grammar and
turned into the nearest double by Python's own decimal conversion, the arithmetic is done in IEEE
doubles (Python floats) in the documented order, and every number is printed with exact decimal
arithmetic (fractions), not with a formatting library. It prints the tool's console bytes, then
a last line "status N", and exits with N.
"""

import math
import sys
from fractions import Fraction

from number_rule import DIGITS, leading_number


ONE_SIXTIETH = 0.016666666666666666
HALF_MARATHON = 13.109375
MARATHON = 26.21875
MILES_PER_KILOMETRE = 0.6213688756330196

BANNER_TAIL = ["Free software, distributed under the MIT license.",
               "Report problems to the hrmtools maintainers.", ""]
TITLES = {
    "finishcalc": "finish time of a race run at a given pace per mile",
    "pacecalc": "average pace per mile of a race run in a given time",
}
USAGE = {
    "finishcalc": ["Usage: {p} distance pace",
                   "distance in miles (default, eg, 10 or 10m) or kilometers (eg, 8k)",
                   "Use just h for half marathon, just m for marathon",
                   "pace in mins:secs, eg, 5:04, 11:00",
                   "Example: 5k race at 7 mins, 30 secs is", "{p} 5k 7:30",
                   "Example: 10 mile race at 6 mins flat is", "{p} 10 6:00",
                   "Example: marathon at 8 mins 5 secs is", "{p} m 8:05"],
    "pacecalc": ["Usage: {p} distance total_time",
                 "distance in miles (default, eg, 10 or 10m) or kilometers (eg, 8k)",
                 "Use just h for half marathon, just m for marathon",
                 "time in mins:secs or hrs:mins:secs, eg, 15:04, 81:17, 2:31:00",
                 "Example: 5k race in 17 mins, 30 secs is", "{p} 5k 17:30",
                 "Example: 10 mile race in 1 hour, 6 mins, and no secs is", "{p} 10 1:06:00, or",
                 "{p} 10 66:00",
                 "Example: marathon in 3 hours, 7 mins, and 4 secs is", "{p} m 3:07:04"],
}
# Least length and most colons of the time argument.
TIME_RULES = {"finishcalc": (2, 1), "pacecalc": (3, 2)}


class Refusal(Exception):
    def __init__(self, status, message):
        super().__init__(message)
        self.status = status
        self.message = message


def read_distance(text):
    """Miles, or a Refusal."""
    if len(text) == 1 and text not in [bytes([d]) for d in DIGITS]:
        if text in (b"h", b"H"):
            return HALF_MARATHON
        if text in (b"m", b"M"):
            return MARATHON
        raise Refusal(2, "Unrecognized distance")
    miles = leading_number(text)
    if text[-1:] in (b"k", b"K"):
        miles = miles * MILES_PER_KILOMETRE
    if not miles > 0.0:
        raise Refusal(3, "Distance can't be 0 or negative")
    return miles


def time_pieces(text, tool):
    """The time argument's pieces as numbers, first to last, or a Refusal."""
    least, most_colons = TIME_RULES[tool]
    if len(text) < least:
        raise Refusal(4, "Time is too small")
    pieces = text.split(b":")
    if len(pieces) - 1 > most_colons:
        raise Refusal(4, "Time format incorrect: Too many colons")
    return [leading_number(p) for p in pieces]


def exact_fmod(x, y):
    """The remainder of x / y with the quotient truncated toward zero, with the sign of x: it is
    exact, so it is worked out in fractions and is a double."""
    q = Fraction(x) / Fraction(y)
    whole = math.floor(q) if q >= 0 else math.ceil(q)
    r = float(Fraction(x) - whole * Fraction(y))
    return math.copysign(r, x) if r == 0.0 else r


def round_half_up(q):
    """The integer nearest to the non-negative fraction q, a half going up."""
    return math.floor(q + Fraction(1, 2))


def fixed(x, width, decimals, zero_padded):
    """The printed text of x: its decimal expansion rounded half up to 17 significant digits,
    that rounded half up at `decimals` decimals, padded to `width`."""
    if x == 0.0:
        scaled, negative = 0, False
    else:
        exact = abs(Fraction(x))
        # The power of ten of the first significant digit: 10^p <= exact < 10^(p+1).
        p = len(str(math.floor(exact))) - 1 if exact >= 1 else -len(str(math.floor(1 / exact)))
        while Fraction(10) ** p > exact:
            p -= 1
        while Fraction(10) ** (p + 1) <= exact:
            p += 1
        unit = Fraction(10) ** (p - 16)
        seventeen = round_half_up(exact / unit) * unit
        scaled = round_half_up(seventeen * 10**decimals)
        negative = x < 0
    digits = str(scaled).rjust(decimals + 1, "0")
    body = digits if decimals == 0 else digits[:-decimals] + "." + digits[-decimals:]
    sign = "-" if negative else ""
    fill = max(0, width - len(sign) - len(body))
    if zero_padded:
        return sign + "0" * fill + body
    return " " * fill + sign + body


def finish_line(miles, pieces):
    minutes, seconds = (pieces[0], pieces[1]) if len(pieces) == 2 else (0.0, pieces[0])
    total = (seconds * ONE_SIXTIETH + minutes) * miles
    if not math.isfinite(total):
        raise Refusal(5, "Result is out of range")
    remainder = exact_fmod(total, 60.0)
    hours = (total - remainder) * ONE_SIXTIETH
    fraction = exact_fmod(remainder, 1.0)
    whole_minutes = remainder - fraction
    secs = fixed(fraction * 60.0, 4, 1, True)
    if hours == 0.0:
        return "Finish time is %s:%s" % (fixed(whole_minutes, 1, 0, False), secs)
    return "Finish time is %s:%s:%s, or %s:%s" % (
        fixed(hours, 1, 0, False), fixed(whole_minutes, 2, 0, True), secs,
        fixed(hours * 60.0 + whole_minutes, 2, 0, False), secs)


def pace_line(miles, pieces):
    hours, minutes, seconds = ([0.0, 0.0] + pieces)[-3:]
    total = seconds * ONE_SIXTIETH + hours * 60.0 + minutes
    pace = total / miles
    if not math.isfinite(pace):
        raise Refusal(5, "Result is out of range")
    fraction = exact_fmod(pace, 1.0)
    whole = pace - fraction
    return "Pace is %s:%s per mile" % (fixed(whole, 1, 0, False),
                                       fixed(fraction * 60.0, 4, 1, True))


def crlf(lines):
    return "".join(line + "\r\n" for line in lines).encode("latin-1")


def run_command(tool, argv, version=""):
    """The command `argv` (a list of bytes, argv[0] the program name) of `tool`. Returns
    (status, console bytes)."""
    if len(argv) < 3:
        program = argv[0].decode("latin-1") if argv else ""
        lines = ["%s %s - %s" % (tool, version, TITLES[tool])] + BANNER_TAIL
        lines += [line.format(p=program) for line in USAGE[tool]]
        return 1, crlf(lines)
    try:
        miles = read_distance(argv[1])
        pieces = time_pieces(argv[2], tool)
        line = finish_line(miles, pieces) if tool == "finishcalc" else pace_line(miles, pieces)
    except Refusal as r:
        return r.status, crlf([r.message])
    return 0, crlf(["", line])


def main(argv):
    if len(argv) < 2 or argv[1] not in TITLES:
        print("usage: calculator_model.py finishcalc|pacecalc [ARG...]", file=sys.stderr)
        return 2
    args = [a.encode("utf-8", "surrogateescape") for a in argv[1:]]
    status, console = run_command(argv[1], args)
    sys.stdout.buffer.write(console)
    sys.stdout.buffer.write(b"status %d\n" % status)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
