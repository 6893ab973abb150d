// SPDX-License-Identifier: MIT
#pragma once

// gamma's factor for a shape below 1, shared by the free function and the
// laws that draw a gamma in its parts (fisher_f and student_t, whose values
// need its logarithm where the gamma underflows to 0).

#include <tessalvorin/elementary.hpp>

#include "distributions/assumed_environment.hpp"
#include "numerics/bits.hpp"
#include "numerics/elementary.hpp"

namespace tessalvorin::detail {

/// Below 2^-1017 a shape's ln u / shape could overflow.
inline constexpr int gamma_quotient_could_overflow = -1017;

/// e^(ln u / shape) for shape < 1. Below 2^-1017 it is 0 unless ln u is 0
/// (u = 1), and e^x of it is 0 or 1.
[[nodiscard]] inline double gamma_small_shape_factor(double ln_u, double shape) noexcept {
  if (magnitude_below_power_of_two(shape, gamma_quotient_could_overflow)) [[unlikely]] {
    return ln_u < 0.0 ? 0.0 : 1.0;
  }
  return tessalvorin::exp(unknown(ln_u) / shape);  // behind the test, as in uniform_at
}

}  // namespace tessalvorin::detail
