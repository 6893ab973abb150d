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

}  // namespace tessalvorin::detail::laws
