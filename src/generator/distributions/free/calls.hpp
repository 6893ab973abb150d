// SPDX-License-Identifier: MIT
#pragma once

// The free functions of distributions.hpp over either source of words: the
// library's generator (the public functions) or a foreign generator's
// word_source (their compiled foreign forms), for the laws that draw by them.

#include <tessalvorin/distributions.hpp>
#include <tessalvorin/generator_words.hpp>

#include <cstdint>

namespace tessalvorin::detail::free {

inline double normal(generator& g, double mean, double stddev) {
  return tessalvorin::normal(g, mean, stddev);
}
inline double normal(word_source& words, double mean, double stddev) {
  return foreign::normal(words, mean, stddev);
}
inline double exponential(generator& g, double rate) { return tessalvorin::exponential(g, rate); }
inline double exponential(word_source& words, double rate) { return foreign::exponential(words, rate); }
inline double gamma(generator& g, double shape, double scale) { return tessalvorin::gamma(g, shape, scale); }
inline double gamma(word_source& words, double shape, double scale) {
  return foreign::gamma(words, shape, scale);
}
inline std::uint64_t poisson(generator& g, double mean) { return tessalvorin::poisson(g, mean); }
inline std::uint64_t poisson(word_source& words, double mean) { return foreign::poisson(words, mean); }
inline double uniform_real(generator& g, double a, double b) { return tessalvorin::uniform_real(g, a, b); }
inline double uniform_real(word_source& words, double a, double b) {
  return foreign::uniform_real(words, a, b);
}
/// The index `table` draws.
inline std::uint32_t index(const tessalvorin::discrete& table, generator& g) { return table(g); }
inline std::uint32_t index(const tessalvorin::discrete& table, word_source& words) {
  return table.draw(words);
}

}  // namespace tessalvorin::detail::free
