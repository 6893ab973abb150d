// SPDX-License-Identifier: MIT
#pragma once

// What the draws of random.hpp's laws share: the check that the generator can
// draw, made first and naming the distribution's operator(); the assumed
// environment their arithmetic runs in (assumed_environment.hpp); and the
// float values rounded once from the double ones.

#include <tessalvorin/generator.hpp>

#include "distributions/assumed_environment.hpp"
#include "distributions/refusals.hpp"
#include "numerics/bits.hpp"
#include "numerics/words.hpp"

#include <string_view>

namespace tessalvorin::detail {

/// Whether x, rounded to float, could overflow in some rounding mode: |x| is
/// above the largest float (or x is infinite).
[[nodiscard]] inline bool beyond_largest_float(double x) noexcept {
  constexpr double largest = 0x1.fffffep127;
  return !(x <= largest && x >= -largest);
}

/// x rounded once to float, to nearest, whatever the caller's environment.
/// Where the float comes out zero, subnormal or infinite (what a caller's
/// flush may have made of it), x is beyond the largest float (where the
/// caller's rounding mode could overflow and trap), or the caller rounds
/// otherwise than to nearest (told by rounds_to_nearest's two operations), the
/// rounding is done again under the guard: no register is read otherwise.
[[nodiscard]] inline float rounded_to_float(double x) noexcept {
  if (!beyond_largest_float(x)) [[likely]] {
    const auto f = static_cast<float>(unknown(x));
    if (normal_float(f) && rounds_to_nearest()) [[likely]] {
      return f;
    }
  }
  const ieee_environment environment;
  return opaque(static_cast<float>(opaque(x)));
}

/// x rounded once to float, to nearest, in the assumed environment: ±inf
/// beyond the floats' range, rounded under the guard there, so that the
/// overflow traps nothing.
[[nodiscard]] inline float rounded_to_float_in_assumed_environment(double x) noexcept {
  if (beyond_largest_float(x)) [[unlikely]] {
    const ieee_environment environment;
    return opaque(static_cast<float>(opaque(x)));
  }
  return static_cast<float>(unknown(x));
}

/// The value of `draw`, in the assumed environment, after the check naming `place`.
template <class Draw, class Source>
double draw_in_assumed_environment(Source& g, std::string_view place, Draw draw) {
  require_can_draw(g, place);
  return in_assumed_environment(draw);
}

/// As draw_in_assumed_environment, rounded once to float: ±inf beyond its
/// range, for the laws whose doubles overflow to ±inf too.
template <class Draw, class Source>
float draw_float_in_assumed_environment(Source& g, std::string_view place, Draw draw) {
  require_can_draw(g, place);
  return in_assumed_environment([&] { return rounded_to_float_in_assumed_environment(draw()); });
}

/// The float of a free function's value (which keeps its own guarantees in
/// every environment), rounded by rounded_to_float and drawn again where a
/// finite double rounds to an infinite float: for the laws whose doubles are
/// always finite, whose float parameters keep each attempt finite with a
/// probability above 1/3.
template <class Draw, class Source>
float draw_float_of_free_function(Source& g, std::string_view place, Draw draw) {
  require_can_draw(g, place);
  rejection_count rejections(place);
  for (;;) {
    const double x = draw();
    const float f = rounded_to_float(x);
    if (finite(f) || !finite(x)) {
      return f;
    }
    rejections.rejected(g);
  }
}

/// uniform_real(g, a, b) rounded once to float, for bounds that are floats
/// (widened), drawn again where it rounds to b. uniform_real's arithmetic,
/// a + (b - a) unit, never meets an overflow, a subnormal or a zero other than
/// unit = 0 for such bounds (every step is 0 or at least 2^-254 in magnitude),
/// so that it is written out here, and only the rounding mode can change it:
/// runs where the rounding is to nearest.
template <const std::string_view& place, class Source>
float draw_uniform_float(Source& g, double a, double b) {
  const float end = rounded_to_float(b);  // exact, and kept where it is subnormal
  const double width = b - a;
  words_on<place, Source> words(g);
  rejection_count rejections(place);
  for (;;) {
    const float x = rounded_to_float(a + width * unit(words));
    if (below(x, end)) [[likely]] {
      return x;
    }
    rejections.rejected(g);
  }
}

}  // namespace tessalvorin::detail
