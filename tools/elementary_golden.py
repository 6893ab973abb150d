#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints tests/support/elementary_golden.hpp: e^x and ln x correctly rounded,
from python3-mpmath (Debian's package) at 300 bits, for the elementary test:
the edges (overflow, underflow, the subnormal results and arguments, the
neighbours of 1), the hard cases (arguments on which the fast path's rounding
test fails, so that the accurate path gives the result), and a golden sample
spread over the whole range by splitmix64 from fixed seeds.
Not run by the build; run it by hand when the tables need checking:
    python3 tools/elementary_golden.py > tests/support/elementary_golden.hpp"""

import struct

import mpmath
from mpmath import mp, mpf

mp.prec = 300

MASK = (1 << 64) - 1
LEAST_SUBNORMAL = 2.0 ** -1074
LARGEST = float.fromhex('0x1.fffffffffffffp1023')


def bits(x):
    return struct.unpack('<Q', struct.pack('<d', x))[0]


def double(b):
    return struct.unpack('<d', struct.pack('<Q', b))[0]


def next_up(x):
    return double(bits(x) + 1) if x >= 0 else double(bits(x) - 1)


def next_down(x):
    return -next_up(-x)


def nearest_double(v):
    """The double nearest v, ties to even, with subnormal results rounded at
    2^-1074 and +-inf beyond the largest double."""
    if v == 0:
        return 0.0
    sign = -1.0 if v < 0 else 1.0
    a = abs(v)
    _, e = mpmath.frexp(a)  # a = m 2^e, 1/2 <= m < 1
    quantum = max(e - 1, -1022) - 52
    m = int(mpmath.nint(mpmath.ldexp(a, -quantum)))  # nint rounds ties to even
    if m == 0:
        return sign * 0.0
    if m * mpf(2) ** quantum > LARGEST:
        return sign * float('inf')
    return sign * float(mpmath.ldexp(m, quantum))


def exp_of(x):
    return nearest_double(mpmath.exp(mpf(x)))


def log_of(x):
    return nearest_double(mpmath.log(mpf(x)))


def splitmix64(seed):
    state = seed
    while True:
        state = (state + 0x9E3779B97F4A7C15) & MASK
        z = state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        yield z ^ (z >> 31)


def uniform(words, low, high):
    """A double in [low, high) from a word's top 53 bits."""
    return low + (high - low) * ((next(words) >> 11) * 2.0 ** -53)


def first_where(predicate, low, high):
    """The least double in (low, high] where predicate holds, predicate
    monotonic: false at low, true at high."""
    lo, hi = bits(low), bits(high)
    assert 0 <= low < high
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if predicate(double(mid)):
            hi = mid
        else:
            lo = mid
    return double(hi)


def neighbours(x, count=2):
    xs = [x]
    up = down = x
    for _ in range(count):
        up, down = next_up(up), next_down(down)
        xs += [up, down]
    return sorted(xs)


def exp_edges():
    overflow = first_where(lambda x: exp_of(x) == float('inf'), 709.0, 710.0)
    normal = first_where(lambda x: exp_of(-x) < 2.0 ** -1022, 708.0, 709.0)
    subnormal_rounding_up = first_where(lambda x: exp_of(-x) < LEAST_SUBNORMAL * 2, 744.0, 746.0)
    zero = first_where(lambda x: exp_of(-x) == 0.0, 745.0, 746.0)
    xs = neighbours(overflow) + [-x for x in neighbours(normal) + neighbours(subnormal_rounding_up) + neighbours(zero)]
    for tiny in (2.0 ** -53, 2.0 ** -54, 2.0 ** -60, LEAST_SUBNORMAL):
        xs += neighbours(tiny, 1) + [-x for x in neighbours(tiny, 1)]
    xs += [-1.0, 1.0, 0.5, -0.5, 2.0, 10.0, -10.0, 100.0, -100.0, 700.0, -700.0]
    return xs


def log_edges():
    xs = [LEAST_SUBNORMAL, 2 * LEAST_SUBNORMAL, 3 * LEAST_SUBNORMAL]
    xs += neighbours(2.0 ** -1022) + [next_down(2.0 ** -1022 - LEAST_SUBNORMAL), LARGEST, next_down(LARGEST)]
    xs += neighbours(1.0, 4)[:4] + neighbours(1.0, 4)[5:]
    # The ends of the pieces: 0x1.6ap-1 and 0x1.6ap0, and the two pieces beside 1.
    for edge in (float.fromhex('0x1.6ap-1'), float.fromhex('0x1.6ap0'), 1 - 2.0 ** -9, 1 - 2.0 ** -8, 1 + 2.0 ** -8,
                 1 + 2.0 ** -7):
        xs += neighbours(edge, 1)
    xs += [2.0, 0.5, 3.0, 10.0, 0.1, float.fromhex('0x1.5bf0a8b145769p1'), 2.0 ** 1023, 2.0 ** -1023]
    return xs


def exp_sample():
    words = splitmix64(2027)
    xs = [uniform(words, -745.2, 709.8) for _ in range(1000)]
    xs += [uniform(words, -1.0, 1.0) for _ in range(300)]
    xs += [(-1) ** (next(words) & 1) * 2.0 ** uniform(words, -60.0, 0.0) for _ in range(300)]
    xs += [uniform(words, -745.2, -708.0) for _ in range(200)]
    xs += [uniform(words, 708.0, 709.79) for _ in range(200)]
    return xs


def log_sample():
    words = splitmix64(2028)
    xs = []
    while len(xs) < 800:
        x = double(next(words) >> 1)
        if x != float('inf') and x == x and x > 0:
            xs.append(x)
    xs += [uniform(words, 0.0, 1.0) for _ in range(400)]
    xs += [1.0 + (-1) ** (next(words) & 1) * 2.0 ** uniform(words, -53.0, -4.0) for _ in range(400)]
    xs += [double(next(words) & ((1 << 52) - 1)) for _ in range(200)]
    xs += [uniform(words, 0.5, 2.0) for _ in range(200)]
    return [x for x in xs if x > 0]


EXP_HARD = [
    '0x1.124b036e76d0cp+7', '-0x1.41b5a4bde1b55p+9', '0x1.44de4d2b87e9ap+9', '0x1.84149613a1218p+8',
    '-0x1.0628023a0a0bep+9', '-0x1.da3c2174c34cap+8', '-0x1.47b55a4d8e202p+9',
    '0x1.2fc3f4d511facp+9', '-0x1.8e35a3a594032p+7', '0x1.b76ecf8e89898p+7', '0x1.4667c5d908eb8p+7',
    '0x1.323188a134faep+9', '-0x1.59289f8b15805p+9', '-0x1.698ea5ae619ep+6', '0x1.5a8ea84ce3814p+9',
    '-0x1.dbadec0beca44p+7', '-0x1.47745d00a8fe9p+8', '-0x1.9de03babfcfcp+4', '0x1.25ca2af46a33p+9',
    '0x1.f8e168063b3p+5', '-0x1.814a6e35b46fp+6', '-0x1.87e5c8221cffcp+8', '0x1.129e7bf1bdc7p+9',
    '-0x1.2908287ccfeebp+9', '0x1.47113ebf19694p+9', '-0x1.022395e9a8641p+8',
    '-0x1.237e023ed7b33p+9', '-0x1.1ba5bc73521a4p+9', '0x1.5a7eb052f725ep+9', '0x1.733403ddbe98p+5',
    '0x1.e5a72e5d0ad28p+6', '-0x1.ed01df638036ap+8', '0x1.4a538988eba4cp+9',
    '-0x1.4c1ef21c691b4p+8', '-0x1.32f216ac7768p+6', '0x1.99c903f57dd48p+6',
    '-0x1.02c0936358aa8p+9', '-0x1.3f8e8e8346932p+8', '0x1.5b093a2e4c0ecp+9',
    '-0x1.6032f66f06991p+9', '-0x1.1a8dfff31561bp-39', '-0x1.6df7ed68b0a66p-8',
    '-0x1.f369b55fd7a74p-15', '-0x1.f29a0004fc66ap-39', '0x1.083f7c9192e4bp-5',
    '-0x1.ccd2642009752p-22', '-0x1.42fccb033640ap-30', '0x1.908fffe014b8ap-41',
    '0x1.24e79ee1a847p-1', '0x1.3dfb00009b203p-37', '-0x1.7efffb776192p-46',
    '0x1.cf5fffc6291b4p-42', '-0x1.e8e4000ca89aep-40', '0x1.5ecffff165c3cp-41',
    '-0x1.4ea60c00d9ca2p-32', '-0x1.2bad472042852p-19', '0x1.83b77fff3948ap-36',
    '0x1.c7e2cd8027fd6p-23', '-0x1.d818a5bcf2334p-13', '-0x1.395b4d16d77dep-18',
    '-0x1.3f1bc00014c09p-36', '0x1.0046ef5b74b22p-2', '-0x1.c6272bfc2573p-12',
    '-0x1.0986afffd6804p-34', '-0x1.fa08fffa5b29p-38', '0x1.507beb8a13f9ap-16',
    '0x1.c2dc76ec8b864p-13', '0x1.316d0001e1c14p-37', '-0x1.1e9096c60ca92p-11',
    '-0x1.b654500059376p-34', '0x1.627dc594f565dp+9', '0x1.627669ddec8aap+9',
    '0x1.626069b167e4dp+9', '0x1.625d2635ccc09p+9', '0x1.62c49dfad8e3ep+9', '0x1.62231aa0b9558p+9',
    '0x1.62e1b4dbd9832p+9', '0x1.62d16500b4afcp+9', '0x1.62de1b58e2db7p+9', '0x1.62818b9f3efffp+9',
    '0x1.627497985dd0dp+9', '0x1.627d25e6af6b3p+9', '0x1.62c5e1fde5db9p+9', '0x1.622b6125eea48p+9',
    '0x1.62b5476d2c15ap+9', '-0x1.6294c8bf67767p+9', '-0x1.620f122ffc8bcp+9',
    '-0x1.625771c60f6cp+9', '-0x1.63523eb761d54p+9', '-0x1.622801476687fp+9',
    '-0x1.638c058ffb096p+9', '-0x1.62a3d405b6159p+9', '-0x1.6215145c26a7ep+9',
    '-0x1.637ddaa335765p+9', '-0x1.6253dfca28339p+9', '-0x1.63212007974d3p+9',
    '-0x1.625822cce5e01p+9', '-0x1.62157d125b8fcp+9', '-0x1.631fecdef6217p+9',
    '-0x1.624e4fed11a0cp+9', '-0x1.62ebc7e624e84p+9', '-0x1.62c854c91d862p+9',
    '-0x1.6219fd750e3b3p+9', '-0x1.622392a0e5106p+9', '-0x1.623d854523b89p+9',
    '-0x1.63694b45296cep+9', '-0x1.6202b36ca3c8bp+9', '-0x1.6201c1d9e9fe1p+9',
    '-0x1.620431a368d8bp+9', '-0x1.6204f10d3dd32p+9',
]

LOG_HARD = [
    '0x1.ea7a00848ab4ap+40', '0x1.d21769b9aa6f2p-475', '0x1.b295c66ec39ap-829',
    '0x1.dd635a3fb9054p-592', '0x1.4efde7065912p+386', '0x1.363cdd3f4c427p+377',
    '0x1.5fa5c0a6476c3p-592', '0x1.1b6cd51b172a9p+731', '0x1.061bc2b83e299p+930',
    '0x1.8d46c69ee7462p+848', '0x1.953560edd3f26p+860', '0x1.34ba31c3b440ap+135',
    '0x1.2ad5e0a0451p-1004', '0x1.ebb455b0677dep+478', '0x1.3dcac7aa853e6p+987',
    '0x1.7aa2786d0205ap+477', '0x1.cf6affe52d0c9p-500', '0x1.5b7666ad337c1p+630',
    '0x1.0ad224e66b3b7p-205', '0x1.191bd62112a7p+547', '0x1.474cb8ca4d64cp-989',
    '0x1.e62c75d94d3f6p-760', '0x1.b62347bcf1afbp+791', '0x1.bb6eb34bade68p+304',
    '0x1.b5fed54032facp+339', '0x1.9c0c849666593p-314', '0x1.a411dc2866843p-28',
    '0x1.0099376535aeep-738', '0x1.fca5e79b4523bp-629', '0x1.1e65358a865d2p+311',
    '0x1.a4a8c8008ff8ap+808', '0x1.7856a07f7a635p+293', '0x1.c94728110b4dap+365',
    '0x1.983889b32981ap+647', '0x1.82417fe7d55a4p+309', '0x1.c2bacfa93c451p+808',
    '0x1.5603c5c340bfbp-312', '0x1.ca4abe6a2aaaap-555', '0x1.8ea2514394d26p+869',
    '0x1.72339c4406b3ap+100', '0x1.ffffffffffffep-1', '0x1.0000000000006p+0',
    '0x1.000000000001cp+0', '0x1.ffffffffffff4p-1', '0x1.ffffffffffff4p-1', '0x1.0000000000006p+0',
    '0x1.0000000000006p+0', '0x1.0000000000006p+0', '0x1.00000000007ep+0', '0x1.ffffffffffffep-1',
    '0x1.ffffffffffffep-1', '0x1.0000000000006p+0', '0x1.0000000000058p+0', '0x1.0000000000006p+0',
    '0x1.0000000000006p+0', '0x1.ffffffffffffep-1', '0x1.ffffffffffff4p-1', '0x1.0000000000006p+0',
    '0x1.0000000002fffp+0', '0x1.0000000000078p+0', '0x1.ffffffffffffep-1', '0x1.ffffffffffffep-1',
    '0x1.ffffffffffffep-1', '0x1.ffffffffffffep-1', '0x1.ffffffffffffep-1', '0x1.ffffffffffffep-1',
    '0x1.ffffffffffc6p-1', '0x1.ffffffffffffep-1', '0x1.ffffffffffff4p-1', '0x1.ffffffffffff4p-1',
    '0x1.69f01a1314478p-3', '0x1.4e2d7639646c9p-1', '0x1.6348e556116bap-1', '0x1.d1fb47e484ba5p-1',
    '0x1.7ab90d2e092ddp-1', '0x1.d4afef0d7acf2p-1', '0x1.dc7ff901ef101p-2', '0x1.35ae30f219e18p-2',
    '0x1.8159251fc11cbp-2', '0x1.8510ee5d2768fp-1', '0x1.bbbbcf20f29ccp-2', '0x1.e9aadbd9ef45bp-1',
    '0x1.5a774e8d0b5f3p-1', '0x1.4b745fbc4bc7cp-2', '0x1.b6c7267509731p-2', '0x1.da0b9979e8577p-1',
    '0x1.f7787e1f7bb4bp-1', '0x1.a53ffa9b7105ep-1', '0x1.c5b66db911c48p-1', '0x1.c87e08a310d39p-1',
    '0x0.ddcfac6e7b244p-1022', '0x0.eb0cc30059fdap-1022', '0x0.6cfe597399c24p-1022',
    '0x0.930e6eeea3586p-1022', '0x0.643d26470863p-1022', '0x0.45cb448f23b1ep-1022',
    '0x0.7cb32dc20fa51p-1022', '0x0.15312a7f3f7c9p-1022', '0x0.64621828b3176p-1022',
    '0x0.e4dde80a3cd06p-1022', '0x0.8a310f04eb374p-1022', '0x0.80303befde4c2p-1022',
    '0x0.f69fb12a399b1p-1022', '0x0.5ccbc98cc00cdp-1022', '0x0.9c8e8d2594b36p-1022',
]


def print_table(name, xs, function):
    print(f'inline constexpr elementary_case {name}[] = {{')
    for x in xs:
        print(f'    {{0x{bits(x):016x}, 0x{bits(function(x)):016x}}},  // {x.hex()}')
    print('};\n')


def main():
    print('// SPDX-License-Identifier: MIT')
    print('#pragma once\n')
    print('// Printed by tools/elementary_golden.py from python3-mpmath at 300 bits; do')
    print('// not edit. Each case is an argument and its correctly rounded result, as bits.\n')
    print('#include <cstdint>\n')
    print('namespace elementary_golden {\n')
    print('struct elementary_case {\n  std::uint64_t x;\n  std::uint64_t expected;\n};\n')
    print('// clang-format off')
    print_table('exp_edges', exp_edges(), exp_of)
    print_table('exp_hard', [float.fromhex(x) for x in EXP_HARD], exp_of)
    print_table('exp_sample', exp_sample(), exp_of)
    print_table('log_edges', log_edges(), log_of)
    print_table('log_hard', [float.fromhex(x) for x in LOG_HARD], log_of)
    print_table('log_sample', log_sample(), log_of)
    print('// clang-format on\n')
    print('}  // namespace elementary_golden')


if __name__ == '__main__':
    main()
