#pragma once

// Facts about a generator's state that several capabilities check.

#include <tessalvorin/generator.hpp>

namespace tessalvorin::detail {

/// Whether all 19,937 significant bits of the state are zero (bit 31 of
/// vector_n[0] and all of vector_n[1..623]): the one state from which the
/// recurrence never leaves zero, so that draws give only zero words.
[[nodiscard]] bool is_degenerate(const state_record& state) noexcept;

}  // namespace tessalvorin::detail
