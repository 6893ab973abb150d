// SPDX-License-Identifier: MIT
#include "jump/kernels.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

namespace tessalvorin::detail {

namespace {

// Two consecutive blocks of the sequence, x(624 k) .. x(624 k + 1247): every
// window x(1 + i) .. x(1 + i + 623) for a term x^i with i / 624 = k lies
// within them.
constexpr std::size_t span = 2 * mt19937_parameters::state_size;

// The terms of g are taken four at a time: sums[p][t] is the sum of the words
// t + r of the two blocks over the bits r of p, so that one window of sums[p]
// adds up to four windows of the sequence.
struct window_sums {
  std::array<std::array<std::uint32_t, span>, 16> sums;
};
static_assert(sizeof(window_sums) <= std::size_t{128} * 1024);
static_assert(mt19937_parameters::state_size % 4 == 0);

void fill_window_sums(window_sums& w) noexcept {
  const auto& words = w.sums[1];
  for (std::uint32_t p = 2; p < 16; ++p) {
    const std::uint32_t rest = p & (p - 1);
    const auto r = static_cast<std::size_t>(std::countr_zero(p));
    auto& target = w.sums[p];
    if (rest == 0) {
      std::copy(words.begin() + static_cast<std::ptrdiff_t>(r), words.end(), target.begin());
    } else {
      const auto& lower = w.sums[rest];
      for (std::size_t t = 0; t + 3 < span; ++t) {
        target[t] = lower[t] ^ words[t + r];
      }
    }
  }
}

struct window {
  const std::uint32_t* words;
};

// The sum is kept a tile at a time, in registers where the compiler can.
constexpr std::size_t tile = 48;
static_assert(mt19937_parameters::state_size % tile == 0);

#if defined(__GNUC__) || defined(__clang__)
using lanes = std::uint32_t __attribute__((vector_size(16)));
constexpr std::size_t tile_lanes = tile / 4;

void add_windows(state_block& sum, const std::array<window, mt19937_parameters::state_size / 4>& windows,
                 std::size_t count) noexcept {
  for (std::size_t start = 0; start < mt19937_parameters::state_size; start += tile) {
    lanes acc[tile_lanes];
    std::memcpy(&acc[0], sum.data() + start, sizeof acc);
    for (std::size_t w = 0; w < count; ++w) {
      const std::uint32_t* words = windows[w].words + start;
#pragma GCC unroll 12
      for (std::size_t q = 0; q < tile_lanes; ++q) {
        lanes part;
        std::memcpy(&part, words + 4 * q, sizeof part);
        acc[q] ^= part;
      }
    }
    std::memcpy(sum.data() + start, &acc[0], sizeof acc);
  }
}
#else
void add_windows(state_block& sum, const std::array<window, mt19937_parameters::state_size / 4>& windows,
                 std::size_t count) noexcept {
  for (std::size_t w = 0; w < count; ++w) {
    for (std::size_t j = 0; j < mt19937_parameters::state_size; ++j) {
      sum[j] ^= windows[w].words[j];
    }
  }
}
#endif

}  // namespace

void jump_block_generic(state_block& block, const residue& g) {
  const auto w = std::make_unique_for_overwrite<window_sums>();
  auto& words = w->sums[1];
  std::copy(block.begin(), block.end(), words.begin());
  next_block(words.data(), words.data() + mt19937_parameters::state_size);
  state_block sum{};
  std::array<window, mt19937_parameters::state_size / 4> windows{};
  for (std::size_t k = 0; k * mt19937_parameters::state_size < characteristic_degree; ++k) {
    fill_window_sums(*w);
    std::size_t count = 0;
    for (std::size_t m = 0; m < mt19937_parameters::state_size / 4; ++m) {
      const std::size_t i = k * mt19937_parameters::state_size + 4 * m;
      if (i >= characteristic_degree) {
        break;
      }
      const auto pattern = static_cast<std::size_t>((g[i / 64] >> (i % 64)) & 15U);
      if (pattern != 0) {
        windows[count++] = window{w->sums[pattern].data() + 4 * m + 1};
      }
    }
    add_windows(sum, windows, count);
    std::copy(words.begin() + mt19937_parameters::state_size, words.end(), words.begin());
    next_block(words.data(), words.data() + mt19937_parameters::state_size);
  }
  block = sum;
}

}  // namespace tessalvorin::detail
