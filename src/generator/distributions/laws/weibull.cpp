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

// Turns exponential values into Weibull ones by a power and a scale. The builder refuses an a or b
// that is not finite and above 0, then stores 1/a in place of a, so that the division is done once
// per law and not at each draw. The double and float draws share draw_weibull and run it in the
// assumed environment, as the builder does its division.
weibull_law weibull(double a, double b) {
  constexpr const char* place = "tessalvorin::weibull_distribution";
  detail::require_positive(place, "a", a);
  detail::require_positive(place, "b", b);
  return detail::in_assumed_environment([&] {
    return weibull_law{detail::quotient_without_trap(1.0, a), b};
  });
}

namespace {

constexpr std::string_view weibull_call = "tessalvorin::weibull_distribution::operator()";

// b e^(ln(E) (1/a)), from the exponential ziggurat's E; E = 0 gives 0, and
// the product +inf where it overflows.
template <class Source>
double draw_weibull(Source& g, const weibull_law& law) {
  detail::words_on<weibull_call, Source> words(g);
  // With a = 2 and b = 3, inverse_a is 0.5, and E = 4 gives 3 * 4^0.5 = 6.
  return detail::product_without_trap(law.b,
                                      detail::natural_power(detail::draw_exponential(words), law.inverse_a));
}

}  // namespace

template <class Source>
double draw(Source& g, const weibull_law& law) {
  return detail::draw_in_assumed_environment(g, weibull_call, [&] { return draw_weibull(g, law); });
}
template double draw(generator&, const weibull_law&);
template double draw(word_source&, const weibull_law&);

template <class Source>
float draw_float(Source& g, const weibull_law& law) {
  return detail::draw_float_in_assumed_environment(g, weibull_call, [&] { return draw_weibull(g, law); });
}
template float draw_float(generator&, const weibull_law&);
template float draw_float(word_source&, const weibull_law&);

}  // namespace tessalvorin::detail::laws
