// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/assumed_environment.hpp"
#include "distributions/laws/checks.hpp"
#include "distributions/laws/draws.hpp"
#include "numerics/words.hpp"
#include "numerics/ziggurat_samplers.hpp"

#include <cmath>
#include <string_view>

namespace tessalvorin::detail::laws {

student_t_law student_t(double n) {
  detail::require_degrees("tessalvorin::student_t_distribution", "n", n);
  return detail::in_assumed_environment([n] { return student_t_law{n, n * 0.5}; });
}

namespace {

constexpr std::string_view student_t_call = "tessalvorin::student_t_distribution::operator()";

// z / sqrt(y / n), z normal, y = gamma(n/2, 2), drawn again while y / n is 0.
double draw_student_t(generator& g, const student_t_law& law) {
  detail::rejection_count rejections(student_t_call);
  detail::generator_words<student_t_call> words(g);
  for (;;) {
    const double z = detail::draw_normal(words);
    const double y = tessalvorin::gamma(g, law.half_n, 2.0) / law.n;
    if (y > 0.0) {
      return z / std::sqrt(y);
    }
    rejections.rejected(g.state);
  }
}

}  // namespace

double sample(generator& g, const student_t_law& law) {
  return detail::draw_in_assumed_environment(g, student_t_call, [&] { return draw_student_t(g, law); });
}

float sample_float(generator& g, const student_t_law& law) {
  return detail::draw_float_in_assumed_environment(g, student_t_call, [&] { return draw_student_t(g, law); });
}

}  // namespace tessalvorin::detail::laws
