#pragma once

// What the carry-less multiply kernels share. They slice the sequence x(t) by
// bit position: row b holds bit b of x(0), x(1), ... With g' = g x, bit k of the
// result's row b is sum over i of g'_i row_b(i + k): the middle of the product
// of row b and g' reversed, which carry-less multiplication computes 64 x 64
// bits at a time. Internal: not installed.

#include "jump/kernels.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace tessalvorin::detail::sliced {

inline constexpr std::size_t rows = 32;
/// Blocks of the sequence sliced: 19937 + 623 bits of each row, and whole
/// 64-bit words past them for the kernels' wide loads.
inline constexpr std::size_t blocks = 34;
inline constexpr std::size_t row_words = (blocks * mt19937::state_size + 63) / 64;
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
  for (std::size_t group = 0; group * 32 < mt19937::state_size; ++group) {
    for (std::size_t b = 0; b < rows; ++b) {
      m[b] = static_cast<std::uint32_t>(result[b][group / 2] >> (32 * (group % 2)));
    }
    transpose(m);
    for (std::size_t j = 0; j < 32 && group * 32 + j < mt19937::state_size; ++j) {
      block[group * 32 + j] = m[j];
    }
  }
}

using result_rows = std::array<std::array<std::uint64_t, result_words>, rows>;

/// A kernel's slicing of `group_words` words of the sequence into piece
/// `piece` of every row; its regeneration of the block after `from`; and its
/// multiplication of the rows by the reversed multiplier.
using slice_step = void (*)(const std::uint32_t* words, scratch& s, std::size_t piece) noexcept;
using next_step = void (*)(const std::uint32_t* from, std::uint32_t* to) noexcept;
using multiply_step = void (*)(const scratch& s, const residue& reversed, result_rows& result) noexcept;

/// Slices the sequence that starts with `block`, `blocks` blocks of it, two at
/// a time.
template <std::size_t group_words, slice_step slice_group, next_step next>
void slice_sequence(const state_block& block, scratch& s) noexcept {
  for (auto& row : s.row) {
    row.back() = 0;
  }
  std::array<std::uint32_t, 2 * mt19937::state_size> pair{};
  std::copy(block.begin(), block.end(), pair.begin());
  next(pair.data(), pair.data() + mt19937::state_size);
  constexpr std::size_t groups = pair.size() / group_words;
  for (std::size_t p = 0; p < blocks / 2; ++p) {
    for (std::size_t group = 0; group < groups; ++group) {
      slice_group(pair.data() + group * group_words, s, p * groups + group);
    }
    next(pair.data() + mt19937::state_size, pair.data());
    next(pair.data(), pair.data() + mt19937::state_size);
  }
}

/// A carry-less kernel's whole jump of `block` by `g`, in its scratch.
/// Throws std::bad_alloc.
template <std::size_t group_words, slice_step slice_group, next_step next, multiply_step multiply_rows>
void jump_block(state_block& block, const residue& g) {
  const auto s = std::make_unique_for_overwrite<scratch>();
  slice_sequence<group_words, slice_group, next>(block, *s);
  result_rows result{};
  multiply_rows(*s, reversed_multiplier(g), result);
  unslice(result, block);
}

}  // namespace tessalvorin::detail::sliced
