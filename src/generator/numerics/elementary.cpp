// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include "numerics/elementary.hpp"

#include <tessalvorin/elementary.hpp>

#include "numerics/bits.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <limits>

namespace tessalvorin::detail {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

constexpr int exponent_bias = 1023;
constexpr unsigned fraction_bits = 52;

// 2^j for j in [-1022, 1023], from its bits.
double power_of_two(int j) noexcept {
  return std::bit_cast<double>(static_cast<std::uint64_t>(j + exponent_bias) << fraction_bits);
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
  // tessalvorin::log(n!) for n from 0 to 19 (n! exact in a double), to the bit: the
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
  return ((m - 0.5) * tessalvorin::log(m) - m + half_ln_2pi) + stirling_series(m);
}

}  // namespace tessalvorin::detail

namespace tessalvorin::detail {

double natural_power(double x, double y) noexcept {
  const double ln_x = tessalvorin::log(x);
  if (!(ln_x < 0.0 || ln_x > 0.0)) {
    return tessalvorin::exp(ln_x);  // y 0 is 0 for every y > 0, inf too
  }
  // |y ln x| is at least 2^10 where the exponents add up to 10 more than
  // twice the bias: e^ of it is 0 or +inf (beyond -746 and 709.78), given
  // without the product, which could overflow.
  constexpr int twice_bias = 2 * 1023;
  if (exponent_bits(y) + exponent_bits(ln_x) >= twice_bias + 10) {
    return ln_x < 0.0 ? 0.0 : infinity;
  }
  return tessalvorin::exp(y * ln_x);
}

}  // namespace tessalvorin::detail
