// SPDX-License-Identifier: MIT
#pragma once

// The work the Monte Carlo examples share: an estimate of pi from a fixed number
// of points of one seeded sequence, split into fixed chunks. Each chunk reaches
// its stretch of the sequence with `discard`, so any worker can count any chunk
// and the sum of the counts does not depend on who counted what.

#include <tessalvorin/generator.hpp>
#include <tessalvorin/jump.hpp>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

namespace monte_carlo {

inline constexpr std::uint32_t seed = 20240611;
inline constexpr std::uint64_t chunks = 64;
inline constexpr std::uint64_t points_per_chunk = std::uint64_t{1} << 18U;
inline constexpr std::uint64_t draws_per_point = 2;

/// Points of chunk `chunk` that fall inside the quarter circle of radius 1.
inline std::uint64_t hits_in_chunk(const tessalvorin::generator& base, std::uint64_t chunk) {
  tessalvorin::generator g = base;
  tessalvorin::discard(g, chunk * points_per_chunk * draws_per_point);
  std::uint64_t hits = 0;
  for (std::uint64_t i = 0; i < points_per_chunk; ++i) {
    // 31-bit coordinates, so that x^2 + y^2 fits in 64 bits.
    const std::uint64_t x = tessalvorin::next_word(g) >> 1U;
    const std::uint64_t y = tessalvorin::next_word(g) >> 1U;
    hits += x * x + y * y < (std::uint64_t{1} << 62U) ? 1 : 0;
  }
  return hits;
}

/// The line both examples print: the same for any number of workers.
inline void print_estimate(std::uint64_t hits) {
  const std::uint64_t points = chunks * points_per_chunk;
  std::printf("pi is about %.12f: %llu of %llu points inside, seed %u, %llu chunks\n",
              4.0 * static_cast<double>(hits) / static_cast<double>(points),
              static_cast<unsigned long long>(hits), static_cast<unsigned long long>(points), seed,
              static_cast<unsigned long long>(chunks));
}

/// A worker count from the command line, or `fallback`; 0 when it is not a
/// positive number.
inline unsigned worker_count(int argc, char** argv, unsigned fallback) {
  if (argc < 2) {
    return fallback;
  }
  try {
    const unsigned long n = std::stoul(argv[1]);
    return n > 0 && n <= 4096 ? static_cast<unsigned>(n) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace monte_carlo
