// SPDX-License-Identifier: MIT
#pragma once

// The reduction of ln(1 + x) to a table of 128 intervals: 1 + x = 2^exponent m
// with m in [c, 2c), c = 0.708984375, and m in one of 128 intervals, each with a
// reciprocal r of 25 bits at most and ln r. The method: docs/elementary.md,
// "ln(1 + x)".

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace tessalvorin::detail::log1p_reduction {

inline constexpr std::size_t intervals = 128;
inline constexpr unsigned interval_shift = 45;  // 2^45 doubles in an interval: 2^-8 of m below 1, 2^-7 above

/// 1 is the middle of interval 74, [1 - 2^-9, 1 + 2^-8), whose reciprocal is 1.
inline constexpr std::size_t interval_of_one = 74;
inline constexpr std::uint64_t one_bits = 0x3FF0'0000'0000'0000U;
inline constexpr std::uint64_t offset =
    one_bits - (std::uint64_t{2 * interval_of_one + 1} << (interval_shift - 1));

/// An interval's reciprocal r and -ln r as high + low.
struct entry {
  double reciprocal;
  double log_high;
  double log_low;
};

/// A positive normal h as 2^exponent m, m in [c, 2c), and the interval of m.
struct reduced {
  int exponent;
  double m;
  std::size_t interval;
};

[[nodiscard]] constexpr reduced reduce(double h) noexcept {
  const auto bits = std::bit_cast<std::uint64_t>(h);
  const std::uint64_t from = bits - offset;
  const auto exponent = static_cast<int>(static_cast<std::int64_t>(from) >> 52U);
  const std::uint64_t m_bits =
      bits - (static_cast<std::uint64_t>(static_cast<std::int64_t>(exponent)) << 52U);
  return {exponent, std::bit_cast<double>(m_bits),
          static_cast<std::size_t>((from >> interval_shift) % intervals)};
}

/// The middle of interval i (exactly, in the doubles' order, which within a binade is the values').
[[nodiscard]] constexpr double middle(std::size_t i) noexcept {
  return std::bit_cast<double>(offset + (static_cast<std::uint64_t>(2 * i + 1) << (interval_shift - 1)));
}

/// The reciprocal of interval i: 1/middle rounded to a multiple of 2^-24 (1 for the interval of one).
[[nodiscard]] constexpr double reciprocal(std::size_t i) noexcept {
  if (i == interval_of_one) {
    return 1.0;
  }
  constexpr double whole = 0x1p52;  // adding and taking it away rounds to a whole number
  const double scaled = 0x1p24 / middle(i);
  return ((scaled + whole) - whole) * 0x1p-24;
}

}  // namespace tessalvorin::detail::log1p_reduction
