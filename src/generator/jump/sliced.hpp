// SPDX-License-Identifier: MIT
#pragma once

// What the carry-less multiply kernels share. They slice the sequence x(t) by
// bit position: row b holds bit b of x(0), x(1), ... With g' = g x, bit k of the
// result's row b is sum over i of g'_i row_b(i + k): the middle of the product
// of row b and g' reversed, which carry-less multiplication computes 64 x 64
// bits at a time. Internal: not installed.

#include "jump/kernels.hpp"
#include "platform/config.hpp"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace tessalvorin::detail::sliced {

inline constexpr std::size_t rows = 32;
/// Blocks of the sequence sliced: 19937 + 623 bits of each row, and whole
/// 64-bit words past them for the kernels' wide loads.
inline constexpr std::size_t blocks = 34;
inline constexpr std::size_t row_words = (blocks * mt19937_parameters::state_size + 63) / 64;
/// 64-bit words of each row of the result (640 bits, of which 624 are used).
inline constexpr std::size_t result_words = 10;
/// Partial products kept per row: A_K = sum over a of R[a] * row[a + K], K = 0 .. 11.
inline constexpr std::size_t partial_products = 12;
static_assert(residue_words - 1 + partial_products <= row_words);

struct scratch {
  std::array<std::array<std::uint64_t, row_words>, rows> row;
};
static_assert(sizeof(scratch) <= std::size_t{128} * 1024);

[[nodiscard]] constexpr std::uint64_t reversed(std::uint64_t w) noexcept {
  w = ((w >> 1U) & 0x5555555555555555ULL) | ((w & 0x5555555555555555ULL) << 1U);
  w = ((w >> 2U) & 0x3333333333333333ULL) | ((w & 0x3333333333333333ULL) << 2U);
  w = ((w >> 4U) & 0x0F0F0F0F0F0F0F0FULL) | ((w & 0x0F0F0F0F0F0F0F0FULL) << 4U);
  w = ((w >> 8U) & 0x00FF00FF00FF00FFULL) | ((w & 0x00FF00FF00FF00FFULL) << 8U);
  w = ((w >> 16U) & 0x0000FFFF0000FFFFULL) | ((w & 0x0000FFFF0000FFFFULL) << 16U);
  return (w >> 32U) | (w << 32U);
}

/// R[a]: word a of g x with its bits reversed.
[[nodiscard]] inline residue reversed_multiplier(const residue& g) noexcept {
  residue r{};
  std::uint64_t carry = 0;
  for (std::size_t a = 0; a < residue_words; ++a) {
    r[a] = reversed((g[a] << 1U) | carry);
    carry = g[a] >> 63U;
  }
  return r;
}

/// Products per group of 4 multiplier words and 4 partial products: the
/// 4 x 4 Hankel block of row words times 4 multiplier words, by two levels of
/// Karatsuba's method (9 products instead of 16).
inline constexpr std::size_t karatsuba_products = 9;
inline constexpr std::size_t multiplier_groups = residue_words / 4;
static_assert(residue_words % 4 == 0 && partial_products % 4 == 0);

/// The 9 sums of multiplier words r0 .. r3 (R[4 i] .. R[4 i + 3]) that the
/// block products take, in the order the kernels use them.
[[nodiscard]] constexpr std::array<std::uint64_t, karatsuba_products> multiplier_sums(
    const residue& r, std::size_t i) noexcept {
  const std::uint64_t r0 = r[4 * i];
  const std::uint64_t r1 = r[4 * i + 1];
  const std::uint64_t r2 = r[4 * i + 2];
  const std::uint64_t r3 = r[4 * i + 3];
  return {r0, r0 ^ r1, r1, r0 ^ r2, r0 ^ r1 ^ r2 ^ r3, r1 ^ r3, r2, r2 ^ r3, r3};
}

/// The sums of row words that the block products take: s1[t] = y[t] + y[t + 1],
/// s2[t] = y[t] + y[t + 2], s21[t] = s2[t] + s2[t + 1].
struct row_sums {
  std::array<std::uint64_t, row_words> s1;
  std::array<std::uint64_t, row_words> s2;
  std::array<std::uint64_t, row_words> s21;
};

