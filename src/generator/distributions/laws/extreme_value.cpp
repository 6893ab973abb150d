// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/elementary.hpp>
#include <tessalvorin/random.hpp>

#include "distributions/assumed_environment.hpp"
#include "distributions/laws/draws.hpp"
#include "distributions/refusals.hpp"
#include "numerics/elementary.hpp"
#include "numerics/words.hpp"
#include "numerics/ziggurat_samplers.hpp"

#include <string_view>

namespace tessalvorin::detail::laws {

// Checks the parameters of an extreme value law and draws from it by transforming an exponential
// value. Building the law refuses an a that is not finite or a b that is not positive, so the
// draws read both without testing them again. The double and the float draw share one sampling
// loop and differ only in the wrapper that runs it.
extreme_value_law extreme_value(double a, double b) {
  constexpr const char* place = "tessalvorin::extreme_value_distribution";
  detail::require_finite(place, "a", a);
  detail::require_positive(place, "b", b);
  return {a, b};
}

namespace {

constexpr std::string_view extreme_value_call = "tessalvorin::extreme_value_distribution::operator()";

// a - b ln(E), from the exponential ziggurat's E > 0 (E = 0 draws again);
// ±inf where the product or the difference overflows.
template <class Source>
double draw_extreme_value(Source& g, const extreme_value_law& law) {
  // The word reader and the rejection counter are made once, before the loop, so that one count
  // spans all attempts of a call.
  detail::words_on<extreme_value_call, Source> words(g);
  detail::rejection_count rejections(extreme_value_call);
  for (;;) {
    const double e = detail::draw_exponential(words);
    // The logarithm of 0 has no finite value, so E is tested before it is taken. For E = 1 the
    // logarithm is 0 and the result is a.
    if (e > 0.0) {
      return detail::sum_without_trap(law.a, -detail::product_without_trap(law.b, tessalvorin::log(e)));
    }
    rejections.rejected(g);
  }
}

}  // namespace

template <class Source>
double draw(Source& g, const extreme_value_law& law) {
  return detail::draw_in_assumed_environment(g, extreme_value_call,
                                             [&] { return draw_extreme_value(g, law); });
}
template double draw(generator&, const extreme_value_law&);
template double draw(word_source&, const extreme_value_law&);

template <class Source>
float draw_float(Source& g, const extreme_value_law& law) {
  // The sampling loop works in double here too; the wrapper turns its finished result into the
  // float.
  return detail::draw_float_in_assumed_environment(g, extreme_value_call,
                                                   [&] { return draw_extreme_value(g, law); });
}
template float draw_float(generator&, const extreme_value_law&);
template float draw_float(word_source&, const extreme_value_law&);

}  // namespace tessalvorin::detail::laws
