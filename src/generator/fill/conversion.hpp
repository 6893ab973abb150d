#pragma once

// to_real of a tempered word, built from its bits in single precision, so that
// it vectorises with integer and float operations alone. With k = y >> 9 and
// r = y mod 512:
//   high = 1 + k 2^-23             (k as the significand of a float in [1, 2))
//   low  = 2^-23 + (r + 0.5) 2^-32 (r and a half unit as the significand below 2^-22)
// high - (1 + 2^-23) = (k - 1) 2^-23 is exact, and adding low gives
// (y + 0.5) 2^-32 rounded once, as to_real rounds it. The walk over every word
// in the tests holds every path to to_real. Internal: not installed.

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

}  // namespace tessalvorin::detail::conversion
