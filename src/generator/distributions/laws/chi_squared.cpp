// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/assumed_environment.hpp"
#include "distributions/laws/checks.hpp"
#include "distributions/laws/draws.hpp"

#include <string_view>

namespace tessalvorin::detail::laws {

chi_squared_law chi_squared(double n) {
  detail::require_degrees("tessalvorin::chi_squared_distribution", "n", n);
  return detail::in_assumed_environment([n] { return chi_squared_law{n * 0.5}; });
}

namespace {
constexpr std::string_view chi_squared_call = "tessalvorin::chi_squared_distribution::operator()";
}  // namespace

double sample(generator& g, const chi_squared_law& law) {
  detail::require_drawable(g.state, chi_squared_call);
  return tessalvorin::gamma(g, law.half_n, 2.0);
}

float sample_float(generator& g, const chi_squared_law& law) {
  return detail::draw_float_of_free_function(g, chi_squared_call,
                                             [&] { return tessalvorin::gamma(g, law.half_n, 2.0); });
}

}  // namespace tessalvorin::detail::laws
