// SPDX-License-Identifier: MIT
#pragma once

// How `discard` reaches the block it ends in, for tests and benchmarks that
// hold stepping and jumping to each other. Internal: not installed.

#include <tessalvorin/jump.hpp>

namespace tessalvorin::detail {

/// How `discard` reaches the block it ends in.
enum class advance_method {
  automatic,  ///< steps short distances, jumps longer ones
  step,       ///< twists block after block
  jump,       ///< always by the polynomial (a distance of no block is still stepped)
};

/// `discard` on the chosen path with the method chosen. Throws as `discard`,
/// and constraint_error (range) for stepping 2^64 blocks or more.
void discard(generator& g, const draw_count& n, advance_method method);

/// The work that jumps on one thread have done, counted as they go, so that
/// tests bound it by count rather than by time. Counting changes no value.
struct jump_work {
  std::uint64_t blocks_stepped = 0;    ///< blocks twisted one after another
  std::uint64_t residues_applied = 0;  ///< blocks replaced through a residue
};

/// The work of this thread's jumps so far.
[[nodiscard]] jump_work work_on_this_thread() noexcept;

/// From now on, a jump on this thread that would step more than `more` blocks
/// in all throws constraint_error (range) before it steps any; unlimited
/// until called. For tests: a slip that would step 2^54 blocks fails at once.
void allow_blocks_stepped(std::uint64_t more) noexcept;

}  // namespace tessalvorin::detail
