// SPDX-License-Identifier: MIT
#pragma once

// What a double's or a float's bits say about it. Each test reads the bits,
// so that it gives the same answer in every floating-point environment: under
// denormals-are-zero a subnormal compares as zero, and a comparison of values
// can differ from one of bits.

#include <bit>
#include <cstdint>

namespace tessalvorin::detail {

constexpr std::uint64_t sign_bit = 0x8000000000000000U;
constexpr std::uint64_t exponent_field = 0x7FF0000000000000U;
constexpr std::uint64_t magnitude_bits = 0x7FFFFFFFFFFFFFFFU;

constexpr std::uint32_t float_sign_bit = 0x80000000U;
constexpr std::uint32_t float_exponent_field = 0x7F800000U;

/// Whether x is neither NaN nor infinite.
[[nodiscard]] inline bool finite(double x) noexcept {
  return (std::bit_cast<std::uint64_t>(x) & exponent_field) != exponent_field;
}

/// Whether x is NaN.
[[nodiscard]] inline bool not_a_number(double x) noexcept {
  return !finite(x) && (std::bit_cast<std::uint64_t>(x) & ~(sign_bit | exponent_field)) != 0U;
}

/// Whether x is subnormal (not zero): what denormals-are-zero reads as 0.
[[nodiscard]] inline bool subnormal(double x) noexcept {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  return (bits & exponent_field) == 0U && (bits & magnitude_bits) != 0U;
}

/// Whether x is zero or subnormal: what flush-to-zero may have made.
[[nodiscard]] inline bool zero_or_subnormal(double x) noexcept {
  return (std::bit_cast<std::uint64_t>(x) & exponent_field) == 0U;
}

/// x's exponent field, biased: 0 for zeros and subnormals, 2047 for
/// infinities and NaN; |x| >= 2^(field - 1023) for every other x.
[[nodiscard]] inline int exponent_bits(double x) noexcept {
  return static_cast<int>((std::bit_cast<std::uint64_t>(x) & exponent_field) >> 52U);
}

/// The bits of 2^e (e a normal exponent).
[[nodiscard]] constexpr std::uint64_t power_of_two_bits(int e) noexcept {
  constexpr int bias = 1023;
  return static_cast<std::uint64_t>(e + bias) << 52U;
}

/// |x| < 2^e for finite x, by its exponent field (e a normal exponent).
[[nodiscard]] inline bool magnitude_below_power_of_two(double x, int e) noexcept {
  return (std::bit_cast<std::uint64_t>(x) & magnitude_bits) < power_of_two_bits(e);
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

/// Whether a float is neither NaN nor infinite.
[[nodiscard]] inline bool finite(float x) noexcept {
  return (std::bit_cast<std::uint32_t>(x) & float_exponent_field) != float_exponent_field;
}

/// Whether a float is normal (neither zero, subnormal nor infinite or NaN).
[[nodiscard]] inline bool normal_float(float x) noexcept {
  const std::uint32_t field = std::bit_cast<std::uint32_t>(x) & float_exponent_field;
  return field != 0U && field != float_exponent_field;
}

/// A key that orders finite floats as their values do, -0 and +0 alike:
/// 2^31 plus or minus the magnitude's bits, without a branch.
[[nodiscard]] inline std::uint32_t order_key(float x) noexcept {
  const auto bits = std::bit_cast<std::uint32_t>(x);
  const std::uint32_t negative = 0U - (bits >> 31U);  // all ones for a negative x
  return float_sign_bit + (((bits & ~float_sign_bit) ^ negative) - negative);
}

/// x < y for finite floats, in every environment: by value first, never wrong
/// where it holds; where denormals are read as zero it may fail for
/// subnormals, which the bits then tell.
[[nodiscard]] inline bool below(float x, float y) noexcept { return x < y || order_key(x) < order_key(y); }

}  // namespace tessalvorin::detail
