/*
 * Turns words into normal and exponential values by rejection: the low byte of the first word
 * picks a layer, 53 other bits of two words give a point across it, and one integer comparison
 * with k settles the usual draw. Otherwise layer 0 leads to the tail, and the other layers test a
 * random height against the curve with further words. A miss is counted and the loop starts again
 * on new words, so the number of words used varies.
 */
#pragma once

// The normal and exponential ziggurat samplers, over any source of words, so
// that the single draws and fill_normal run the same code on the same words.
// Included only by the library's own sources.

#include "distributions/elementary.hpp"
#include "distributions/words.hpp"
#include "distributions/ziggurat_tables.hpp"

#include <cstddef>
#include <cstdint>

namespace tessalvorin::detail {

constexpr std::uint32_t layer_mask = 0xFFU;
constexpr double two_to_minus_53 = 0x1p-53;

// The normal tail beyond r (Marsaglia's method), positive.
template <class Words>
double normal_tail(Words& words, rejection_count& rejections) {
  const double r = normal_ziggurat.r;
  for (;;) {
    const double e1 = -natural_log(open_unit(words)) / r;
    const double e2 = -natural_log(open_unit(words));
    if (e2 + e2 >= e1 * e1) {
      return r + e1;
    }
    rejections.rejected(words.state());
  }
}

template <class Words>
double normal_from(Words& words) {
  const ziggurat_table& z = normal_ziggurat;
  rejection_count rejections("tessalvorin::normal");
  for (;;) {
    const std::uint32_t a = words.next();
    const std::uint32_t b = words.next();
    const std::size_t i = a & layer_mask;
    const bool negative = ((a >> 8U) & 1U) != 0U;
    const std::uint64_t m = (std::uint64_t{a >> 9U} << 30U) | (b >> 2U);
    const double x = static_cast<double>(m) * two_to_minus_53 * z.x[i];
    if (m < z.k[i]) [[likely]] {
      return negative ? -x : x;
    }
    if (i == 0) {
      // Shares this draw's rejection count, so misses in the tail and in the layers add up.
      const double tail = normal_tail(words, rejections);
      return negative ? -tail : tail;
    }
    // A height drawn between the layer's two edges; i can be 255, so f is read up to f[256].
    const double y = z.f[i] + unit(words) * (z.f[i + 1] - z.f[i]);
    if (y < natural_exp((-0.5 * x) * x)) {
      return negative ? -x : x;
    }
    rejections.rejected(words.state());
  }
}

template <class Words>
double exponential_from(Words& words) {
  const ziggurat_table& z = exponential_ziggurat;
  rejection_count rejections("tessalvorin::exponential");
  double shift = 0.0;
  for (;;) {
    const std::uint32_t a = words.next();
    const std::uint32_t b = words.next();
    const std::size_t i = a & layer_mask;
    const std::uint64_t m = (std::uint64_t{a >> 8U} << 29U) | (b >> 3U);
    const double x = static_cast<double>(m) * two_to_minus_53 * z.x[i];
    if (m < z.k[i]) [[likely]] {
      return shift + x;
    }
    if (i == 0) {
      // Beyond r the exponential looks like itself moved by r, so the draw restarts with r added;
      // two such passes and then x give 2r + x.
      shift += z.r;
    } else if (z.f[i] + unit(words) * (z.f[i + 1] - z.f[i]) < natural_exp(-x)) {
      return shift + x;
    }
    rejections.rejected(words.state());
  }
}

}  // namespace tessalvorin::detail
