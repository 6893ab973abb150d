// SPDX-License-Identifier: MIT
#pragma once

// The transition of the 64-bit twister (mt19937_64.hpp), a block of 312 words
// at a time, as the standard defines it: X(i) = X(i + m - n) ^ (Y >> 1) ^ (a
// where Y is odd), Y the upper 33 bits of X(i - n) over the lower 31 of
// X(i + 1 - n). Shared by its draws (mt19937_64/), its fill kernels (fill/)
// and its jump kernels. Internal: not installed.

#include <tessalvorin/mt19937_64.hpp>

#include <cstddef>
#include <cstdint>

namespace tessalvorin::detail::twister64 {

inline constexpr std::size_t n = mt19937_64::state_size;
inline constexpr std::size_t m = mt19937_64::shift_size;

inline constexpr std::uint64_t upper_mask = ~std::uint64_t{0} << mt19937_64::mask_bits;
inline constexpr std::uint64_t lower_mask = ~upper_mask;

/// The bits of 312 consecutive words that decide every later one: all but the
/// low 31 bits of the oldest.
inline constexpr std::size_t deciding_bits = n * mt19937_64::word_size - mt19937_64::mask_bits;
static_assert(deciding_bits == 19937);

/// X(i) from X(i + m - n) (`far`), X(i - n) (`upper`) and X(i + 1 - n) (`lower`).
[[nodiscard]] constexpr std::uint64_t twisted(std::uint64_t far, std::uint64_t upper,
                                              std::uint64_t lower) noexcept {
  const std::uint64_t y = (upper & upper_mask) | (lower & lower_mask);
  const std::uint64_t odd = std::uint64_t{0} - (y & 1U);
  return far ^ (y >> 1U) ^ (odd & mt19937_64::xor_mask);
}

/// Writes to `to` the 312 words that follow the 312 of `from` in the
/// sequence. They may not overlap.
inline void next_block(const std::uint64_t* __restrict from, std::uint64_t* __restrict to) noexcept {
  for (std::size_t j = 0; j < n - m; ++j) {
    to[j] = twisted(from[j + m], from[j], from[j + 1]);
  }
  for (std::size_t j = n - m; j < n - 1; ++j) {
    to[j] = twisted(to[j + m - n], from[j], from[j + 1]);
  }
  to[n - 1] = twisted(to[m - 1], from[n - 1], to[0]);
}

}  // namespace tessalvorin::detail::twister64
