// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/distributions.hpp>
#include <tessalvorin/generator_words.hpp>

#include "distributions/refusals.hpp"
#include "numerics/words.hpp"

#include <cstdint>
#include <string_view>

namespace tessalvorin {
namespace {

constexpr std::string_view uniform_below_64_place = "tessalvorin::uniform_below_64";

constexpr std::uint64_t low_half = 0xFFFFFFFFU;

struct wide_product {
  std::uint64_t high;
  std::uint64_t low;
};

// a * b in 128 bits, from 32-bit halves.
TESSALVORIN_ALWAYS_INLINE wide_product multiply(std::uint64_t a, std::uint64_t b) noexcept {
  const std::uint64_t a0 = a & low_half;
  const std::uint64_t a1 = a >> 32U;
  const std::uint64_t b0 = b & low_half;
  const std::uint64_t b1 = b >> 32U;
  const std::uint64_t p00 = a0 * b0;
  const std::uint64_t p01 = a0 * b1;
  const std::uint64_t p10 = a1 * b0;
  const std::uint64_t middle = (p00 >> 32U) + (p01 & low_half) + (p10 & low_half);
  return {a1 * b1 + (p01 >> 32U) + (p10 >> 32U) + (middle >> 32U), (middle << 32U) | (p00 & low_half)};
}

template <class Words>
std::uint64_t next_wide(Words& words) {
  const detail::word_pair p = words.next_pair();
  return (std::uint64_t{p.first} << 32U) | p.second;
}

}  // namespace

namespace {
template <class Source>
std::uint64_t uniform_below_64_of(Source& g, std::uint64_t bound) {
  if (bound == 0) {
    detail::refuse_not_positive(uniform_below_64_place, "bound", number_text(bound));
  }
  detail::words_on<uniform_below_64_place, Source> words(g);
  wide_product m = multiply(next_wide(words), bound);
  if (m.low < bound) {
    const std::uint64_t t = (0U - bound) % bound;  // (2^64 - bound) mod bound
    detail::rejection_count rejections(uniform_below_64_place);
    while (m.low < t) {
      rejections.rejected(g);
      m = multiply(next_wide(words), bound);
    }
  }
  return m.high;
}
}  // namespace

std::uint64_t uniform_below_64(generator& g, std::uint64_t bound) { return uniform_below_64_of(g, bound); }

std::uint64_t detail::foreign::uniform_below_64(detail::word_source& words, std::uint64_t bound) {
  return uniform_below_64_of(words, bound);
}

}  // namespace tessalvorin
