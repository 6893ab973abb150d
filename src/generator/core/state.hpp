// SPDX-License-Identifier: MIT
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

/// The library's own checks name it here too.
using tessalvorin::is_degenerate;

/// Throws constraint_error (range) when `state` is degenerate: "<place>: the
/// generator's state is all zero (degenerate): its draws never end". For the
/// loops that draw until a value fits, after each run of
/// `rejections_between_checks` rejections in a row.
void refuse_degenerate(const state_record& state, std::string_view place);
/// Throws constraint_error (range) naming `place`: a draw loop over a foreign
/// generator rejected `foreign_rejections_limit` times in a row.
[[noreturn]] void refuse_foreign_rejections(std::string_view place);

}  // namespace tessalvorin::detail
