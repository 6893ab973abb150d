// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/assumed_environment.hpp"
#include "distributions/laws/draws.hpp"
#include "distributions/refusals.hpp"
#include "numerics/elementary.hpp"
#include "numerics/words.hpp"
#include "numerics/ziggurat_samplers.hpp"

#include <string_view>

namespace tessalvorin::detail::laws {

weibull_law weibull(double a, double b) {
  constexpr const char* place = "tessalvorin::weibull_distribution";
  detail::require_positive(place, "a", a);
  detail::require_positive(place, "b", b);
  return detail::in_assumed_environment([&] { return weibull_law{1.0 / a, b}; });
}

namespace {

constexpr std::string_view weibull_call = "tessalvorin::weibull_distribution::operator()";

// b e^(ln(E) (1/a)), from the exponential ziggurat's E; E = 0 gives 0.
double draw_weibull(generator& g, const weibull_law& law) {
  detail::generator_words<weibull_call> words(g);
  return law.b * detail::natural_power(detail::draw_exponential(words), law.inverse_a);
}

}  // namespace

double sample(generator& g, const weibull_law& law) {
  return detail::draw_in_assumed_environment(g, weibull_call, [&] { return draw_weibull(g, law); });
}

float sample_float(generator& g, const weibull_law& law) {
  return detail::draw_float_in_assumed_environment(g, weibull_call, [&] { return draw_weibull(g, law); });
}

}  // namespace tessalvorin::detail::laws
