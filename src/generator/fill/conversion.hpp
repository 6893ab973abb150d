// SPDX-License-Identifier: MIT
#pragma once

// to_real of a tempered word, built from its bits in single precision, so that
// it vectorises with integer and float operations alone. With k = y >> 9 and
// r = y mod 512:
//   high = 1 + k 2^-23             (k as the significand of a float in [1, 2))
//   low  = 2^-23 + (r + 0.5) 2^-32 (r and a half unit as the significand below 2^-22)
// high - (1 + 2^-23) = (k - 1) 2^-23 is exact, and adding low gives
// (y + 0.5) 2^-32 rounded once, as to_real rounds it. The walk over every word
// in the tests holds every path to to_real.
//
// next_double of a pair of tempered words a, b, built from their bits in
// double precision the same way. With the pair as one 64-bit word
// p = b 2^32 + a, h = a >> 5 and l = b >> 6:
//   high = 1 + h 2^-27         ((p << 20) places h as the significand of a double in [1, 2))
//   low  = 2^-27 + l 2^-53     ((p >> 12) places l as the significand of a double in [2^-27, 2^-26))
// high - (1 + 2^-27) = (h - 1) 2^-27 is exact, and adding low gives
// (h 2^26 + l) 2^-53, which a double holds exactly: next_double's value. Only
// 64-bit shifts, masks and double subtraction and addition, which SSE2 and
// AVX2 have for every lane. Internal: not installed.

#include <bit>
#include <cstdint>

namespace tessalvorin::detail::conversion {

/// y >> high_shift is the significand of `high`, ORed into the bits of 1.0F.
inline constexpr unsigned high_shift = 9;
inline constexpr std::uint32_t one_bits = 0x3F800000U;
/// (y << low_shift) & low_mask places r under the half unit of `low`.
inline constexpr unsigned low_shift = 14;
inline constexpr std::uint32_t low_mask = 0x007FC000U;
/// The bits of 2^-23 + 0.5 2^-32, ORed with r.
inline constexpr std::uint32_t low_bits = 0x34002000U;
/// What `high` is less than the value: 1 + 2^-23.
inline constexpr float high_offset = 1.0F + 0x1p-23F;

[[nodiscard]] constexpr float real_of(std::uint32_t y) noexcept {
  const auto high = std::bit_cast<float>((y >> high_shift) | one_bits);
  const auto low = std::bit_cast<float>(((y << low_shift) & low_mask) | low_bits);
  return (high - high_offset) + low;
}

/// The two words of a pair as one 64-bit word, the first in the low half, as
/// a 64-bit lane holds two consecutive 32-bit words.
[[nodiscard]] constexpr std::uint64_t pair_of(std::uint32_t first, std::uint32_t second) noexcept {
  return (std::uint64_t{second} << 32U) | first;
}

/// (pair << pair_high_shift) & pair_high_mask is h as the significand of `high`.
inline constexpr unsigned pair_high_shift = 20;
inline constexpr std::uint64_t pair_high_mask = 0x000FFFFFFE000000ULL;
inline constexpr std::uint64_t pair_one_bits = 0x3FF0000000000000ULL;
/// (pair >> pair_low_shift) & pair_low_mask is l as the significand of `low`.
inline constexpr unsigned pair_low_shift = 12;
inline constexpr std::uint64_t pair_low_mask = 0x000FFFFFFC000000ULL;
/// The bits of 2^-27.
inline constexpr std::uint64_t pair_low_bits = 0x3E40000000000000ULL;
/// What `high` is less than the value: 1 + 2^-27.
inline constexpr double pair_high_offset = 1.0 + 0x1p-27;

/// next_double's value of the tempered words of `pair`.
[[nodiscard]] constexpr double double_of(std::uint64_t pair) noexcept {
  const auto high = std::bit_cast<double>(((pair << pair_high_shift) & pair_high_mask) | pair_one_bits);
  const auto low = std::bit_cast<double>(((pair >> pair_low_shift) & pair_low_mask) | pair_low_bits);
  return (high - pair_high_offset) + low;
}

/// The 64-bit twister's double of a tempered word x: its upper 53 bits, (x >>
/// 11) 2^-53, exactly. Built from the low 52 of them by the pattern of 2^52
/// (any integer below 2^52 in the low bits of 2^52's bits is the double 2^52
/// plus it) and the top one added as 2^52, since SSE2 and AVX2 have no vector
/// conversion from 64-bit integers; each step is exact.
inline constexpr std::uint64_t two_52_bits = 0x4330000000000000ULL;
inline constexpr double two_52 = 0x1p52;
inline constexpr std::uint64_t below_2_52 = (std::uint64_t{1} << 52U) - 1U;
inline constexpr unsigned word_double_shift = 11;
inline constexpr double unit_53 = 0x1p-53;

[[nodiscard]] constexpr double double_of_word(std::uint64_t word) noexcept {
  const std::uint64_t upper = word >> word_double_shift;
  const std::uint64_t top = (std::uint64_t{0} - (upper >> 52U)) & two_52_bits;
  return ((std::bit_cast<double>(two_52_bits | (upper & below_2_52)) - two_52) + std::bit_cast<double>(top)) *
         unit_53;
}

}  // namespace tessalvorin::detail::conversion
