// SPDX-License-Identifier: MIT
#include "mt19937_64/polynomial.hpp"

#include "mt19937_64/twist.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

namespace tessalvorin::detail::twister64 {

namespace {

constexpr std::uint32_t word_bits = 64;
constexpr std::size_t product_words = 2 * residue_words;
using product = std::array<std::uint64_t, product_words>;

// P = x^19937 + T(x): bits of the top residue word at and above x^19937.
constexpr std::uint32_t top_bit = characteristic_degree % word_bits;
constexpr std::uint64_t below_top = (std::uint64_t{1} << top_bit) - 1;
constexpr std::size_t tail_terms = characteristic_exponents.size() - 1;
static_assert(characteristic_exponents.front() == characteristic_degree && top_bit != 0);

// A product word at index c >= 312 stands for x^(64 (c - 312)) x^31 x^19937,
// congruent to x^(64 (c - 312)) x^31 T(x). Each term of x^31 T is a word
// offset and a shift within the word; terms that share a shift share one
// shifted copy of the words being folded.
struct term {
  std::uint32_t shift;
  std::uint32_t word;
};
constexpr std::uint32_t offset = residue_words * word_bits - characteristic_degree;  // 31

constexpr std::array<term, tail_terms> terms = [] {
  std::array<term, tail_terms> all{};
  for (std::size_t i = 0; i < tail_terms; ++i) {
    const std::uint32_t e = characteristic_exponents[i + 1] + offset;
    all[i] = term{e % word_bits, e / word_bits};
  }
  std::sort(all.begin(), all.end(),
            [](term a, term b) { return a.shift != b.shift ? a.shift < b.shift : a.word < b.word; });
  return all;
}();

// Words folded at once: few enough that their image, up to T's degree (19626)
// + 31 bits above the chunk's base, lies wholly below them.
constexpr std::size_t fold_chunk = 4;
constexpr std::uint32_t highest_word = (characteristic_exponents[1] + offset) / word_bits;
static_assert(highest_word + fold_chunk + 1 <= residue_words);

// The 32 bits of `half` at the even bit positions of a word: a word squared
// over GF(2) is its bits spread apart so.
constexpr std::uint64_t interleave_zeros(std::uint32_t half) noexcept {
  std::uint64_t x = half;
  x = (x | (x << 16U)) & 0x0000FFFF0000FFFFULL;
  x = (x | (x << 8U)) & 0x00FF00FF00FF00FFULL;
  x = (x | (x << 4U)) & 0x0F0F0F0F0F0F0F0FULL;
  x = (x | (x << 2U)) & 0x3333333333333333ULL;
  x = (x | (x << 1U)) & 0x5555555555555555ULL;
  return x;
}

// words += value T(x), for a value below 2^31: every term lands below x^19937.
void add_times_tail(std::uint64_t* words, std::uint64_t value) noexcept {
  for (std::size_t i = 1; i < characteristic_exponents.size(); ++i) {
    const std::uint32_t e = characteristic_exponents[i];
    const std::uint32_t shift = e % word_bits;
    words[e / word_bits] ^= value << shift;
    if (shift != 0) {
      words[e / word_bits + 1] ^= value >> (word_bits - shift);
    }
  }
}

// The bits of word 311 at and above x^19937, times T.
void fold_top_word(std::uint64_t* words) noexcept {
  const std::uint64_t top = words[residue_words - 1] >> top_bit;
  words[residue_words - 1] &= below_top;
  if (top != 0) {
    add_times_tail(words, top);
  }
}

// The product reduced to 312 words, whose top word may still hold bits at
// and above x^19937.
void fold_high_words(product& p) noexcept {
  std::array<std::uint64_t, fold_chunk + 1> chunk{};
  std::array<std::uint64_t, fold_chunk + 1> shifted{};
  for (std::size_t high = product_words; high > residue_words;) {
    const std::size_t low = std::max(residue_words, high - fold_chunk);
    chunk.fill(0);
    std::copy(p.begin() + static_cast<std::ptrdiff_t>(low), p.begin() + static_cast<std::ptrdiff_t>(high),
              chunk.begin());
    std::fill(p.begin() + static_cast<std::ptrdiff_t>(low), p.begin() + static_cast<std::ptrdiff_t>(high), 0);
    std::uint64_t* base = p.data() + (low - residue_words);
    std::uint32_t current = word_bits;
    for (const term& t : terms) {
      if (t.shift != current) {
        current = t.shift;
        shifted[0] = chunk[0] << current;
        for (std::size_t i = 1; i < shifted.size(); ++i) {
          shifted[i] =
              current == 0 ? chunk[i] : (chunk[i] << current) | (chunk[i - 1] >> (word_bits - current));
        }
      }
      std::uint64_t* target = base + t.word;
      for (std::size_t i = 0; i < shifted.size(); ++i) {
        target[i] ^= shifted[i];
      }
    }
    high = low;
  }
}

residue monomial(std::uint32_t k) noexcept {
  residue r{};
  r[k / word_bits] = std::uint64_t{1} << (k % word_bits);
  return r;
}

}  // namespace

void square(residue& a) noexcept {
  product p;
  for (std::size_t i = 0; i < residue_words; ++i) {
    p[2 * i] = interleave_zeros(static_cast<std::uint32_t>(a[i]));
    p[2 * i + 1] = interleave_zeros(static_cast<std::uint32_t>(a[i] >> 32U));
  }
  fold_high_words(p);
  fold_top_word(p.data());
  std::copy(p.begin(), p.begin() + residue_words, a.begin());
}

void multiply_by_x(residue& a) noexcept {
  for (std::size_t i = residue_words - 1; i > 0; --i) {
    a[i] = (a[i] << 1U) | (a[i - 1] >> (word_bits - 1));
  }
  a[0] <<= 1U;
  fold_top_word(a.data());
}

namespace {

// The leading bits of an exponent, which square-and-multiply reads directly
// as a power below 19937, and the count of the bits after them.
struct leading_part {
  std::uint32_t power;
  std::size_t rest;
};

leading_part split_leading(const multiword& exponent) noexcept {
  leading_part part{0, exponent.bit_length()};
  while (part.rest > 0 && 2 * part.power + 1 < characteristic_degree) {
    --part.rest;
    part.power = 2 * part.power + (exponent.bit(part.rest) ? 1U : 0U);
  }
  return part;
}

}  // namespace

std::size_t squarings_for(const multiword& exponent) noexcept { return split_leading(exponent).rest; }

residue power_of_x(const multiword& exponent) noexcept {
  // The leading bits give a power below 19937 directly; each bit after them
  // squares, and multiplies by x where it is set.
  const auto [power, leading_rest] = split_leading(exponent);
  std::size_t rest = leading_rest;
  residue r = monomial(power);
  while (rest > 0) {
    --rest;
    square(r);
    if (exponent.bit(rest)) {
      multiply_by_x(r);
    }
  }
  return r;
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

state_words jumped(const state_words& state, const residue& g) {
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
