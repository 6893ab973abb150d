// SPDX-License-Identifier: MIT
#pragma once

// What the squarings share: the reduction of a product of two residues
// modulo P. Internal: not installed.

#include "jump/polynomial.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace tessalvorin::detail::fold {

inline constexpr std::size_t word_bits = 64;
inline constexpr std::size_t product_words = 2 * residue_words;

/// A product of two residues, before its reduction.
using product = std::array<std::uint64_t, product_words>;

/// Bits of the top residue word at and above x^19937.
inline constexpr std::uint32_t top_bit = characteristic_degree % word_bits;
inline constexpr std::uint64_t below_top = (std::uint64_t{1} << top_bit) - 1;
static_assert(characteristic_exponents.front() == characteristic_degree);
static_assert(top_bit != 0);

/// P = x^19937 + T(x), with T of degree 19314: the terms of T.
inline constexpr std::size_t tail_terms = characteristic_exponents.size() - 1;

/// A product word at index c >= residue_words stands for x^(64 c) =
/// x^(64 (c - 312)) x^31 x^19937, congruent to x^(64 (c - 312)) x^31 T(x). Each
/// term of x^31 T is a word offset and a shift within the word; terms that
/// share a shift share one shifted copy of the word being folded.
struct term {
  std::uint32_t shift;
  std::uint32_t word;
};
inline constexpr std::uint32_t offset = residue_words * word_bits - characteristic_degree;  // 31

inline constexpr std::array<term, tail_terms> terms = [] {
  std::array<term, tail_terms> all{};
  for (std::size_t i = 0; i < tail_terms; ++i) {
    const std::uint32_t e = characteristic_exponents[i + 1] + offset;
    all[i] = term{static_cast<std::uint32_t>(e % word_bits), static_cast<std::uint32_t>(e / word_bits)};
  }
  std::sort(all.begin(), all.end(),
            [](term a, term b) { return a.shift != b.shift ? a.shift < b.shift : a.word < b.word; });
  return all;
}();

/// The highest word offset of a term.
inline constexpr std::uint32_t highest_word = (characteristic_exponents[1] + offset) / word_bits;

/// words += value T(x) x^0, for a value below 2^64: every term lands below x^19377.
inline void add_times_tail(std::uint64_t* words, std::uint64_t value) noexcept {
  for (std::size_t i = 1; i < characteristic_exponents.size(); ++i) {
    const std::uint32_t e = characteristic_exponents[i];
    const std::uint32_t shift = e % word_bits;
    words[e / word_bits] ^= value << shift;
    if (shift != 0) {
      words[e / word_bits + 1] ^= value >> (word_bits - shift);
    }
  }
}

/// The bits of word 311 at and above x^19937 (31 of them), times T.
inline void fold_top_word(std::uint64_t* words) noexcept {
  const std::uint64_t top = words[residue_words - 1] >> top_bit;
  words[residue_words - 1] &= below_top;
  if (top != 0) {
    add_times_tail(words, top);
  }
}

}  // namespace tessalvorin::detail::fold
