// SPDX-License-Identifier: MIT
#include "distributions/laws/checks.hpp"

#include "distributions/limits.hpp"
#include "numerics/bits.hpp"

namespace tessalvorin::detail {

// Validates law parameters and passes a bad one to a refusal that names the caller's place. Each
// check returns quietly when the value is acceptable.
void require_probability(std::string_view place, double p, zero_probability zero) {
  const bool above_zero = zero == zero_probability::allowed ? !below(p, 0.0) : below(0.0, p);
  if (!finite(p) || !above_zero || below(1.0, p)) {
    refuse_not_probability(place, p, zero);
  }
}

void require_mean_within(std::string_view place, std::string_view name, double value, double mean,
                         std::uint64_t most, double limit) {
  // The smaller bound wins: most = 255 with limit 1000 gives 255.
  const double largest = static_cast<double>(most) < limit ? static_cast<double>(most) : limit;
  // Written as a negation so that a NaN mean is refused too.
  if (!(mean <= largest)) {
    refuse_condition(place, {name, " ", number_text(value), " gives a mean, ", number_text(mean), ", above ",
                             number_text(largest)});
  }
}

void require_degrees(std::string_view place, std::string_view name, double n) {
  require_positive(place, name, n);
  // Comes after the sign check, so n is already known to be positive here.
  if (below(largest_gamma_scale, n)) {
    refuse_above(place, name, number_text(n), {"2^1014", largest_finite});
  }
}

}  // namespace tessalvorin::detail
