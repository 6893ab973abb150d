#pragma once

// Checks on a generator's state that every operation shares. Internal: not
// installed.

#include <tessalvorin/generator.hpp>

#include <string_view>

namespace tessalvorin::detail {

/// The checks every draw, fill and jump makes before it changes anything:
/// throws PROBLEME when never seeded, constraint_error (index) when `condition`
/// is negative, either naming `place`.
void check_drawable(const state_record& state, std::string_view place);

/// Whether the 19,937 bits of the state that decide every later word (bit 31
/// of word 0 and all of words 1 to 623) are all zero: from such a state every
/// word is 0. No seeding reaches it; only words written into `vector_n` do.
[[nodiscard]] bool is_degenerate(const state_record& state) noexcept;

}  // namespace tessalvorin::detail
