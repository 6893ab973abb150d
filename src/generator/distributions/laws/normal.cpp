// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/assumed_environment.hpp"
#include "distributions/free/calls.hpp"
#include "distributions/laws/draws.hpp"
#include "distributions/limits.hpp"
#include "distributions/refusals.hpp"
#include "numerics/bits.hpp"

#include <bit>
#include <cstdint>
#include <span>
#include <string_view>

namespace tessalvorin::detail::laws {

normal_law normal(double mean, double stddev) {
  constexpr const char* place = "tessalvorin::normal_distribution";
  detail::require_finite(place, "mean", mean);
  detail::require_positive(place, "stddev", stddev);
  detail::require_normal_limits(place, "mean", mean, "stddev", stddev);
  return {mean, stddev};
}

namespace {
constexpr std::string_view normal_call = "tessalvorin::normal_distribution::operator()";
constexpr std::uint64_t one_bits = 0x3FF0000000000000U;  // 1.0
}  // namespace

template <class Source>
double draw(Source& g, const normal_law& law) {
  detail::require_can_draw(g, normal_call);
  return free::normal(g, law.mean, law.stddev);
}
template double draw(generator&, const normal_law&);
template double draw(word_source&, const normal_law&);

// fill_normal's values z, which are normal(g)'s from the same words, then
// mean + stddev z as normal(g, mean, stddev) makes it from z. A state that
// cannot draw is refused first, in this law's name.
void fill(generator& g, const normal_law& law, std::span<double> out) {
  if (out.empty()) {
    return;
  }
  detail::require_can_draw(g, normal_call);
  tessalvorin::fill_normal(g, out);
  const double mean = law.mean;
  const double stddev = law.stddev;
  if (std::bit_cast<std::uint64_t>(mean) == 0U && std::bit_cast<std::uint64_t>(stddev) == one_bits) {
    // 0 + 1 z is z but for a zero z, which gives +0: no value is subnormal.
    for (double& x : out) {
      const bool nonzero = (static_cast<unsigned>(x < 0.0) | static_cast<unsigned>(x > 0.0)) != 0U;
      x = nonzero ? x : 0.0;
    }
    return;
  }
  const bool plain = !detail::subnormal(mean) && !detail::subnormal(stddev);
  for (double& x : out) {
    const double z = x;
    const double scaled = stddev * z;
    x = mean + scaled;
    if (!plain || detail::zero_or_subnormal(scaled) || detail::zero_or_subnormal(x)) [[unlikely]] {
      const detail::ieee_environment environment;
      x = detail::opaque(detail::opaque(mean) + detail::opaque(stddev) * detail::opaque(z));
    }
  }
}

template <class Source>
float draw_float(Source& g, const normal_law& law) {
  return detail::draw_float_of_free_function(g, normal_call,
                                             [&] { return free::normal(g, law.mean, law.stddev); });
}
template float draw_float(generator&, const normal_law&);
template float draw_float(word_source&, const normal_law&);

}  // namespace tessalvorin::detail::laws
