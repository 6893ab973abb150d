// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/laws/draws.hpp"
#include "distributions/refusals.hpp"
#include "numerics/elementary.hpp"
#include "numerics/words.hpp"
#include "numerics/ziggurat_samplers.hpp"

#include <string_view>

namespace tessalvorin::detail::laws {

extreme_value_law extreme_value(double a, double b) {
  constexpr const char* place = "tessalvorin::extreme_value_distribution";
  detail::require_finite(place, "a", a);
  detail::require_positive(place, "b", b);
  return {a, b};
}

namespace {

constexpr std::string_view extreme_value_call = "tessalvorin::extreme_value_distribution::operator()";

// a - b ln(E), from the exponential ziggurat's E > 0 (E = 0 draws again).
double draw_extreme_value(generator& g, const extreme_value_law& law) {
  detail::generator_words<extreme_value_call> words(g);
  detail::rejection_count rejections(extreme_value_call);
  for (;;) {
    const double e = detail::draw_exponential(words);
    if (e > 0.0) {
      return law.a - law.b * detail::natural_log(e);
    }
    rejections.rejected(g.state);
  }
}

}  // namespace

double sample(generator& g, const extreme_value_law& law) {
  return detail::draw_in_assumed_environment(g, extreme_value_call,
                                             [&] { return draw_extreme_value(g, law); });
}

float sample_float(generator& g, const extreme_value_law& law) {
  return detail::draw_float_in_assumed_environment(g, extreme_value_call,
                                                   [&] { return draw_extreme_value(g, law); });
}

}  // namespace tessalvorin::detail::laws
