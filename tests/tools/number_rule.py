"""The number text rule of both tools, for the second models: the leading decimal number of a
text, read by its grammar and turned into the nearest double by Python's own decimal conversion.
"""

BLANKS = b" \t\n\v\f\r"
DIGITS = b"0123456789"


def leading_number(text):
    """The leading number of `text`: blanks, an optional sign, digits with an optional point and
    fraction, then an optional exponent (e, E, d or D, an optional sign and digits). 0.0 when it
    has no digits."""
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
    number = text[start:i].decode("ascii")
    if i < len(text) and text[i] in b"eEdD":
        j = i + 1
        if j < len(text) and text[j] in b"+-":
            j += 1
        k = j
        while k < len(text) and text[k] in DIGITS:
            k += 1
        if k > j:
            number += "e" + text[i + 1 : k].decode("ascii")
    # Python's float() of a decimal text gives the nearest double: an infinity of the number's
    # sign beyond the range, a zero of its sign below it.
    return float(number)
