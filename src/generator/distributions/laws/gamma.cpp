// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/assumed_environment.hpp"
#include "distributions/free/calls.hpp"
#include "distributions/laws/draws.hpp"
#include "distributions/limits.hpp"
#include "distributions/refusals.hpp"

#include <string_view>

namespace tessalvorin::detail::laws {

// Checks the parameters of a gamma law and draws from it through free::gamma. Every law passes the
// bound max(alpha, 1) beta <= 2^1014, tested with both sides scaled by 2^-600; alpha = 0.5 with
// beta = 2^1015 gives 2^415 > 2^414 and is refused. A law meant for float results passes these
// checks first and then a limit of its own on the same product. The draws rely on that and check
// only that the generator can draw.
gamma_law gamma(double alpha, double beta) {
  constexpr const char* place = "tessalvorin::gamma_distribution";
  detail::require_positive(place, "alpha", alpha);
  detail::require_positive(place, "beta", beta);
  const bool too_large = detail::in_assumed_environment([&] {
    const double at_least_one = alpha < 1.0 ? 1.0 : alpha;
    return (at_least_one * 0x1p-600) * beta > 0x1p414;
  });
  if (too_large) {
    detail::refuse_infinite_gamma(place, "alpha", alpha, "beta", beta);
  }
  return {alpha, beta};
}

gamma_law gamma_of_floats(double alpha, double beta) {
  // The general checks run first, so the product below is formed only from parameters that gamma
  // has already accepted.
  const gamma_law law = gamma(alpha, beta);
  // Floats widened: max(alpha, 1) beta is exact.
  const double scale = (alpha < 1.0 ? 1.0 : alpha) * beta;
  // A product equal to the limit is still accepted; only one beyond it is refused.
  if (detail::below(detail::largest_float_gamma_scale, scale)) {
    detail::refuse_mostly_infinite_float_gamma("tessalvorin::gamma_distribution", "alpha", alpha, "beta",
                                               beta);
  }
  return law;
}

namespace {
constexpr std::string_view gamma_call = "tessalvorin::gamma_distribution::operator()";
}  // namespace

template <class Source>
double draw(Source& g, const gamma_law& law) {
  detail::require_can_draw(g, gamma_call);
  return free::gamma(g, law.alpha, law.beta);
}
template double draw(generator&, const gamma_law&);
template double draw(word_source&, const gamma_law&);

template <class Source>
float draw_float(Source& g, const gamma_law& law) {
  return detail::draw_float_of_free_function(g, gamma_call,
                                             [&] { return free::gamma(g, law.alpha, law.beta); });
}
template float draw_float(generator&, const gamma_law&);
template float draw_float(word_source&, const gamma_law&);

}  // namespace tessalvorin::detail::laws
