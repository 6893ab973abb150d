// SPDX-License-Identifier: MIT
#pragma once

// uniform_real's arithmetic, shared by the free function and
// uniform_real_distribution<double>: a + (b - a) u, drawn again while not
// below b, where a step that met a zero or a subnormal (what a flush may have
// changed) is done again in the assumed environment. Its usual draw, where the
// rounding is to nearest and b - a cannot overflow, is a short test of the
// rounding, two words, three operations and a look at their bits; everything
// else is left to each caller's own loop, which draws again from the next
// words.

#include <tessalvorin/api.hpp>
#include <tessalvorin/generator.hpp>

#include "distributions/assumed_environment.hpp"
#include "numerics/bits.hpp"
#include "numerics/words.hpp"
#include "platform/config.hpp"
#include "platform/floating_point.hpp"

#include <bit>
#include <cstdint>
#include <optional>

namespace tessalvorin::detail {

/// Whether |a| and |b| are both below 2^1022, by their bits: b - a is then finite.
[[nodiscard]] inline bool width_is_finite(double a, double b) noexcept {
  constexpr std::uint64_t limit = 0x7FD0000000000000U;  // 2^1022
  const std::uint64_t magnitude_a = std::bit_cast<std::uint64_t>(a) & magnitude_bits;
  const std::uint64_t magnitude_b = std::bit_cast<std::uint64_t>(b) & magnitude_bits;
  return (magnitude_a < magnitude_b ? magnitude_b : magnitude_a) < limit;
}

/// Whether b - a rounds to infinity, told without computing it, so that no
/// overflow is raised: only bounds of magnitude 2^1022 or more can give one,
/// and for them halving is exact and commutes with rounding.
[[nodiscard]] inline bool width_overflows(double a, double b) noexcept {
  if (width_is_finite(a, b)) [[likely]] {
    return false;
  }
  return b * 0.5 - a * 0.5 >= 0x1p1023;
}

/// uniform_real's value for u, and whether a step of it met a value that
/// flush-to-zero would have changed (zero or subnormal; a and b finite, a < b).
struct uniform_point {
  double x;
  bool met_subnormal;
};

[[nodiscard]] inline uniform_point uniform_at(double a, double b, double u) noexcept {
  if (!width_overflows(a, b)) [[likely]] {
    // `unknown` keeps the subtraction behind the test: a compiler that does
    // not model exceptions (clang) would otherwise do it ahead, and overflow.
    const double width = unknown(b) - a;
    const double offset = width * u;
    const double x = a + offset;
    return {x, zero_or_subnormal(width) || zero_or_subnormal(offset) || zero_or_subnormal(x)};
  }
  const double half_a = a / 2.0;
  const double half_width = b / 2.0 - half_a;
  const double offset = half_width * u;
  const double half_x = half_a + offset;
  return {2.0 * half_x, zero_or_subnormal(half_a) || zero_or_subnormal(offset) || zero_or_subnormal(half_x)};
}

/// uniform_real's value for u in the assumed environment, or nothing when it
/// is not below b there either (a rejection).
TESSALVORIN_NOINLINE inline std::optional<double> uniform_at_kept(double a, double b, double u) {
  const ieee_environment environment;
  const double high = opaque(b);
  const double x = opaque(uniform_at(opaque(a), high, opaque(u)).x);
  if (opaque(x < high)) {
    return x;
  }
  return std::nullopt;
}

/// uniform_real's value for u, drawn with the generator of `g`, where the
/// usual draw could not keep it: as it is in the assumed environment, or else
/// `rest(g, a, b)`, from the next words.
template <auto rest, class Source>
TESSALVORIN_NOINLINE double uniform_real_after(Source& g, double a, double b, double u) {
  if (const std::optional<double> x = uniform_at_kept(a, b, u)) {
    return *x;
  }
  return rest(g, a, b);
}

/// Whether bounds take uniform_real's usual draw: both finite, neither
/// subnormal (what denormals-are-zero would read as 0), and b - a finite.
[[nodiscard]] inline bool plain_bounds(double a, double b) noexcept {
  return width_is_finite(a, b) && !subnormal(a) && !subnormal(b);
}

/// Whether draw_uniform_real leaves another rounding mode than to nearest to
/// `rest` (for a value exact in every mode), or rounds in the caller's mode.
enum class rounding { to_nearest_only, callers };

/// uniform_real's value for a < b with plain_bounds: drawn here where both
/// words are in the block (and, for rounding::to_nearest_only, the rounding is
/// to nearest), else all of it by `rest(g, a, b)`. A step that meets a zero or
/// a subnormal is done again in the assumed environment, so that a flush
/// changes nothing. Every way out but the value is a tail call, so that this
/// needs no frame of its own.
template <auto rest, rounding mode, class Source>
[[nodiscard]] TESSALVORIN_ALWAYS_INLINE double draw_uniform_real(Source& g, double a, double b) {
  word_pair pair;
  const bool rounding_allowed = mode == rounding::callers || rounds_to_nearest();
  if (!rounding_allowed || !take_pair(g, pair)) [[unlikely]] {
    return rest(g, a, b);
  }
  const double u = unit_of(pair);
  const double width = unknown(b) - a;  // behind the test, as in uniform_at
  const double offset = width * u;
  const double x = a + offset;
  if (!zero_or_subnormal(width) && !zero_or_subnormal(offset) && !zero_or_subnormal(x) && x < b) [[likely]] {
    return x;
  }
  return uniform_real_after<rest>(g, a, b, u);
}

}  // namespace tessalvorin::detail
