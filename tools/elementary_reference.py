#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Correctly rounded e^x, ln x and ln(1 + x), for checking the library's.

Each value is computed by python3-mpmath at 200 bits (again at 400 bits where
the result lies within 2^-140 of an ulp of a rounding boundary) and rounded to
the nearest double, ties to even, subnormals included: the rounding is done
here on the exact integer significand, never by a float conversion that could
round twice.

    elementary_reference.py run FUNCTION COUNT [--seed S] [--jobs N]
        COUNT arguments of FUNCTION (exp, log or log1p), drawn as below, one line each
    elementary_reference.py sample COUNT [--pool P] [--seed S] [--jobs N]
        for each function: the derived hard cases and the edges, then the hardest of
        P drawn arguments, then drawn ones, COUNT lines in all: tests/data/correct_rounding.txt

A line is `FUNCTION ARGUMENT RESULT HARDNESS`: the argument's and the result's
bits in hexadecimal, and log2 of the exact value's distance to the nearest
midpoint between doubles, in ulps of the result (-inf where the result is
exact or infinite; -60 is a value 2^-60 ulp from a midpoint). Lines starting
with # are comments. tools/check_elementary reads them.
"""

import argparse
import math
import multiprocessing
import struct
import sys

import mpmath
from mpmath import mpf

PRECISION = 200
RECHECK_PRECISION = 400
RECHECK_BELOW = -140  # log2 ulps from a midpoint under which the 200-bit value is confirmed at 400 bits

FUNCTIONS = ("exp", "log", "log1p")


def bits_of(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def double_of(bits):
    return struct.unpack("<d", struct.pack("<Q", bits))[0]


def round_to_double(value):
    """The double nearest the mpf value, ties to even, with subnormals and overflow."""
    if value == 0:
        return 0.0
    sign, man, exp, bc = value._mpf_
    top = exp + bc - 1  # value in [2^top, 2^(top + 1))
    if top >= 1024:
        return -math.inf if sign else math.inf
    quantum = max(top - 52, -1074)
    shift = quantum - exp
    if shift <= 0:
        m = man << -shift
    else:
        m = man >> shift
        rest = man - (m << shift)
        half = 1 << (shift - 1)
        if rest > half or (rest == half and m & 1):
            m += 1
    try:
        result = math.ldexp(m, quantum)
    except OverflowError:
        result = math.inf
    return -result if sign else result


def hardness(value, rounded):
    """log2 of |value - nearest midpoint| in ulps of rounded (-inf if exact or infinite)."""
    if math.isinf(rounded) or value == rounded:
        return -math.inf
    if rounded == 0.0:
        step = mpf(2) ** -1074
    elif (value > rounded) == (rounded > 0):
        step = abs(mpf(math.nextafter(rounded, math.copysign(math.inf, rounded))) - mpf(rounded))
    else:
        step = abs(mpf(rounded) - mpf(math.nextafter(rounded, 0.0)))
    offset = abs(value - mpf(rounded)) / step
    distance = mpf(0.5) - offset
    if distance <= 0:
        return -math.inf
    return float(mpmath.log(distance, 2))


def exact_value(function, x):
    """The exact value as an mpf at the context's precision, or a double where it is plain."""
    if function == "exp":
        if math.isnan(x):
            return x
        if x > 710.0:
            return math.inf
        if x < -746.0:
            return 0.0
        if x == 0.0:
            return 1.0
        return mpmath.exp(mpf(x))
    if function == "log":
        if math.isnan(x) or x < 0.0:
            return math.nan
        if x == 0.0:
            return -math.inf
        if math.isinf(x):
            return math.inf
        if x == 1.0:
            return 0.0
        return mpmath.log(mpf(x))
    if math.isnan(x) or x < -1.0:
        return math.nan
    if x == -1.0:
        return -math.inf
    if math.isinf(x) or x == 0.0:
        return x
    return mpmath.log(mpmath.fadd(1, x, exact=True))


def reference(function, x):
    """(correctly rounded result, hardness) of function at the double x."""
    mpmath.mp.prec = PRECISION
    value = exact_value(function, x)
    if not isinstance(value, mpf):
        return value, -math.inf
    rounded = round_to_double(value)
    hard = hardness(value, rounded)
    if hard < RECHECK_BELOW:
        mpmath.mp.prec = RECHECK_PRECISION
        value = exact_value(function, x)
        rounded = round_to_double(value)
        hard = hardness(value, rounded)
        mpmath.mp.prec = PRECISION
    return rounded, hard


