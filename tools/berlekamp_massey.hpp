// SPDX-License-Identifier: MIT
#pragma once

// Berlekamp–Massey over GF(2): the shortest linear recurrence that a bit
// sequence satisfies. Used to derive the generator's characteristic polynomial
// from its output, by the derivation program and by the test that checks the
// embedded table.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tessalvorin::tools {

/// Bits packed 64 to a word, bit i of the sequence at bit i % 64 of word i / 64.
using packed_bits = std::vector<std::uint64_t>;

/// The characteristic polynomial P(x) = x^L + c_1 x^(L-1) + ... + c_L of the
/// shortest recurrence s(t + L) = c_1 s(t + L - 1) + ... + c_L s(t) that the
/// first `count` bits of `sequence` satisfy, packed as coefficients (x^i at bit
/// i). With `count` at least twice the linear complexity the result is the
/// sequence's minimal polynomial.
[[nodiscard]] packed_bits berlekamp_massey(std::span<const std::uint64_t> sequence, std::size_t count);

/// The degree of a packed polynomial; 0 for the zero polynomial.
[[nodiscard]] std::size_t degree(std::span<const std::uint64_t> polynomial) noexcept;

/// Bit `position` of every word that `next` returns, `count` of them, packed.
template <typename Source>
[[nodiscard]] packed_bits bit_sequence(Source&& next, unsigned position, std::size_t count) {
  packed_bits bits((count + 63) / 64);
  for (std::size_t t = 0; t < count; ++t) {
    const std::uint64_t bit = (static_cast<std::uint64_t>(next()) >> position) & 1U;
    bits[t / 64] |= bit << (t % 64);
  }
  return bits;
}

}  // namespace tessalvorin::tools
