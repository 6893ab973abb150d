// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/laws/draws.hpp"
#include "distributions/limits.hpp"
#include "distributions/refusals.hpp"

#include <string_view>

namespace tessalvorin::detail::laws {

normal_law normal(double mean, double stddev) {
  constexpr const char* place = "tessalvorin::normal_distribution";
  detail::require_finite(place, "mean", mean);
  detail::require_positive(place, "stddev", stddev);
  detail::require_normal_limits(place, "mean", mean, "stddev", stddev);
  return {mean, stddev};
}

namespace {
constexpr std::string_view normal_call = "tessalvorin::normal_distribution::operator()";
}  // namespace

double sample(generator& g, const normal_law& law) {
  detail::require_drawable(g.state, normal_call);
  return tessalvorin::normal(g, law.mean, law.stddev);
}

float sample_float(generator& g, const normal_law& law) {
  return detail::draw_float_of_free_function(g, normal_call,
                                             [&] { return tessalvorin::normal(g, law.mean, law.stddev); });
}

}  // namespace tessalvorin::detail::laws
