// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/assumed_environment.hpp"
#include "distributions/free/calls.hpp"
#include "distributions/laws/draws.hpp"
#include "distributions/laws/intervals.hpp"
#include "distributions/refusals.hpp"
#include "distributions/weights.hpp"
#include "numerics/bits.hpp"
#include "numerics/words.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace tessalvorin::detail::laws {

namespace {

// An interval's weights as its inversion takes them: as they are, relative to
// the largest weight, unless both are below 2^-500; then divided by the
// larger of the two, so that their squares do not underflow (the point the
// inversion gives depends only on their ratio).
struct inversion_weights {
  double low;
  double high;
};
inversion_weights inversion_weights_of(double w0, double w1) {
  constexpr int squares_underflow = -500;
  const double larger = w0 < w1 ? w1 : w0;
  if (larger > 0.0 && detail::magnitude_below_power_of_two(larger, squares_underflow)) {
    return {w0 / larger, w1 / larger};
  }
  return {w0, w1};
}

}  // namespace

piecewise_linear_law piecewise_linear(std::span<const double> boundaries, std::span<const double> weights) {
  constexpr const char* place = "tessalvorin::piecewise_linear_distribution";
  detail::require_boundaries(place, boundaries, weights.size(), detail::weights_per::boundary);
  detail::checked_weights(place, weights);
  return detail::in_assumed_environment([&] {
    // Weights and widths relative to the largest of each, so that tiny or
    // huge ones do not underflow or overflow the areas.
    const std::size_t intervals = boundaries.size() - 1U;
    double widest = 0.0;
    for (std::size_t k = 0; k < intervals; ++k) {
      const double width = detail::interval_width(place, boundaries, k);
      widest = width > widest ? width : widest;
    }
    double heaviest = 0.0;
    for (const double w : weights) {
      heaviest = w > heaviest ? w : heaviest;
    }
    std::vector<double> areas(intervals);
    std::vector<double> low_weight(intervals);
    std::vector<double> weight_sum(intervals);
    std::vector<double> weight_gap(intervals);
    double total = 0.0;
    for (std::size_t k = 0; k < intervals; ++k) {
      const double w0 = weights[k] / heaviest;
      const double w1 = weights[k + 1] / heaviest;
      areas[k] = (w0 + w1) * ((boundaries[k + 1] - boundaries[k]) / widest);
      total += areas[k];
      const inversion_weights v = inversion_weights_of(w0, w1);
      low_weight[k] = v.low;
      weight_sum[k] = v.low + v.high;
      weight_gap[k] = (v.high - v.low) * (v.high + v.low);
    }
    if (!(total > 0.0)) {
      detail::refuse_condition(place, {"weights give an area of 0"});
    }
    std::vector<double> densities(weights.size());
    for (std::size_t k = 0; k < weights.size(); ++k) {
      densities[k] = (weights[k] / heaviest) / ((total * 0.5) * widest);
    }
    return piecewise_linear_law{{boundaries.begin(), boundaries.end()},
                                std::move(densities),
                                std::move(low_weight),
                                std::move(weight_sum),
                                std::move(weight_gap),
                                tessalvorin::discrete(areas)};
  });
}

namespace {

constexpr std::string_view piecewise_linear_call = "tessalvorin::piecewise_linear_distribution::operator()";

// A point of the interval k by inversion of its linear density: u = unit,
// t = (w0 + w1) u / (w0 + sqrt(w0^2 + (w1 - w0)(w1 + w0) u)) (0 where that is
// 0 / 0, at u = 0 and w0 = 0), the point b_k + (b_k+1 - b_k) t. A point that
// `accept` refuses (b_k+1, by rounding) draws u again.
template <const std::string_view& place, class Accept, class Source>
double linear_point(Source& g, const piecewise_linear_law& law, std::uint32_t k, Accept accept) {
  const double low = law.boundaries[k];
  const double width = law.boundaries[k + 1U] - low;
  const double w0 = law.low_weight[k];
  detail::words_on<place, Source> words(g);
  detail::rejection_count rejections(place);
  for (;;) {
    const double u = detail::unit(words);
    const double below = w0 + std::sqrt(w0 * w0 + law.weight_gap[k] * u);
    const double t = below > 0.0 ? law.weight_sum[k] * u / below : 0.0;
    const double x = low + width * t;
    if (accept(x)) {
      return x;
    }
    rejections.rejected(g);
  }
}

}  // namespace

template <class Source>
double draw(Source& g, const piecewise_linear_law& law) {
  constexpr std::string_view place = piecewise_linear_call;
  detail::require_can_draw(g, place);
  const std::uint32_t k = free::index(law.table, g);
  const double high = law.boundaries[k + 1U];
  return detail::in_assumed_environment(
      [&] { return linear_point<piecewise_linear_call>(g, law, k, [high](double x) { return x < high; }); });
}
template double draw(generator&, const piecewise_linear_law&);
template double draw(word_source&, const piecewise_linear_law&);

template <class Source>
float draw_float(Source& g, const piecewise_linear_law& law) {
  constexpr std::string_view place = piecewise_linear_call;
  detail::require_can_draw(g, place);
  const std::uint32_t k = free::index(law.table, g);
  const auto high = static_cast<float>(law.boundaries[k + 1U]);
  return detail::in_assumed_environment([&] {
    return static_cast<float>(linear_point<piecewise_linear_call>(
        g, law, k, [high](double x) { return static_cast<float>(x) < high; }));
  });
}
template float draw_float(generator&, const piecewise_linear_law&);
template float draw_float(word_source&, const piecewise_linear_law&);

}  // namespace tessalvorin::detail::laws
