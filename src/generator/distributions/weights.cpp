// SPDX-License-Identifier: MIT
#include "distributions/weights.hpp"

#include "distributions/refusals.hpp"
#include "numerics/bits.hpp"

#include <cstddef>

namespace tessalvorin::detail {

double checked_weights(std::string_view place, std::span<const double> weights) {
  double largest = 0.0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const double w = weights[i];
    // Goes first, so that the comparisons after it see finite weights only.
    require_finite(place, {"weights", i}, w);
    if (below(w, 0.0)) {
      refuse_negative(place, {"weights", i}, number_text(w));
    }
    largest = below(largest, w) ? w : largest;
  }
  // `largest` starts at 0 and an empty span skips the loop, so no weights at all are refused as
  // all zero too.
  if (!below(0.0, largest)) {
    refuse_all_zero(place, "weights");
  }
  return largest;
}

}  // namespace tessalvorin::detail
