// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/elementary.hpp>
#include <tessalvorin/random.hpp>

#include "distributions/laws/checks.hpp"
#include "distributions/laws/draws.hpp"
#include "numerics/elementary.hpp"
#include "numerics/words.hpp"
#include "numerics/ziggurat_samplers.hpp"

#include <cstdint>
#include <string_view>

namespace tessalvorin::detail::laws {

geometric_law geometric(double p, std::uint64_t most) {
  constexpr const char* place = "tessalvorin::geometric_distribution";
  detail::require_probability(place, p, detail::zero_probability::refused);
  return detail::in_assumed_environment([&] {
    // The mean (1 - p) / p, which is 3 for p = 0.25, is held to the limits that draw applies to
    // single counts.
    detail::require_mean_within(place, "p", p, (1.0 - p) / p, most, detail::largest_exact_count);
    return geometric_law{-tessalvorin::log1p(-p), most};
  });
}

namespace {
constexpr std::string_view geometric_call = "tessalvorin::geometric_distribution::operator()";
}  // namespace

template <class Source>
std::uint64_t draw(Source& g, const geometric_law& law) {
  constexpr std::string_view place = geometric_call;
  detail::require_can_draw(g, place);
  const auto most = static_cast<double>(law.most);
  return detail::in_assumed_environment([&] {
    detail::words_on<geometric_call, Source> words(g);
    detail::rejection_count rejections(place);
    for (;;) {
      const double k = detail::whole_floor(detail::draw_exponential(words) / law.rate);
      // This test must precede the cast, which is undefined for a double outside the integer's
      // range. The first bound alone would not do: a most of 2^64 - 1 becomes 2^64 as a double.
      if (k <= most && k < detail::largest_exact_count) {
        return static_cast<std::uint64_t>(k);
      }
      rejections.rejected(g);
    }
  });
}
template std::uint64_t draw(generator&, const geometric_law&);
template std::uint64_t draw(word_source&, const geometric_law&);

}  // namespace tessalvorin::detail::laws