inline void sum_row(const std::array<std::uint64_t, row_words>& y, row_sums& sums) noexcept {
  for (std::size_t t = 0; t + 3 < row_words; ++t) {
    sums.s1[t] = y[t] ^ y[t + 1];
    sums.s2[t] = y[t] ^ y[t + 2];
    sums.s21[t] = y[t] ^ y[t + 1] ^ y[t + 2] ^ y[t + 3];
  }
  for (std::size_t t = row_words - 3; t < row_words; ++t) {
    sums.s1[t] = 0;
    sums.s2[t] = 0;
    sums.s21[t] = 0;
  }
}

/// Word k of a result row from the partial products (low and high halves).
[[nodiscard]] constexpr std::uint64_t result_word(std::uint64_t low, std::uint64_t high,
                                                  std::uint64_t next_low) noexcept {
  return ((low >> 63U) | (high << 1U)) ^ (next_low << 1U);
}

/// m[j] bit b := m[b] bit j.
constexpr void transpose(std::array<std::uint32_t, 32>& m) noexcept {
  std::uint32_t mask = 0x0000FFFFU;
  for (std::size_t j = 16; j != 0; j >>= 1U, mask ^= mask << j) {
    for (std::size_t k = 0; k < 32; k = (k + j + 1) & ~j) {
      const std::uint32_t t = ((m[k] >> j) ^ m[k + j]) & mask;
      m[k + j] ^= t;
      m[k] ^= t << j;
    }
  }
}

/// block word j bit b := bit j of result row b.
inline void unslice(const std::array<std::array<std::uint64_t, result_words>, rows>& result,
                    state_block& block) noexcept {
  std::array<std::uint32_t, 32> m{};
  for (std::size_t group = 0; group * 32 < mt19937_parameters::state_size; ++group) {
    for (std::size_t b = 0; b < rows; ++b) {
      m[b] = static_cast<std::uint32_t>(result[b][group / 2] >> (32 * (group % 2)));
    }
    transpose(m);
    for (std::size_t j = 0; j < 32 && group * 32 + j < mt19937_parameters::state_size; ++j) {
      block[group * 32 + j] = m[j];
    }
  }
}

using result_rows = std::array<std::array<std::uint64_t, result_words>, rows>;

/// A kernel's slicing of `group_words` words of the sequence into piece
/// `piece` of every row, and its multiplication of the rows by the reversed
/// multiplier.
using slice_step = void (*)(const std::uint32_t* words, scratch& s, std::size_t piece) noexcept;
using multiply_step = void (*)(const scratch& s, const residue& reversed, result_rows& result) noexcept;

/// The words of the sequence that are sliced: the block and the words after
/// it up to a whole row word, 640 of them.
inline constexpr std::size_t window_words = (mt19937_parameters::state_size + 63) / 64 * 64;
inline constexpr std::size_t window_row_words = window_words / 64;
static_assert(window_words - mt19937_parameters::state_size <=
              mt19937_parameters::state_size - mt19937_parameters::shift_size);

/// The sequence from `block` to the end of the window.
[[nodiscard]] inline std::array<std::uint32_t, window_words> window(const state_block& block) noexcept {
  constexpr std::size_t n = mt19937_parameters::state_size;
  constexpr std::size_t m = mt19937_parameters::shift_size;
  std::array<std::uint32_t, window_words> w{};
  std::copy(block.begin(), block.end(), w.begin());
  for (std::size_t j = n; j < window_words; ++j) {
    w[j] = twisted(w[j - n + m], w[j - n], w[j - n + 1]);
  }
  return w;
}

/// 128 bits of `row` from bit `start` on, for `start` not a multiple of 64.
TESSALVORIN_ALWAYS_INLINE __m128i bits_from(const std::uint64_t* row, std::size_t start) noexcept {
  const auto shift = static_cast<int>(start % 64);
  // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast)
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + start / 64));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + start / 64 + 1));
  // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
  return _mm_or_si128(_mm_srli_epi64(low, shift), _mm_slli_epi64(high, 64 - shift));
}

/// The regeneration, x(t) = x(t - 227) + twist(x(t - 624), x(t - 623)), reads
/// for bit b of x(t) bit b of x(t - 227), bit b + 1 of x(t - 623) (of
/// x(t - 624) for bit 30, none for bit 31) and, where bit b of the matrix is
/// set, bit 0 of x(t - 623): every one at least 227 bits back.
inline constexpr std::size_t near_distance = mt19937_parameters::state_size - mt19937_parameters::shift_size;
inline constexpr std::size_t far_distance = mt19937_parameters::state_size - 1;

