#pragma once

// The kernels that apply a residue g(x) = x^J mod P to a block of the output
// sequence: from the block x(0) .. x(623), they compute x(1 + J) .. x(1 + J + 623),
// which is sum over the terms x^i of g of x(1 + i) .. x(1 + i + 623), since the
// sequence of every bit position satisfies the recurrence of P. Internal: not
// installed.

#include "gf2_polynomial.hpp"
#include "twist.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessalvorin::detail {

inline constexpr std::size_t sequence_block = twist_words;

/// 624 consecutive words of the output sequence (before tempering).
using sequence_words = std::array<std::uint32_t, sequence_block>;

/// The block that follows `from` in the sequence. Both may not overlap.
inline void next_block(const std::uint32_t* __restrict from, std::uint32_t* __restrict to) noexcept {
  constexpr std::size_t middle = twist_middle;
  for (std::size_t j = 0; j < sequence_block - middle; ++j) {
    to[j] = twisted(from[j + middle], from[j], from[j + 1]);
  }
  for (std::size_t j = sequence_block - middle; j < sequence_block - 1; ++j) {
    to[j] = twisted(to[j + middle - sequence_block], from[j], from[j + 1]);
  }
  to[sequence_block - 1] = twisted(to[middle - 1], from[sequence_block - 1], to[0]);
}

/// block := x(1 + J) .. x(1 + J + 623) for g = x^J mod P, with plain word
/// operations: a 624-word sum for each group of four terms of g. Throws
/// std::bad_alloc (its scratch, under 128 KiB).
void jump_block_portable(sequence_words& block, const residue& g);

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TESSALVORIN_CLMUL_KERNELS 1
/// As the portable kernel, by carry-less multiplication (PCLMULQDQ, SSSE3)
/// on the bit-sliced sequence. Throws std::bad_alloc (its scratch, under 128 KiB).
void jump_block_pclmulqdq(sequence_words& block, const residue& g);
/// The same with 256-bit VPCLMULQDQ and AVX2.
void jump_block_vpclmulqdq(sequence_words& block, const residue& g);
#endif

}  // namespace tessalvorin::detail
