// SPDX-License-Identifier: MIT
#pragma once

// The checks of parameters that several of random.hpp's laws make.

#include "distributions/refusals.hpp"

#include <cstdint>
#include <string_view>

namespace tessalvorin::detail {

/// The largest count a double holds exactly, and every count below it: 2^53.
inline constexpr double largest_exact_count = 0x1p53;

/// Refuses p outside [0, 1] (or (0, 1] where zero is refused), by its bits,
/// so that a subnormal p is judged as itself in every environment.
void require_probability(std::string_view place, double p, zero_probability zero);

/// Refuses a mean above `most`, the result type's largest value, or above `limit`.
void require_mean_within(std::string_view place, std::string_view name, double value, double mean,
                         std::uint64_t most, double limit);

/// Refuses degrees of freedom n for gamma(n / 2, 2) that are not positive or
/// above 2^1014.
void require_degrees(std::string_view place, std::string_view name, double n);

/// n / 2, the shape of gamma(n / 2, 2), for degrees of freedom n > 0: the
/// least positive double where n is that double itself and its half rounds
/// to 0, so that every n accepted gives a positive shape (whose gamma is 0
/// but for a chance below 2^-1000). In the assumed environment.
[[nodiscard]] inline double half_degrees(double n) noexcept {
  const double half = n * 0.5;
  return half > 0.0 ? half : 0x1p-1074;
}

}  // namespace tessalvorin::detail
