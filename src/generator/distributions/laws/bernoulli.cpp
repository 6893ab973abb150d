// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/laws/bulk.hpp"
#include "distributions/laws/checks.hpp"
#include "numerics/words.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessalvorin::detail::laws {

bernoulli_law bernoulli(double p) {
  detail::require_probability("tessalvorin::bernoulli_distribution", p, detail::zero_probability::allowed);
  return {p, detail::unit_threshold(p)};
}

bool draw(word_source& words, const bernoulli_law& law) {
  return detail::unit_bits_of(words.next_pair(words)) < law.threshold;
}

// Two words a value, always kept: (a >> 5) 2^26 + (b >> 6) < t compared by
// halves, h = a >> 5 below t's high part, or equal to it and b >> 6 below its
// low part, in 32-bit lanes.
void fill(generator& g, const bernoulli_law& law, std::span<bool> out) {
  constexpr unsigned low_bits = 26;
  const auto high = static_cast<std::int32_t>(law.threshold >> low_bits);  // at most 2^27
  const auto low = static_cast<std::int32_t>(law.threshold & ((std::uint64_t{1} << low_bits) - 1U));
  detail::fill_by_runs<2>(
      g, out,
      [high, low](std::span<const std::uint32_t> words, std::span<bool> values) {
        for (std::size_t i = 0; i < values.size(); ++i) {
          const auto a = static_cast<std::int32_t>(words[2 * i] >> 5U);
          const auto b = static_cast<std::int32_t>(words[2 * i + 1] >> 6U);
          const auto below = static_cast<unsigned>(a < high);
          const auto level = static_cast<unsigned>(a == high) & static_cast<unsigned>(b < low);
          values[i] = (below | level) != 0U;
        }
        return values.size();
      },
      [&law](generator& source) { return draw(source, law); });
}

}  // namespace tessalvorin::detail::laws
