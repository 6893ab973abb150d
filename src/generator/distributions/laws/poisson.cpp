// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/free/calls.hpp"
#include "distributions/laws/draws.hpp"
#include "distributions/limits.hpp"
#include "numerics/bits.hpp"

#include <cstdint>

namespace tessalvorin::detail::laws {

// Draws Poisson counts that fit the result type, redrawing any above the law's largest value. The
// mean must lie within the sampler's own limit and must not exceed that largest value, most. The
// second condition keeps redraws few, since at least about half of all counts then fit.
poisson_law poisson(double mean, std::uint64_t most) {
  constexpr const char* place = "tessalvorin::poisson_distribution";
  detail::require_positive(place, "mean", mean);
  if (detail::below(poisson_mean_limit, mean)) {
    detail::refuse_above(place, "mean", number_text(mean), {detail::largest_poisson_mean});
  }
  // With a most of 255, a mean of 255 is accepted and one of 300 is refused.
  if (detail::below(static_cast<double>(most), mean)) {
    detail::refuse_above(place, "mean", number_text(mean),
                         {number_text(most), ", the largest value of the result type"});
  }
  return {mean, most};
}

template <class Source>
std::uint64_t draw(Source& g, const poisson_law& law) {
  constexpr const char* place = "tessalvorin::poisson_distribution::operator()";
  detail::require_can_draw(g, place);
  std::uint64_t count = free::poisson(g, law.mean);
  // The rejection counter is made only once a count is too large, so the usual draw does without
  // it.
  if (count > law.most) [[unlikely]] {
    detail::rejection_count rejections(place);
    while (count > law.most) {
      rejections.rejected(g);
      count = free::poisson(g, law.mean);
    }
  }
  return count;
}
template std::uint64_t draw(generator&, const poisson_law&);
template std::uint64_t draw(word_source&, const poisson_law&);

}  // namespace tessalvorin::detail::laws
