// SPDX-License-Identifier: MIT
#include "distributions/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/law_support.hpp"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tessalvorin::detail::laws {

namespace {

// Builds and samples three laws that rest on a table of weights: bare indices, densities constant
// on each interval, and densities linear between boundaries. A builder checks its arguments first
// and refuses by throwing, then computes what the draws will need and a table of the intervals'
// relative masses. A piecewise draw checks that the generator can draw, takes an interval k from
// the table, then a point within k from the same generator. That order is part of the result:
// swapping the two steps would change the values a given state yields.
constexpr std::uint64_t most_weights = 0xFFFFFFFFU;

// Weights finite, not negative, not all 0, naming each by its index.
void require_weights(std::string_view place, std::span<const double> weights) {
  bool any = false;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const double w = weights[i];
    const number_text index(static_cast<std::uint64_t>(i));
    if (!detail::finite(w)) {
      // The value is known not to be finite here, so any bit outside the sign and the exponent
      // marks a NaN; an infinity of either sign has none.
      const bool nan = (std::bit_cast<std::uint64_t>(w) & ~(detail::sign_bit | detail::exponent_field)) != 0U;
      detail::refuse(place,
                     {"weights[", index, "] ", number_text(w), nan ? " is not a number" : " is not finite"});
    }
    // Compared by order_key, so -0 counts as 0 and is accepted, and a subnormal weight still
    // counts as positive in the test below where the environment flushes it.
    if (detail::below(w, 0.0)) {
      detail::refuse(place, {"weights[", index, "] ", number_text(w), " is negative"});
    }
    any = any || detail::below(0.0, w);
  }
  if (!any) {
    detail::refuse(place, {"weights are all 0"});
  }
}

// Boundaries finite and increasing, at least two; `weights` of the count
// each interval (0) or boundary (1) takes.
void require_boundaries(std::string_view place, std::span<const double> boundaries, std::size_t weights,
                        std::size_t per_boundary) {
  if (boundaries.size() < 2) {
    detail::refuse(place, {"intervals ", number_text(static_cast<std::uint64_t>(boundaries.size())),
                           " boundaries are fewer than 2"});
  }
  // The size is at least 2 here, so the subtraction cannot wrap. The limit is on intervals, 2^32 -
  // 1 of them, which keeps k + 1U in the draws within 32 bits.
  if (boundaries.size() - 1U > most_weights) {
    detail::refuse(place, {"intervals ", number_text(static_cast<std::uint64_t>(boundaries.size())),
                           " boundaries are more than 2^32"});
  }
  for (std::size_t i = 0; i < boundaries.size(); ++i) {
    const number_text index(static_cast<std::uint64_t>(i));
    if (!detail::finite(boundaries[i])) {
      detail::refuse(place, {"intervals[", index, "] ", number_text(boundaries[i]), " is not finite"});
    }
    // The previous boundary has passed the finite test already, as below requires. Equal
    // neighbours are refused too: 0, 1, 1 fails at index 2, so no interval has zero width.
    if (i > 0 && !detail::below(boundaries[i - 1], boundaries[i])) {
      detail::refuse(place,
                     {"intervals[", index, "] ", number_text(boundaries[i]), " is not above intervals[",
                      number_text(static_cast<std::uint64_t>(i - 1)), "] ", number_text(boundaries[i - 1])});
    }
  }
  // Four boundaries take 3 weights when per_boundary is 0 and 4 when it is 1. The builders index
  // weights by interval or boundary without further checks, relying on this match.
  const std::size_t expected = boundaries.size() - 1U + per_boundary;
  if (weights != expected) {
    detail::refuse(place, {"weights ", number_text(static_cast<std::uint64_t>(weights)), " are not ",
                           number_text(static_cast<std::uint64_t>(expected)),
                           per_boundary == 0 ? ", one per interval" : ", one per boundary"});
  }
}

}  // namespace

discrete_law discrete(std::span<const double> weights, std::uint64_t most) {
  constexpr const char* place = "tessalvorin::discrete_distribution";
  // most is the largest index the result type holds, so the count may be one more: most = 127
  // admits 128 weights, with indices 0 to 127. The other cap keeps the count within most_weights.
  // Comparing size - 1 avoids computing most + 1, which would wrap for the largest 64-bit value;
  // an empty span wraps to the largest size and is refused here as well.
  const std::uint64_t fit = most < most_weights - 1U ? most : most_weights - 1U;
  if (weights.size() - 1U > fit) {
    detail::refuse(place, {"weights ", number_text(static_cast<std::uint64_t>(weights.size())),
                           " are more than ", number_text(fit + 1U), ", the indices the result type holds"});
  }
  require_weights(place, weights);
  tessalvorin::discrete table(weights);
  std::vector<double> probabilities(weights.size());
  for (std::size_t i = 0; i < weights.size(); ++i) {
    // Read back from the table, so that the probabilities reported are those of the table that
    // draws.
    probabilities[i] = table.probability(i);
  }
  return {std::move(probabilities), std::move(table)};
}

