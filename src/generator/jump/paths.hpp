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

}  // namespace tessalvorin::detail
