"""Random HRM files and hrsmooth command lines, for checking hrsmooth against its model.

random_case(rng) gives one case: the input file's bytes, the mode text, how the names are laid
out and the size of the small input block. Most cases reach the samples and succeed; a share of
them is shaped to end with each failing status. The files cover header keys in every letter case
and near misses, CR LF, LF and bare CR, Ctrl-Z anywhere, lines across the 254-byte pieces and the
read blocks, samples in every written form, and whatever follows the samples.
"""

from dataclasses import dataclass

BLANKS = [b" ", b"\t", b"\v", b"\f", b"\r"]  # bare CR is white space between samples
PIECE = 254
# Lengths of 9 hours and fractional minutes whose sample count, at the interval given, comes out
# one lower when the Length fields are summed as hours * 3600 + minutes * 60 + seconds.
FRACTIONAL_MINUTES = [(b".3", 42.0, 60.0), (b".8", 12.0, 60.0), (b".3", 12.0, 15.0),
                      (b".8", 27.0, 15.0), (b".3", 57.0, 15.0)]


@dataclass
class HrmCase:
    content: bytes
    mode: bytes
    block: int  # the small input block of the second run
    names: str = "plain"  # how the output is named; see random_runs.py
    existing_output: bytes | None = None  # what the output file holds before the run
    expect: str = "success"  # what the case was shaped for


def mixed_case(rng, word):
    """`word` with each ASCII letter in a random case."""
    return bytes(c ^ 0x20 if chr(c).isalpha() and rng.random() < 0.5 else c for c in word)


def pick(rng, weighted):
    """One value of [(weight, value), ...]."""
    total = sum(w for w, _ in weighted)
    x = rng.random() * total
    for w, v in weighted:
        x -= w
        if x < 0:
            return v
    return weighted[-1][1]


# --- Numbers -------------------------------------------------------------------------------------


def digit_run(rng, n):
    return bytes(rng.choice(b"0123456789") for _ in range(n))


def long_whole(rng, digits):
    return str(rng.randint(1, 9)).encode() + digit_run(rng, digits - 1)


def sample_text(rng, style, junk=False):
    """One sample in one of the forms a file may hold; `style` raises the share of odd forms, and
    `junk` lets in text that stops the reading of samples."""
    odd = rng.random() < style
    if not odd:
        return str(rng.randint(40, 220)).encode()
    form = rng.randrange(17 if junk else 14)
    if form >= 12 and not junk:
        form += 3
    v = rng.uniform(-50, 300)
    if form == 0:
        return b"%d" % rng.choice([0, 1, 9, 10, 99, 100, 255, 256, 999, 1000, 9999, 10000, 65535])
    if form == 1:
        return b"%.*f" % (rng.randint(1, 4), v)
    if form == 2:
        return rng.choice([b".5", b"5.", b"0.", b".0", b"00097", b"097.50", b"-.5", b"+5.", b"71.5",
                           b"100.5", b"-1.5", b"-0.5", b"0.49999999999999994", b"-0", b"+0",
                           b"-0.0", b"9999.5", b"9999.49999999999", b"-0.5000000000000001"])
    if form == 3:
        mantissa = b"%.*f" % (rng.randint(0, 3), v / 100)
        return mantissa + rng.choice([b"e", b"E"]) + rng.choice([b"", b"+", b"-"]) + \
            b"%d" % rng.randint(0, 3)
    if form == 4:
        return rng.choice([b"+", b"-"]) + b"%d" % rng.randint(0, 300)
    if form == 5:
        return rng.choice([b"1e300", b"-1.5e307", b"1.7976931348623157e308", b"1e308", b"-1e308",
                           b"8.9e307", b"2.5e307", b"1e200", b"9007199254740993", b"1e22",
                           b"-9.2e18", b"9.3e18"])
    if form in (6, 7, 8):
        # 16 to 25 digits, where exact reading of whole numbers ends.
        digits = rng.randint(16, 25) if form != 8 else 20
        text = long_whole(rng, digits)
        if rng.random() < 0.2:
            text = b"0" * rng.randint(1, 5) + text
        if rng.random() < 0.2:
            text = rng.choice([b"-", b"+"]) + text
        return text
    if form == 9:
        return rng.choice([b"1e-320", b"4.9e-324", b"1e-400", b"-1e-400",
                           b"2.2250738585072014e-308"])
    if form == 10:
        return b"%d." % rng.randint(0, 200) + digit_run(rng, rng.randint(15, 40))
    if form == 11:
        return b"%de%d" % (rng.randint(1, 9), rng.randint(1, 2)) if rng.random() < 0.5 else b"1E0"
    # The forms below stop the reading of samples where more are due.
    if form == 12:
        # An exponent letter that no digits follow is not part of the sample.
        return b"%d" % rng.randint(40, 220) + rng.choice([b"e", b"E", b"e+", b"E-"])
    if form == 13:
        return b"%d" % rng.randint(40, 220) + rng.choice([b"d2", b"x", b"abc", b",5", b"-", b"+1",
                                                          b".5.5"])
    if form == 14:
        return rng.choice([b"abc", b"nan", b"inf", b"0x1A", b"--5", b"+", b".", b"e5", b"-e5",
                           b"\xc3\xa9", b"+-5", b"1e309", b"-1e309", b"1" + b"0" * 400])
    if form == 15:
        return b"%d" % rng.randint(-200, 20000)
    return b"%.17g" % rng.uniform(-1e6, 1e6)