class Draws:
    """SplitMix64 (Steele, Lea and Flood), seeded by the FNV-1a hash of a text:
    the arguments' source, the same on every Python."""

    MASK = (1 << 64) - 1

    def __init__(self, text):
        h = 0xCBF29CE484222325
        for byte in text.encode():
            h = ((h ^ byte) * 0x100000001B3) & self.MASK
        self.state = h

    def next64(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & self.MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & self.MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & self.MASK
        return z ^ (z >> 31)

    def getrandbits(self, k):
        value, have = 0, 0
        while have < k:
            value = (value << 64) | self.next64()
            have += 64
        return value >> (have - k)

    def below(self, n):
        """Uniform in [0, n), by rejection."""
        k = max(1, n.bit_length())
        while True:
            r = self.getrandbits(k)
            if r < n:
                return r

    def random(self):
        return self.getrandbits(53) * 2.0**-53

    def randrange(self, low, high=None):
        if high is None:
            low, high = 0, low
        return low + self.below(high - low)

    def randint(self, low, high):
        return low + self.below(high - low + 1)

    def uniform(self, low, high):
        return low + (high - low) * self.random()

    def choice(self, items):
        return items[self.below(len(items))]


# Arguments drawn for each function: a mix of kinds, each a function of a Draws.


def signed(rng, magnitude):
    return magnitude if rng.random() < 0.5 else -magnitude


def with_mantissa(rng, exponent):
    return math.ldexp(1.0 + rng.getrandbits(52) * 2.0**-52, exponent)


def log_uniform(rng, low, high):
    """A double of random mantissa with binary exponent uniform in [low, high)."""
    return with_mantissa(rng, rng.randrange(low, high))


def near(rng, centre, ulps):
    """centre moved by up to `ulps` steps of its own ulp either way."""
    bits = bits_of(centre) + rng.randint(-ulps, ulps)
    return double_of(bits)


def any_bits(rng):
    return double_of(rng.getrandbits(64))


def exp_argument(rng):
    kind = rng.random()
    overflow = 709.782712893384  # ln of the largest double
    underflow = -745.1332191019412  # ln 2^-1075: below it e^x rounds to 0
    subnormal = -708.3964185322641  # ln 2^-1022: below it e^x is subnormal
    if kind < 0.30:
        return rng.uniform(underflow - 1.0, overflow + 1.0)
    if kind < 0.55:
        return signed(rng, log_uniform(rng, -60, 10))
    if kind < 0.65:
        return signed(rng, log_uniform(rng, -1074, -52))
    if kind < 0.75:
        return near(rng, overflow, 1 << 30)
    if kind < 0.85:
        return near(rng, underflow, 1 << 30)
    if kind < 0.95:
        return rng.uniform(underflow, subnormal)
    return any_bits(rng)


def log_argument(rng):
    kind = rng.random()
    if kind < 0.40:
        return double_of(rng.randrange(1, 0x7FF0000000000000))
    if kind < 0.65:
        return 1.0 + signed(rng, log_uniform(rng, -52, 0))
    if kind < 0.75:
        return near(rng, 1.0, 1 << 20)
    if kind < 0.85:
        return double_of(rng.randrange(1, 0x0010000000000000))  # subnormal
    if kind < 0.95:
        return with_mantissa(rng, rng.randrange(-1022, 1024))
    return any_bits(rng)


def log1p_argument(rng):
    kind = rng.random()
    if kind < 0.25:
        return double_of(rng.randrange(1, 0x7FF0000000000000))
    if kind < 0.40:
        return -double_of(rng.randrange(1, 0x3FF0000000000000))  # (-1, 0)
    if kind < 0.60:
        return signed(rng, log_uniform(rng, -60, 0))
    if kind < 0.70:
        return -1.0 + log_uniform(rng, -53, -1)
    if kind < 0.80:
        return near(rng, rng.choice((-1.0, 1.0)), 1 << 24)
    if kind < 0.88:
        return signed(rng, log_uniform(rng, -1074, -50))
    if kind < 0.95:
        return log_uniform(rng, 0, 1024)
    return any_bits(rng)


DRAWS = {"exp": exp_argument, "log": log_argument, "log1p": log1p_argument}


def edges(function):
    """Specials and the boundaries the functions name."""
    tiny = 2.0**-1074
    common = [0.0, -0.0, math.inf, -math.inf, math.nan, tiny, -tiny, 2.0**-1022, -(2.0**-1022),
              sys.float_info.max, -sys.float_info.max, 1.0, -1.0, 0.5, -0.5, 2.0, -2.0]
    if function == "exp":
        points = [709.782712893384, -745.1332191019412, -708.3964185322641, -744.4400719213812,
                  2.0**-53, -(2.0**-53), 2.0**-54, -(2.0**-54), 710.0, -746.0]
        spread = 4
    elif function == "log":
        points = [math.nextafter(1.0, 2.0), math.nextafter(1.0, 0.0), math.sqrt(0.5), math.sqrt(2.0), math.e]
        spread = 4
    else:
        points = [math.nextafter(-1.0, 0.0), 2.0**-53, -(2.0**-53), 2.0**-54, -(2.0**-54), 2.0**53, 2.0**1023,
                  math.sqrt(2.0) - 1.0, math.sqrt(0.5) - 1.0, math.e - 1.0]
        points += [2.0**-k for k in range(1, 12)] + [-(2.0**-k) for k in range(1, 12)]
        spread = 4
    cases = list(common)
    for point in points:
        cases += [double_of(bits_of(point) + d) for d in range(-spread, spread + 1)]
    return cases


def quadratic_midpoints(rng, count, low, high):
    """t of 53 bits in [2^low, 2^high) with t - t^2/2 within 2^e of a midpoint (t in [2^e, 2^(e + 1))):

    t = M 2^(e-52) with M^2 2^(e-52) near an odd integer q, so that ln(1 + t) = t - t^2/2 + t^3/3 - ...
    lies one cubic term from a midpoint: the hardest arguments of ln(1 + t) for tiny t, and of
    e^t = 1 + t + t^2/2 + ... near 0 and ln x near 1 by the same structure.
    """
    cases = []
    for _ in range(count):
        e = rng.randrange(low, high)
        lowest = 1 << max(52 + e, 0)
        q = 2 * rng.randrange(max(lowest // 2, 0), max(1 << (53 + e), 1)) + 1 if e > -52 else 1
        target = q << (52 - e)  # M^2
        m = math.isqrt(target)
        for candidate in (m - 1, m, m + 1):
            if (1 << 52) <= candidate < (1 << 53):
                cases.append(math.ldexp(candidate, e - 52))
    return cases


def derived_hard_cases(function, rng):
    if function == "log1p":
        ts = quadratic_midpoints(rng, 300, -53, -26)
        return ts + [-t for t in ts]
    if function == "log":
        # Every double within 4096 ulps of 1: ln x = u - u^2/2 + ... for u = x - 1 exact.
        return [1.0 + j * 2.0**-52 for j in range(1, 4097)] + [1.0 - j * 2.0**-53 for j in range(1, 4097)]
    ts = quadratic_midpoints(rng, 300, -60, -26)
    return ts + [-t for t in ts] + [math.ldexp(1.0 + j * 2.0**-52, -53) for j in range(64)] + \
        [-math.ldexp(1.0 + j * 2.0**-52, -54) for j in range(64)]


def line(function, x, result, hard):
    hard_text = "-inf" if hard == -math.inf else "%.1f" % hard
    return "%s %016x %016x %s" % (function, bits_of(x), bits_of(result), hard_text)


def evaluate(job):
    """Lines for a list of arguments, as (hardness, line)."""
    function, arguments = job
    out = []
    for x in arguments:
        result, hard = reference(function, x)
        out.append((hard, line(function, x, result, hard)))
    return out


def drawn(function, count, seed):
    rng = Draws("%s/%d" % (function, seed))
    draw = DRAWS[function]
    return [draw(rng) for _ in range(count)]


def chunks(function, arguments, size):
    return [(function, arguments[i:i + size]) for i in range(0, len(arguments), size)]


def run(args):
    arguments = drawn(args.function, args.count, args.seed)
    with multiprocessing.Pool(args.jobs) as pool:
        for part in pool.imap(evaluate, chunks(args.function, arguments, 20000)):
            sys.stdout.write("".join(text + "\n" for _, text in part))


def by_hardness(entry):
    return entry[0] if entry[0] != -math.inf else math.inf


def sample(args):
    print("# Correctly rounded e^x, ln x and ln(1 + x), from tools/elementary_reference.py sample %d --pool %d --seed %d"
          % (args.count, args.pool, args.seed))
    print("# function, argument and result bits, log2 ulps of the value from a midpoint (-inf: exact or special);")
    print("# for each function the hardest of the derived cases and of the pool first, then the edges, then drawn ones")
    with multiprocessing.Pool(args.jobs) as pool:
        for function in FUNCTIONS:
            rng = Draws("%s/hard/%d" % (function, args.seed))
            edge_cases = edges(function)
            derived = derived_hard_cases(function, rng)
            candidates = drawn(function, args.pool, args.seed)
            scored = []
            for part in pool.imap(evaluate, chunks(function, edge_cases + derived + candidates, 5000)):
                scored += part
            edge_part = scored[:len(edge_cases)]
            derived_part = scored[len(edge_cases):len(edge_cases) + len(derived)]
            drawn_part = scored[len(edge_cases) + len(derived):]
            hardest = sorted(derived_part + drawn_part, key=by_hardness)
            lines = []
            seen = set()

            def take(entries, until):
                for _, text in entries:
                    if len(lines) >= until:
                        return
                    if text not in seen:
                        seen.add(text)
                        lines.append(text)

            take(hardest, (args.count - len(edge_part)) // 2)
            take(edge_part, args.count + len(edge_part))
            take(drawn_part, max(args.count, len(lines)))
            print("\n".join(lines))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = parser.add_subparsers(dest="mode", required=True)
    run_parser = sub.add_parser("run")
    run_parser.add_argument("function", choices=FUNCTIONS)
    run_parser.add_argument("count", type=int)
    sample_parser = sub.add_parser("sample")
    sample_parser.add_argument("count", type=int)
    sample_parser.add_argument("--pool", type=int, default=200000)
    for p in (run_parser, sample_parser):
        p.add_argument("--seed", type=int, default=1)
        p.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    if args.mode == "run":
        run(args)
    else:
        sample(args)


if __name__ == "__main__":
    main()
