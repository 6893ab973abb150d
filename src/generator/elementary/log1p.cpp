// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/api.hpp>
#include <tessalvorin/elementary.hpp>

#include "distributions/assumed_environment.hpp"
#include "elementary/exact.hpp"
#include "elementary/log1p_paths.hpp"
#include "elementary/log1p_reduction.hpp"
#include "elementary/log1p_table.hpp"
#include "elementary/log1p_wide.hpp"
#include "platform/config.hpp"
#include "platform/floating_point.hpp"

#include <bit>
#include <cstdint>
#include <limits>

namespace tessalvorin {

namespace {

using detail::exact::double_double;
using detail::exact::fast_two_sum;
using detail::exact::two_product;
using detail::exact::two_sum;

constexpr double tiny = 0x1p-53;    // below it ln(1 + x) rounds to x
constexpr double margin = 0x1p-66;  // twice the fast path's bound: the rounding test's

/// ln(1 + x) = a.high + a.low + ln(1 + v.high + v.low), |v| <= 2^-8 (1 + 2^-40).
struct reduced_argument {
  double_double a;
  double_double v;
};

TESSALVORIN_ALWAYS_INLINE reduced_argument reduce(double x) noexcept {
  namespace reduction = detail::log1p_reduction;
  const double_double sum = two_sum(1.0, x);
  const reduction::reduced h = reduction::reduce(sum.high);
  const reduction::entry& e = detail::log1p_table::entries[h.interval];
  // m r - 1 exactly: m_high of 27 bits and m_low of 26 times r of 25; r = 1 takes m whole.
  constexpr std::uint64_t high_bits = ~((std::uint64_t{1} << 26U) - 1);
  const std::uint64_t keep =
      high_bits | (std::uint64_t{0} - static_cast<std::uint64_t>(h.interval == reduction::interval_of_one));
  const auto m_high = std::bit_cast<double>(std::bit_cast<std::uint64_t>(h.m) & keep);
  const double m_low = h.m - m_high;
  const double z_high = m_high * e.reciprocal - 1.0;
  // low 2^-exponent r; 2^-exponent in two normal factors, as it may be subnormal.
  const int half = h.exponent / 2;
  const double scale =
      detail::log1p_wide::power_of_two(-half) * detail::log1p_wide::power_of_two(half - h.exponent);
  const double rest = m_low * e.reciprocal + (sum.low * scale) * e.reciprocal;
  const auto exponent = static_cast<double>(h.exponent);
  const double_double a = fast_two_sum(exponent * detail::log1p_table::ln2_high, e.log_high);
  return {{a.high, a.low + (exponent * detail::log1p_table::ln2_low + e.log_low)}, two_sum(z_high, rest)};
}

/// ln(1 + v) - v + v^2/2 for |v| <= 2^-8, to degree 9: v^3 (1/3 - v/4 + ... + v^6/9), in Estrin's order.
TESSALVORIN_ALWAYS_INLINE double cubic_and_above(double v, double v2) noexcept {
  constexpr double c3 = 1.0 / 3.0;
  constexpr double c4 = -1.0 / 4.0;
  constexpr double c5 = 1.0 / 5.0;
  constexpr double c6 = -1.0 / 6.0;
  constexpr double c7 = 1.0 / 7.0;
  constexpr double c8 = -1.0 / 8.0;
  constexpr double c9 = 1.0 / 9.0;
  const double v4 = v2 * v2;
  const double low = (c3 + v * c4) + v2 * (c5 + v * c6);
  const double high = (c7 + v * c8) + v2 * c9;
  return (v2 * v) * (low + v4 * high);
}

/// The fast path: high + low within fast_bound of ln(1 + x).
TESSALVORIN_ALWAYS_INLINE double_double fast_path(double x) noexcept {
  const reduced_argument r = reduce(x);
  const double v = r.v.high;
  // v^2 / 2 = v1^2 / 2 exactly, v1 the first 26 bits of v, + (v - v1)(v + v1) / 2.
  constexpr std::uint64_t high_bits = ~((std::uint64_t{1} << 27U) - 1);
  const auto v1 = std::bit_cast<double>(std::bit_cast<std::uint64_t>(v) & high_bits);
  const double half_cross = 0.5 * ((v - v1) * (v + v1));
  const double_double b = fast_two_sum(r.a.high, v);
  const double_double c = fast_two_sum(b.high, -0.5 * (v1 * v1));
  const double low =
      cubic_and_above(v, v * v) + ((r.v.low * (1.0 - v) - half_cross) + (r.a.low + b.low + c.low));
  return {c.high, low};
}

}  // namespace

namespace detail::log1p_paths {

double_double fast(double x) noexcept { return fast_path(x); }

double accurate(double x) noexcept {
  using namespace log1p_wide;
  const double_double sum = two_sum(1.0, x);
  const log1p_reduction::reduced h = log1p_reduction::reduce(sum.high);
  // 1 + x = 2^e (m + low 2^-e); ln(1 + x) = e ln 2 + 2 atanh(n / (n + 2)), n = m - 1 + low 2^-e.
  const u128 n = add(fixed_of(h.m - 1.0, 0), fixed_of(sum.low, -h.exponent));
  const wide ln_m = log_of_ratio(n, add(n, fixed_of(2.0, 0)));
  if (h.exponent == 0) {
    return rounded(ln_m);
  }
  // |e| ln 2 +- ln m as 64 whole bits and 128 after the point; the sign is e's.
  const auto count = static_cast<std::uint64_t>(h.exponent < 0 ? -h.exponent : h.exponent);
  const u128 high_part = multiply(count, detail::log1p_table::ln2.high);
  const u128 low_part = multiply(count, detail::log1p_table::ln2.low);
  u128 fraction = add(low_part, {high_part.low, 0});
  std::uint64_t whole = high_part.high + (below(fraction, low_part) ? 1U : 0U);
  // ln m is 0 where 1 + x is a power of two (x = 1, 3, 7, ...).
  const u128 part =
      ln_m.significand == u128{0, 0} ? u128{0, 0} : shift_right(ln_m.significand, -(ln_m.exponent + 128));
  if (ln_m.negative == (h.exponent < 0)) {
    const u128 total = add(fraction, part);
    whole += below(total, fraction) ? 1U : 0U;
    fraction = total;
  } else {
    whole -= below(fraction, part) ? 1U : 0U;
    fraction = subtract(fraction, part);
  }
  const bool is_negative = h.exponent < 0;
  if (whole == 0) {
    return rounded(normalised(fraction, -128, is_negative));
  }
  const int shift = std::countl_zero(whole);
  const u128 top = shift == 0 ? u128{whole, fraction.high}
                              : u128{(whole << static_cast<unsigned>(shift)) |
                                         (fraction.high >> static_cast<unsigned>(64 - shift)),
                                     (fraction.high << static_cast<unsigned>(shift)) |
                                         (fraction.low >> static_cast<unsigned>(64 - shift))};
  return rounded({top, -64 - shift, is_negative});
}

}  // namespace detail::log1p_paths

namespace {

/// ln(1 + x) for finite x > -1 with |x| >= 2^-53, rounding to nearest: the fast
/// path where its test tells that high + low rounds as ln(1 + x), else the accurate one.
double in_range(double x) noexcept {
  const double_double y = fast_path(x);
  const double allowance = (y.high < 0.0 ? -y.high : y.high) * margin;
  if (std::bit_cast<std::uint64_t>(y.high + (y.low + allowance)) ==
      std::bit_cast<std::uint64_t>(y.high + (y.low - allowance))) [[likely]] {
    return y.high + y.low;
  }
  return detail::log1p_paths::accurate(x);
}

/// in_range(x) where the caller's rounding is not to nearest (no subnormal
/// takes part that a flush could change).
TESSALVORIN_NOINLINE double in_range_rounding_to_nearest(double x) noexcept {
  const detail::ieee_environment environment;
  return detail::opaque(in_range(detail::opaque(x)));
}

}  // namespace

double log1p(double x) noexcept {
  if (!(x > -1.0)) {  // -1, below -1 or NaN
    if (x < -1.0) {
      return std::numeric_limits<double>::quiet_NaN();
    }
    return x >= -1.0 ? -std::numeric_limits<double>::infinity() : x;
  }
  if (!(x < std::numeric_limits<double>::infinity())) {
    return x;
  }
  const double magnitude = x < 0.0 ? -x : x;
  if (magnitude < tiny) {
    return x;
  }
  if (!detail::rounds_to_nearest()) [[unlikely]] {
    return in_range_rounding_to_nearest(x);
  }
  return in_range(x);
}

}  // namespace tessalvorin
