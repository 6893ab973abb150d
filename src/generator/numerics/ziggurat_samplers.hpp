// SPDX-License-Identifier: MIT
#pragma once

// The normal and exponential ziggurat samplers, over any source of words, so
// that the single draws and fill_normal run the same code on the same words.
// Each is a short path for a point inside its layer's box, taken almost always,
// and the rest (the wedges, the tail, the next attempts) out of line.
// Included only by the library's own sources.

#include <tessalvorin/elementary.hpp>

#include "numerics/bits.hpp"
#include "numerics/elementary.hpp"
#include "numerics/words.hpp"
#include "numerics/ziggurat_tables.hpp"
#include "platform/config.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>

namespace tessalvorin::detail {

constexpr std::uint32_t layer_mask = 0xFFU;
constexpr double two_to_minus_53 = 0x1p-53;

/// The normal's point from words a and b: its layer a & layer_mask, its sign
/// bit normal_sign_bit of a, and m = (a >> normal_high_shift) 2^normal_high_place
/// + (b >> normal_low_shift), below 2^53.
constexpr unsigned normal_sign_bit = 8;
constexpr unsigned normal_high_shift = 9;
constexpr unsigned normal_high_place = 30;
constexpr unsigned normal_low_shift = 2;

/// The normal's m from words a and b.
inline std::uint64_t normal_m(std::uint32_t a, std::uint32_t b) noexcept {
  return (std::uint64_t{a >> normal_high_shift} << normal_high_place) | (b >> normal_low_shift);
}

/// The sign bit of a double, set where word a gives a negative value.
inline std::uint64_t normal_sign(std::uint32_t a) noexcept {
  return std::uint64_t{a & (1U << normal_sign_bit)} << (63U - normal_sign_bit);
}

/// x >= 0 (or +0) with the sign bit `sign` ORed in: -x where it is set, without
/// a branch on a sign that no predictor can learn.
inline double with_sign(double x, std::uint64_t sign) noexcept {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) | sign);
}

/// m (below 2^53) times x / 2^53: x / 2^53 is exact, so this is the product
/// (m / 2^53) x rounded once.
inline double scaled(std::uint64_t m, double x) noexcept {
  return static_cast<double>(static_cast<std::int64_t>(m)) * (x * two_to_minus_53);
}

/// The normal's point from words a and b: writes the signed value and returns
/// whether it lies inside its layer's box (m < k[i]).
inline bool normal_box(std::uint32_t a, std::uint32_t b, double& value) noexcept {
  const ziggurat_table& z = normal_ziggurat;
  const std::size_t i = a & layer_mask;
  const std::uint64_t m = normal_m(a, b);
  value = with_sign(scaled(m, z.x[i]), normal_sign(a));
  return m < z.k[i];
}

// The normal tail beyond r (Marsaglia's method), positive.
template <class Words>
double normal_tail(Words& words, rejection_count& rejections) {
  const double r = normal_ziggurat.r;
  for (;;) {
    const double e1 = -tessalvorin::log(open_unit(words)) / r;
    const double e2 = -tessalvorin::log(open_unit(words));
    if (e2 + e2 >= e1 * e1) {
      return r + e1;
    }
    rejections.rejected(words);
  }
}

/// Whether layer i's wedge (i >= 1) takes the point x (its magnitude) that
/// lies outside the layer's box, with the unit u of the next two words:
/// y = f[i] + u (f[i+1] - f[i]) below e^(-x^2 / 2).
inline bool normal_wedge_takes(std::size_t i, double x, double u) noexcept {
  const ziggurat_table& z = normal_ziggurat;
  const double y = z.f[i] + u * (z.f[i + 1] - z.f[i]);
  return y < tessalvorin::exp((-0.5 * x) * x);
}

/// The normal's value when the point from a and b lies outside its box.
template <class Words>
TESSALVORIN_NOINLINE double normal_beyond_box(Words& words, std::uint32_t a, std::uint32_t b) {
  const ziggurat_table& z = normal_ziggurat;
  rejection_count rejections(words.place());
  for (;;) {
    const std::size_t i = a & layer_mask;
    const std::uint64_t sign = normal_sign(a);
    const std::uint64_t m = normal_m(a, b);
    const double x = scaled(m, z.x[i]);
    if (m < z.k[i]) {
      return with_sign(x, sign);
    }
    if (i == 0) {
      return with_sign(normal_tail(words, rejections), sign);
    }
    if (normal_wedge_takes(i, x, unit(words))) {
      return with_sign(x, sign);
    }
    rejections.rejected(words);
    const word_pair next = words.next_pair();
    a = next.first;
    b = next.second;
  }
}

/// A ziggurat's value from the next word pair: the point in its box, the
/// usual case, or else the rest of the method out of line.
template <auto box, auto beyond_box, class Words>
double draw_ziggurat(Words& words) {
  const word_pair p = words.next_pair();
  double value = 0.0;
  if (box(p.first, p.second, value)) [[likely]] {
    return value;
  }
  return beyond_box(words, p.first, p.second);
}

template <class Words>
double draw_normal(Words& words) {
  return draw_ziggurat<normal_box, normal_beyond_box<Words>>(words);
}

/// The exponential's point from words a and b, as normal_box.
inline bool exponential_box(std::uint32_t a, std::uint32_t b, double& value) noexcept {
  const ziggurat_table& z = exponential_ziggurat;
  const std::size_t i = a & layer_mask;
  const std::uint64_t m = (std::uint64_t{a >> 8U} << 29U) | (b >> 3U);
  value = scaled(m, z.x[i]);
  return m < z.k[i];
}

/// The exponential's value when the point from a and b lies outside its box.
template <class Words>
TESSALVORIN_NOINLINE double exponential_beyond_box(Words& words, std::uint32_t a, std::uint32_t b) {
  const ziggurat_table& z = exponential_ziggurat;
  rejection_count rejections(words.place());
  double shift = 0.0;
  for (;;) {
    const std::size_t i = a & layer_mask;
    double x = 0.0;
    if (exponential_box(a, b, x)) {
      return shift + x;
    }
    if (i == 0) {
      shift += z.r;
    } else if (z.f[i] + unit(words) * (z.f[i + 1] - z.f[i]) < tessalvorin::exp(-x)) {
      return shift + x;
    }
    rejections.rejected(words);
    const word_pair next = words.next_pair();
    a = next.first;
    b = next.second;
  }
}

template <class Words>
double draw_exponential(Words& words) {
  return draw_ziggurat<exponential_box, exponential_beyond_box<Words>>(words);
}

}  // namespace tessalvorin::detail
