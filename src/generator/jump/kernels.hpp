// SPDX-License-Identifier: MIT
#pragma once

// The kernels that apply a residue g(x) = x^J mod P to a block of the output
// sequence: from the block x(0) .. x(623), they compute x(1 + J) .. x(1 + J + 623),
// which is sum over the terms x^i of g of x(1 + i) .. x(1 + i + 623), since the
// sequence of every bit position satisfies the recurrence of P. One table per
// instruction-set path. Internal: not installed.

#include <tessalvorin/jump.hpp>

#include "core/twist.hpp"
#include "jump/polynomial.hpp"
#include "platform/config.hpp"
#include "platform/dispatch.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tessalvorin::detail {

/// One path's kernels.
struct jump_kernels {
  /// block := x(1 + J) .. x(1 + J + 623) for g = x^J mod P. Throws
  /// std::bad_alloc (its scratch, under 128 KiB).
  void (*jump_block)(state_block& block, const residue& g);
  /// The squaring modulo P that x^J is computed with.
  square_kernel square;
  /// Blocks (of 624 draws) below which `discard` steps rather than jumps by a
  /// residue that takes no squaring (squarings_for): where twisting block
  /// after block (about 0.15 us a block) costs as much as such a jump,
  /// measured by bench/jump_bench (blocks_by, cost/pow).
  std::uint64_t step_limit;
  /// Blocks more for each squaring the residue takes: stepping them costs as
  /// much as a squaring.
  std::uint64_t squaring_blocks;
};

/// With plain word operations: a 624-word sum for each group of four terms of g.
void jump_block_generic(state_block& block, const residue& g);

#if TESSALVORIN_X86_KERNELS
/// By carry-less multiplication (PCLMULQDQ, SSSE3, SSE4.1) on the bit-sliced sequence.
void jump_block_pclmulqdq(state_block& block, const residue& g);
/// The same with 256-bit VPCLMULQDQ and AVX2.
void jump_block_vpclmulqdq(state_block& block, const residue& g);
#endif

/// The paths' names, in the order of jump_path's values, and the variable
/// that names one for a run: the 64-bit twister's jumps (mt19937_64/) answer
/// to them too, so that one name sets the path of both.
inline constexpr std::array<std::string_view, 3> jump_path_names{"generic", "pclmulqdq", "vpclmulqdq"};
inline constexpr const char* jump_path_variable = "TESSALVORIN_JUMP_PATH";

/// A jump path's table.
using jump_table = kernel_table<jump_path, jump_kernels>;

/// The jump tables of this build, fastest first. A path may appear twice,
/// with other features needed.
[[nodiscard]] std::span<const jump_table> jump_tables() noexcept;

/// The table every jump takes: the first of `jump_tables` this processor
/// runs, or one of the path TESSALVORIN_JUMP_PATH names; chosen once.
[[nodiscard]] const jump_table& chosen_jump_kernels() noexcept;

}  // namespace tessalvorin::detail
