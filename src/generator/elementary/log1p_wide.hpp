// SPDX-License-Identifier: MIT
#pragma once

// ln(1 + x) in 128-bit integer arithmetic: the accurate path of log1p, and the
// derivation of its table. Only integer operations (products of 32-bit halves)
// and exact conversions of doubles; the error analysis: docs/elementary.md,
// "ln(1 + x)".

#include "numerics/product.hpp"

#include <array>
#include <bit>
#include <cstdint>

namespace tessalvorin::detail::log1p_wide {

/// An unsigned 128-bit integer, or a two's complement one where said.
struct u128 {
  std::uint64_t high;
  std::uint64_t low;
  friend constexpr bool operator==(u128, u128) = default;
};

[[nodiscard]] constexpr u128 add(u128 a, u128 b) noexcept {
  const std::uint64_t low = a.low + b.low;
  return {a.high + b.high + (low < a.low ? 1U : 0U), low};
}

[[nodiscard]] constexpr u128 subtract(u128 a, u128 b) noexcept {
  return {a.high - b.high - (a.low < b.low ? 1U : 0U), a.low - b.low};
}

[[nodiscard]] constexpr u128 negate(u128 a) noexcept { return subtract({0, 0}, a); }

[[nodiscard]] constexpr bool below(u128 a, u128 b) noexcept {
  return a.high < b.high || (a.high == b.high && a.low < b.low);
}

[[nodiscard]] constexpr bool negative(u128 a) noexcept { return (a.high >> 63U) != 0; }

/// a >> n for n in [0, 256): 0 from 128 on.
[[nodiscard]] constexpr u128 shift_right(u128 a, int n) noexcept {
  if (n >= 128) {
    return {0, 0};
  }
  if (n >= 64) {
    return {0, a.high >> static_cast<unsigned>(n - 64)};
  }
  if (n == 0) {
    return a;
  }
  const auto k = static_cast<unsigned>(n);
  return {a.high >> k, (a.low >> k) | (a.high << (64U - k))};
}

/// a << n for n in [0, 128).
[[nodiscard]] constexpr u128 shift_left(u128 a, int n) noexcept {
  if (n >= 64) {
    return {a.low << static_cast<unsigned>(n - 64), 0};
  }
  if (n == 0) {
    return a;
  }
  const auto k = static_cast<unsigned>(n);
  return {(a.high << k) | (a.low >> (64U - k)), a.low << k};
}

[[nodiscard]] constexpr int leading_zeros(u128 a) noexcept {
  return a.high != 0 ? std::countl_zero(a.high) : 64 + std::countl_zero(a.low);
}

/// a b exactly.
[[nodiscard]] constexpr u128 multiply(std::uint64_t a, std::uint64_t b) noexcept {
  const word_product p = multiply_words(a, b);
  return {p.high, p.low};
}

/// The upper 128 bits of the 256-bit product a b, rounded down (exactly floor(a b / 2^128)).
[[nodiscard]] constexpr u128 multiply_high(u128 a, u128 b) noexcept {
  const u128 hh = multiply(a.high, b.high);
  const u128 hl = multiply(a.high, b.low);
  const u128 lh = multiply(a.low, b.high);
  const std::uint64_t ll_high = multiply(a.low, b.low).high;
  // The column of 2^64: its carries go up.
  const std::uint64_t column = hl.low + lh.low;
  std::uint64_t carries = column < hl.low ? 1U : 0U;
  carries += column + ll_high < column ? 1U : 0U;
  return add(add(hh, {0, hl.high}), add({0, lh.high}, {0, carries}));
}

/// floor(a / d) for 0 < d < 2^32, 32 bits at a time.
[[nodiscard]] constexpr u128 divide(u128 a, std::uint32_t d) noexcept {
  const std::array<std::uint64_t, 4> limbs{a.high >> 32U, a.high & 0xFFFF'FFFFU, a.low >> 32U,
                                           a.low & 0xFFFF'FFFFU};
  std::array<std::uint64_t, 4> quotient{};
  std::uint64_t remainder = 0;
  for (std::size_t i = 0; i < limbs.size(); ++i) {
    const std::uint64_t part = (remainder << 32U) | limbs[i];
    quotient[i] = part / d;
    remainder = part % d;
  }
  return {(quotient[0] << 32U) | quotient[1], (quotient[2] << 32U) | quotient[3]};
}

/// ± significand 2^exponent, the significand's top bit set (or all zero for 0).
struct wide {
  u128 significand;
  int exponent;
  bool negative;
};

/// A nonzero magnitude U 2^exponent normalised.
[[nodiscard]] constexpr wide normalised(u128 magnitude, int exponent, bool is_negative) noexcept {
  const int shift = leading_zeros(magnitude);
  return {shift_left(magnitude, shift), exponent - shift, is_negative};
}

/// The fixed-point numbers below have 126 bits after the point: value = integer 2^-126.
inline constexpr int fraction_bits = 126;

/// v 2^scale in two's complement with 126 bits after the point, truncated towards
/// zero; for finite v with |v 2^scale| < 2 (or 0 <= v 2^scale < 4, read unsigned).
[[nodiscard]] constexpr u128 fixed_of(double v, int scale) noexcept {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  const auto field = static_cast<int>((bits >> 52U) & 0x7FFU);
  const std::uint64_t fraction = bits & 0x000F'FFFF'FFFF'FFFFU;
  const std::uint64_t integer = field == 0 ? fraction : fraction | 0x0010'0000'0000'0000U;
  const int exponent = (field == 0 ? -1074 : field - 1075) + scale + fraction_bits;
  const u128 magnitude =
      exponent >= 0 ? shift_left({0, integer}, exponent) : shift_right({0, integer}, -exponent);
  return (bits >> 63U) != 0 ? negate(magnitude) : magnitude;
}

/// floor(n 2^126 / d) for n < 2^128 and 2^126 < d < 2^128 (restoring division,
/// the remainder's 129th bit kept apart).
[[nodiscard]] constexpr u128 quotient(u128 n, u128 d) noexcept {
  u128 remainder = n;
  std::uint64_t whole = 0;
  while (!below(remainder, d)) {
    remainder = subtract(remainder, d);
    ++whole;
  }
  u128 q = shift_left({0, whole}, fraction_bits);
  for (int bit = fraction_bits - 1; bit >= 0; --bit) {
    const bool carry = negative(remainder);
    remainder = shift_left(remainder, 1);
    if (carry || !below(remainder, d)) {
      remainder = subtract(remainder, d);
      q = add(q, shift_left({0, 1}, bit));
    }
  }
  return q;
}

/// round(2^127 / (2j + 1)) for j < count: the series of atanh in Q1.127, 1/(2j + 1)
/// never halfway.
template <std::size_t count>
[[nodiscard]] constexpr std::array<u128, count> atanh_coefficients() noexcept {
  constexpr u128 one{0x8000'0000'0000'0000U, 0};
  std::array<u128, count> c{};
  for (std::size_t j = 0; j < count; ++j) {
    const auto odd = static_cast<std::uint32_t>(2 * j + 1);
    c[j] = divide(add(one, {0, odd / 2}), odd);
  }
  return c;
}

/// The terms ln m needs for |s| <= 0.1717 (s^2 <= 0.02948): the first left out is below 2^-132.
inline constexpr std::size_t series_terms = 25;

/// sum over j < terms of w^j / (2j + 1) in Q1.127, for w in Q0.128, by Horner's rule.
template <std::size_t terms>
[[nodiscard]] constexpr u128 atanh_series(u128 w) noexcept {
  constexpr std::array<u128, terms> c = atanh_coefficients<terms>();
  u128 sum = c[terms - 1];
  for (std::size_t j = terms - 1; j-- > 0;) {
    sum = add(c[j], multiply_high(w, sum));
  }
  return sum;
}

/// ln((1 + s) / (1 - s)) = 2 atanh s for s = n / d, n in two's complement and d > 2^126 in
/// fixed point (the same scale), |s| below 0.1717 (below 1/3 with 41 terms). Zero for n = 0.
template <std::size_t terms = series_terms>
[[nodiscard]] constexpr wide log_of_ratio(u128 n, u128 d) noexcept {
  const bool is_negative = negative(n);
  const u128 magnitude = is_negative ? negate(n) : n;
  if (magnitude == u128{0, 0}) {
    return {{0, 0}, 0, false};
  }
  const int shift = leading_zeros(magnitude);
  const wide s = normalised(quotient(shift_left(magnitude, shift), d), -fraction_bits - shift, is_negative);
  // s^2 in Q0.128: S^2 2^(2 exponent) = high 2^(128 + 2 exponent).
  const u128 w = shift_right(multiply_high(s.significand, s.significand), -(256 + 2 * s.exponent));
  // 2 s T = 2 S 2^exponent T 2^-127 = floor(S T / 2^128) 2^(exponent + 2).
  return normalised(multiply_high(s.significand, atanh_series<terms>(w)), s.exponent + 2, is_negative);
}

/// 2^k for k in [-1022, 1023], exactly.
[[nodiscard]] constexpr double power_of_two(int k) noexcept {
  return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52U);
}

/// The double nearest v, for v whose nearest double is normal and not halfway
/// between two doubles at 128 bits.
[[nodiscard]] constexpr double rounded(const wide& v) noexcept {
  std::uint64_t q = v.significand.high >> 11U;
  int exponent = v.exponent + 75;
  if (((v.significand.high >> 10U) & 1U) != 0) {
    ++q;
  }
  if (q == std::uint64_t{1} << 53U) {
    q >>= 1U;
    ++exponent;
  }
  const double magnitude = static_cast<double>(q) * power_of_two(exponent);
  return v.negative ? -magnitude : magnitude;
}

/// v as high + low: high = rounded(v), low the nearest double to v - high.
struct double_pair {
  double high;
  double low;
};

[[nodiscard]] constexpr double_pair pair_of(const wide& v) noexcept {
  const double high = rounded(v);
  const u128 truncated = shift_left(shift_right(v.significand, 75), 75);
  const u128 rest = subtract(v.significand, truncated);
  const bool up = ((v.significand.high >> 10U) & 1U) != 0;
  const u128 left = up ? subtract(shift_left({0, 1}, 75), rest) : rest;
  if (left == u128{0, 0}) {
    return {high, 0.0};
  }
  const bool low_negative = up != v.negative;
  return {high, rounded(normalised(left, v.exponent, low_negative))};
}

}  // namespace tessalvorin::detail::log1p_wide
