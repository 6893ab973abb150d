// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/assumed_environment.hpp"
#include "distributions/free/calls.hpp"
#include "distributions/laws/checks.hpp"
#include "distributions/laws/draws.hpp"
#include "numerics/words.hpp"

#include <string_view>

namespace tessalvorin::detail::laws {

fisher_f_law fisher_f(double m, double n) {
  constexpr const char* place = "tessalvorin::fisher_f_distribution";
  detail::require_degrees(place, "m", m);
  detail::require_degrees(place, "n", n);
  return detail::in_assumed_environment([m, n] {
    return fisher_f_law{m, n, detail::half_degrees(m), detail::half_degrees(n)};
  });
}

namespace {

constexpr std::string_view fisher_f_call = "tessalvorin::fisher_f_distribution::operator()";

// (x / m) / (y / n), x = gamma(m/2, 2), y = gamma(n/2, 2), drawn again while y is 0.
template <class Source>
double draw_fisher_f(Source& g, const fisher_f_law& law) {
  detail::rejection_count rejections(fisher_f_call);
  for (;;) {
    const double x = free::gamma(g, law.half_m, 2.0);
    const double y = free::gamma(g, law.half_n, 2.0);
    if (y > 0.0) {
      return (x / law.m) / (y / law.n);
    }
    rejections.rejected(g);
  }
}

}  // namespace

template <class Source>
double draw(Source& g, const fisher_f_law& law) {
  return detail::draw_in_assumed_environment(g, fisher_f_call, [&] { return draw_fisher_f(g, law); });
}
template double draw(generator&, const fisher_f_law&);
template double draw(word_source&, const fisher_f_law&);

template <class Source>
float draw_float(Source& g, const fisher_f_law& law) {
  return detail::draw_float_in_assumed_environment(g, fisher_f_call, [&] { return draw_fisher_f(g, law); });
}
template float draw_float(generator&, const fisher_f_law&);
template float draw_float(word_source&, const fisher_f_law&);

}  // namespace tessalvorin::detail::laws
