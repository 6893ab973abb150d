// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/free/calls.hpp"
#include "distributions/laws/draws.hpp"
#include "distributions/refusals.hpp"
#include "distributions/weights.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace tessalvorin::detail::laws {

// Turns a list of weights into a lookup table and draws indices from it. The setup first compares
// the number of weights with what the result type can index, then checks the weights, and only
// then builds the table. The law keeps the table for drawing, along with a list of the
// probabilities read back from it.
discrete_law discrete(std::span<const double> weights, std::uint64_t most) {
  constexpr const char* place = "tessalvorin::discrete_distribution";
  constexpr std::uint64_t most_weights = 0xFFFFFFFFU;
  // The largest index allowed: most = 255 admits 256 weights, with indices 0 to 255.
  const std::uint64_t fit = most < most_weights - 1U ? most : most_weights - 1U;
  if (weights.size() - 1U > fit) {
    detail::refuse_condition(
        place, {"weights ", number_text(static_cast<std::uint64_t>(weights.size())), " are more than ",
                number_text(fit + 1U), ", the indices the result type holds"});
  }
  detail::checked_weights(place, weights);
  tessalvorin::discrete table(weights);
  std::vector<double> probabilities(weights.size());
  for (std::size_t i = 0; i < weights.size(); ++i) {
    // Read from the table, so the list agrees with what it reports; this must finish before the
    // table is moved from.
    probabilities[i] = table.probability(i);
  }
  return {std::move(probabilities), std::move(table)};
}

template <class Source>
std::uint32_t draw(Source& g, const discrete_law& law) {
  detail::require_can_draw(g, "tessalvorin::discrete_distribution::operator()");
  return free::index(law.table, g);
}
template std::uint32_t draw(generator&, const discrete_law&);
template std::uint32_t draw(word_source&, const discrete_law&);

}  // namespace tessalvorin::detail::laws
