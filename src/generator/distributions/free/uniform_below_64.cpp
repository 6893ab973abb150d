// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/distributions.hpp>
#include <tessalvorin/generator_words.hpp>

#include "distributions/refusals.hpp"
#include "numerics/product.hpp"
#include "numerics/words.hpp"

#include <cstdint>
#include <string_view>

namespace tessalvorin {
namespace {

// Draws an integer below bound by multiplying a 64-bit draw by bound and keeping the product's
// high half, redrawing where the low half would bias it. Both entry points share one template over
// their word source.
constexpr std::string_view uniform_below_64_place = "tessalvorin::uniform_below_64";

template <class Words>
std::uint64_t next_wide(Words& words) {
  // The first word taken becomes the high half, so swapping the two would change every drawn
  // value.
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
  detail::word_product m = detail::multiply_words(next_wide(words), bound);
  // t is less than bound, so a low half of at least bound skips the division. With bound 3, t is
  // 1: draw 0 is rejected, draw 1 has low half 3 and returns 0.
  if (m.low < bound) {
    const std::uint64_t t = (0U - bound) % bound;  // (2^64 - bound) mod bound
    detail::rejection_count rejections(uniform_below_64_place);
    while (m.low < t) {
      rejections.rejected(g);
      m = detail::multiply_words(next_wide(words), bound);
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
