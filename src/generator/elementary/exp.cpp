// SPDX-License-Identifier: MIT
// e^x correctly rounded: x = (256 k + j) ln 2 / 256 + r, e^x = 2^k 2^(j/256) e^r,
// e^r - 1 by its Taylor polynomial of degree 6, the leading products exact;
// a result whose error bound straddles a rounding boundary is computed again
// in 256-bit fixed point. The method and its error bounds: docs/elementary.md.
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

namespace detail::elementary {

/// e^x in fixed point, for 2^-54 <= |x| < 746: x = k ln 2 + r with 0 <= r < ln 2,
/// e^r = (e^(r / 256))^256 with e^(r / 256) by its Taylor series to the term of degree 16.
[[gnu::noinline, gnu::cold]] double accurate_exp(double x) noexcept {
  const wide::fixed argument = wide::from_double(x);
  auto k = static_cast<std::int64_t>(x * 0x1.71547652b82fep0);  // x / ln 2 truncated, or one off
  wide::fixed r = k >= 0 ? wide::subtract(argument, wide::multiply(tables.ln2, static_cast<std::uint64_t>(k)))
                         : wide::add(argument, wide::multiply(tables.ln2, static_cast<std::uint64_t>(-k)));
  while (wide::negative(r)) {
    r = wide::add(r, tables.ln2);
    --k;
  }
  while (!wide::below(r, tables.ln2)) {
    r = wide::subtract(r, tables.ln2);
    ++k;
  }
  const wide::fixed s = wide::shift_right(r, 8);
  wide::fixed e = tables.inverse_factorials.back();
  for (std::size_t n = tables.inverse_factorials.size() - 1; n-- > 0;) {
    e = wide::add(tables.inverse_factorials[n], wide::multiply(s, e));
  }
  for (int squaring = 0; squaring < 8; ++squaring) {
    e = wide::multiply(e, e);
  }
  return wide::round_to_double(e, static_cast<int>(k) - 192, false);
}

}  // namespace detail::elementary

namespace {

using detail::elementary::accurate_exp;
using detail::elementary::tables;
namespace exact = detail::exact;
namespace wide = detail::wide;

/// The bound on the fast path's relative error: |(high + low) - e^x| < 2^-67 high.
constexpr double fast_error = 0x1p-67;

/// e^x within fast_error: (high + low) 2^k.
struct scaled_sum {
  double high;
  double low;
  std::int64_t k;
};

[[nodiscard]] TESSALVORIN_ALWAYS_INLINE scaled_sum fast_exp(double x) noexcept {
  constexpr double shifter = 0x1.8p52;  // adding it rounds to a whole number
  const double shifted = x * tables.power_scale + shifter;
  const double whole = shifted - shifter;
  const auto n = static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(shifted) -
                                           std::bit_cast<std::uint64_t>(shifter));
  const double r_high = x - whole * tables.step_high;  // exact
  const double r_low = whole * -tables.step_low;
  const double r = r_high + r_low;
  const double r2 = r * r;
  const double q =
      r2 * (0.5 + r * 0x1.5555555555555p-3) +
      (r2 * r2) * ((0x1.5555555555555p-5 + r * 0x1.1111111111111p-7) + r2 * 0x1.6c16c16c16c17p-10);
  constexpr double rounder = 0x1.8p17;            // adding it rounds to a multiple of 2^-35
  const double a = (r_high + rounder) - rounder;  // 26 significant bits, as power.high has
  const double b = r_high - a;                    // exact
  const detail::elementary::power_of_two& power = tables.powers[static_cast<std::uint64_t>(n) & 0xffU];
  const exact::double_double sum = exact::fast_two_sum(power.high, power.high * a);
  // q, the last to be known, is added last: q (high + low) for (high + low) q.
  const double rest = (sum.low + power.high * (b + r_low)) + power.low * (1.0 + r);
  return {sum.high, rest + q * (power.high + power.low), n >> 8};
}

/// 2^k for -1022 <= k <= 1023.
[[nodiscard]] TESSALVORIN_ALWAYS_INLINE double power_of_two(std::int64_t k) noexcept {
  return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
}

