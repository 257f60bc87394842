"""Random HRM files as watches write them, for watchsmooth: rows of one to seven columns separated
by tabs or blanks, CR LF or LF, one-digit, two-digit or ten-plus hours, rows past the count and
sections after the samples; and, now and then, one of the inputs watchsmooth or hrsmooth refuses.
"""

from dataclasses import dataclass

FAULTS = ["columns differ", "word for a heart rate", "too few rows", "beat-to-beat", "binary",
          "empty", "no interval", "no note", "empty row", "ctrl-z tail"]


@dataclass
class WatchCase:
    mode: int
    content: bytes
    shape: str  # what the file was made as, for a failure's report


def length_text(rng, hours_form, seconds):
    h, rest = divmod(seconds, 3600)
    m, s = divmod(rest, 60)
    hours = b"%d" % h if hours_form != "two" else b"%02d" % h
    return b"Length=%s:%02d:%04.1f" % (hours, m, s)


def heart_rate(rng):
    if rng.random() < 0.1:
        return rng.choice([b"71.5", b"99.49", b"1.2e2", b"+88", b".5e3"])
    return b"%d" % rng.randint(40, 220)


def random_watch_case(rng):
    mode = rng.randint(0, 7)
    columns = rng.randint(1, 7)
    sep = rng.choice([b"\t", b" ", b"  ", b" \t"])
    end = rng.choice([b"\r\n", b"\n"])
    indent = rng.choice([b"", b"", b" ", b"\t"])
    hours_form = rng.choice(["one", "two", "two", "ten"])
    samples = rng.randint(7, 60)
    if hours_form == "ten":
        seconds = rng.randint(36000, 99 * 3600)
        interval = seconds // (samples - 1)
    else:
        interval = rng.choice([1, 2, 5, 15, 60])
        seconds = min((samples - 1) * interval + rng.randint(0, interval - 1), 9 * 3600 + 3599)
    fault = rng.choice(FAULTS) if rng.random() < 0.3 else None
    count = seconds // interval + 1

    header = [b"[Params]", b"Version=106", b"SMode=%09d" % rng.randint(0, 111111111),
              length_text(rng, hours_form, seconds),
              b"Interval=%d" % (238 if fault == "beat-to-beat" else 0 if fault == "no interval"
                                else interval),
              b"", b"[Note]" if fault != "no note" else b"[Notes", b"Run %d" % rng.randint(1, 99),
              b"", b"[HRData]"]
    rows = []
    for r in range(count + rng.randint(0, 3)):
        fields = [heart_rate(rng)] + [b"%d" % rng.randint(0, 999) for _ in range(columns - 1)]
        rows.append(indent + sep.join(fields))
    if fault == "columns differ":
        k = rng.randrange(count)
        rows[k] = rows[k] + sep + b"1" if columns == 1 or rng.random() < 0.5 else \
            rows[k].rsplit(sep, 1)[0]
    elif fault == "word for a heart rate":
        k = rng.randrange(count)
        rows[k] = rng.choice([b"abc", b"12x", b"-", b"1e"]) + rows[k][len(rows[k].split(sep)[0]):]
    elif fault == "too few rows":
        rows = rows[:rng.randrange(count)]
    elif fault == "empty row":
        rows[rng.randrange(count - 1)] = b""
    text = end.join(header + rows) + end
    text += rng.choice([b"", end + b"[IntTimes]" + end + b"00:01:00.0\t140\t150" + end])
    if fault == "binary":
        text = text[:40] + bytes([rng.choice([0, 1, 2, 7, 0x1b])]) + text[40:]
    elif fault == "empty":
        text = b""
    elif fault == "ctrl-z tail":
        text += b"\x1a\x00\x01 anything"
    shape = "mode %d, %d columns, separator %r, line end %r, indent %r, hours %s, %s" % (
        mode, columns, sep, end, indent, hours_form, fault or "good")
    return WatchCase(mode, text, shape)
