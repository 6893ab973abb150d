// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/assumed_environment.hpp"
#include "distributions/free/calls.hpp"
#include "distributions/laws/draws.hpp"
#include "distributions/laws/intervals.hpp"
#include "distributions/weights.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace tessalvorin::detail::laws {

// Draws from a density that is constant on each interval, by picking an interval in proportion to
// its weight and then a uniform point inside it. Building the law checks the lists first, then the
// widths, and stores a copy of the boundaries, the densities and a table for the interval choice.
// The draws use only the boundaries and the table. They check the generator before taking anything
// from it.
piecewise_constant_law piecewise_constant(std::span<const double> boundaries,
                                          std::span<const double> weights) {
  constexpr const char* place = "tessalvorin::piecewise_constant_distribution";
  detail::require_boundaries(place, boundaries, weights.size(), detail::weights_per::interval);
  detail::checked_weights(place, weights);
  return detail::in_assumed_environment([&] {
    for (std::size_t k = 0; k + 1 < boundaries.size(); ++k) {
      // Called only for its refusal of an infinite width; the result is dropped, and the densities
      // below compute the width again.
      detail::interval_width(place, boundaries, k);
    }
    double sum = 0.0;
    for (const double w : weights) {
      sum += w;
    }
    std::vector<double> densities(weights.size());
    for (std::size_t k = 0; k < weights.size(); ++k) {
      // Dividing by the width makes the areas add up to 1. Boundaries 0, 1, 3 with weights 1, 3
      // give densities 1 / 4 = 0.25 and 3 / 8 = 0.375, so areas of 0.25 and 0.75.
      densities[k] = weights[k] / (sum * (boundaries[k + 1] - boundaries[k]));
    }
    // The table takes the weights, not the densities, since a weight is already the share of its
    // whole interval.
    return piecewise_constant_law{
        {boundaries.begin(), boundaries.end()}, std::move(densities), tessalvorin::discrete(weights)};
  });
}

namespace {
constexpr std::string_view piecewise_constant_call =
    "tessalvorin::piecewise_constant_distribution::operator()";
}  // namespace

template <class Source>
double draw(Source& g, const piecewise_constant_law& law) {
  detail::require_can_draw(g, piecewise_constant_call);
  // The index is drawn before the point; both take from g, so swapping them would change the
  // values that a given state produces.
  const std::uint32_t k = free::index(law.table, g);
  return free::uniform_real(g, law.boundaries[k], law.boundaries[k + 1U]);
}
template double draw(generator&, const piecewise_constant_law&);
template double draw(word_source&, const piecewise_constant_law&);

template <class Source>
float draw_float(Source& g, const piecewise_constant_law& law) {
  constexpr std::string_view place = piecewise_constant_call;
  detail::require_can_draw(g, place);
  const std::uint32_t k = free::index(law.table, g);
  return detail::in_nearest_rounding([&] {
    // The boundaries are handed over as doubles, and the sampler returns the float itself.
    return detail::draw_uniform_float<piecewise_constant_call>(g, law.boundaries[k], law.boundaries[k + 1U]);
  });
}
template float draw_float(generator&, const piecewise_constant_law&);
template float draw_float(word_source&, const piecewise_constant_law&);

}  // namespace tessalvorin::detail::laws
