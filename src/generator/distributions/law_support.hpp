// SPDX-License-Identifier: MIT
#pragma once

// What the distributions of random.hpp share in the library: the places their
// refusals name and the float values rounded once from the double ones (their
// arithmetic runs in_assumed_environment, ieee_environment.hpp).

#include <tessalvorin/generator.hpp>

#include "distributions/ieee_environment.hpp"
#include "distributions/parameters.hpp"
#include "distributions/words.hpp"

#include <bit>
#include <cstdint>
#include <string_view>

namespace tessalvorin::detail {

/// Whether a float is neither NaN nor infinite, by its bits.
[[nodiscard]] inline bool finite(float x) noexcept {
  constexpr std::uint32_t exponent = 0x7F800000U;
  return (std::bit_cast<std::uint32_t>(x) & exponent) != exponent;
}

/// Whether a float is normal (neither zero, subnormal nor infinite or NaN), by its bits.
[[nodiscard]] inline bool normal_float(float x) noexcept {
  constexpr std::uint32_t exponent = 0x7F800000U;
  const std::uint32_t field = std::bit_cast<std::uint32_t>(x) & exponent;
  return field != 0U && field != exponent;
}

/// x rounded once to float, to nearest. Where the float comes out zero,
/// subnormal or infinite (what a caller's flush may have made of it) the
/// rounding is done again with subnormals kept: no register is read otherwise.
[[nodiscard]] inline float rounded_to_float(double x) noexcept {
  const auto f = static_cast<float>(x);
  if (!normal_float(f)) [[unlikely]] {
    const ieee_environment environment;
    return opaque(static_cast<float>(opaque(x)));
  }
  return f;
}

/// A key that orders finite floats as their values do, -0 and +0 alike:
/// 2^31 plus or minus the magnitude's bits, without a branch.
[[nodiscard]] inline std::uint32_t order_key(float x) noexcept {
  constexpr std::uint32_t sign = 0x80000000U;
  const auto bits = std::bit_cast<std::uint32_t>(x);
  const std::uint32_t negative = 0U - (bits >> 31U);  // all ones for a negative x
  return sign + (((bits & ~sign) ^ negative) - negative);
}

/// x < y for finite floats, in every environment: by value first, never wrong
/// where it holds; where denormals are read as zero it may fail for
/// subnormals, which the bits then tell.
[[nodiscard]] inline bool below(float x, float y) noexcept { return x < y || order_key(x) < order_key(y); }

/// The value of `draw` (a free function's, which keeps its own guarantees in
/// every environment) rounded once to float by rounded_to_float, drawn again
/// where a finite double rounds to an infinite float.
template <class Draw>
float rounded_free_value(generator& g, std::string_view place, Draw draw) {
  rejection_count rejections(place);
  for (;;) {
    const double x = draw();
    const float f = rounded_to_float(x);
    if (finite(f) || !finite(x)) {
      return f;
    }
    rejections.rejected(g.state);
  }
}

/// uniform_real(g, a, b) rounded once to float, for bounds that are floats
/// (widened), drawn again where it rounds to b. uniform_real's arithmetic,
/// a + (b - a) unit, never meets an overflow, a subnormal or a zero other than
/// unit = 0 for such bounds (every step is 0 or at least 2^-254 in magnitude),
/// so that it is written out here, and only the rounding mode can change it:
/// runs where the rounding is to nearest.
template <const std::string_view& place>
float uniform_float(generator& g, double a, double b) {
  const float end = rounded_to_float(b);  // exact, and kept where it is subnormal
  const double width = b - a;
  generator_words<place> words(g);
  rejection_count rejections(place);
  for (;;) {
    const float x = rounded_to_float(a + width * unit(words));
    if (below(x, end)) [[likely]] {
      return x;
    }
    rejections.rejected(g.state);
  }
}

/// The double value of `draw` rounded once to float, drawn again where a
/// finite double rounds to an infinite float. Runs in the assumed environment
/// (inside in_assumed_environment).
template <class Draw>
float rounded_once(generator& g, std::string_view place, Draw draw) {
  rejection_count rejections(place);
  for (;;) {
    const double x = draw();
    const auto f = static_cast<float>(x);
    if (finite(f) || !finite(x)) {
      return f;
    }
    rejections.rejected(g.state);
  }
}

}  // namespace tessalvorin::detail
