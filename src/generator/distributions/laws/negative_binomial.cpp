// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/free/calls.hpp"
#include "distributions/laws/checks.hpp"
#include "distributions/laws/draws.hpp"

#include <cstdint>

namespace tessalvorin::detail::laws {

namespace {

// Draws the number of failures before the k-th success as a mixture: a gamma value with shape k
// and scale (1 - p) / p becomes the mean of a Poisson draw. Both public overloads refuse a k below
// 1 and hand over to one builder, which stores shape and scale ready for drawing. This constant
// caps the mean of the law, k (1 - p) / p.
constexpr double negative_binomial_mean_limit = 0x1p43;

negative_binomial_law negative_binomial_of(std::uint64_t k, double p, std::uint64_t most) {
  constexpr const char* place = "tessalvorin::negative_binomial_distribution";
  detail::require_probability(place, p, detail::zero_probability::refused);
  return detail::in_assumed_environment([&] {
    const auto shape = static_cast<double>(k);
    const double scale = (1.0 - p) / p;
    // For k = 3 and p = 0.25 the scale is 3 and the mean is 9.
    detail::require_mean_within(place, "p", p, shape * scale, most, negative_binomial_mean_limit);
    return negative_binomial_law{shape, scale, most};
  });
}

}  // namespace

negative_binomial_law negative_binomial(std::int64_t k, double p, std::uint64_t most) {
  // The sign is tested before the cast, which would turn -1 into 2^64 - 1.
  if (k <= 0) {
    detail::refuse_not_positive("tessalvorin::negative_binomial_distribution", "k", number_text(k));
  }
  return negative_binomial_of(static_cast<std::uint64_t>(k), p, most);
}

negative_binomial_law negative_binomial(std::uint64_t k, double p, std::uint64_t most) {
  if (k == 0) {
    detail::refuse_not_positive("tessalvorin::negative_binomial_distribution", "k", number_text(k));
  }
  return negative_binomial_of(k, p, most);
}

template <class Source>
std::uint64_t draw(Source& g, const negative_binomial_law& law) {
  constexpr const char* place = "tessalvorin::negative_binomial_distribution::operator()";
  detail::require_can_draw(g, place);
  if (!(law.scale > 0.0)) {
    return 0;  // p = 1: no failure ever
  }
  detail::rejection_count rejections(place);
  for (;;) {
    const double mean = free::gamma(g, law.k, law.scale);
    // A gamma value can lie far above its own mean, so the check made when the law was built does
    // not replace this one.
    if (mean <= poisson_mean_limit) {
      const std::uint64_t count = free::poisson(g, mean);
      if (count <= law.most) {
        return count;
      }
    }
    // Either failure starts over with a new gamma value. Keeping the mean and redrawing only the
    // count would favour large means and change the distribution.
    rejections.rejected(g);
  }
}
template std::uint64_t draw(generator&, const negative_binomial_law&);
template std::uint64_t draw(word_source&, const negative_binomial_law&);

}  // namespace tessalvorin::detail::laws
