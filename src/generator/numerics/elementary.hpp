// SPDX-License-Identifier: MIT
#pragma once

// What the distributions compute from e^x and ln x, the correctly rounded
// tessalvorin::exp, log and log1p (elementary.hpp): ln n!, Stirling's series,
// x^y, and the scaling by a power of two they share.

#include <cstddef>
#include <cstdint>

namespace tessalvorin::detail {

/// ln(2 pi) / 2.
inline constexpr double half_ln_2pi = 0x1.d67f1c864beb5p-1;

/// Stirling's series for ln(n!) - ((n + 1/2) ln(n + 1) - (n + 1) + ln(2 pi) / 2),
/// in m = n + 1 to its term in m^-7: w (1/12 - w^2 (1/360 - w^2 (1/1260 - w^2 / 1680)))
/// with w = 1 / m.
[[nodiscard]] double stirling_series(double m) noexcept;

/// Where log_factorial changes from a table to Stirling's series.
inline constexpr std::size_t stirling_from = 20;

/// ln(n!) for a whole n >= 0: for n < 20 tessalvorin::log(n!) (n! exact), from a table;
/// from 20 on ((m - 1/2) tessalvorin::log(m) - m + ln(2 pi) / 2) + stirling_series(m), m = n + 1.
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

/// x^y for x >= 0 and y > 0 (+inf too), as tessalvorin::exp(y * tessalvorin::log(x)) (0 for x = 0, and
/// 1 for x = 1); where |y ln x| is 2^10 or more by the exponents, 0 or +inf without the product,
/// so that nothing overflows.
[[nodiscard]] double natural_power(double x, double y) noexcept;

}  // namespace tessalvorin::detail
