// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/distributions.hpp>
#include <tessalvorin/elementary.hpp>
#include <tessalvorin/generator_words.hpp>

#include "distributions/assumed_environment.hpp"
#include "distributions/gamma_small_shape.hpp"
#include "distributions/refusals.hpp"
#include "numerics/bits.hpp"
#include "numerics/elementary.hpp"
#include "numerics/words.hpp"
#include "numerics/ziggurat_samplers.hpp"
#include "platform/config.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace tessalvorin {
namespace {

constexpr std::string_view gamma_place = "tessalvorin::gamma";

// 1 / sqrt(9 d), 0 where 9 d rounds to infinity, told without computing it
// (9 d / 16 rounds to 2^1020 or more exactly then).
double gamma_c(double d) noexcept {
  if (d * 0.5625 >= 0x1p1020) [[unlikely]] {
    return 0.0;
  }
  return 1.0 / std::sqrt(9.0 * detail::unknown(d));  // behind the test, as in uniform_at
}

// Marsaglia and Tsang's method for shape >= 1, in units of scale 1.
template <class Source>
double gamma_at_least_one(Source& g, double shape) {
  const double d = shape - 1.0 / 3.0;
  const double c = gamma_c(d);
  detail::words_on<gamma_place, Source> words(g);
  detail::rejection_count rejections(gamma_place);
  for (;;) {
    const double z = detail::draw_normal(words);
    double v = 1.0 + c * z;
    if (v > 0.0) {
      v = (v * v) * v;
      const double u = detail::open_unit(words);
      const double z2 = z * z;
      if (u < 1.0 - 0.0331 * (z2 * z2)) {
        return d * v;
      }
      if (tessalvorin::log(u) < 0.5 * z2 + d * (1.0 - v + tessalvorin::log(v))) {
        return d * v;
      }
    }
    rejections.rejected(g);
  }
}

// Every value is below 384 max(shape, 1) scale, so below 2^1023 for
// max(shape, 1) scale up to 2^1014.
TESSALVORIN_COLD void check_gamma_parameters(double shape, double scale) {
  detail::require_positive(gamma_place, "shape", shape);
  detail::require_positive(gamma_place, "scale", scale);
  const double at_least_one = shape < 1.0 ? 1.0 : shape;
  if ((at_least_one * 0x1p-600) * scale > 0x1p414) {
    detail::refuse_infinite_gamma(gamma_place, "shape", shape, "scale", scale);
  }
}

// Both positive and finite, and max(shape, 1) scale <= 2^1014, told at once
// where both are below 2^507.
void require_gamma_parameters(double shape, double scale) {
  constexpr std::uint64_t at_once = 0x5FA0000000000000U;  // 2^507
  const auto a = std::bit_cast<std::uint64_t>(shape);
  const auto s = std::bit_cast<std::uint64_t>(scale);
  if (a - 1U >= at_once - 1U || s - 1U >= at_once - 1U) [[unlikely]] {
    check_gamma_parameters(shape, scale);
  }
}

template <class Source>
double draw_gamma(Source& g, double shape, double scale) {
  if (shape >= 1.0) {
    return gamma_at_least_one(g, shape) * scale;
  }
  const double y = gamma_at_least_one(g, shape + 1.0);
  detail::words_on<gamma_place, Source> words(g);
  const double u = detail::open_unit(words);
  return y * detail::gamma_small_shape_factor(tessalvorin::log(u), shape) * scale;
}

}  // namespace

namespace {
template <class Source>
double gamma_of(Source& g, double shape, double scale) {
  // Values below 2^-1022 are common here (small shapes, small scales): all of
  // it is done in the assumed environment.
  return detail::in_assumed_environment([&] {
    require_gamma_parameters(shape, scale);
    return draw_gamma(g, shape, scale);
  });
}
}  // namespace

double gamma(generator& g, double shape, double scale) { return gamma_of(g, shape, scale); }

double detail::foreign::gamma(detail::word_source& words, double shape, double scale) {
  return gamma_of(words, shape, scale);
}

}  // namespace tessalvorin
