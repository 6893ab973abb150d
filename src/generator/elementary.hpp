// SPDX-License-Identifier: MIT
#pragma once

// e^x, ln x and ln(1 + x), correctly rounded: each returns the double nearest
// the exact mathematical value (ties to even), for every double argument, on
// every processor and in every caller, whatever its flags or floating-point
// environment. They use only IEEE basic operations and integer operations (no
// fused multiply-add, no C library function), so that arithmetic written
// around the library's draws can be made the same everywhere too.
// The method and its error analysis: docs/elementary.md.

#include <tessalvorin/api.hpp>

#ifndef TESSALVORIN_BELOW_CXX20

namespace tessalvorin {

/// e^x, correctly rounded. NaN gives NaN; +inf gives +inf and -inf gives +0;
/// +inf from the first x whose value rounds above the largest double (about
/// 709.78); +0 below the last x whose value rounds up to the least subnormal
/// (about -745.13); exactly 1 for x = ±0.
[[nodiscard]] TESSALVORIN_API double exp(double x) noexcept;

/// ln x, correctly rounded. ±0 gives -inf, +inf gives +inf, a negative x or NaN
/// gives NaN; exactly 0 for x = 1.
[[nodiscard]] TESSALVORIN_API double log(double x) noexcept;

/// ln(1 + x), correctly rounded, also where x is tiny. -1 gives -inf, +inf
/// gives +inf, x < -1 or NaN gives NaN; ±0 gives ±0.
[[nodiscard]] TESSALVORIN_API double log1p(double x) noexcept;

}  // namespace tessalvorin

#endif
