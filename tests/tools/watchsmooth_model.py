#!/usr/bin/env python3
"""A second model of watchsmooth's verdict on one file, for the random runs: written in Python
from the rules of its manual page, with the heart rates taken from hrsmooth's own model run on
the working copy (one-digit hours, the heart-rate column alone).

run(mode, raw) returns (status, result bytes or None, hrsmooth's message or b""): status 0 with
the smoothed copy, 3 for a file watchsmooth refuses itself, 4 for one hrsmooth refuses.
"""

import re

import hrsmooth_model
from number_rule import leading_number

ROW_BLANKS = b" \t"
HEART_RATE = re.compile(rb"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?")
LONG_HOURS = re.compile(rb"(?i:length)=(\d{2,}):")
BINARY = set(range(0x20)) - set(b"\t\n\v\f\r")


def split_lines(text):
    """The lines with their line ends, as (body, end) pairs; a CR before LF belongs to the end."""
    lines = []
    for m in re.finditer(rb"[^\n]*\n|[^\n]+\Z", text):
        line = m.group(0)
        end = b"\r\n" if line.endswith(b"\r\n") else b"\n" if line.endswith(b"\n") else b""
        lines.append((line[:len(line) - len(end)], end))
    return lines


def one_digit(body):
    """A Length line with hours under ten in two or more digits, with its leading zeros gone."""
    m = LONG_HOURS.match(body)
    if m and m.group(1)[:-1].strip(b"0") == b"":
        return body[:7] + m.group(1)[-1:] + body[m.end(1):]
    return body


def run(mode, raw):
    if not raw:
        return 3, None, b""
    cut = raw.find(b"\x1a")
    text, after = (raw, b"") if cut < 0 else (raw[:cut], raw[cut:])
    if any(c in BINARY for c in text):
        return 3, None, b""
    lines = split_lines(text)
    ten_hours = any((m := LONG_HOURS.match(b)) and m.group(1)[:-1].strip(b"0") != b""
                    for b, _ in lines)
    fixed = [(one_digit(b), e) for b, e in lines]

    # Where hrsmooth's scan of the fixed header stops: the number of header lines.
    data = hrsmooth_model.text_mode(b"".join(b + e for b, e in fixed))
    scanned = hrsmooth_model.scan_header(data, mode, [], ten_hours)
    header = len(lines) if scanned is None else data[:scanned[0]].count(b"\n")
    for body, _ in lines[:header]:
        if body[:8].lower() == b"interval" and leading_number(body[9:]) == 238.0:
            return 3, None, b""
    count = None
    if scanned is not None and scanned[1] != 0.0 and scanned[2] != 0.0:
        quotient = scanned[1] / scanned[2]
        if quotient == quotient and quotient < hrsmooth_model.COUNT_LIMIT and int(quotient) >= 6:
            count = int(quotient) + 1

    # The section's rows, up to the next section.
    rows = []
    for body, end in lines[header:]:
        if body.startswith(b"["):
            break
        rows.append((body, end))
    if count is not None:
        if len(rows) < count:
            return 3, None, b""
        widths = set()
        for body, _ in rows[:count]:
            fields = body.replace(b"\t", b" ").split(b" ")
            fields = [f for f in fields if f]
            if not fields or not HEART_RATE.fullmatch(fields[0]):
                return 3, None, b""
            widths.add(len(fields))
        if len(widths) > 1:
            return 3, None, b""

    # The working copy: every row of the section cut to its heart rate.
    def cut_row(body):
        start = len(body) - len(body.lstrip(ROW_BLANKS))
        stop = start
        while stop < len(body) and body[stop] not in ROW_BLANKS:
            stop += 1
        return start, stop

    working = b"".join(b + e for b, e in fixed[:header])
    for body, end in rows:
        working += body[:cut_row(body)[1]] + end
    working += b"".join(b + e for b, e in lines[header + len(rows):]) + after
    status, console, out = hrsmooth_model.run(mode, working, ten_hours)
    if status != 0:
        return 4, None, console.split(b"\r\n")[0]
    if working == raw:
        return 0, out, b""  # a file that is its own working copy: hrsmooth's output as it is

    values = out.split(b"\r\n")[header:header + count]
    result = []
    note_done = False
    for i, (body, end) in enumerate(lines):
        if header <= i < header + count:
            start, stop = cut_row(body)
            body = body[:start] + values[i - header] + body[stop:]
        result.append(body + end)
    for i, (body, _) in enumerate(lines[:header]):
        if body[:6].lower() == b"[note]":
            result[i + 1] = b"Filtered (mode %d): " % mode + result[i + 1]
            break
    return 0, b"".join(result) + after, b""
