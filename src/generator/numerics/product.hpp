// SPDX-License-Identifier: MIT
#pragma once

// The whole product of two 64-bit words, from the four products of their
// 32-bit halves: no 128-bit type, which 32-bit targets lack.

#include <cstdint>

namespace tessalvorin::detail {

/// a b exactly, as its high and low 64-bit words.
struct word_product {
  std::uint64_t high;
  std::uint64_t low;
};

[[nodiscard]] constexpr word_product multiply_words(std::uint64_t a, std::uint64_t b) noexcept {
  constexpr std::uint64_t half = 0xFFFFFFFFU;
  const std::uint64_t low_low = (a & half) * (b & half);
  const std::uint64_t low_high = (a & half) * (b >> 32U);
  const std::uint64_t high_low = (a >> 32U) * (b & half);
  const std::uint64_t high_high = (a >> 32U) * (b >> 32U);
  const std::uint64_t middle = (low_low >> 32U) + (low_high & half) + (high_low & half);
  return {high_high + (low_high >> 32U) + (high_low >> 32U) + (middle >> 32U),
          (middle << 32U) | (low_low & half)};
}

}  // namespace tessalvorin::detail
