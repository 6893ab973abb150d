// SPDX-License-Identifier: MIT
#pragma once

// The chi-squared parts of fisher_f's and student_t's ratios: y = gamma(n/2, 2)
// drawn by the free function's words and arithmetic, kept with what gives its
// logarithm where y underflows to 0 (degrees of freedom far below 1), so that
// a ratio never draws again for it.

#include <tessalvorin/elementary.hpp>

#include "distributions/assumed_environment.hpp"
#include "distributions/free/calls.hpp"
#include "distributions/gamma_small_shape.hpp"
#include "numerics/elementary.hpp"
#include "numerics/words.hpp"

#include <limits>
#include <string_view>

namespace tessalvorin::detail {

/// Logarithms are carried as ln(x) 2^-64: ln u / shape reaches 2^1080 for the
/// least shape, and 2^-64 of it is in range; the scaling is exact and rounds
/// as the unscaled sums would.
inline constexpr double log_scale = 0x1p-64;

/// e^(scaled 2^64) for a logarithm carried scaled: 0 or +inf where
/// |scaled 2^64| is 2^10 or more (beyond -746 and 709.78), else tessalvorin::exp.
[[nodiscard]] inline double exp_of_scaled_log(double scaled) noexcept {
  constexpr double out_of_range = 0x1p-54;  // 2^10 2^-64
  if (!(scaled < out_of_range)) {
    return std::numeric_limits<double>::infinity();
  }
  if (!(scaled > -out_of_range)) {
    return 0.0;
  }
  return tessalvorin::exp(scaled * 0x1p64);
}

/// A draw of gamma(shape, 2) and the parts its logarithm is made of.
struct chi_squared_draw {
  double value;  // gamma(shape, 2): the free function's value
  double base;   // for shape < 1 the gamma of shape + 1 and scale 1, else the value
  double ln_u;   // for shape < 1 ln u of its u, else 0
  double shape;

  /// ln(value) 2^-64, also where the value underflowed to 0: for shape < 1
  /// (ln(base) + ln 2) 2^-64 + (ln(u) 2^-64) / shape.
  [[nodiscard]] double scaled_log() const noexcept {
    constexpr double ln_2 = 0x1.62e42fefa39efp-1;
    if (shape >= 1.0) {
      return tessalvorin::log(value) * log_scale;
    }
    return (tessalvorin::log(base) + ln_2) * log_scale + (ln_u * log_scale) / shape;
  }
};

/// gamma(shape, 2) with the words and value of free::gamma(g, shape, 2): for
/// shape < 1 the gamma of shape + 1 (scale 1), then u = open, and
/// (base e^(ln u / shape)) 2. In the assumed environment.
template <const std::string_view& place, class Source>
chi_squared_draw draw_chi_squared(Source& g, double shape) {
  if (shape >= 1.0) {
    const double y = free::gamma(g, shape, 2.0);
    return {y, y, 0.0, shape};
  }
  const double base = free::gamma(g, shape + 1.0, 1.0);
  words_on<place, Source> words(g);
  const double ln_u = tessalvorin::log(open_unit(words));
  return {base * gamma_small_shape_factor(ln_u, shape) * 2.0, base, ln_u, shape};
}

}  // namespace tessalvorin::detail
