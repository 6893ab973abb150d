// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/distributions.hpp>
#include <tessalvorin/generator_words.hpp>

#include "distributions/assumed_environment.hpp"
#include "distributions/refusals.hpp"
#include "distributions/uniform_real.hpp"
#include "numerics/bits.hpp"
#include "numerics/words.hpp"
#include "platform/config.hpp"

#include <optional>
#include <string_view>

namespace tessalvorin {
namespace {

constexpr std::string_view uniform_real_place = "tessalvorin::uniform_real";

TESSALVORIN_COLD void check_uniform_bounds(double a, double b) {
  detail::require_finite(uniform_real_place, "a", a);
  detail::require_finite(uniform_real_place, "b", b);
  if (!detail::below(a, b)) {
    detail::refuse_not_above(uniform_real_place, "b", b, "a", a);
  }
}

// uniform_real where a bound is subnormal: all of it with subnormals kept.
template <class Source>
double uniform_real_keeping_subnormals(Source& g, double a, double b) {
  detail::words_on<uniform_real_place, Source> words(g);
  detail::rejection_count rejections(uniform_real_place);
  for (;;) {
    if (const std::optional<double> x = detail::uniform_at_kept(a, b, detail::unit(words))) {
      return *x;
    }
    rejections.rejected(g);
  }
}

// uniform_real beyond its usual draw, in the caller's environment: a step
// that met a subnormal, or rounded to b, is done again under the assumed
// environment before it is rejected.
template <class Source>
TESSALVORIN_NOINLINE double uniform_real_in_any_environment(Source& g, double a, double b) {
  if (detail::subnormal(a) || detail::subnormal(b)) [[unlikely]] {
    return uniform_real_keeping_subnormals(g, a, b);
  }
  detail::words_on<uniform_real_place, Source> words(g);
  detail::rejection_count rejections(uniform_real_place);
  for (;;) {
    const double u = detail::unit(words);
    const detail::uniform_point point = detail::uniform_at(a, b, u);
    if (!point.met_subnormal && point.x < b) [[likely]] {
      return point.x;
    }
    // Flush-to-zero or another rounding mode may have made this value, or
    // rounding gave b: which one, the value under the assumed environment says.
    if (const std::optional<double> x = detail::uniform_at_kept(a, b, u)) {
      return *x;
    }
    rejections.rejected(g);
  }
}

// uniform_real for bounds that the usual draw does not take: a refusal, huge
// or subnormal bounds.
template <class Source>
TESSALVORIN_NOINLINE double uniform_real_of_any_bounds(Source& g, double a, double b) {
  check_uniform_bounds(a, b);
  return uniform_real_in_any_environment(g, a, b);
}

}  // namespace

namespace {
template <class Source>
double uniform_real_of(Source& g, double a, double b) {
  // a < b is exact for bounds that are not subnormal, whatever the environment.
  if (!(a < b && detail::plain_bounds(a, b))) [[unlikely]] {
    return uniform_real_of_any_bounds(g, a, b);
  }
  // In the caller's rounding mode, as the rest of it (its last step may differ in the last bit).
  return detail::draw_uniform_real<uniform_real_in_any_environment<Source>, detail::rounding::callers>(g, a,
                                                                                                       b);
}
}  // namespace

double detail::outlined::uniform_real(generator& g, double a, double b) { return uniform_real_of(g, a, b); }

double detail::foreign::uniform_real(detail::word_source& words, double a, double b) {
  return uniform_real_of(words, a, b);
}

}  // namespace tessalvorin
