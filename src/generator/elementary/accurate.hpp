// SPDX-License-Identifier: MIT
#pragma once

// The accurate paths of e^x and ln x, which the fast paths call where their
// result might round the wrong way; here for the tests, which hold them to the
// same golden tables as the functions. Integer arithmetic in 256-bit fixed
// point (elementary/wide.hpp), within 2^-170 of the value before the one rounding.

namespace tessalvorin::detail::elementary {

/// e^x correctly rounded, for 2^-54 <= |x| < 746 (subnormal and infinite results too).
[[nodiscard]] double accurate_exp(double x) noexcept;

/// ln x correctly rounded, for a positive finite x, normal or subnormal.
[[nodiscard]] double accurate_log(double x) noexcept;

}  // namespace tessalvorin::detail::elementary
