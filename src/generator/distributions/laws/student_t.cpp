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
#include "numerics/words.hpp"
#include "numerics/ziggurat_samplers.hpp"

#include <cmath>
#include <string_view>

namespace tessalvorin::detail::laws {

student_t_law student_t(double n) {
  detail::require_degrees("tessalvorin::student_t_distribution", "n", n);
  return detail::in_assumed_environment([n] { return student_t_law{n, detail::half_degrees(n)}; });
}

namespace {

constexpr std::string_view student_t_call = "tessalvorin::student_t_distribution::operator()";

// z / sqrt(y / n), z normal, y = gamma(n/2, 2). Where y / n underflows to 0
// (n far below 1), or overflows (n below 2^-1016, at u = 1), in logarithms: z e^h with h = (ln n - ln y) / 2,
// ±inf where that overflows (z itself for z = 0).
template <class Source>
double draw_student_t(Source& g, const student_t_law& law) {
  detail::words_on<student_t_call, Source> words(g);
  const double z = detail::draw_normal(words);
  const detail::chi_squared_draw y = detail::draw_chi_squared<student_t_call>(g, law.half_n);
  // +inf only for n below 2^-1016, at u = 1.
  const double ratio = detail::quotient_without_trap(y.value, law.n);
  if (ratio > 0.0 && detail::finite(ratio)) [[likely]] {
    return z / std::sqrt(ratio);
  }
  if (!(z < 0.0 || z > 0.0)) {
    return z;
  }
  const double scaled_h = (tessalvorin::log(law.n) * detail::log_scale - y.scaled_log()) * 0.5;
  return detail::product_without_trap(z, detail::exp_of_scaled_log(scaled_h));
}

}  // namespace

template <class Source>
double draw(Source& g, const student_t_law& law) {
  return detail::draw_in_assumed_environment(g, student_t_call, [&] { return draw_student_t(g, law); });
}
template double draw(generator&, const student_t_law&);
template double draw(word_source&, const student_t_law&);

template <class Source>
float draw_float(Source& g, const student_t_law& law) {
  return detail::draw_float_in_assumed_environment(g, student_t_call, [&] { return draw_student_t(g, law); });
}
template float draw_float(generator&, const student_t_law&);
template float draw_float(word_source&, const student_t_law&);

}  // namespace tessalvorin::detail::laws