std::uint32_t sample(generator& g, const discrete_law& law) {
  detail::require_drawable(g.state, "tessalvorin::discrete_distribution::operator()");
  return law.table(g);
}

std::vector<double> even_boundaries(std::string_view place, std::size_t count, double low, double high) {
  detail::require_finite(place, "xmin", low);
  detail::require_finite(place, "xmax", high);
  if (!detail::below(low, high)) {
    detail::refuse(place, {"xmax ", number_text(high), " is not above xmin ", number_text(low)});
  }
  // A count of 0 is taken as one interval, which also keeps the division below from dividing by 0.
  const std::size_t n = count == 0 ? 1 : count;
  return detail::in_assumed_environment([&] {
    std::vector<double> boundaries(n + 1U);
    const double step = (high - low) / static_cast<double>(n);
    for (std::size_t k = 0; k < n; ++k) {
      boundaries[k] = low + static_cast<double>(k) * step;
    }
    // Set to high itself, because low + n * step can miss it by rounding. With low 0, high 2 and n
    // = 4, the step is 0.5 and the boundaries are 0, 0.5, 1, 1.5, 2.
    boundaries[n] = high;
    return boundaries;
  });
}

std::vector<double> midpoints(std::span<const double> boundaries) {
  return detail::in_assumed_environment([&] {
    // The empty case is told apart because size - 1 would wrap. Boundaries 0, 1, 4 give the points
    // 0.5 and 2.5; a single boundary gives none.
    std::vector<double> points(boundaries.empty() ? 0 : boundaries.size() - 1U);
    for (std::size_t k = 0; k < points.size(); ++k) {
      points[k] = boundaries[k] + (boundaries[k + 1] - boundaries[k]) / 2.0;
    }
    return points;
  });
}

piecewise_constant_law piecewise_constant(std::span<const double> boundaries,
                                          std::span<const double> weights) {
  constexpr const char* place = "tessalvorin::piecewise_constant_distribution";
  require_boundaries(place, boundaries, weights.size(), 0);
  require_weights(place, weights);
  return detail::in_assumed_environment([&] {
    for (std::size_t k = 0; k + 1 < boundaries.size(); ++k) {
      // Two finite boundaries can still be too far apart: -1e308 and 1e308 differ by 2e308, which
      // overflows to infinity and would make the density 0.
      if (!detail::finite(boundaries[k + 1] - boundaries[k])) {
        detail::refuse(place, {"intervals[", number_text(static_cast<std::uint64_t>(k + 1)),
                               "] is wider than the largest double from intervals[",
                               number_text(static_cast<std::uint64_t>(k)), "]"});
      }
    }
    double sum = 0.0;
    for (const double w : weights) {
      sum += w;
    }
    std::vector<double> densities(weights.size());
    for (std::size_t k = 0; k < weights.size(); ++k) {
      // A weight is the mass of its interval, not its height, so the width divides it here while
      // the table takes the weights as they are. Boundaries 0, 1, 3 with weights 1, 3 give
      // densities 1/4 and 3/8, whose areas 1/4 and 3/4 add up to 1.
      densities[k] = weights[k] / (sum * (boundaries[k + 1] - boundaries[k]));
    }
    return piecewise_constant_law{
        {boundaries.begin(), boundaries.end()}, std::move(densities), tessalvorin::discrete(weights)};
  });
}

double sample(generator& g, const piecewise_constant_law& law) {
  detail::require_drawable(g.state, "tessalvorin::piecewise_constant_distribution::operator()");
  const std::uint32_t k = law.table(g);
  return tessalvorin::uniform_real(g, law.boundaries[k], law.boundaries[k + 1U]);
}

namespace {
// These names stand at namespace scope because linear_point takes its place as a reference
// template argument, which needs an object of static storage; the constexpr locals named place
// would not do.
constexpr std::string_view piecewise_constant_draw =
    "tessalvorin::piecewise_constant_distribution::operator()";
constexpr std::string_view piecewise_linear_draw = "tessalvorin::piecewise_linear_distribution::operator()";
}  // namespace

float sample_float(generator& g, const piecewise_constant_law& law) {
  constexpr std::string_view place = piecewise_constant_draw;
  detail::require_drawable(g.state, place);
  const std::uint32_t k = law.table(g);
  return detail::in_nearest_rounding([&] {
    return detail::uniform_float<piecewise_constant_draw>(g, law.boundaries[k], law.boundaries[k + 1U]);
  });
}

