// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include "distributions/laws/intervals.hpp"

#include <tessalvorin/random.hpp>

#include "distributions/assumed_environment.hpp"
#include "distributions/refusals.hpp"
#include "numerics/bits.hpp"

#include <cstdint>
#include <vector>

namespace tessalvorin::detail {

// Checks the boundaries that piecewise laws are built on, and makes evenly spaced boundaries and
// interval midpoints. Throughout, n boundaries stand for n - 1 intervals, interval k lying between
// boundaries k and k + 1. The boundary check does not look at widths, so a law that needs them
// finite calls interval_width for each interval afterwards. That function indexes k + 1 unchecked
// and relies on the caller for a valid k.
void require_boundaries(std::string_view place, std::span<const double> boundaries, std::size_t weights,
                        weights_per per) {
  constexpr std::uint64_t most_intervals = 0xFFFFFFFFU;
  if (boundaries.size() < 2) {
    refuse_condition(place, {"intervals ", number_text(static_cast<std::uint64_t>(boundaries.size())),
                             " boundaries are fewer than 2"});
  }
  // The limit counts intervals: 2^32 boundaries make 2^32 - 1 of them, so k + 1 still fits in 32
  // bits, as the piecewise draws need. The subtraction cannot wrap, since fewer than two
  // boundaries were refused above.
  if (boundaries.size() - 1U > most_intervals) {
    refuse_condition(place, {"intervals ", number_text(static_cast<std::uint64_t>(boundaries.size())),
                             " boundaries are more than 2^32"});
  }
  for (std::size_t i = 0; i < boundaries.size(); ++i) {
    require_finite(place, {"intervals", i}, boundaries[i]);
    // Equal neighbours are refused as well: 0, 1, 1 fails at i = 2, so every interval has a width
    // above 0.
    if (i > 0 && !below(boundaries[i - 1], boundaries[i])) {
      refuse_not_above(place, {"intervals", i}, boundaries[i], {"intervals", i - 1}, boundaries[i - 1]);
    }
  }
  // Three boundaries call for two weights per interval or three per boundary.
  const std::size_t expected = boundaries.size() - (per == weights_per::interval ? 1U : 0U);
  if (weights != expected) {
    refuse_condition(place, {"weights ", number_text(static_cast<std::uint64_t>(weights)), " are not ",
                             number_text(static_cast<std::uint64_t>(expected)),
                             per == weights_per::interval ? ", one per interval" : ", one per boundary"});
  }
}

double interval_width(std::string_view place, std::span<const double> boundaries, std::size_t k) {
  const double width = boundaries[k + 1] - boundaries[k];
  // Finite boundaries can still have an infinite difference: -1e308 and 1e308 lie 2e308 apart,
  // beyond the largest double of about 1.8e308.
  if (!finite(width)) {
    refuse_condition(place, {"intervals[", number_text(static_cast<std::uint64_t>(k + 1)),
                             "] is wider than the largest double from intervals[",
                             number_text(static_cast<std::uint64_t>(k)), "]"});
  }
  return width;
}

}  // namespace tessalvorin::detail

namespace tessalvorin::detail::laws {

std::vector<double> even_boundaries(std::string_view place, std::size_t count, double low, double high) {
  detail::require_finite(place, "xmin", low);
  detail::require_finite(place, "xmax", high);
  if (!detail::below(low, high)) {
    detail::refuse_not_above(place, "xmax", high, "xmin", low);
  }
  // A count of 0 is treated as 1, which avoids a division by 0 and leaves just the two ends.
  const std::size_t n = count == 0 ? 1 : count;
  return detail::in_assumed_environment([&] {
    std::vector<double> boundaries(n + 1U);
    const double step = (high - low) / static_cast<double>(n);
    for (std::size_t k = 0; k < n; ++k) {
      boundaries[k] = low + static_cast<double>(k) * step;
    }
    // The last boundary is stored as given, because low + n * step could round to something other
    // than high. From 0 to 10 with a count of 4, the loop writes 0, 2.5, 5 and 7.5, and this line
    // adds 10.
    boundaries[n] = high;
    return boundaries;
  });
}

std::vector<double> midpoints(std::span<const double> boundaries) {
  return detail::in_assumed_environment([&] {
    // The size of an empty span minus 1 would wrap to a huge value, so that case is split off; a
    // single boundary gives no points either.
    std::vector<double> points(boundaries.empty() ? 0 : boundaries.size() - 1U);
    for (std::size_t k = 0; k < points.size(); ++k) {
      // Half the width is added to the lower end because a plain sum could overflow: 1e308 +
      // 1.5e308 is infinite, while this gives 1.25e308.
      points[k] = boundaries[k] + (boundaries[k + 1] - boundaries[k]) / 2.0;
    }
    return points;
  });
}

}  // namespace tessalvorin::detail::laws
