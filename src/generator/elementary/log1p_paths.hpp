// SPDX-License-Identifier: MIT
#pragma once

// The two paths of tessalvorin::log1p, apart, for the tests.

#include "elementary/exact.hpp"

namespace tessalvorin::detail::log1p_paths {

/// The relative error bound of the fast path's high + low (docs/elementary.md).
inline constexpr double fast_bound = 0x1p-67;

/// ln(1 + x) as high + low within fast_bound, for finite x > -1 with |x| >= 2^-53.
[[nodiscard]] exact::double_double fast(double x) noexcept;

/// ln(1 + x) correctly rounded in 128-bit integer arithmetic, for finite x > -1
/// with |x| >= 2^-53.
[[nodiscard]] double accurate(double x) noexcept;

}  // namespace tessalvorin::detail::log1p_paths
