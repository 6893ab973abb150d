// SPDX-License-Identifier: MIT
#pragma once

// The series the golden tables of the distributions hold: for each, the function
// drawn, from which seed, and what is recorded of it (its first values exactly,
// a digest of the next 100,000 bit patterns, and the generator's next word
// after them, which shows how many words the draws took). Shared by the
// distributions test and by a caller built with -ffast-math that checks the same
// tables.

#include <tessalvorin/distributions.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <span>
#include <string_view>
#include <vector>

namespace tessalvorin::testing {

inline constexpr std::size_t shown_values = 8;
inline constexpr std::size_t digested_values = 100000;
inline constexpr std::size_t series_values = shown_values + digested_values;

struct series {
  std::string_view name;
  std::uint32_t seed;
  double (*draw)(generator&);
};

struct observed {
  std::array<double, shown_values> first;
  std::uint64_t digest;
  std::uint32_t next_word;
};

/// Folds each value's bit pattern into a 64-bit digest (FNV-1a on whole words).
inline std::uint64_t digest_of(std::span<const double> values) {
  std::uint64_t h = 0xCBF29CE484222325U;
  for (const double v : values) {
    h = (h ^ std::bit_cast<std::uint64_t>(v)) * 0x100000001B3U;
  }
  return h;
}

/// What is recorded of `values` (series_values of them) drawn from `g`.
inline observed record(std::span<const double> values, generator& g) {
  observed o{};
  std::copy_n(values.begin(), shown_values, o.first.begin());
  o.digest = digest_of(values.subspan(shown_values));
  o.next_word = next_word(g);
  return o;
}

/// Whether two records agree to the bit.
inline bool same_bits(const observed& a, const observed& b) {
  for (std::size_t i = 0; i < shown_values; ++i) {
    if (std::bit_cast<std::uint64_t>(a.first[i]) != std::bit_cast<std::uint64_t>(b.first[i])) {
      return false;
    }
  }
  return a.digest == b.digest && a.next_word == b.next_word;
}

/// The record of `s`: series_values draws from a generator seeded with s.seed.
inline observed observe(const series& s) {
  generator g(s.seed);
  std::vector<double> values(series_values);
  for (double& v : values) {
    v = s.draw(g);
  }
  return record(values, g);
}

/// The record of one fill_normal of series_values values from `seed`.
inline observed observe_fill_normal(std::uint32_t seed) {
  generator g(seed);
  std::vector<double> values(series_values);
  fill_normal(g, values);
  return record(values, g);
}

namespace draws {
inline double shuffled_digits(generator& g) {
  std::array<int, 10> digits{};
  std::iota(digits.begin(), digits.end(), 0);
  shuffle(digits.begin(), digits.end(), g);
  double encoded = 0.0;
  for (const int d : digits) {
    encoded = encoded * 10.0 + d;
  }
  return encoded;
}
inline double weighted_index(generator& g) {
  static const std::array<double, 5> weights{1.0, 0.0, 2.5, 7.0, 0.5};
  static const discrete table(weights);
  return table(g);
}
}  // namespace draws

inline constexpr double largest = std::numeric_limits<double>::max();

inline const std::array<series, 26> all_series{{
    {"normal", 5489, [](generator& g) { return normal(g); }},
    {"normal(10, 2.5)", 1, [](generator& g) { return normal(g, 10.0, 2.5); }},
    {"exponential", 5489, [](generator& g) { return exponential(g); }},
    {"exponential(0.25)", 2, [](generator& g) { return exponential(g, 0.25); }},
    {"uniform_real(-3, 5)", 3, [](generator& g) { return uniform_real(g, -3.0, 5.0); }},
    {"uniform_real(-max, max)", 4, [](generator& g) { return uniform_real(g, -largest, largest); }},
    {"bernoulli(0.3)", 5, [](generator& g) { return bernoulli(g, 0.3) ? 1.0 : 0.0; }},
    {"gamma(0.5, 1)", 6, [](generator& g) { return gamma(g, 0.5, 1.0); }},
    {"gamma(1, 1)", 7, [](generator& g) { return gamma(g, 1.0, 1.0); }},
    {"gamma(2.5, 2)", 8, [](generator& g) { return gamma(g, 2.5, 2.0); }},
    {"gamma(30, 0.1)", 9, [](generator& g) { return gamma(g, 30.0, 0.1); }},
    {"gamma(0.01, 1)", 10, [](generator& g) { return gamma(g, 0.01, 1.0); }},
    {"poisson(0)", 11, [](generator& g) { return static_cast<double>(poisson(g, 0.0)); }},
    {"poisson(0.5)", 12, [](generator& g) { return static_cast<double>(poisson(g, 0.5)); }},
    {"poisson(4)", 13, [](generator& g) { return static_cast<double>(poisson(g, 4.0)); }},
    {"poisson(9.99)", 14, [](generator& g) { return static_cast<double>(poisson(g, 9.99)); }},
    {"poisson(10)", 15, [](generator& g) { return static_cast<double>(poisson(g, 10.0)); }},
    {"poisson(37.5)", 16, [](generator& g) { return static_cast<double>(poisson(g, 37.5)); }},
    {"poisson(1e6)", 17, [](generator& g) { return static_cast<double>(poisson(g, 1e6)); }},
    {"poisson(2^44)", 18, [](generator& g) { return static_cast<double>(poisson(g, poisson_mean_limit)); }},
    {"discrete(1, 0, 2.5, 7, 0.5)", 19, draws::weighted_index},
    {"shuffle(0..9)", 20, draws::shuffled_digits},
    {"uniform_below_64(2^32 + 1)", 21,
     [](generator& g) { return static_cast<double>(uniform_below_64(g, 0x100000001U)); }},
    {"uniform_below_64(2^52 + 3)", 22,
     [](generator& g) { return static_cast<double>(uniform_below_64(g, 0x10000000000003U)); }},
    {"uniform_below_64(2^64 - 1) / 2^11", 23,
     [](generator& g) { return static_cast<double>(uniform_below_64(g, 0xFFFFFFFFFFFFFFFFU) >> 11U); }},
    {"uniform_below_64(3 * 2^62) / 2^11", 24,
     [](generator& g) { return static_cast<double>(uniform_below_64(g, 0xC000000000000000U) >> 11U); }},
}};

}  // namespace tessalvorin::testing