def length_line(rng, seconds):
    """A Length line for `seconds` (below ten hours), mostly in the usual layout."""
    h = int(seconds // 3600)
    m = int(seconds % 3600 // 60)
    s = seconds - h * 3600 - m * 60
    key = mixed_case(rng, b"Length") if rng.random() < 0.3 else b"Length"
    sep = b"=" if rng.random() < 0.95 else rng.choice([b":", b" ", b"x"])
    body = b"%d:%02d:%04.1f" % (h, m, s)
    roll = rng.random()
    if roll < 0.05:
        body = b"%d:%02d:%02d" % (h, m, round(s))  # no tenths
    elif roll < 0.08:
        body += rng.choice([b" ", b"xyz", b"\t(1 lap)"])
    elif roll < 0.1 and 10 <= s < 100:
        # Seconds as 3e1, 3E1, 3d1 or 3D1.
        body = b"%d:%02d:%d%s1" % (h, m, s // 10, rng.choice([b"e", b"E", b"d", b"D"]))
    elif roll < 0.13:
        body += b"%d" % rng.randint(0, 9)  # hundredths, past the field
    elif roll < 0.15 and 10 <= s < 100:
        body = b"%d:%02d:%.1fe1" % (h, m, s / 10)  # five characters: the field ends at the e
    elif roll < 0.18:
        # Something else where a colon stands.
        at = rng.choice([1, 4])
        body = body[:at] + rng.choice([b".", b"5", b" ", b"x", b"-"]) + body[at + 1:]
    return key + sep + body


def interval_text(rng, interval):
    text = (b"%g" % interval)
    return pick(rng, [(10, text), (1, b" " + text), (1, text + b" s"), (1, b"%.1f" % interval),
                      (1, b"%ge0" % interval), (1, b"%gd0" % interval), (1, b"+" + text),
                      (1, b"0" + text)])


# --- Files ---------------------------------------------------------------------------------------


def line_ends(rng):
    """A function giving the line end of each line of one file."""
    style = pick(rng, [(40, "crlf"), (37, "lf"), (15, "mixed"), (8, "bare cr")])
    if style == "crlf":
        return lambda: b"\r\n"
    if style == "lf":
        return lambda: b"\n"
    if style == "mixed":
        return lambda: rng.choice([b"\r\n", b"\n"])
    return lambda: pick(rng, [(8, b"\r\n"), (4, b"\n"), (1, b"\r\r\n"), (1, b"\r")])


def long_line(rng):
    """A line longer than a piece, sometimes with a key at the start of a later piece, or a line
    whose end falls on the piece boundary."""
    if rng.random() < 0.4:
        return b"x" * rng.choice([252, 253, 254, 255, 256, 507, 508, 509])
    filler = bytes(rng.choice(b"abcdefgh =:,.0123456789") for _ in range(PIECE * rng.randint(1, 3)))
    if rng.random() < 0.5:
        filler += rng.choice([b"[Note]", b"[HRData]", b"Length=0:01:00.0", b"Interval=1",
                              b"[Params]"])
    return filler + bytes(rng.choice(b"abc ") for _ in range(rng.randint(0, 300)))


def header_lines(rng, shape, length_seconds, interval):
    """The header lines, [HRData] last, for a case of the given shape."""
    lines = []
    if rng.random() < 0.2:
        lines.append(rng.choice([b"", b"; exported", b"[Coach]", b"\xef\xbb\xbfHRM file"]))
    params = mixed_case(rng, b"[Params]") if rng.random() < 0.4 else b"[Params]"
    if rng.random() < 0.1:
        params += rng.choice([b" ", b"x", b"]]"])
    if shape == "no params":
        params = rng.choice([b" [Params]", b"[Param]", b"[Params", b"Params]", b"[Pa rams]", b""])
    if shape in ("interval first", "no interval") and rng.random() < 0.5:
        lines.append(b"Interval=5")  # before [Params]: not looked at
    lines += [params, b"Version=106", b"Monitor=12", b"SMode=000000000"]
    length = length_line(rng, length_seconds)
    if shape == "too few" and rng.random() < 0.3:
        length = b"Length=0:-%d:%04.1f" % (rng.randint(0, 9), rng.uniform(0, 59))
    if shape == "two-digit hours":
        length = b"Length=0" + length[7:]
    interval_key = mixed_case(rng, b"Interval") if rng.random() < 0.3 else b"Interval"
    interval_sep = pick(rng, [(95, b"="), (5, rng.choice([b":", b" ", b"x", b"\t"]))])
    interval_line = interval_key + interval_sep + interval_text(rng, interval)
    if shape == "interval first":
        lines += [interval_line, length]
    elif shape == "no interval":
        lines += [length, rng.choice([b"Intervall=5", b"Interva=5", b" Interval=5", b"Interval=0",
                                      b"Interval=-0", b"Interval=abc", b"Interval=1e-400"])]
    elif shape == "zero length":
        lines += [b"Length=0:00:00.0", rng.choice([b"Length=" + length[7:], b"Lenght=0:01:00.0"]),
                  interval_line]
    else:
        if rng.random() < 0.1:
            lines.append(rng.choice([b"Length=0:00:00.0", b"Lenght=1:00:00.0",
                                     b" Length=1:00:00.0"]))
        lines.append(length)
        if rng.random() < 0.1:
            lines.append(b"Length=9:59:59.9")  # ignored: the length is set
        lines.append(interval_line)
        if rng.random() < 0.1:
            lines.append(b"Interval=999")  # ignored: the interval is set
    lines += [b"Upper1=0", b"StartTime=10:00:00.0"]
    if rng.random() < 0.15:
        lines.insert(rng.randint(1, len(lines)), long_line(rng))
    if shape != "no note":
        note = mixed_case(rng, b"[Note]") if rng.random() < 0.4 else b"[Note]"
        if rng.random() < 0.1:
            note += rng.choice([b"s", b" x", b"]"])
        text = pick(rng, [(6, b"Easy run"), (1, b""), (1, None), (1, b"[Note] again")])
        lines += [b"", note, long_line(rng) if text is None else text]
    else:
        lines += [b"", rng.choice([b" [Note]", b"[Not]", b"[NOTE", b"Note]"]), b"Easy run"]
    if rng.random() < 0.2:
        lines += [b"", b"[IntTimes]", b"00:01:00.0\t140\t120\t160\t0"]
    hrdata = mixed_case(rng, b"[HRData]") if rng.random() < 0.4 else b"[HRData]"
    if rng.random() < 0.1:
        hrdata += rng.choice([b" ", b" more", b"]"])
    if shape == "no hrdata":
        hrdata = rng.choice([b"[HRDat]", b"[HR Data]", b" [HRData]", b"HRData", b"[HRDAT"])
    lines += [b"", hrdata]
    return lines


def sample_section(rng, count, shape, ending):
    """The samples and what follows them."""
    style = pick(rng, [(60, 0.0), (25, 0.05), (10, 0.3), (5, 1.0)])
    if shape == "bad sample":
        style = max(style, 0.05)
    written = count
    if shape == "missing samples":
        written = count - rng.randint(1, min(count, 5))
    junk = shape == "bad sample"
    if count > 5000 and shape == "success":
        end = ending()
        return end.join(b"%d" % v for v in rng.choices(range(40, 221), k=count)) + end
    samples = [sample_text(rng, style, junk) for _ in range(written)]
    if samples and rng.random() < 0.1:
        # Text stuck to the last sample is left for the copy of the rest.
        samples[-1] += rng.choice([b"e", b"E+", b"abc", b"d2", b",5", b"-"])
    if shape == "bad sample":
        samples[rng.randrange(max(1, written - 1))] = rng.choice(
            [b"abc", b"1e309", b"12abc", b"nan", b"--5", b"\x1a", b"1" + b"0" * 400, b"5,"])
    if shape == "huge samples":
        # Sums that may overflow.
        for _ in range(rng.randint(3, written)):
            samples[rng.randrange(written)] = rng.choice(
                [b"1.7976931348623157e308", b"-1.7976931348623157e308", b"1.5e308", b"9e307"])
    if rng.random() < 0.2:
        # Samples beyond the count, copied as they stand.
        samples += [sample_text(rng, style, True) for _ in range(rng.randint(1, 10))]
    per_line = pick(rng, [(80, 1), (10, 3), (5, 7), (5, 40)])
    out = []
    line = []
    for s in samples:
        line.append(s)
        if len(line) >= per_line:
            out.append(join_samples(rng, line) + ending())
            line = []
    if line:
        out.append(join_samples(rng, line) + ending())
    if out and rng.random() < 0.15:
        out[-1] = out[-1].rstrip(b"\r\n")  # no line end after the last sample
    if rng.random() < 0.1:
        out.insert(rng.randint(0, len(out)), ending())  # an empty line among the samples
    return b"".join(out)


def join_samples(rng, line):
    if rng.random() < 0.8:
        sep = rng.choice([b" ", b"\t"])
        return sep.join(line)
    return b"".join(s + b"".join(rng.choices(BLANKS, k=rng.randint(1, 3))) for s in line)


def tail(rng, ending):
    """Whatever follows the samples."""
    parts = []
    roll = rng.random()
    if roll < 0.3:
        parts += [b"", b"[IntTimes]", b"00:01:00.0\t140\t120\t160\t0", b"[Summary-123]",
                  b"0\t100\t200"]
    elif roll < 0.4:
        parts += [long_line(rng), b"end"]
    elif roll < 0.5:
        parts += [b"trailing text without a line end"]
    return b"".join(p + ending() for p in parts)


def random_case(rng):
    """One hrsmooth case."""
    shape = pick(rng, [(72, "success"), (4, "no params"), (3, "no note"), (3, "no hrdata"),
                       (3, "two-digit hours"), (2, "zero length"), (3, "interval first"),
                       (3, "no interval"), (4, "too few"), (3, "too many"), (4, "missing samples"),
                       (4, "bad sample"), (3, "huge samples"), (3, "names")])
    interval = pick(rng, [(30, 1.0), (20, 5.0), (10, 2.0), (5, 0.5), (5, 15.0), (3, 0.2), (3, 60.0),
                          (2, 0.25), (2, 1.5), (2, 0.1), (1, 3.0)])
    count = pick(rng, [(50, (7, 40)), (30, (7, 400)), (10, (7, 7)), (9, (400, 3000)),
                       (0.5, (30000, 70000))])
    count = rng.randint(*count)
    if shape == "too few":
        count = rng.randint(1, 6)
    if shape in ("missing samples", "bad sample") or count * interval >= 36000:
        count = min(count, 400)
    seconds = round((count - 1) * interval + rng.random() * interval * 0.9, 1)
    if shape == "too few" and rng.random() < 0.3:
        interval = -interval
    ending = line_ends(rng)
    lines = header_lines(rng, shape, seconds, interval)
    if shape == "success" and rng.random() < 0.02:
        # Fractional minutes, where the order of the Length sum decides the count.
        minutes, seconds, interval = rng.choice(FRACTIONAL_MINUTES)
        count = int(((9 * 60 + float(minutes)) * 60 + seconds) / interval) + 1
        keys = {b"length": b"Length=9:%s:%04.1f" % (minutes, seconds),
                b"interval": b"Interval=%g" % interval}
        lines = [next((v for k, v in keys.items() if line.lower().startswith(k)), line)
                 for line in lines]
    if shape == "too many":
        # A quotient of 2^31 - 1 or more: refused before any memory is asked for.
        huge = rng.choice([b"Interval=1e-300", b"Interval=4e-320", b"interval=1E-290"])
        lines = [huge if line.lower().startswith(b"interval") else line for line in lines]
    content = b"".join(line + ending() for line in lines)
    content += sample_section(rng, count, shape, ending) + tail(rng, ending)
    if rng.random() < 0.1:
        # Ctrl-Z: mostly after the samples, sometimes anywhere.
        low = len(content) * 3 // 4 if rng.random() < 0.6 else 0
        at = rng.randint(low, len(content))
        content = content[:at] + b"\x1a" + content[at:] + rng.choice([b"", b"ignored\r\n"])
    mode = b"%d" % rng.randint(0, 7)
    roll = rng.random()
    if roll < 0.05:
        mode = bytes(rng.choices(b" \t\n\v\f\r", k=rng.randint(1, 3))) + mode
    elif roll < 0.15:
        mode = rng.choice([b"3x", b"+5", b"-2", b"9", b"99999999999", b"abc", b"", b"4294967299",
                           b"-4294967295", b"2147483648", b"0x7", b"-0", b"+-1", b" - 3"])
    block = pick(rng, [(6, (1, 40)), (3, (41, 600)), (1, (253, 257))])
    case = HrmCase(content=content, mode=mode, block=rng.randint(*block), expect=shape)
    if shape == "names":
        case.names = rng.choice(["same name", "same by path", "hard link", "symbolic link",
                                 "missing input", "input folder", "output folder",
                                 "output in missing folder", "usage"])
    if rng.random() < 0.2:
        case.existing_output = b"old output that is longer than some results\n" * rng.randint(1, 50)
    return case
