// SPDX-License-Identifier: MIT
#pragma once

// The MT19937 regeneration of the 624-word state block (Matsumoto and
// Nishimura, 1998), shared by the single draws, the fills and the jumps.
// Internal: not installed.

#include <tessalvorin/generator.hpp>

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessalvorin::detail {

/// 624 consecutive words of the sequence (before tempering): a state block.
using state_block = std::array<std::uint32_t, mt19937_parameters::state_size>;

inline constexpr std::uint32_t upper_mask = ~std::uint32_t{0} << mt19937_parameters::mask_bits;
inline constexpr std::uint32_t lower_mask = ~upper_mask;

/// The twist of one word: the upper bit of `upper` over the lower bits of
/// `lower`, shifted right by one, the matrix mixed in where `lower` is odd (its
/// lowest bit spread over the word by an arithmetic shift), and `far` mixed in;
/// spelt so that the baseline vector code is short.
[[nodiscard]] constexpr std::uint32_t twisted(std::uint32_t far, std::uint32_t upper,
                                              std::uint32_t lower) noexcept {
  const std::uint32_t s = lower ^ ((lower ^ upper) & upper_mask);
  const auto odd = static_cast<std::uint32_t>(static_cast<std::int32_t>(lower << 31U) >> 31U);
  return far ^ (s >> 1U) ^ (odd & mt19937_parameters::xor_mask);
}

/// The inverse of the twist's matrix: from `twisted(far, upper, lower) ^ far`,
/// the upper bit of `upper` over the lower bits of `lower`. The matrix's output
/// has its top bit set exactly where it mixed `xor_mask` in, since the shifted
/// word's top bit is 0 and the mask's is 1.
[[nodiscard]] constexpr std::uint32_t untwisted(std::uint32_t mixed) noexcept {
  static_assert((mt19937_parameters::xor_mask & upper_mask) == upper_mask);
  const bool odd = (mixed & upper_mask) != 0;
  const std::uint32_t shifted = odd ? mixed ^ mt19937_parameters::xor_mask : mixed;
  return (shifted << 1U) | (odd ? 1U : 0U);
}

/// Twists the block in place, handing each new word to `put` with its index
/// once it is written back. Three plain loops, so that the compiler sees the
/// fixed distances between the words read and written and vectorises the
/// first two.
template <class Put>
void twist_block_with(std::uint32_t* block, Put put) noexcept {
  constexpr std::size_t n = mt19937_parameters::state_size;
  constexpr std::size_t m = mt19937_parameters::shift_size;
  for (std::size_t j = 0; j < n - m; ++j) {
    block[j] = twisted(block[j + m], block[j], block[j + 1]);
    put(j, block[j]);
  }
  for (std::size_t j = n - m; j < n - 1; ++j) {
    block[j] = twisted(block[j + m - n], block[j], block[j + 1]);
    put(j, block[j]);
  }
  block[n - 1] = twisted(block[m - 1], block[n - 1], block[0]);
  put(n - 1, block[n - 1]);
}

/// Twists the block in place.
inline void twist_block(std::uint32_t* block) noexcept {
  twist_block_with(block, [](std::size_t, std::uint32_t) {});
}

/// Writes to `to` the block that follows `from` in the sequence. They may not overlap.
inline void next_block(const std::uint32_t* __restrict from, std::uint32_t* __restrict to) noexcept {
  constexpr std::size_t n = mt19937_parameters::state_size;
  constexpr std::size_t m = mt19937_parameters::shift_size;
  for (std::size_t j = 0; j < n - m; ++j) {
    to[j] = twisted(from[j + m], from[j], from[j + 1]);
  }
  for (std::size_t j = n - m; j < n - 1; ++j) {
    to[j] = twisted(to[j + m - n], from[j], from[j + 1]);
  }
  to[n - 1] = twisted(to[m - 1], from[n - 1], to[0]);
}

}  // namespace tessalvorin::detail