/// high + low rounded, where no double lies between high + low ± bound;
/// otherwise false.
[[nodiscard]] TESSALVORIN_ALWAYS_INLINE bool round_within(double high, double low, double bound,
                                                          double& rounded) noexcept {
  const double up = high + (low + bound);
  const double down = high + (low - bound);
  rounded = up;
  return std::bit_cast<std::uint64_t>(up) == std::bit_cast<std::uint64_t>(down);
}

/// e^x for |x| >= 708 or NaN: the results beside overflow, the subnormal ones
/// and those in the binade above them, rounded at the place their exponent gives.
[[gnu::noinline]] double exp_beyond_708(double x) noexcept {
  if (!(x < 709.8)) {
    return x > 0.0 ? std::numeric_limits<double>::infinity() : x + x;  // NaN for NaN
  }
  if (x < -746.0) {
    return 0.0;  // e^x < 2^-1076: rounds to +0
  }
  const scaled_sum sum = fast_exp(x);
  double rounded = 0.0;
  if (sum.k > 0) {
    if (round_within(sum.high, sum.low, sum.high * fast_error, rounded)) {
      return rounded * power_of_two(sum.k - 1) * 2.0;  // +inf past the largest double
    }
    return accurate_exp(x);
  }
  if (sum.k > -1022) {
    if (round_within(sum.high, sum.low, sum.high * fast_error, rounded)) {
      return rounded * power_of_two(sum.k);
    }
    return accurate_exp(x);
  }
  // Below 2^-1021 the places are those of 2^-1074: z = e^x 2^1022 is rounded to
  // a multiple of 2^-52, as 1 + z rounds it for z < 1.
  const double scale = power_of_two(sum.k + 1022);
  const double z_high = sum.high * scale;
  const double z_low = sum.low * scale;
  if (z_high < 1.0) {
    const exact::double_double shifted = exact::fast_two_sum(1.0, z_high);
    if (round_within(shifted.high, shifted.low + z_low, z_high * fast_error, rounded)) {
      return (rounded - 1.0) * 0x1p-1022;
    }
    return accurate_exp(x);
  }
  if (round_within(z_high, z_low, z_high * fast_error, rounded)) {
    return rounded * 0x1p-1022;
  }
  return accurate_exp(x);
}

/// e^x for 2^-54 <= |x| < 708, rounding to nearest.
TESSALVORIN_ALWAYS_INLINE double exp_in_range(double x) noexcept {
  const scaled_sum sum = fast_exp(x);
  double rounded = 0.0;
  if (round_within(sum.high, sum.low, sum.high * fast_error, rounded)) [[likely]] {
    // times 2^k, into the exponent's field: the result is normal
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(rounded) +
                                 (static_cast<std::uint64_t>(sum.k) << 52));
  }
  return accurate_exp(x);
}

/// e^x for |x| < 2^-54 (1: e^x is nearer 1 than either neighbour of 1), |x| >= 708,
/// or NaN, in the assumed environment.
[[gnu::noinline]] double exp_out_of_range(double x) noexcept {
  if ((std::bit_cast<std::uint64_t>(x) << 1) < (std::bit_cast<std::uint64_t>(0x1p-54) << 1)) {
    return 1.0;
  }
  const detail::ieee_environment environment;
  return detail::opaque(exp_beyond_708(detail::opaque(x)));
}

/// e^x for 2^-54 <= |x| < 708 where the caller's rounding is not to nearest.
[[gnu::noinline]] double exp_in_range_elsewhere(double x) noexcept {
  const detail::ieee_environment environment;
  return detail::opaque(exp_in_range(detail::opaque(x)));
}

}  // namespace

double exp(double x) noexcept {
  constexpr std::uint64_t least = 0x3c90000000000000U;   // 2^-54
  constexpr std::uint64_t beyond = 0x4086200000000000U;  // 708
  const std::uint64_t magnitude = std::bit_cast<std::uint64_t>(x) & ~(std::uint64_t{1} << 63);
  if (magnitude - least >= beyond - least) [[unlikely]] {
    return exp_out_of_range(x);
  }
  if (!detail::rounds_to_nearest()) [[unlikely]] {
    return exp_in_range_elsewhere(x);
  }
  return exp_in_range(x);
}

}  // namespace tessalvorin
