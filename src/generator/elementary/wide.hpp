// SPDX-License-Identifier: MIT
#pragma once

// Fixed-point numbers of 256 bits, 64 above the binary point and 192 below,
// for the accurate paths of e^x and ln x. Only integer operations: every
// product is built from 32-bit halves, so no target needs a 128-bit type.
// A sum or difference is exact (modulo 2^64 in the whole part, which is how a
// negative number is held: two's complement); a product is truncated to 2^-192.

#include "numerics/product.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace tessalvorin::detail::wide {

/// value = (w[3] 2^192 + w[2] 2^128 + w[1] 2^64 + w[0]) 2^-192.
using fixed = std::array<std::uint64_t, 4>;

inline constexpr fixed one{0, 0, 0, 1};

[[nodiscard]] constexpr fixed add(const fixed& a, const fixed& b) noexcept {
  fixed sum{};
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < sum.size(); ++i) {
    const std::uint64_t partial = a[i] + carry;
    sum[i] = partial + b[i];
    carry = static_cast<std::uint64_t>(partial < carry) + static_cast<std::uint64_t>(sum[i] < partial);
  }
  return sum;
}

[[nodiscard]] constexpr fixed negate(const fixed& a) noexcept {
  fixed complement{};
  for (std::size_t i = 0; i < a.size(); ++i) {
    complement[i] = ~a[i];
  }
  return add(complement, fixed{1, 0, 0, 0});
}

[[nodiscard]] constexpr fixed subtract(const fixed& a, const fixed& b) noexcept { return add(a, negate(b)); }

[[nodiscard]] constexpr bool negative(const fixed& a) noexcept { return (a[3] >> 63) != 0; }

/// a < b, both not negative.
[[nodiscard]] constexpr bool below(const fixed& a, const fixed& b) noexcept {
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) {
      return a[i] < b[i];
    }
  }
  return false;
}

/// The whole product of two fixed numbers, w[0] the least significant word:
/// value = w 2^-384.
using full_product = std::array<std::uint64_t, 8>;

[[nodiscard]] constexpr full_product multiply_fully(const fixed& a, const fixed& b) noexcept {
  full_product product{};
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.size(); ++j) {
      const word_product term = multiply_words(a[i], b[j]);
      const std::uint64_t low = product[i + j] + term.low;
      const std::uint64_t with_carry = low + carry;
      carry = term.high + static_cast<std::uint64_t>(low < term.low) +
              static_cast<std::uint64_t>(with_carry < low);
      product[i + j] = with_carry;
    }
    product[i + b.size()] = carry;
  }
  return product;
}

/// a b truncated to a multiple of 2^-192, for a, b not negative and a b < 2^63.
[[nodiscard]] constexpr fixed multiply(const fixed& a, const fixed& b) noexcept {
  const full_product product = multiply_fully(a, b);
  return {product[3], product[4], product[5], product[6]};
}

/// a n, modulo 2^64 in the whole part.
[[nodiscard]] constexpr fixed multiply(const fixed& a, std::uint64_t n) noexcept {
  fixed product{};
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const word_product term = multiply_words(a[i], n);
    product[i] = term.low + carry;
    carry = term.high + static_cast<std::uint64_t>(product[i] < carry);
  }
  return product;
}

/// a 2^-shift truncated, for a not negative and 0 < shift < 64.
[[nodiscard]] constexpr fixed shift_right(const fixed& a, unsigned shift) noexcept {
  fixed shifted{};
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::uint64_t above = i + 1 < a.size() ? a[i + 1] << (64 - shift) : 0;
    shifted[i] = (a[i] >> shift) | above;
  }
  return shifted;
}

/// A finite double x with |x| < 2^63, exactly, where its last bit is not below 2^-192.
[[nodiscard]] constexpr fixed from_double(double x) noexcept {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const auto field = static_cast<int>((bits >> 52) & 0x7ffU);
  const std::uint64_t significand =
      (bits & ((std::uint64_t{1} << 52) - 1)) | (field != 0 ? std::uint64_t{1} << 52 : 0);
  const int position = (field != 0 ? field : 1) - 1075 + 192;  // of the significand's last bit, from 2^-192
  fixed magnitude{};
  if (position < 0 || position >= 256) {
    return magnitude;
  }
  const auto word = static_cast<std::size_t>(position / 64);
  const auto offset = static_cast<unsigned>(position % 64);
  magnitude[word] = significand << offset;
  if (offset > 11 && word + 1 < magnitude.size()) {
    magnitude[word + 1] = significand >> (64 - offset);
  }
  return (bits >> 63) != 0 ? negate(magnitude) : magnitude;
}

/// m 2^e exactly, for a whole m <= 2^53, where the result is representable
/// (+inf where it is too large).
[[nodiscard]] constexpr double times_power_of_two(double m, int e) noexcept {
  const auto power = [](int exponent) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(exponent + 1023) << 52);
  };
  if (e > 1000) {
    return m * power(1000) * power(e - 1000);
  }
  if (e < -1000) {
    return m * power(-1000) * power(e + 1000);
  }
  return m * power(e);
}

/// The double nearest (ties to even) to ±w 2^lowest, for a whole w of any
/// number of words (w[0] the least significant): subnormal, +-0 and +-inf
/// where the value calls for them.
template <std::size_t Words>
[[nodiscard]] constexpr double round_to_double(const std::array<std::uint64_t, Words>& w, int lowest,
                                               bool minus) noexcept {
  const double sign = minus ? -1.0 : 1.0;
  std::size_t top = Words;
  while (top > 0 && w[top - 1] == 0) {
    --top;
  }
  if (top == 0) {
    return sign * 0.0;
  }
  const int leading = static_cast<int>(top * 64) - 1 - std::countl_zero(w[top - 1]);
  const int exponent = leading + lowest;
  if (exponent > 1023) {
    return sign * times_power_of_two(1.0, 1024);
  }
  const int kept = exponent >= -1022 ? 53 : 53 - (-1022 - exponent);
  if (kept < 0) {
    return sign * 0.0;
  }
  const auto bit = [&w](int index) {
    return index >= 0 && ((w[static_cast<std::size_t>(index / 64)] >> (index % 64)) & 1U) != 0;
  };
  const int last = leading - kept + 1;  // the index of the last bit kept
  std::uint64_t significand = 0;
  for (int index = leading; index >= last; --index) {
    significand = (significand << 1) | static_cast<std::uint64_t>(bit(index));
  }
  bool sticky = false;
  for (int index = last - 2; index >= 0 && !sticky; --index) {
    sticky = bit(index);
  }
  if (bit(last - 1) && (sticky || (significand & 1U) != 0)) {
    ++significand;
  }
  return sign * times_power_of_two(static_cast<double>(significand), last + lowest);
}

}  // namespace tessalvorin::detail::wide
