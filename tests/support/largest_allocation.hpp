// SPDX-License-Identifier: MIT
#pragma once

// This test program's operator new, which remembers the largest block asked of it.

#include <cstddef>

namespace largest_allocation {

/// Forgets the blocks asked for so far.
void forget() noexcept;

/// The size of the largest block asked for since `forget`.
[[nodiscard]] std::size_t size() noexcept;

}  // namespace largest_allocation
