#pragma once

// Choices inside `discard`, for tests and benchmarks that run every path this
// machine supports. Internal: not installed.

#include <tessalvorin/jump.hpp>

namespace tessalvorin::detail {

/// The kernel that applies a jump to a block of the sequence.
enum class jump_path { portable, pclmulqdq, vpclmulqdq };

/// Whether this processor (and this build) can run `path`.
[[nodiscard]] bool supported(jump_path path) noexcept;

/// The fastest path this processor supports; what `discard` uses.
[[nodiscard]] jump_path fastest_jump_path() noexcept;

/// How `discard` reaches the block it ends in.
enum class advance_method {
  automatic,  ///< steps short distances, jumps longer ones
  step,       ///< regenerates block after block
  jump,       ///< always by the polynomial (a distance of no block is still stepped)
};

/// Blocks (of 624 draws) below which `discard` steps rather than jumps, on `path`.
[[nodiscard]] std::uint64_t step_limit(jump_path path) noexcept;

/// `discard` with the method and the kernel chosen. Throws as `discard`, and
/// constraint_error (range) for a path this processor cannot run or for
/// stepping 2^64 blocks or more.
void discard(generator& g, const draw_count& n, advance_method method, jump_path path);

}  // namespace tessalvorin::detail