piecewise_linear_law piecewise_linear(std::span<const double> boundaries, std::span<const double> weights) {
  constexpr const char* place = "tessalvorin::piecewise_linear_distribution";
  require_boundaries(place, boundaries, weights.size(), 1);
  require_weights(place, weights);
  return detail::in_assumed_environment([&] {
    // Weights and widths relative to the largest of each, so that tiny or
    // huge ones do not underflow or overflow the areas.
    const std::size_t intervals = boundaries.size() - 1U;
    double widest = 0.0;
    for (std::size_t k = 0; k < intervals; ++k) {
      const double width = boundaries[k + 1] - boundaries[k];
      if (!detail::finite(width)) {
        detail::refuse(place, {"intervals[", number_text(static_cast<std::uint64_t>(k + 1)),
                               "] is wider than the largest double from intervals[",
                               number_text(static_cast<std::uint64_t>(k)), "]"});
      }
      widest = width > widest ? width : widest;
    }
    // Ends above 0, since require_weights has refused weights that are all 0. The largest scaled
    // weight is then exactly 1.
    double heaviest = 0.0;
    for (const double w : weights) {
      heaviest = w > heaviest ? w : heaviest;
    }
    std::vector<double> areas(intervals);
    std::vector<double> low_weight(intervals);
    std::vector<double> weight_sum(intervals);
    std::vector<double> weight_gap(intervals);
    double total = 0.0;
    for (std::size_t k = 0; k < intervals; ++k) {
      const double w0 = weights[k] / heaviest;
      const double w1 = weights[k + 1] / heaviest;
      low_weight[k] = w0;
      weight_sum[k] = w0 + w1;
      weight_gap[k] = (w1 - w0) * (w1 + w0);
      // Twice the trapezoid's area, in units of widest and heaviest. The table needs just the
      // ratios, so the factor 2 stays until the densities take it out with total * 0.5. For
      // boundaries 0, 1, 3 and weights 1, 3, 1 the areas are 2/3 and 4/3, and total is 2.
      areas[k] = weight_sum[k] * ((boundaries[k + 1] - boundaries[k]) / widest);
      total += areas[k];
    }
    // Weights that are not all 0 can still reach this by underflow: boundaries 0, 1e-200, 1e200
    // with weights 1, 0, 0 scale the first width to 1e-400, which is 0, and the second interval
    // has no weight.
    if (!(total > 0.0)) {
      detail::refuse(place, {"weights give an area of 0"});
    }
    std::vector<double> densities(weights.size());
    for (std::size_t k = 0; k < weights.size(); ++k) {
      // Continuing that example, the divisor is (2 * 0.5) * 2 = 2, so the densities are 1/6, 1/2,
      // 1/6, and the trapezoids under them add up to 1.
      densities[k] = (weights[k] / heaviest) / ((total * 0.5) * widest);
    }
    return piecewise_linear_law{{boundaries.begin(), boundaries.end()},
                                std::move(densities),
                                std::move(low_weight),
                                std::move(weight_sum),
                                std::move(weight_gap),
                                tessalvorin::discrete(areas)};
  });
}

namespace {

// A point of the interval k by inversion of its linear density: u = unit,
// t = (w0 + w1) u / (w0 + sqrt(w0^2 + (w1 - w0)(w1 + w0) u)) (0 where that is
// 0 / 0, at u = 0 and w0 = 0), the point b_k + (b_k+1 - b_k) t. A point that
// `accept` refuses (b_k+1, by rounding) draws u again.
template <const std::string_view& place, class Accept>
double linear_point(generator& g, const piecewise_linear_law& law, std::uint32_t k, Accept accept) {
  // Fixed before the loop: a refused point draws u again but keeps k, so that refusals do not
  // shift the chances the table gave the intervals.
  const double low = law.boundaries[k];
  const double width = law.boundaries[k + 1U] - low;
  const double w0 = law.low_weight[k];
  detail::generator_words<place> words(g);
  detail::rejection_count rejections(place);
  for (;;) {
    const double u = detail::unit(words);
    const double below = w0 + std::sqrt(w0 * w0 + law.weight_gap[k] * u);
    // With the root in the denominator, equal weights need no case of their own: w0 = w1 = 1 has a
    // gap of 0, below = 2 and t = 2u / 2 = u. For w0 = 0, w1 = 1 and u = 0.25, below is 0.5 and t
    // is 0.5, as a density rising from 0 requires.
    const double t = below > 0.0 ? law.weight_sum[k] * u / below : 0.0;
    const double x = low + width * t;
    if (accept(x)) {
      return x;
    }
    rejections.rejected(g.state);
  }
}

}  // namespace

double sample(generator& g, const piecewise_linear_law& law) {
  constexpr std::string_view place = piecewise_linear_draw;
  detail::require_drawable(g.state, place);
  const std::uint32_t k = law.table(g);
  const double high = law.boundaries[k + 1U];
  return detail::in_assumed_environment(
      [&] { return linear_point<piecewise_linear_draw>(g, law, k, [high](double x) { return x < high; }); });
}

float sample_float(generator& g, const piecewise_linear_law& law) {
  constexpr std::string_view place = piecewise_linear_draw;
  detail::require_drawable(g.state, place);
  const std::uint32_t k = law.table(g);
  const auto high = static_cast<float>(law.boundaries[k + 1U]);
  return detail::in_assumed_environment([&] {
    // The test is on the value after rounding to float, since a double below the end can round up
    // to it: with an end of 1, x = 1 - 2^-30 becomes 1.0f and is drawn again.
    return static_cast<float>(linear_point<piecewise_linear_draw>(
        g, law, k, [high](double x) { return static_cast<float>(x) < high; }));
  });
}

}  // namespace tessalvorin::detail::laws
