#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the golden words of tests/mt19937_64_test.cpp, computed from the C++
standard's own definitions, apart from the library: [rand.eng.mers] with the
parameters of mt19937_64 (w=64 n=312 m=156 r=31; seeding from a value, and
from a seed sequence with k=2 values a word, low first) and
[rand.util.seedseq] (seed_seq::generate, from seed_sequence_golden.py).
Not run by the build; run it by hand when the tests' tables need checking."""

from seed_sequence_golden import seed_seq_generate

MASK = (1 << 64) - 1
N, M = 312, 156
UPPER = MASK ^ ((1 << 31) - 1)


def state_from_seed(seed):
    x = [seed & MASK]
    for i in range(1, N):
        x.append((6364136223846793005 * (x[-1] ^ (x[-1] >> 62)) + i) & MASK)
    return x


def state_from_sequence(values):
    a = seed_seq_generate(values, 2 * N)
    x = [a[2 * j] | (a[2 * j + 1] << 32) for j in range(N)]
    if x[0] & UPPER == 0 and all(w == 0 for w in x[1:]):
        x[0] = 1 << 63
    return x


def temper(y):
    y ^= (y >> 29) & 0x5555555555555555
    y ^= (y << 17) & 0x71D67FFFEDA60000
    y ^= (y << 37) & 0xFFF7EEE000000000
    y ^= y >> 43
    return y & MASK


def words(state, count):
    """The raw words after `state` (X(-n) .. X(-1)): X(0) .. X(count - 1)."""
    x = list(state)
    for i in range(count):
        y = (x[i] & UPPER) | (x[i + 1] & ~UPPER & MASK)
        x.append(x[i + M] ^ (y >> 1) ^ (0xB5026F5AA96619E9 if y & 1 else 0))
    return x[N:]


def draws(state, count):
    return [temper(w) for w in words(state, count)]


def characteristic_polynomial(state):
    """P(x), bit k the coefficient of x^k: by Berlekamp-Massey over GF(2) from
    bit 0 of the raw words after `state`, which obeys the recurrence of P, as
    every bit position of them does."""
    degree = N * 64 - 31
    bits = [w & 1 for w in words(state, 2 * degree)]
    c, b, length, m, window = 1, 1, 0, 1, 0
    for n, bit in enumerate(bits):
        window = (window << 1) | bit  # bit i: bits[n - i]
        if (c & window).bit_count() & 1:
            t = c
            c ^= b << m
            if 2 * length <= n:
                length, b, m = n + 1 - length, t, 1
                continue
        m += 1
    assert length == degree
    # The connection polynomial C(x) = 1 + c1 x + ... + cL x^L is P reversed.
    return int(bin(c)[2:].zfill(length + 1)[::-1], 2)


def reduced(a, p):
    degree = p.bit_length() - 1
    while a.bit_length() > degree:
        a ^= p << (a.bit_length() - 1 - degree)
    return a


def power_of_x(exponent, p):
    """x^exponent mod P, by square-and-multiply; a square over GF(2) is its
    bits spread apart."""
    r = 1
    for bit in bin(exponent)[2:]:
        r = reduced(int("0".join(bin(r)[2:]), 2), p)
        if bit == "1":
            r = reduced(r << 1, p)
    return r


def jumped(state, draws, p):
    """The state `draws` (J >= 1) draws after `state`: with s(t) = X(t - 312)
    and g = x^(J - 1) mod P, word j of the new state is s(J + j), the sum of
    s(1 + k + j) over the terms x^k of g."""
    g = power_of_x(draws - 1, p)
    degree = p.bit_length() - 1
    s = list(state) + words(state, degree + N)
    # rows[bit]: bit t the bit at `bit` of s(t).
    rows = [int("".join(str((w >> bit) & 1) for w in reversed(s)), 2) for bit in range(64)]
    below = (1 << degree) - 1
    new = []
    for j in range(N):
        word = 0
        for bit in range(64):
            if (((rows[bit] >> (1 + j)) & below) & g).bit_count() & 1:
                word |= 1 << bit
        new.append(word)
    return new


PLACES = [1, 2, 3, 156, 157, 311, 312, 313, 624, 625, 10000]

if __name__ == "__main__":
    assert draws(state_from_seed(5489), 10000)[9999] == 9981545732273789042
    print("draws", PLACES)
    for seed in [0, 1, 5489, 19650218, 0xFFFFFFFF, 1 << 32, MASK]:
        d = draws(state_from_seed(seed), max(PLACES))
        print("seed", seed, [d[i - 1] for i in PLACES])
    for name, v in {"{}": [], "{1, 2, 3}": [1, 2, 3], "{0, 1, ..., 999}": list(range(1000))}.items():
        d = draws(state_from_sequence(v), max(PLACES))
        print("seed_seq", name, [d[i - 1] for i in PLACES])
    # After discards of the default engine: stepped where short, else jumped.
    p = characteristic_polynomial(state_from_seed(5489))
    for distance in [1, 10**6, 2**64 - 1, 2**100]:
        start = state_from_seed(5489)
        if distance <= 10**6:
            state = words(start, distance)[distance - N:] if distance >= N else (start + words(start, distance))[distance:]
        else:
            state = jumped(start, distance, p)
        d = draws(state, max(PLACES))
        print("discard", distance, [d[i - 1] for i in PLACES])
    print("state after 1000 draws of seed 5489, words 0, 1, 311:",
          [words(state_from_seed(5489), 1000)[1000 - N + i] for i in (0, 1, 311)])
    # tests/data/mt19937_64_form.txt: the saved form of seed 5489 after 1000 draws.
    state = words(state_from_seed(5489), 1000)[1000 - N:]
    form = "tessalvorin-mt19937_64 1\n" + "".join(
        " ".join(str(w) for w in state[i:i + 8]) + "\n" for i in range(0, N, 8))
    print("saved form after 1000 draws of seed 5489:")
    print(form, end="")
