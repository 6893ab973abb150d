// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/assumed_environment.hpp"
#include "distributions/free/calls.hpp"
#include "distributions/laws/checks.hpp"
#include "distributions/laws/draws.hpp"

#include <string_view>

namespace tessalvorin::detail::laws {

// Draws chi-squared values with n degrees of freedom as gamma(n / 2, 2). The setup checks n before
// halving it, and the law holds the half alone: n = 5 stores 2.5, whose gamma has mean 5. Both
// draws hand that shape to the free gamma function.
chi_squared_law chi_squared(double n) {
  detail::require_degrees("tessalvorin::chi_squared_distribution", "n", n);
  return detail::in_assumed_environment([n] { return chi_squared_law{detail::half_degrees(n)}; });
}

namespace {
constexpr std::string_view chi_squared_call = "tessalvorin::chi_squared_distribution::operator()";
}  // namespace

template <class Source>
double draw(Source& g, const chi_squared_law& law) {
  // Made before the gamma call, so that a refusal names this distribution's operator.
  detail::require_can_draw(g, chi_squared_call);
  return free::gamma(g, law.half_n, 2.0);
}
template double draw(generator&, const chi_squared_law&);
template double draw(word_source&, const chi_squared_law&);

template <class Source>
float draw_float(Source& g, const chi_squared_law& law) {
  // Unlike the double draw, this may call gamma more than once, since a finite value too large for
  // a float is drawn again.
  return detail::draw_float_of_free_function(g, chi_squared_call,
                                             [&] { return free::gamma(g, law.half_n, 2.0); });
}
template float draw_float(generator&, const chi_squared_law&);
template float draw_float(word_source&, const chi_squared_law&);

}  // namespace tessalvorin::detail::laws
