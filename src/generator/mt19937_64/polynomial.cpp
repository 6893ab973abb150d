// SPDX-License-Identifier: MIT
#include "mt19937_64/polynomial.hpp"

#include "core/twist_64.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

namespace tessalvorin::detail::twister64 {

void square_generic(residue& a) noexcept { twister_modulus::square(a); }

void multiply_by_x(residue& a) noexcept { twister_modulus::shift_up(a, 1); }

std::size_t squarings_for(const multiword& exponent) noexcept {
  return twister_modulus::squarings_for(exponent);
}

residue power_of_x(const multiword& exponent, square_kernel square) {
  return twister_modulus::power_of_x(exponent, square);
}

namespace {

// Two consecutive blocks of the sequence, X(i - 312 + 312 k) .. X(i + 311 +
// 312 k): the window X(i - 311 + t) .. X(i + t) of every term x^t with
// t / 312 = k starts within them, at word t % 312 + 1.
constexpr std::size_t span = 2 * n;

// The terms of g are taken four at a time: sums[p][t] is the sum of the words
// t + b of the two blocks over the bits b of p, so that one window of sums[p]
// adds up to four windows of the sequence.
struct window_sums {
  std::array<std::array<std::uint64_t, span>, 16> sums;
};
static_assert(n % 4 == 0);

void fill_window_sums(window_sums& w) noexcept {
  const auto& words = w.sums[1];
  for (std::uint32_t p = 2; p < 16; ++p) {
    const std::uint32_t rest = p & (p - 1);
    const auto b = static_cast<std::size_t>(std::countr_zero(p));
    auto& target = w.sums[p];
    if (rest == 0) {
      std::copy(words.begin() + static_cast<std::ptrdiff_t>(b), words.end(), target.begin());
    } else {
      const auto& lower = w.sums[rest];
      for (std::size_t t = 0; t + 3 < span; ++t) {
        target[t] = lower[t] ^ words[t + b];
      }
    }
  }
}

// The windows of one pair of blocks, at most one for each four terms.
using windows = std::array<const std::uint64_t*, n / 4>;

// The sum is kept a tile at a time, in registers where the compiler can.
constexpr std::size_t tile = 24;
static_assert(n % tile == 0);

#if defined(__GNUC__) || defined(__clang__)
using lanes = std::uint64_t __attribute__((vector_size(16)));
constexpr std::size_t tile_lanes = tile / 2;

void add_windows(state_words& sum, const windows& from, std::size_t count) noexcept {
  for (std::size_t start = 0; start < n; start += tile) {
    lanes acc[tile_lanes];
    std::memcpy(&acc[0], sum.data() + start, sizeof acc);
    for (std::size_t w = 0; w < count; ++w) {
      const std::uint64_t* words = from[w] + start;
#pragma GCC unroll 12
      for (std::size_t q = 0; q < tile_lanes; ++q) {
        lanes part;
        std::memcpy(&part, words + 2 * q, sizeof part);
        acc[q] ^= part;
      }
    }
    std::memcpy(sum.data() + start, &acc[0], sizeof acc);
  }
}
#else
void add_windows(state_words& sum, const windows& from, std::size_t count) noexcept {
  for (std::size_t w = 0; w < count; ++w) {
    for (std::size_t j = 0; j < n; ++j) {
      sum[j] ^= from[w][j];
    }
  }
}
#endif

}  // namespace

state_words jumped_generic(const state_words& state, const residue& g) {
  const auto w = std::make_unique_for_overwrite<window_sums>();
  auto& words = w->sums[1];
  std::copy(state.begin(), state.end(), words.begin());
  next_block(words.data(), words.data() + n);
  state_words sum{};
  windows from{};
  for (std::size_t k = 0; k * n < characteristic_degree; ++k) {
    fill_window_sums(*w);
    std::size_t count = 0;
    for (std::size_t q = 0; q < n / 4; ++q) {
      const std::size_t t = k * n + 4 * q;
      if (t >= characteristic_degree) {
        break;
      }
      const auto pattern = static_cast<std::size_t>((g[t / 64] >> (t % 64)) & 15U);
      if (pattern != 0) {
        from[count++] = w->sums[pattern].data() + 4 * q + 1;
      }
    }
    add_windows(sum, from, count);
    std::copy(words.begin() + n, words.end(), words.begin());
    next_block(words.data(), words.data() + n);
  }
  return sum;
}

}  // namespace tessalvorin::detail::twister64
