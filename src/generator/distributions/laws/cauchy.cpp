// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/assumed_environment.hpp"
#include "distributions/laws/draws.hpp"
#include "distributions/refusals.hpp"
#include "numerics/words.hpp"
#include "numerics/ziggurat_samplers.hpp"

#include <string_view>

namespace tessalvorin::detail::laws {

// Draws Cauchy values as a location a plus a scale b times the ratio of two normal draws. The
// parameters are checked once, a for being finite and b for being positive, and the law keeps just
// those two numbers. The double and float draws share one sampler, so they take words alike, and
// the float is that value rounded.
cauchy_law cauchy(double a, double b) {
  constexpr const char* place = "tessalvorin::cauchy_distribution";
  detail::require_finite(place, "a", a);
  detail::require_positive(place, "b", b);
  return {a, b};
}

namespace {

constexpr std::string_view cauchy_call = "tessalvorin::cauchy_distribution::operator()";

// a + b (z1 / z2), drawn again while z2 is 0; ±inf where the product or the
// sum overflows.
template <class Source>
double draw_cauchy(Source& g, const cauchy_law& law) {
  detail::words_on<cauchy_call, Source> words(g);
  detail::rejection_count rejections(cauchy_call);
  for (;;) {
    const double z1 = detail::draw_normal(words);
    const double z2 = detail::draw_normal(words);
    // False for a zero of either sign, so the division below never has a zero divisor. Both
    // normals are drawn anew after a rejection. With a = 2, b = 1, z1 = 0.5 and z2 = -0.25 the
    // value is 2 - 2 = 0.
    if (z2 < 0.0 || z2 > 0.0) {
      return detail::sum_without_trap(law.a, detail::product_without_trap(law.b, z1 / z2));
    }
    rejections.rejected(g);
  }
}

}  // namespace

template <class Source>
double draw(Source& g, const cauchy_law& law) {
  return detail::draw_in_assumed_environment(g, cauchy_call, [&] { return draw_cauchy(g, law); });
}
template double draw(generator&, const cauchy_law&);
template double draw(word_source&, const cauchy_law&);

template <class Source>
float draw_float(Source& g, const cauchy_law& law) {
  return detail::draw_float_in_assumed_environment(g, cauchy_call, [&] { return draw_cauchy(g, law); });
}
template float draw_float(generator&, const cauchy_law&);
template float draw_float(word_source&, const cauchy_law&);

}  // namespace tessalvorin::detail::laws
