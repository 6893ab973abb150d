// SPDX-License-Identifier: MIT
#pragma once

// The checks of the distributions' parameters and the refusals they raise.
// Each refusal names the function called, the parameter, its value and the
// condition it fails, e.g. "tessalvorin::normal: stddev -1 is negative".
//
// The tests on a double read its bits, so that they give the same answer in
// every floating-point environment (under denormals-are-zero a subnormal
// compares as zero).

#include <tessalvorin/failure.hpp>
#include <tessalvorin/generator.hpp>

#include "core/state.hpp"
#include "distributions/ieee_environment.hpp"
#include "platform/config.hpp"

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace tessalvorin::detail {

/// Throws constraint_error (range) whose text is `place`, ": " and `why`.
[[noreturn]] TESSALVORIN_COLD void refuse(std::string_view place,
                                          std::initializer_list<std::string_view> why);

/// Refuses `value` of parameter `name` when it is NaN ("is not a number") or
/// infinite ("is not finite").
inline void require_finite(std::string_view place, std::string_view name, double value);

/// As `require_finite`, and refuses a value that is not above 0 ("is not positive").
inline void require_positive(std::string_view place, std::string_view name, double value);

/// The refusals of the two above, out of line.
[[noreturn]] TESSALVORIN_COLD void refuse_not_finite(std::string_view place, std::string_view name,
                                                     double value);
[[noreturn]] TESSALVORIN_COLD void refuse_not_positive(std::string_view place, std::string_view name,
                                                       double value);

/// Throws as `next_word` would on the first draw, naming `place`: PROBLEME when
/// never seeded, constraint_error (index) when `condition` is negative.
inline void require_drawable(const state_record& state, std::string_view place) {
  if (state.condition < 0 || state.condition == never_seeded) [[unlikely]] {
    check_drawable(state, place);
  }
}

/// Whether x is neither NaN nor infinite.
[[nodiscard]] inline bool finite(double x) noexcept {
  return (std::bit_cast<std::uint64_t>(x) & exponent_field) != exponent_field;
}

/// Whether x is NaN.
[[nodiscard]] inline bool not_a_number(double x) noexcept {
  return !finite(x) && (std::bit_cast<std::uint64_t>(x) & ~(sign_bit | exponent_field)) != 0U;
}

/// A key that orders finite doubles as their values do, -0 and +0 alike:
/// 2^63 plus or minus the magnitude's bits, without a branch.
[[nodiscard]] inline std::uint64_t order_key(double x) noexcept {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const std::uint64_t negative = 0U - (bits >> 63U);  // all ones for a negative x
  return sign_bit + (((bits & magnitude_bits) ^ negative) - negative);
}

/// x < y for finite x and y, in every environment.
[[nodiscard]] inline bool below(double x, double y) noexcept { return order_key(x) < order_key(y); }

/// |x| < 2^e for finite x, by its exponent field (e a normal exponent).
[[nodiscard]] inline bool magnitude_below_power_of_two(double x, int e) noexcept {
  const auto field = (std::bit_cast<std::uint64_t>(x) & exponent_field) >> 52U;
  constexpr int bias = 1023;
  const int biased = e + bias;
  return field < static_cast<std::uint64_t>(biased);
}

inline void require_finite(std::string_view place, std::string_view name, double value) {
  if (!finite(value)) [[unlikely]] {
    refuse_not_finite(place, name, value);
  }
}

inline void require_positive(std::string_view place, std::string_view name, double value) {
  // Finite and above 0: below +inf by the bits, and neither zero nor negative.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  if (bits - 1U >= exponent_field - 1U) [[unlikely]] {
    refuse_not_positive(place, name, value);
  }
}

}  // namespace tessalvorin::detail
