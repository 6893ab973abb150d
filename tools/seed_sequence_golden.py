#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the golden words of tests/engine_test.cpp for an engine seeded from a
std::seed_seq, computed from the C++ standard's own definitions, apart from the
library: [rand.util.seedseq] (seed_seq::generate) and [rand.eng.mers] (the
Mersenne Twister's seeding, recurrence and tempering, w=32 n=624 m=397 r=31).
Not run by the build; run it by hand when the tests' tables need checking."""

MASK = 0xFFFFFFFF
N, M = 624, 397


def seed_seq_generate(v, n=N):
    v = [x & MASK for x in v]
    s = len(v)
    t = 11 if n >= 623 else 7 if n >= 68 else 5 if n >= 39 else 3 if n >= 7 else (n - 1) // 2
    p = (n - t) // 2
    q = p + t
    m = max(s + 1, n)
    b = [0x8B8B8B8B] * n

    def T(x):
        return x ^ (x >> 27)

    for k in range(m):
        r1 = (1664525 * T(b[k % n] ^ b[(k + p) % n] ^ b[(k - 1) % n])) & MASK
        if k == 0:
            r2 = r1 + s
        elif k <= s:
            r2 = r1 + k % n + v[k - 1]
        else:
            r2 = r1 + k % n
        r2 &= MASK
        b[(k + p) % n] = (b[(k + p) % n] + r1) & MASK
        b[(k + q) % n] = (b[(k + q) % n] + r2) & MASK
        b[k % n] = r2
    for k in range(m, m + n):
        r3 = (1566083941 * T((b[k % n] + b[(k + p) % n] + b[(k - 1) % n]) & MASK)) & MASK
        r4 = (r3 - k % n) & MASK
        b[(k + p) % n] ^= r3
        b[(k + q) % n] ^= r4
        b[k % n] = r4
    return b


def state_from_sequence(words):
    x = list(words)
    if x[0] & 0x80000000 == 0 and all(w == 0 for w in x[1:]):
        x[0] = 0x80000000
    return x


def state_from_seed(seed):
    x = [seed & MASK]
    for i in range(1, N):
        x.append((1812433253 * (x[-1] ^ (x[-1] >> 30)) + i) & MASK)
    return x


def draws(state, count):
    x = list(state)  # x[i] is X_{i-n}
    out = []
    for i in range(count):
        y = (x[i] & 0x80000000) | (x[i + 1] & 0x7FFFFFFF)
        nxt = x[i + M] ^ (y >> 1) ^ (0x9908B0DF if y & 1 else 0)
        x.append(nxt)
        z = nxt ^ ((nxt >> 11) & 0xFFFFFFFF)
        z ^= (z << 7) & 0x9D2C5680
        z ^= (z << 15) & 0xEFC60000
        z ^= z >> 18
        out.append(z & MASK)
    return out


PLACES = [1, 2, 3, 227, 228, 397, 398, 623, 624, 625, 1248, 10000]

if __name__ == "__main__":
    check = draws(state_from_seed(5489), 10000)
    assert check[0] == 3499211612 and check[9999] == 4123659995
    cases = {
        "{}": [],
        "{1, 2, 3}": [1, 2, 3],
        "{0x123, 0x234, 0x345, 0x456}": [0x123, 0x234, 0x345, 0x456],
        "{0, 1, ..., 999}": list(range(1000)),
    }
    print("draws", PLACES)
    for name, v in cases.items():
        words = draws(state_from_sequence(seed_seq_generate(v)), max(PLACES))
        print(name, [words[i - 1] for i in PLACES])
    for name, state in {"all zero": [0] * N, "0x7FFFFFFF then zeros": [0x7FFFFFFF] + [0] * (N - 1)}.items():
        words = draws(state_from_sequence(state), max(PLACES))
        print(name, [words[i - 1] for i in PLACES])
