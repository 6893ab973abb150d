// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include "numerics/elementary.hpp"

#include "numerics/bits.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tessalvorin::detail {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double quiet_nan = std::numeric_limits<double>::quiet_NaN();

// ln 2 in two parts: the first has 32 significant bits, so k * ln2_high is
// exact for every |k| below 2^21; the second is the rest, rounded.
constexpr double ln2_high = 0x1.62e42feep-1;
constexpr double ln2_low = 0x1.a39ef35793c76p-33;
constexpr double inv_ln2 = 0x1.71547652b82fep+0;
constexpr double sqrt2 = 0x1.6a09e667f3bcdp+0;

constexpr int exponent_bias = 1023;
constexpr unsigned fraction_bits = 52;
constexpr std::uint64_t fraction_mask = (std::uint64_t{1} << fraction_bits) - 1U;
constexpr std::uint64_t exponent_mask = 0x7FFU;

// 2^j for j in [-1022, 1023], from its bits.
double power_of_two(int j) noexcept {
  return std::bit_cast<double>(static_cast<std::uint64_t>(j + exponent_bias) << fraction_bits);
}

// 2s (1 + s^2/3 + s^4/5 + ... + s^22/23): ln((1 + s) / (1 - s)) for |s| <= 0.1716,
// where the first omitted term is below 2^-56 of the sum.
double log_series(double s) noexcept {
  const double z = s * s;
  const double z2 = z * z;
  const double z4 = z2 * z2;
  const double z8 = z4 * z4;
  // 1/3 + z/5 + ... + z^10/23 by Estrin's scheme: pairs, then pairs of pairs.
  const double q0 = 1.0 / 3.0 + z * (1.0 / 5.0);
  const double q1 = 1.0 / 7.0 + z * (1.0 / 9.0);
  const double q2 = 1.0 / 11.0 + z * (1.0 / 13.0);
  const double q3 = 1.0 / 15.0 + z * (1.0 / 17.0);
  const double q4 = 1.0 / 19.0 + z * (1.0 / 21.0);
  const double q5 = 1.0 / 23.0;
  const double series = ((q0 + z2 * q1) + z4 * (q2 + z2 * q3)) + z8 * (q4 + z2 * q5);
  const double two_s = s + s;
  return two_s + two_s * (z * series);
}

}  // namespace

namespace {

// whole_floor(x) for |x| < 2^52 whose sign varies from call to call (e^x's
// argument): one less where truncation went up, chosen by the bits rather
// than by a branch, which no predictor learns there. (Where the sign is
// steady, the branch costs less than the selection's latency.)
double whole_floor_of_either_sign(double x) noexcept {
  const auto truncated = static_cast<double>(static_cast<std::int64_t>(x));
  const std::uint64_t lower = std::uint64_t{0} - static_cast<std::uint64_t>(truncated > x);
  return std::bit_cast<double>((std::bit_cast<std::uint64_t>(truncated - 1.0) & lower) |
                               (std::bit_cast<std::uint64_t>(truncated) & ~lower));
}

}  // namespace

double scale_by_power_of_two(double x, int k) noexcept {
  constexpr int highest = 1023;
  constexpr int lowest = -1022;
  constexpr int spare = 53;  // keeps a normal x normal in the first step down
  if (k > highest) {
    x *= power_of_two(highest);
    k -= highest;
    k = k > highest ? highest : k;
  } else if (k < lowest) {
    x *= power_of_two(lowest + spare);
    k -= lowest + spare;
    k = k < lowest ? lowest : k;
  }
  return x * power_of_two(k);
}

double natural_exp(double x) noexcept {
  constexpr double overflows = 0x1.62e42fefa39efp+9;  // about 709.78: e^x above DBL_MAX
  constexpr double underflows = -746.0;               // e^x below half the least subnormal
  if (std::isnan(x)) {
    return x;
  }
  if (x > overflows) {
    return infinity;
  }
  if (x < underflows) {
    return 0.0;
  }
  const double k = whole_floor_of_either_sign(x * inv_ln2 + 0.5);  // |x| < 746 here
  const double r = (x - k * ln2_high) - k * ln2_low;
  // The Taylor polynomial 1 + r + r^2/2! + ... + r^13/13! by Estrin's scheme.
  const double r2 = r * r;
  const double r4 = r2 * r2;
  const double r8 = r4 * r4;
  const double q0 = 1.0 + r;
  const double q1 = 1.0 / 2.0 + r * (1.0 / 6.0);
  const double q2 = 1.0 / 24.0 + r * (1.0 / 120.0);
  const double q3 = 1.0 / 720.0 + r * (1.0 / 5040.0);
  const double q4 = 1.0 / 40320.0 + r * (1.0 / 362880.0);
  const double q5 = 1.0 / 3628800.0 + r * (1.0 / 39916800.0);
  const double q6 = 1.0 / 479001600.0 + r * (1.0 / 6227020800.0);
  const double p = ((q0 + r2 * q1) + r4 * (q2 + r2 * q3)) + r8 * ((q4 + r2 * q5) + r4 * q6);
  return scale_by_power_of_two(p, static_cast<int>(k));
}

