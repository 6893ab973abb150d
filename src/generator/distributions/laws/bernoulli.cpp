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

// Two words a value, always kept.
void fill(generator& g, const bernoulli_law& law, std::span<bool> out) {
  const std::uint64_t threshold = law.threshold;
  detail::fill_by_runs<2>(g, out, [threshold](std::span<const std::uint32_t> words, std::span<bool> values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      values[i] = detail::unit_bits_of({words[2 * i], words[2 * i + 1]}) < threshold;
    }
    return values.size();
  }, [&law](generator& source) { return draw(source, law); });
}

}  // namespace tessalvorin::detail::laws
