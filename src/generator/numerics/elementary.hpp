// SPDX-License-Identifier: MIT
#pragma once

// The elementary functions the distributions use, written for them so that
// their results are the same everywhere: only IEEE additions, subtractions,
// multiplications and divisions in a fixed order, with fixed coefficients,
// and the reading and writing of a double's exponent field. They are accurate
// to a few units in the last place; they are not the C library's functions and
// are not meant to round like them.

#include <cstddef>
#include <cstdint>

namespace tessalvorin::detail {

/// e^x: x = k ln 2 + r with |r| <= ln 2 / 2 (ln 2 in two parts, the first exact
/// in k ln 2), e^r by its Taylor polynomial of degree 13 in Estrin's order
/// (see the source), then times 2^k. NaN gives NaN, beyond about 709.78 gives +inf, below about
/// -745.13 gives 0.
[[nodiscard]] double natural_exp(double x) noexcept;

/// ln x: x = 2^e m with m in [sqrt(1/2), sqrt(2)), s = (m - 1) / (m + 1),
/// ln m = 2s + 2s (z (1/3 + z/5 + ... + z^10/23)), z = s^2, the sum in Estrin's
/// order (see the source), then e ln 2 added in two parts.
/// 0 gives -inf, +inf gives +inf, a negative x or NaN gives NaN.
[[nodiscard]] double natural_log(double x) noexcept;

/// ln(1 + t) for t > -1, accurate also where t is tiny: for |t| < 0.4 the
/// series above on s = t / (2 + t); otherwise ln(1 + t) with the rounding of
/// 1 + t corrected to first order.
[[nodiscard]] double natural_log1p(double t) noexcept;

/// ln(2 pi) / 2.
inline constexpr double half_ln_2pi = 0x1.d67f1c864beb5p-1;

/// Stirling's series for ln(n!) - ((n + 1/2) ln(n + 1) - (n + 1) + ln(2 pi) / 2),
/// in m = n + 1 to its term in m^-7: w (1/12 - w^2 (1/360 - w^2 (1/1260 - w^2 / 1680)))
/// with w = 1 / m.
[[nodiscard]] double stirling_series(double m) noexcept;

/// Where log_factorial changes from a table to Stirling's series.
inline constexpr std::size_t stirling_from = 20;

/// ln(n!) for a whole n >= 0: for n < 20 natural_log(n!) (n! exact), from a table;
/// from 20 on ((m - 1/2) ln m - m + ln(2 pi) / 2) + stirling_series(m), m = n + 1.
[[nodiscard]] double log_factorial(double n) noexcept;

/// The largest whole number not above x, for any finite x (x itself from 2^52).
[[nodiscard]] inline double whole_floor(double x) noexcept {
  constexpr double all_whole = 0x1p52;  // from here on every double is whole
  if (!(x < all_whole && x > -all_whole)) {
    return x;
  }
  const auto truncated = static_cast<double>(static_cast<std::int64_t>(x));
  return truncated > x ? truncated - 1.0 : truncated;
}

/// x * 2^k for a whole k, exact unless the result is subnormal (rounded once)
/// or out of range (0 or infinity).
[[nodiscard]] double scale_by_power_of_two(double x, int k) noexcept;

}  // namespace tessalvorin::detail

namespace tessalvorin::detail {

/// x^y for x >= 0 and y > 0 (+inf too), as natural_exp(y * natural_log(x)) (0 for x = 0, and
/// 1 for x = 1); where |y ln x| is 2^10 or more by the exponents, 0 or +inf without the product,
/// so that nothing overflows.
[[nodiscard]] double natural_power(double x, double y) noexcept;

}  // namespace tessalvorin::detail
