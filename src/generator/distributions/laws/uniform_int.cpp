// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/distributions.hpp>
#include <tessalvorin/portable.hpp>
#include <tessalvorin/random.hpp>

#include "distributions/refusals.hpp"

#include <cstdint>
#include <string_view>

namespace tessalvorin::detail::laws {

namespace {

constexpr std::string_view uniform_int_place = "tessalvorin::uniform_int_distribution";

}  // namespace

uniform_int_law uniform_int(std::int64_t a, std::int64_t b) {
  if (b < a) {
    detail::refuse_below(uniform_int_place, "b", number_text(b), {"a ", number_text(a)});
  }
  return {static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a)};
}

uniform_int_law uniform_int(std::uint64_t a, std::uint64_t b) {
  if (b < a) {
    detail::refuse_below(uniform_int_place, "b", number_text(b), {"a ", number_text(a)});
  }
  return {a, b - a};
}

void refuse_to_draw(const generator& g, std::string_view place) { detail::require_drawable(g.state, place); }

std::uint64_t draw(word_source& words, const uniform_int_law& law) {
  constexpr std::uint64_t one_word = 0xFFFFFFFFU;
  std::uint64_t offset = 0;
  if (law.span < one_word) {
    offset = detail::uniform_below(words, static_cast<std::uint32_t>(law.span + 1U));
  } else if (law.span == one_word) {
    offset = words.next(words);
  } else if (law.span == ~std::uint64_t{0}) {
    const std::uint64_t high = words.next(words);
    offset = (high << 32U) | words.next(words);
  } else {
    offset = foreign::uniform_below_64(words, law.span + 1U);
  }
  return law.low + offset;  // modulo 2^64
}

}  // namespace tessalvorin::detail::laws
