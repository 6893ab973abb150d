// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/elementary.hpp>
#include <tessalvorin/random.hpp>

#include "distributions/free/calls.hpp"
#include "distributions/laws/draws.hpp"
#include "distributions/limits.hpp"
#include "distributions/refusals.hpp"
#include "numerics/elementary.hpp"

#include <string_view>

namespace tessalvorin::detail::laws {

// Draws lognormal values by exponentiating a normal draw. The parameters m and s are the mean and
// standard deviation of the logarithm, not of the result, which is why the limits checked here are
// those of the normal law. With m = 0 and s = 1, a normal draw of 2 becomes about 7.39.
lognormal_law lognormal(double m, double s) {
  constexpr const char* place = "tessalvorin::lognormal_distribution";
  detail::require_finite(place, "m", m);
  detail::require_positive(place, "s", s);
  detail::require_normal_limits(place, "m", m, "s", s);
  return {m, s};
}

namespace {

constexpr std::string_view lognormal_call = "tessalvorin::lognormal_distribution::operator()";

// e^(normal(m, s)).
template <class Source>
double draw_lognormal(Source& g, const lognormal_law& law) {
  return tessalvorin::exp(free::normal(g, law.m, law.s));
}

}  // namespace

template <class Source>
double draw(Source& g, const lognormal_law& law) {
  // The normal draw and the exponential both run inside the one environment that this wrapper sets
  // up.
  return detail::draw_in_assumed_environment(g, lognormal_call, [&] { return draw_lognormal(g, law); });
}
template double draw(generator&, const lognormal_law&);
template double draw(word_source&, const lognormal_law&);

template <class Source>
float draw_float(Source& g, const lognormal_law& law) {
  // The exponential is taken in double, and only its result is converted to float.
  return detail::draw_float_in_assumed_environment(g, lognormal_call, [&] { return draw_lognormal(g, law); });
}
template float draw_float(generator&, const lognormal_law&);
template float draw_float(word_source&, const lognormal_law&);

}  // namespace tessalvorin::detail::laws
