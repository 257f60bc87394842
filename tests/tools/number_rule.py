"""The number text rule of both tools, for the second models: a decimal number read by its
grammar and turned into the nearest double by Python's own decimal conversion.
"""

BLANKS = b" \t\n\v\f\r"
DIGITS = b"0123456789"


def read_number(text, pos, exponent_letters):
    """The number at `pos` of `text`, blanks first skipped: an optional sign, digits with an
    optional point and fraction, then an exponent (one of `exponent_letters`, an optional sign
    and digits) when digits follow its letter. Returns (value, position after it), or None when
    it has no digits."""
    i = pos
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
        return None
    number = text[start:i].decode("ascii")
    if i < len(text) and text[i] in exponent_letters:
        j = i + 1
        if j < len(text) and text[j] in b"+-":
            j += 1
        k = j
        while k < len(text) and text[k] in DIGITS:
            k += 1
        if k > j:
            number += "e" + text[i + 1 : k].decode("ascii")
            i = k
    # Python's float() of a decimal text gives the nearest double: an infinity of the number's
    # sign beyond the range, a zero of its sign below it.
    return float(number), i


def leading_number(text):
    """The leading number of `text`, its exponent letter e, E, d or D; 0.0 when it has no
    digits."""
    found = read_number(text, 0, b"eEdD")
    return 0.0 if found is None else found[0]
