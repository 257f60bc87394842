"""Random command lines for finishcalc and pacecalc, for checking them against their model.

random_arguments(rng) gives the arguments after the program name: a distance and a time in every
form the tools read (whole numbers, decimals, exponents with e, E, d or D, signs, kilometres, the
shorthands, blanks, junk, huge and tiny values), times with 0 to 3 colons and more, and now and
then too few or extra arguments.
"""

from hrm_files import pick

BLANK_BYTES = b" \t\n\v\f\r"


def digits(rng, n):
    return bytes(rng.choice(b"0123456789") for _ in range(n))


def number(rng):
    """A number in any written form the number rule reads, or nearly reads."""
    form = rng.randrange(12)
    if form <= 2:
        return b"%d" % rng.randint(0, 120)
    if form == 3:
        return b"%.*f" % (rng.randint(1, 3), rng.uniform(0, 100))
    if form == 4:
        # Two decimals: ties and near-ties at the printed decimal.
        return b"%d.%02d" % (rng.randint(0, 59), rng.randint(0, 99))
    if form == 5:
        return rng.choice([b".5", b"5.", b".", b"0.", b"59.95", b"59.96", b"59.99", b"11.25",
                           b"0.05", b"1.45", b"9.95", b"0.25", b"29.999999999999996",
                           b"0.049999999999999996"])
    if form == 6:
        mant = b"%.*f" % (rng.randint(0, 4), rng.uniform(0, 10))
        return mant + rng.choice(b"eEdD").to_bytes(1, "big") + rng.choice([b"", b"+", b"-"]) + \
            b"%d" % rng.randint(0, 3)
    if form == 7:
        return rng.choice([b"1e308", b"1.7976931348623157e308", b"1e309", b"9e307", b"1d400",
                           b"2e305", b"1e30", b"1e16", b"4503599627370497",
                           b"123456789012345678901234567890"])
    if form == 8:
        return rng.choice([b"1e-300", b"4.9e-324", b"1e-400", b"2.2250738585072014e-308", b"1e-20",
                           b"0.000000001", b"5e-324"])
    if form == 9:
        # An exponent letter or sign without digits, which the number does not take.
        return b"%d" % rng.randint(1, 60) + rng.choice([b"e", b"E+", b"d-", b"D", b"e+x", b"ee5"])
    if form == 10:
        return digits(rng, rng.randint(1, 3)) + b"." + digits(rng, rng.randint(10, 30))
    return b"0" * rng.randint(1, 4) + b"%d" % rng.randint(0, 99)


def signed(rng, text):
    return pick(rng, [(88, b""), (5, b"-"), (5, b"+"), (1, b"+-"), (1, b"--")]) + text


def decorate(rng, text):
    """Blanks before, junk after, now and then."""
    if rng.random() < 0.08:
        text = bytes(rng.choice(BLANK_BYTES) for _ in range(rng.randint(1, 3))) + text
    if rng.random() < 0.08:
        text += rng.choice([b"s", b" ", b"x", b"abc", b"m", b" min", b"\xc3\xa9", b"%", b"/"])
    return text


def distance(rng):
    roll = rng.random()
    if roll < 0.15:
        # Round distances leave the time's own digits to the printer: ties at the printed decimal.
        return rng.choice([b"1", b"2", b"0.5", b"4", b"10", b"3", b"1k", b"5k", b"0.25"])
    if roll < 0.22:
        return rng.choice([b"h", b"H", b"m", b"M", b"k", b"K", b"x", b".", b"-", b"+", b" ", b"0",
                           b"7", b"9", b"\xe9", b":"])
    if roll < 0.27:
        return rng.choice([b"", b"abc", b"half", b"m5", b"hm", b"km", b"8km", b"0k", b"-5k", b"0",
                           b"-0", b"0.0", b"5k ", b" 5", b"\xc3\xa9", b"mk", b"hk", b"1.5K",
                           b"10 miles"])
    text = decorate(rng, signed(rng, number(rng)))
    if rng.random() < 0.35:
        text += rng.choice([b"k", b"K", b" k", b"km", b"k "])
    return text


def time_argument(rng):
    roll = rng.random()
    if roll < 0.08:
        return rng.choice([b"", b"7", b":", b"59", b"::", b":::", b"1:2:3:4", b"ab", b" 5", b"0",
                           b"00", b"7:", b":30", b"1::", b"::30", b"1:2:", b"\t:"])
    colons = pick(rng, [(35, 0), (45, 1), (15, 2), (3, 3), (2, rng.randint(4, 6))])
    pieces = []
    for _ in range(colons + 1):
        piece = pick(rng, [(85, None), (8, b""), (4, b"ab"), (3, b" ")])
        if piece is None:
            piece = decorate(rng, signed(rng, number(rng)))
        pieces.append(piece.replace(b":", b""))
    return b":".join(pieces)


def random_arguments(rng):
    """The arguments after the program name; both tools are run on the same ones."""
    args = [distance(rng), time_argument(rng)]
    count = pick(rng, [(94, 2), (2, 0), (2, 1), (2, 3)])
    if count > 2:
        args.append(b"ignored")
    return args[:count]