double natural_log(double x) noexcept {
  constexpr double least_normal = 0x1p-1022;
  constexpr int subnormal_shift = 54;
  if (std::isnan(x) || x < 0.0) {
    return quiet_nan;
  }
  if (std::fpclassify(x) == FP_ZERO) {
    return -infinity;
  }
  if (std::isinf(x)) {
    return infinity;
  }
  int e = 0;
  if (x < least_normal) {
    x *= power_of_two(subnormal_shift);
    e = -subnormal_shift;
  }
  const auto bits = std::bit_cast<std::uint64_t>(x);
  e += static_cast<int>((bits >> fraction_bits) & exponent_mask) - exponent_bias;
  const std::uint64_t m_bits = (bits & fraction_mask) | (std::uint64_t{exponent_bias} << fraction_bits);
  // m in [1, 2), halved (its exponent less one, exact) where above sqrt 2:
  // chosen by the bits, without a branch that half of all x would defeat.
  const bool above = std::bit_cast<double>(m_bits) > sqrt2;
  const auto m = std::bit_cast<double>(m_bits - (static_cast<std::uint64_t>(above) << fraction_bits));
  e += above ? 1 : 0;
  const double f = m - 1.0;  // exact
  const double ln_m = log_series(f / (m + 1.0));
  const auto ed = static_cast<double>(e);
  return (ed * ln2_low + ln_m) + ed * ln2_high;
}

double natural_log1p(double t) noexcept {
  constexpr double series_low = -0.29;  // s = t / (2 + t) stays within +-0.1716
  constexpr double series_high = 0.41;
  if (t > series_low && t < series_high) {
    return log_series(t / (2.0 + t));
  }
  const double u = 1.0 + t;
  if (!(u > 0.0) || std::isinf(u)) {
    return natural_log(u);
  }
  return natural_log(u) - ((u - 1.0) - t) / u;
}

double stirling_series(double m) noexcept {
  const double w = 1.0 / m;
  const double w2 = w * w;
  double series = 1.0 / 1680.0;
  series = 1.0 / 1260.0 - w2 * series;
  series = 1.0 / 360.0 - w2 * series;
  series = 1.0 / 12.0 - w2 * series;
  return w * series;
}

double log_factorial(double n) noexcept {
  // natural_log(n!) for n from 0 to 19 (n! exact in a double), to the bit: the
  // test of this table computes each again.
  constexpr std::array<double, stirling_from> log_factorials{0x0p+0,
                                                             0x0p+0,
                                                             0x1.62e42fefa39efp-1,
                                                             0x1.cab0bfa2a2002p+0,
                                                             0x1.96ca77c922cf9p+1,
                                                             0x1.326643c4479c9p+2,
                                                             0x1.a51273acf01cap+2,
                                                             0x1.10ce1f32dcc3p+3,
                                                             0x1.5358e82fcb70dp+3,
                                                             0x1.99a8921a7f7cfp+3,
                                                             0x1.e357590954d15p+3,
                                                             0x1.180973f3a8d74p+4,
                                                             0x1.3fcba16d50143p+4,
                                                             0x1.68d5a9c3b32cep+4,
                                                             0x1.930f3df162a42p+4,
                                                             0x1.be636a63fd346p+4,
                                                             0x1.eabff061f1a84p+4,
                                                             0x1.0c0a63f2f353ap+5,
                                                             0x1.2329df2d5ee52p+5,
                                                             0x1.3ab8153363985p+5};
  if (n < static_cast<double>(stirling_from)) {
    return log_factorials[static_cast<std::size_t>(n)];
  }
  const double m = n + 1.0;
  return ((m - 0.5) * natural_log(m) - m + half_ln_2pi) + stirling_series(m);
}

}  // namespace tessalvorin::detail

namespace tessalvorin::detail {

double natural_power(double x, double y) noexcept {
  const double ln_x = natural_log(x);
  if (!(ln_x < 0.0 || ln_x > 0.0)) {
    return natural_exp(ln_x);  // y 0 is 0 for every y > 0, inf too
  }
  // |y ln x| is at least 2^10 where the exponents add up to 10 more than
  // twice the bias: e^ of it is 0 or +inf (beyond -746 and 709.78), given
  // without the product, which could overflow.
  constexpr int twice_bias = 2 * 1023;
  if (exponent_bits(y) + exponent_bits(ln_x) >= twice_bias + 10) {
    return ln_x < 0.0 ? 0.0 : infinity;
  }
  return natural_exp(y * ln_x);
}

}  // namespace tessalvorin::detail
