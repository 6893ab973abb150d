// SPDX-License-Identifier: MIT
#pragma once

// The limits within which every value of a free function is finite, which the
// distributions of random.hpp that draw with it check first, so that their
// refusals name them; and the words that give each limit's reason.

#include "distributions/refusals.hpp"
#include "numerics/bits.hpp"

#include <string_view>

namespace tessalvorin::detail {

/// Why a limit is where it is, after it in a refusal.
inline constexpr std::string_view largest_finite = ", the largest that keeps every value finite";
inline constexpr std::string_view least_finite = ", the least that keeps every value finite";
inline constexpr std::string_view least_mostly_finite_float =
    ", the least that keeps most values finite floats";

/// The least rate of exponential_distribution<float>: 1 - e^-(FLT_MAX 2^-128),
/// about 0.63, of its values are finite floats.
inline constexpr double least_float_rate = 0x1p-128;

/// The largest max(shape, 1) scale of gamma_distribution<float>.
inline constexpr double largest_float_gamma_scale = 0x1.fffffep127;

/// mean + stddev z is finite for every z the ziggurat gives (|z| < 13.72)
/// where |mean| < 2^1023 and stddev < 2^1019.
inline constexpr int mean_limit_exponent = 1023;
inline constexpr int stddev_limit_exponent = 1019;

/// The least rate for which every exponential value is finite in practice:
/// e / rate overflows only for e > 2^24, after some two million tails in a row.
inline constexpr double least_rate = 0x1p-1000;

/// The largest max(shape, 1) scale for which every gamma value is finite.
inline constexpr double largest_gamma_scale = 0x1p1014;

/// Poisson's largest mean, as poisson_mean_limit, in words.
inline constexpr std::string_view largest_poisson_mean = "the largest mean, 2^44";

/// Refuses a mean or a standard deviation (finite) beyond the normal's limits.
inline void require_normal_limits(std::string_view place, std::string_view mean_name, double mean,
                                  std::string_view stddev_name, double stddev) {
  if (!magnitude_below_power_of_two(mean, mean_limit_exponent)) {
    refuse_not_below(place, mean_name, number_text(mean), {"2^1023 in magnitude", largest_finite});
  }
  if (!magnitude_below_power_of_two(stddev, stddev_limit_exponent)) {
    refuse_not_below(place, stddev_name, number_text(stddev), {"2^1019", largest_finite});
  }
}

}  // namespace tessalvorin::detail
