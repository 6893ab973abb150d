// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/assumed_environment.hpp"
#include "distributions/laws/checks.hpp"
#include "distributions/laws/draws.hpp"
#include "numerics/words.hpp"

#include <string_view>

namespace tessalvorin::detail::laws {

fisher_f_law fisher_f(double m, double n) {
  constexpr const char* place = "tessalvorin::fisher_f_distribution";
  detail::require_degrees(place, "m", m);
  detail::require_degrees(place, "n", n);
  return detail::in_assumed_environment([m, n] { return fisher_f_law{m, n, m * 0.5, n * 0.5}; });
}

namespace {

constexpr std::string_view fisher_f_call = "tessalvorin::fisher_f_distribution::operator()";

// (x / m) / (y / n), x = gamma(m/2, 2), y = gamma(n/2, 2), drawn again while y is 0.
double draw_fisher_f(generator& g, const fisher_f_law& law) {
  detail::rejection_count rejections(fisher_f_call);
  for (;;) {
    const double x = tessalvorin::gamma(g, law.half_m, 2.0);
    const double y = tessalvorin::gamma(g, law.half_n, 2.0);
    if (y > 0.0) {
      return (x / law.m) / (y / law.n);
    }
    rejections.rejected(g.state);
  }
}

}  // namespace

double sample(generator& g, const fisher_f_law& law) {
  return detail::draw_in_assumed_environment(g, fisher_f_call, [&] { return draw_fisher_f(g, law); });
}

float sample_float(generator& g, const fisher_f_law& law) {
  return detail::draw_float_in_assumed_environment(g, fisher_f_call, [&] { return draw_fisher_f(g, law); });
}

}  // namespace tessalvorin::detail::laws
