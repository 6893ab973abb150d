// SPDX-License-Identifier: MIT
#pragma once

// Arithmetic on polynomials over GF(2) modulo the characteristic polynomial P
// of the 64-bit engine's transition (characteristic_polynomial.hpp), the jump
// that a residue x^J mod P makes of a state, and the kernels of each jump
// path that carry them out: the generator's own carry-less kernels (jump/),
// given this P and this sequence. Internal: not installed.

#include <tessalvorin/jump.hpp>
#include <tessalvorin/mt19937_64.hpp>

#include "jump/modulus.hpp"
#include "jump/multiword.hpp"
#include "jump/polynomial.hpp"
#include "mt19937_64/characteristic_polynomial.hpp"
#include "platform/config.hpp"
#include "platform/dispatch.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace tessalvorin::detail::twister64 {

/// The arithmetic modulo the 64-bit twister's P.
using twister_modulus = modulus<characteristic_exponents>;
static_assert(twister_modulus::degree == characteristic_degree);

/// A polynomial of degree below 19937, coefficient of x^i at bit i % 64 of word i / 64.
using residue = twister_modulus::residue;

/// a := a^2 mod P, by one instruction set: the generator's kernel type, whose
/// residues are as many words.
using square_kernel = detail::square_kernel;
static_assert(std::is_same_v<residue, detail::residue>);

/// Squaring with plain word operations.
void square_generic(residue& a) noexcept;

#if TESSALVORIN_X86_KERNELS
/// Squaring with carry-less multiplies and AVX2 (jump/square_avx2.hpp): only
/// where the processor has PCLMULQDQ and AVX2.
void square_avx2(residue& a) noexcept;
#endif

/// a := a x mod P.
void multiply_by_x(residue& a) noexcept;

/// x^exponent mod P, squaring with `square`: from the table of x^(2^e) (e
/// below 208, made at the first such call, 519,168 bytes) for an exponent
/// within 4096 of a power of two, else by square-and-multiply. Throws
/// std::bad_alloc when the table cannot be had.
[[nodiscard]] residue power_of_x(const multiword& exponent, square_kernel square);

/// The squarings that power_of_x takes for `exponent`: none near a power of
/// two, else one for each bit after the first 14.
[[nodiscard]] std::size_t squarings_for(const multiword& exponent) noexcept;

/// A state X(i - 312) .. X(i - 1), oldest first.
using state_words = std::array<std::uint64_t, mt19937_64::state_size>;

/// The state J draws after `state`, for g = x^(J - 1) mod P and J >= 1:
/// X(i - 312 + J) .. X(i - 1 + J), each word the sum of the words
/// X(i - 311 + k + j) over the terms x^k of g, since every bit position of the
/// sequence from X(i - 311) on satisfies the recurrence of P. Each kernel
/// throws std::bad_alloc (its scratch: 78 KiB plain, 166 KiB carry-less).
using jump_kernel = state_words (*)(const state_words& state, const residue& g);

/// With plain word operations: a 312-word sum for each group of four terms of g.
[[nodiscard]] state_words jumped_generic(const state_words& state, const residue& g);

#if TESSALVORIN_X86_KERNELS
/// By the generator's carry-less multiply steps (jump/sliced.hpp), each half
/// of the words sliced and multiplied as a sequence of 32-bit words: PCLMULQDQ,
/// SSSE3, SSE4.1.
[[nodiscard]] state_words jumped_pclmulqdq(const state_words& state, const residue& g);
/// The same with 256-bit VPCLMULQDQ and AVX2.
[[nodiscard]] state_words jumped_vpclmulqdq(const state_words& state, const residue& g);
#endif

/// One jump path's kernels for the 64-bit twister, as jump_kernels
/// (jump/kernels.hpp) are the generator's.
struct jump_kernels {
  jump_kernel jumped;
  square_kernel square;
  /// Blocks (of 312 draws) below which `discard` steps rather than jumps by a
  /// residue that takes no squaring: where twisting block after block costs
  /// as much as such a jump (bench/mt19937_64_bench, jump/).
  std::uint64_t step_limit;
  /// Blocks more for each squaring the residue takes.
  std::uint64_t squaring_blocks;
};

using jump_table = kernel_table<jump_path, jump_kernels>;

/// The 64-bit twister's jump tables of this build, fastest first, on the
/// generator's paths and needing the same features.
[[nodiscard]] std::span<const jump_table> jump_tables() noexcept;

/// The table its jumps take: the first of `jump_tables` this processor runs,
/// or one of the path TESSALVORIN_JUMP_PATH names (as the generator's jumps,
/// whose path it then is); chosen once.
[[nodiscard]] const jump_table& chosen_jump_kernels() noexcept;

}  // namespace tessalvorin::detail::twister64
