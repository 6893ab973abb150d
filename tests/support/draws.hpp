// SPDX-License-Identifier: MIT
#pragma once

// Draws one at a time, as the tests' reference for everything that draws.

#include <tessalvorin/engine.hpp>
#include <tessalvorin/generator.hpp>
#include <tessalvorin/portable.hpp>

#include "expected.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

namespace draws {

/// A generator seeded with the key of the published words.
inline tessalvorin::generator seeded() { return tessalvorin::generator(expected::key); }

/// The next `count` words of `g`, drawn one at a time.
inline std::vector<std::uint32_t> drawn_words(tessalvorin::generator& g, std::size_t count) {
  std::vector<std::uint32_t> words(count);
  std::generate(words.begin(), words.end(), [&g] { return tessalvorin::next_word(g); });
  return words;
}

/// The next `count` words of `e`, drawn one at a time.
inline std::vector<std::uint32_t> drawn_words(tessalvorin::engine& e, std::size_t count) {
  std::vector<std::uint32_t> words(count);
  std::generate(words.begin(), words.end(), [&e] { return e(); });
  return words;
}

/// Values as their bit patterns, so that comparisons are bit-exact.
inline std::vector<std::uint32_t> bits_of(std::span<const float> values) {
  std::vector<std::uint32_t> bits(values.size());
  std::transform(values.begin(), values.end(), bits.begin(),
                 [](float value) { return std::bit_cast<std::uint32_t>(value); });
  return bits;
}

/// The next `count` values of `g`, drawn one at a time, as their bit patterns.
inline std::vector<std::uint32_t> drawn_reals(tessalvorin::generator& g, std::size_t count) {
  std::vector<float> values(count);
  std::generate(values.begin(), values.end(), [&g] { return tessalvorin::mersenne_twister(g); });
  return bits_of(values);
}

/// Doubles as their bit patterns, so that comparisons are bit-exact.
inline std::vector<std::uint64_t> bits_of(std::span<const double> values) {
  std::vector<std::uint64_t> bits(values.size());
  std::transform(values.begin(), values.end(), bits.begin(),
                 [](double value) { return std::bit_cast<std::uint64_t>(value); });
  return bits;
}

/// The next `count` values of `next_double(g)`, drawn one at a time, as their bit patterns.
inline std::vector<std::uint64_t> drawn_doubles(tessalvorin::generator& g, std::size_t count) {
  std::vector<double> values(count);
  std::generate(values.begin(), values.end(), [&g] { return tessalvorin::next_double(g); });
  return bits_of(values);
}

/// Draws `count` words from `g` and forgets them.
inline void skip(tessalvorin::generator& g, std::uint64_t count) {
  for (std::uint64_t n = 0; n < count; ++n) {
    (void)tessalvorin::next_word(g);
  }
}

/// `g` as it is after `count` draws.
inline tessalvorin::generator skipped(tessalvorin::generator g, std::uint64_t count) {
  skip(g, count);
  return g;
}

/// The state word that tempers to `y`: each step of the tempering undone, the
/// shifts to the left and right repeated until every bit has been recovered.
constexpr std::uint32_t untempered(std::uint32_t y) {
  y ^= y >> 18U;
  y ^= (y << 15U) & 0xEFC60000U;
  std::uint32_t x = y;
  for (int step = 0; step < 4; ++step) {
    x = y ^ ((x << 7U) & 0x9D2C5680U);
  }
  y = x;
  for (int step = 0; step < 2; ++step) {
    x = y ^ (x >> 11U);
  }
  return x;
}

}  // namespace draws
