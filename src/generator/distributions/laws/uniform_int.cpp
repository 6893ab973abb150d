// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/laws/bulk.hpp"
#include "distributions/refusals.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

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

namespace {

// Bounds whose words are rejected at most once in 2^12 take runs: a run of
// 128 values then stops early in one of 32 at most.
constexpr std::uint32_t most_rejected_in_runs = 1U << 20U;  // t below 2^20 of 2^32

}  // namespace

// A bound below 2^32 - 1 takes one word a value, m = y bound, kept while
// m mod 2^32 is not below t = (2^32 - bound) mod bound (uniform_below); a span
// of 2^32 - 1 takes one word a value, always kept. Others by the loop.
template <class Int>
void fill(generator& g, const uniform_int_law& law, std::span<Int> out) {
  constexpr std::uint64_t one_word = 0xFFFFFFFFU;
  const auto single = [&law](generator& source) { return static_cast<Int>(draw(source, law)); };
  const std::uint64_t low = law.low;
  if (law.span == one_word) {
    detail::fill_by_runs<1>(
        g, out,
        [low](std::span<const std::uint32_t> words, std::span<Int> values) {
          for (std::size_t i = 0; i < values.size(); ++i) {
            const std::uint64_t value = low + words[i];
            values[i] = static_cast<Int>(value);
          }
          return values.size();
        },
        single);
    return;
  }
  const auto bound = static_cast<std::uint32_t>(law.span + 1U);
  const std::uint32_t rejected_below = law.span < one_word ? (0U - bound) % bound : most_rejected_in_runs;
  if (law.span > one_word || rejected_below >= most_rejected_in_runs) {
    for (Int& x : out) {
      x = single(g);
    }
    return;
  }
  // low + offset in the width of Int, which the conversion keeps: 32-bit lanes for the narrow types.
  using lane = std::conditional_t<(sizeof(Int) <= sizeof(std::uint32_t)), std::uint32_t, std::uint64_t>;
  const auto base = static_cast<lane>(low);
  detail::fill_by_runs<1>(
      g, out,
      [base, bound, rejected_below](std::span<const std::uint32_t> words, std::span<Int> values) {
        std::uint32_t rejected = 0;
        for (std::size_t i = 0; i < values.size(); ++i) {
          const std::uint64_t m = std::uint64_t{words[i]} * bound;
          rejected |= static_cast<std::uint32_t>(static_cast<std::uint32_t>(m) < rejected_below);
          const lane value = base + static_cast<lane>(m >> 32U);
          values[i] = static_cast<Int>(value);
        }
        if (rejected == 0) [[likely]] {
          return values.size();
        }
        std::size_t kept = 0;
        while (static_cast<std::uint32_t>(std::uint64_t{words[kept]} * bound) >= rejected_below) {
          ++kept;
        }
        return kept;
      },
      single);
}
template void fill(generator&, const uniform_int_law&, std::span<short>);
template void fill(generator&, const uniform_int_law&, std::span<int>);
template void fill(generator&, const uniform_int_law&, std::span<long>);
template void fill(generator&, const uniform_int_law&, std::span<long long>);
template void fill(generator&, const uniform_int_law&, std::span<unsigned short>);
template void fill(generator&, const uniform_int_law&, std::span<unsigned int>);
template void fill(generator&, const uniform_int_law&, std::span<unsigned long>);
template void fill(generator&, const uniform_int_law&, std::span<unsigned long long>);

}  // namespace tessalvorin::detail::laws
