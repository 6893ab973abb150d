// SPDX-License-Identifier: MIT
#pragma once

// The unsigned integers of the jumps: counts of draws and of blocks, and
// exponents of x, up to 2^256 - 1. Internal: not installed.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace tessalvorin::detail {

/// An unsigned integer below 2^256, in four 64-bit words, least significant
/// first. Arithmetic is modulo 2^256.
struct multiword {
  static constexpr std::size_t word_count = 4;
  static constexpr std::size_t word_bits = 64;

  std::array<std::uint64_t, word_count> words{};

  [[nodiscard]] constexpr bool is_zero() const noexcept {
    return std::all_of(words.begin(), words.end(), [](std::uint64_t w) { return w == 0; });
  }

  /// Whether the value is below 2^64.
  [[nodiscard]] constexpr bool fits_in_word() const noexcept {
    return std::all_of(words.begin() + 1, words.end(), [](std::uint64_t w) { return w == 0; });
  }

  /// The number of bits up to the highest set one; 0 for 0.
  [[nodiscard]] constexpr std::size_t bit_length() const noexcept {
    for (std::size_t i = word_count; i > 0; --i) {
      if (words[i - 1] != 0) {
        return (i - 1) * word_bits + static_cast<std::size_t>(std::bit_width(words[i - 1]));
      }
    }
    return 0;
  }

  /// Bit `i`, for i below 256.
  [[nodiscard]] constexpr bool bit(std::size_t i) const noexcept {
    return ((words[i / word_bits] >> (i % word_bits)) & 1U) != 0;
  }

  /// Flips bit `i`, for i below 256.
  constexpr void flip(std::size_t i) noexcept { words[i / word_bits] ^= std::uint64_t{1} << (i % word_bits); }

  /// The value minus 1, with a borrow through every word.
  constexpr void decrement() noexcept {
    for (std::uint64_t& word : words) {
      if (word-- != 0) {
        return;
      }
    }
  }

  /// The value plus `a`, with a carry through every word.
  constexpr void add(std::uint64_t a) noexcept {
    for (std::uint64_t& word : words) {
      const std::uint64_t before = word;
      word += a;
      if (word >= before) {
        return;
      }
      a = 1;
    }
  }

  /// The value times `m`.
  constexpr void multiply(std::uint32_t m) noexcept {
    std::uint64_t carry = 0;
    for (std::uint64_t& word : words) {
      const std::uint64_t low = (word & 0xFFFFFFFFU) * m + carry;
      const std::uint64_t high = (word >> 32U) * m + (low >> 32U);
      word = (low & 0xFFFFFFFFU) | (high << 32U);
      carry = high >> 32U;
    }
  }

  /// The value divided by `d` (not 0), rounded down; returns the remainder.
  /// Works on 32-bit halves, so that no step overflows.
  constexpr std::uint32_t divide(std::uint32_t d) noexcept {
    std::uint64_t remainder = 0;
    for (std::size_t i = word_count; i > 0; --i) {
      std::uint64_t quotient = 0;
      for (unsigned half = 2; half > 0; --half) {
        const std::uint64_t part = (remainder << 32U) | ((words[i - 1] >> (32U * (half - 1))) & 0xFFFFFFFFU);
        quotient = (quotient << 32U) | (part / d);
        remainder = part % d;
      }
      words[i - 1] = quotient;
    }
    return static_cast<std::uint32_t>(remainder);
  }

  friend constexpr bool operator==(const multiword&, const multiword&) noexcept = default;
};

}  // namespace tessalvorin::detail
