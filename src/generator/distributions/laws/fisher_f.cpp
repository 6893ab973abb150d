// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/elementary.hpp>
#include <tessalvorin/random.hpp>

#include "distributions/assumed_environment.hpp"
#include "distributions/laws/checks.hpp"
#include "distributions/laws/degrees.hpp"
#include "distributions/laws/draws.hpp"
#include "numerics/bits.hpp"
#include "numerics/elementary.hpp"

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

// (x / m) / (y / n), x = gamma(m/2, 2), y = gamma(n/2, 2); +inf where the
// quotient overflows. Where y / n underflows to 0 (n far below 1), or either
// quotient overflows (m or n below 2^-1016, at u = 1), in logarithms:
// e^((ln x - ln m) - (ln y - ln n)).
template <class Source>
double draw_fisher_f(Source& g, const fisher_f_law& law) {
  const detail::chi_squared_draw x = detail::draw_chi_squared<fisher_f_call>(g, law.half_m);
  const detail::chi_squared_draw y = detail::draw_chi_squared<fisher_f_call>(g, law.half_n);
  // x / m and y / n overflow only for m or n below 2^-1016, at u = 1.
  const double numerator = detail::quotient_without_trap(x.value, law.m);
  const double denominator = detail::quotient_without_trap(y.value, law.n);
  if (denominator > 0.0 && detail::finite(denominator) && detail::finite(numerator)) [[likely]] {
    return detail::quotient_without_trap(numerator, denominator);
  }
  const double ln_m = tessalvorin::log(law.m) * detail::log_scale;
  const double ln_n = tessalvorin::log(law.n) * detail::log_scale;
  return detail::exp_of_scaled_log((x.scaled_log() - ln_m) - (y.scaled_log() - ln_n));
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
