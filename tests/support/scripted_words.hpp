// SPDX-License-Identifier: MIT
#pragma once

// Generators whose next words are chosen: a test drives each branch of a
// sampler (a rejection at its edge, the top of the unit interval, a tail taken
// twice) with the words that reach it.

#include <tessalvorin/generator.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>

namespace tessalvorin::testing {

/// The block word whose tempered form is `word` (tempering undone step by step).
constexpr std::uint32_t untempered(std::uint32_t word) noexcept {
  std::uint32_t y = word;
  y ^= y >> mt19937_parameters::tempering_l;
  // y ^= (y << 15) & c undone: c's set bits are all at 17 or above, so once.
  y ^= (y << mt19937_parameters::tempering_t) & mt19937_parameters::tempering_c;
  // y ^= (y << 7) & b undone, seven bits at a time.
  std::uint32_t x = y;
  for (int i = 0; i < 4; ++i) {
    x = y ^ ((x << mt19937_parameters::tempering_s) & mt19937_parameters::tempering_b);
  }
  // y ^= y >> 11 undone, eleven bits at a time.
  std::uint32_t z = x;
  for (int i = 0; i < 2; ++i) {
    z = x ^ (z >> mt19937_parameters::tempering_u);
  }
  return z;
}

/// A seeded generator whose next draws are `words`, in order (at most 624):
/// they end its block, whose other words are those of `generator(seed)`'s
/// first block, so that the state is not degenerate and the draws after them
/// go on from the regenerated block.
inline generator scripted(std::span<const std::uint32_t> words, std::uint32_t seed = 5489) {
  if (words.size() > mt19937_parameters::state_size) {
    throw std::length_error("scripted: at most 624 words");
  }
  generator g(seed);
  (void)next_word(g);  // regenerates the block
  const std::size_t start = mt19937_parameters::state_size - words.size();
  for (std::size_t i = 0; i < words.size(); ++i) {
    g.state.vector_n[start + i] = untempered(words[i]);
  }
  g.state.condition = static_cast<std::int32_t>(start);
  return g;
}

inline generator scripted(std::initializer_list<std::uint32_t> words, std::uint32_t seed = 5489) {
  return scripted(std::span<const std::uint32_t>(words.begin(), words.size()), seed);
}

/// A generator whose block is zeros but for word 0, as a caller can write it,
/// and whose next word is word 1: unless bit 31 of word 0 is set, all its
/// significant state bits are zero and only zero words come from it.
inline generator degenerate(std::uint32_t first_word = 0) {
  generator g(1);
  g.state.vector_n.fill(0U);
  g.state.vector_n[0] = first_word;
  g.state.condition = 1;
  return g;
}

/// The two words a, b from which unit = ((a >> 5) 2^26 + (b >> 6)) / 2^53 is
/// m / 2^53 (m below 2^53).
constexpr std::array<std::uint32_t, 2> unit_words(std::uint64_t m) noexcept {
  return {static_cast<std::uint32_t>((m >> 26U) << 5U), static_cast<std::uint32_t>((m & 0x3FFFFFFU) << 6U)};
}

/// The largest unit, 1 - 2^-53.
inline constexpr std::uint64_t top_unit = (std::uint64_t{1} << 53U) - 1U;

}  // namespace tessalvorin::testing