/// Bits t to t + 127 of row b, t = 64 w, from the rows and `odd` (bits
/// t - 623 to t - 496 of row 0).
template <std::size_t b>
TESSALVORIN_ALWAYS_INLINE void extend_row(scratch& s, std::size_t w, __m128i odd) noexcept {
  const std::size_t t = 64 * w;
  __m128i v = bits_from(s.row[b].data(), t - near_distance);
  if constexpr (b + 2 < rows) {
    v = _mm_xor_si128(v, bits_from(s.row[b + 1].data(), t - far_distance));
  } else if constexpr (b + 1 < rows) {
    v = _mm_xor_si128(v, bits_from(s.row[b + 1].data(), t - far_distance - 1));
  }
  if constexpr (((mt19937_parameters::xor_mask >> b) & 1U) != 0) {
    v = _mm_xor_si128(v, odd);
  }
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
  _mm_storeu_si128(reinterpret_cast<__m128i*>(s.row[b].data() + w), v);
}

template <std::size_t... b>
TESSALVORIN_ALWAYS_INLINE void extend_every_row(scratch& s, std::size_t w,
                                                [[maybe_unused]] std::index_sequence<b...> all) noexcept {
  const __m128i odd = bits_from(s.row[0].data(), 64 * w - far_distance);
  (extend_row<b>(s, w, odd), ...);
}

/// Extends the rows from the window to the whole sequence sliced, 128 bits of
/// each row at a time.
inline void extend_rows(scratch& s) noexcept {
  constexpr std::size_t sliced_bits = blocks * mt19937_parameters::state_size;
  static_assert(near_distance >= 128 && 64 * window_row_words >= far_distance + 1);
  static_assert(near_distance % 64 != 0 && far_distance % 64 != 0 && (far_distance + 1) % 64 != 0);
  static_assert((row_words - window_row_words) % 2 == 0);
  for (std::size_t w = window_row_words; w < row_words; w += 2) {
    extend_every_row(s, w, std::make_index_sequence<rows>{});
  }
  // Nothing past the sequence sliced.
  if constexpr (sliced_bits % 64 != 0) {
    for (auto& row : s.row) {
      row.back() &= (std::uint64_t{1} << (sliced_bits % 64)) - 1;
    }
  }
}

/// Slices the sequence that starts with `block`, `blocks` blocks of it: the
/// window by the kernel, the rest by extending the rows.
template <std::size_t group_words, slice_step slice_group>
void slice_sequence(const state_block& block, scratch& s) noexcept {
  static_assert(window_words % group_words == 0);
  const std::array<std::uint32_t, window_words> words = window(block);
  for (std::size_t group = 0; group < window_words / group_words; ++group) {
    slice_group(words.data() + group * group_words, s, group);
  }
  extend_rows(s);
}

/// Words of each result row that a jump of the 64-bit twister's state (312
/// words) takes: 320 bits.
inline constexpr std::size_t twister64_result_words = 5;

/// A carry-less path's own steps, which the 64-bit twister's jumps take too
/// (mt19937_64/sliced.cpp): words sliced `group_words` at a time, and a
/// multiply that makes the first twister64_result_words words of each
/// result row, leaving the rest as they were.
struct steps {
  std::size_t group_words;
  slice_step slice_group;
  multiply_step multiply_rows;
};

/// The pclmulqdq path's steps (PCLMULQDQ, SSSE3, SSE4.1).
extern const steps pclmulqdq_steps;
/// The vpclmulqdq path's steps (VPCLMULQDQ, AVX2).
extern const steps vpclmulqdq_steps;

/// A carry-less kernel's whole jump of `block` by `g`, in its scratch.
/// Throws std::bad_alloc.
template <std::size_t group_words, slice_step slice_group, multiply_step multiply_rows>
void jump_block(state_block& block, const residue& g) {
  const auto s = std::make_unique_for_overwrite<scratch>();
  slice_sequence<group_words, slice_group>(block, *s);
  result_rows result{};
  multiply_rows(*s, reversed_multiplier(g), result);
  unslice(result, block);
}

}  // namespace tessalvorin::detail::sliced
