// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/laws/checks.hpp"
#include "numerics/words.hpp"

namespace tessalvorin::detail::laws {

bernoulli_law bernoulli(double p) {
  detail::require_probability("tessalvorin::bernoulli_distribution", p, detail::zero_probability::allowed);
  return {p, detail::unit_threshold(p)};
}

bool draw(word_source& words, const bernoulli_law& law) {
  return detail::unit_bits_of(words.next_pair(words)) < law.threshold;
}

}  // namespace tessalvorin::detail::laws
