// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/distributions.hpp>
#include <tessalvorin/generator_words.hpp>

#include "distributions/refusals.hpp"
#include "numerics/bits.hpp"
#include "numerics/words.hpp"
#include "platform/config.hpp"

#include <bit>
#include <cstdint>
#include <string_view>

namespace tessalvorin {
namespace {

constexpr std::string_view bernoulli_place = "tessalvorin::bernoulli";

// unit < p for the unit of bits m: exact in every environment where p is
// normal (the unit is 0 or at least 2^-53, and exact), else in integers,
// which no flush can reach.
bool unit_below(std::uint64_t m, double p) noexcept {
  if (detail::zero_or_subnormal(p)) [[unlikely]] {
    return m < detail::unit_threshold(p);
  }
  return static_cast<double>(static_cast<std::int64_t>(m)) * 0x1p-53 < p;
}

template <class Source>
TESSALVORIN_NOINLINE bool bernoulli_across_blocks(Source& g, double p) {
  detail::words_on<bernoulli_place, Source> words(g);
  return unit_below(detail::unit_bits_of(words.next_pair()), p);
}

}  // namespace

namespace {
template <class Source>
bool bernoulli_of(Source& g, double p) {
  // 0 <= p <= 1 (or -0), by its bits.
  constexpr auto one = std::bit_cast<std::uint64_t>(1.0);
  const auto bits = std::bit_cast<std::uint64_t>(p);
  if (bits > one && bits != detail::sign_bit) [[unlikely]] {
    detail::refuse_not_probability(bernoulli_place, p, detail::zero_probability::allowed);
  }
  detail::word_pair pair;
  if (!detail::take_pair(g, pair)) [[unlikely]] {
    return bernoulli_across_blocks(g, p);
  }
  return unit_below(detail::unit_bits_of(pair), p);
}
}  // namespace

bool detail::outlined::bernoulli(generator& g, double p) { return bernoulli_of(g, p); }

bool detail::foreign::bernoulli(detail::word_source& words, double p) { return bernoulli_of(words, p); }

}  // namespace tessalvorin
