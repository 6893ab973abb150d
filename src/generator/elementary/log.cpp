// SPDX-License-Identifier: MIT
// ln x correctly rounded: x = 2^k z with z in [0x1.6ap-1, 0x1.6ap0), z in one of
// 256 pieces with its c, t = z c - 1 exact in two parts, ln x = k ln 2 - ln c +
// ln(1 + t) with ln(1 + t) by its Taylor polynomial of degree 9, the terms of
// degree 1 and 2 exact; a result whose error bound straddles a rounding
// boundary is computed again in 256-bit fixed point. The method and its error
// bounds: docs/elementary.md.
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/elementary.hpp>

#include "distributions/assumed_environment.hpp"
#include "elementary/accurate.hpp"
#include "elementary/exact.hpp"
#include "elementary/tables.hpp"
#include "elementary/wide.hpp"
#include "platform/floating_point.hpp"

#include <bit>
#include <cstdint>
#include <limits>

namespace tessalvorin {
namespace {

using detail::elementary::tables;
namespace exact = detail::exact;
namespace wide = detail::wide;

/// The bound on the fast path's relative error: |(high + low) - ln x| < 2^-66 |high|.
constexpr double fast_error = 0x1p-66;

/// x = 2^k z, z in the piece of that index.
struct reduction {
  double z;
  std::int64_t k;
  std::size_t piece;
};

/// For the bits of a positive normal x, and the k of its scaling when it was subnormal.
[[nodiscard]] TESSALVORIN_ALWAYS_INLINE reduction reduce(std::uint64_t bits, std::int64_t k_scaled) noexcept {
  constexpr std::uint64_t start = 0x3fe6a00000000000U;  // 0x1.6ap-1, where the pieces begin
  const std::uint64_t from_start = bits - start;
  const auto k = static_cast<std::int64_t>(from_start) >> 52;
  const auto z = std::bit_cast<double>(bits - (from_start & (std::uint64_t{0xfff} << 52)));
  return {z, k + k_scaled, static_cast<std::size_t>((from_start >> 44) & 0xffU)};
}

[[nodiscard]] TESSALVORIN_ALWAYS_INLINE exact::double_double fast_log(const reduction& x) noexcept {
  const detail::elementary::log_piece& piece = tables.logs[x.piece];
  // z_high, z rounded to a multiple of 2^-20, has 21 significant bits and c 11,
  // so that z_high c is exact; p, a multiple of 2^-30 below 2^-7.9, has 23, so
  // that p^2 and p - p^2/2 are exact; q = (z - z_high) c is exact, |q| < 2^-20.5.
  constexpr double rounder = 0x1.8p32;  // adding it rounds to a multiple of 2^-20
  const double z_high = (x.z + rounder) - rounder;
  const double p = z_high * piece.reciprocal - 1.0;
  const double q = (x.z - z_high) * piece.reciprocal;
  const double t = p + q;
  const double square_low = q * ((p + p) + q);  // t^2 = p^2 + square_low
  const double t2 = t * t;
  const double t4 = t2 * t2;
  const double low_terms = 0x1.5555555555555p-2 - 0.25 * t + t2 * (0.2 - 0x1.5555555555555p-3 * t);
  const double high_terms = 0x1.2492492492492p-3 - 0.125 * t + t2 * 0x1.c71c71c71c71cp-4;
  const double higher_terms = (t2 * t) * (low_terms + t4 * high_terms);  // t^3/3 - t^4/4 + ... + t^9/9
  const auto k = static_cast<double>(x.k);
  const double exact_sum = k * tables.ln2_high - piece.log_high;  // exact
  const exact::double_double first = exact::fast_two_sum(exact_sum, p - 0.5 * (p * p));
  const exact::double_double second = exact::fast_two_sum(first.high, q);
  const double low = ((first.low + second.low) + ((k * tables.ln2_low - piece.log_low) - 0.5 * square_low)) +
                     higher_terms;  // the last to be known, added last
  return {second.high, low};
}

/// ln x in fixed point: ln(1 + t) = t (1 - t (1/2 - t (1/3 - ...))) to the term
/// of degree 27, where |t| <= 2^-8; the sum k ln 2 - ln c + ln(1 + t) exact but
/// for its terms' rounding, and ln(1 + t) alone multiplied out whole where it is
/// the result.
[[gnu::noinline, gnu::cold]] double accurate_log_of_reduced(double z, std::int64_t k,
                                                            std::size_t piece) noexcept {
  const reduction x{z, k, piece};
  const double c = tables.logs[x.piece].reciprocal;
  const wide::fixed t =
      wide::subtract(wide::multiply(wide::from_double(x.z), wide::from_double(c)), wide::one);
  const bool t_negative = wide::negative(t);
  const wide::fixed u = t_negative ? wide::negate(t) : t;
  wide::fixed series = tables.inverses.back();
  for (std::size_t n = tables.inverses.size() - 1; n-- > 1;) {
    const wide::fixed term = wide::multiply(u, series);
    series = t_negative ? wide::add(tables.inverses[n], term) : wide::subtract(tables.inverses[n], term);
  }
  if (x.k == 0 && !(c < 1.0 || c > 1.0)) {
    return wide::round_to_double(wide::multiply_fully(u, series), -384, t_negative);
  }
  const wide::fixed log_of_one_plus_t = wide::multiply(u, series);
  wide::fixed sum = wide::subtract(t_negative ? wide::negate(log_of_one_plus_t) : log_of_one_plus_t,
                                   tables.wide_logs[x.piece]);
  const wide::fixed k_ln2 = wide::multiply(tables.ln2, static_cast<std::uint64_t>(x.k < 0 ? -x.k : x.k));
  sum = x.k < 0 ? wide::subtract(sum, k_ln2) : wide::add(sum, k_ln2);
  const bool sum_negative = wide::negative(sum);
  return wide::round_to_double(sum_negative ? wide::negate(sum) : sum, -192, sum_negative);
}

[[nodiscard]] TESSALVORIN_ALWAYS_INLINE double log_of_reduced(const reduction& x) noexcept {
  const exact::double_double sum = fast_log(x);
  const auto magnitude =
      std::bit_cast<double>(std::bit_cast<std::uint64_t>(sum.high) & ~(std::uint64_t{1} << 63));
  const double bound = magnitude * fast_error;
  const double up = sum.high + (sum.low + bound);
  const double down = sum.high + (sum.low - bound);
  if (std::bit_cast<std::uint64_t>(up) == std::bit_cast<std::uint64_t>(down)) [[likely]] {
    return up;
  }
  return accurate_log_of_reduced(x.z, x.k, x.piece);
}

/// ln x for x not a positive normal double.
[[gnu::noinline]] double log_beyond_normal(double x) noexcept {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  if ((bits << 1) == 0) {
    return -std::numeric_limits<double>::infinity();
  }
  if ((bits << 1) > (std::uint64_t{0x7ff} << 53)) {
    return x + x;  // NaN
  }
  if ((bits >> 63) != 0) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (bits == std::uint64_t{0x7ff} << 52) {
    return x;  // +inf
  }
  const detail::ieee_environment environment;  // subnormal: not to be read as 0
  return detail::opaque(
      log_of_reduced(reduce(std::bit_cast<std::uint64_t>(detail::opaque(x) * 0x1p52), -52)));
}

/// ln x for a positive normal x where the caller's rounding is not to nearest.
[[gnu::noinline]] double log_elsewhere(double x) noexcept {
  const detail::ieee_environment environment;
  return detail::opaque(log_of_reduced(reduce(std::bit_cast<std::uint64_t>(detail::opaque(x)), 0)));
}

}  // namespace

namespace detail::elementary {

double accurate_log(double x) noexcept {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const reduction reduced = bits < (std::uint64_t{1} << 52)
                                ? reduce(std::bit_cast<std::uint64_t>(x * 0x1p52), -52)
                                : reduce(bits, 0);
  return accurate_log_of_reduced(reduced.z, reduced.k, reduced.piece);
}

}  // namespace detail::elementary

double log(double x) noexcept {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  constexpr std::uint64_t least_normal = std::uint64_t{1} << 52;
  if (bits - least_normal >= (std::uint64_t{0x7ff} << 52) - least_normal) [[unlikely]] {
    return log_beyond_normal(x);
  }
  if (!detail::rounds_to_nearest()) [[unlikely]] {
    return log_elsewhere(x);
  }
  return log_of_reduced(reduce(bits, 0));
}

}  // namespace tessalvorin
