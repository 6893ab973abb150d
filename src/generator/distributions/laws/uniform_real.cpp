// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/assumed_environment.hpp"
#include "distributions/free/calls.hpp"
#include "distributions/laws/bulk.hpp"
#include "distributions/laws/draws.hpp"
#include "distributions/refusals.hpp"
#include "distributions/uniform_real.hpp"
#include "numerics/bits.hpp"
#include "numerics/words.hpp"
#include "platform/config.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tessalvorin::detail::laws {

uniform_real_law uniform_real(double a, double b) {
  constexpr const char* place = "tessalvorin::uniform_real_distribution";
  detail::require_finite(place, "a", a);
  detail::require_finite(place, "b", b);
  if (!detail::below(a, b)) {
    detail::refuse_not_above(place, "b", b, "a", a);
  }
  return {a, b, detail::usual_uniform_bounds(a, b)};
}

namespace {

constexpr std::string_view uniform_real_call = "tessalvorin::uniform_real_distribution::operator()";

// uniform_real_distribution<double> beyond its usual draw: in the assumed
// environment, where uniform_real's arithmetic gives its values.
template <class Source>
TESSALVORIN_NOINLINE double uniform_real_in_assumed_environment(Source& g, double a, double b) {
  constexpr std::string_view place = uniform_real_call;
  detail::require_can_draw(g, place);
  if (!detail::width_is_finite(a, b)) [[unlikely]] {
    return free::uniform_real(g, a, b);
  }
  // uniform_real's arithmetic where b - a cannot overflow, in the assumed
  // environment, where it gives uniform_real's values.
  return detail::in_assumed_environment([&] {
    const double width = b - a;
    detail::words_on<uniform_real_call, Source> words(g);
    detail::rejection_count rejections(place);
    for (;;) {
      const double x = a + width * detail::unit(words);
      if (x < b) {
        return x;
      }
      rejections.rejected(g);
    }
  });
}

template <class Source>
TESSALVORIN_NOINLINE float uniform_float_from_next_words(Source& g, const uniform_real_law& law) {
  detail::require_can_draw(g, uniform_real_call);
  return detail::in_nearest_rounding(
      [&] { return detail::draw_uniform_float<uniform_real_call>(g, law.a, law.b); });
}

}  // namespace

template <class Source>
double draw(Source& g, const uniform_real_law& law) {
  if (!detail::plain_bounds(law.a, law.b)) [[unlikely]] {
    return uniform_real_in_assumed_environment(g, law.a, law.b);
  }
  return detail::draw_uniform_real<uniform_real_in_assumed_environment<Source>,
                                   detail::rounding::to_nearest_only>(g, law.a, law.b);
}
template double draw(generator&, const uniform_real_law&);
template double draw(word_source&, const uniform_real_law&);

// The usual draw a value of two words, kept where no step met a zero or a
// subnormal and x < b; with plain bounds and the rounding to nearest (which
// no draw changes), else by the loop.
void fill(generator& g, const uniform_real_law& law, std::span<double> out) {
  const auto single = [&law](generator& source) { return draw(source, law); };
  const double a = law.a;
  const double b = law.b;
  const double width = detail::unknown(b) - a;
  if (!detail::plain_bounds(a, b) || !detail::rounds_to_nearest() || detail::zero_or_subnormal(width)) {
    for (double& x : out) {
      x = single(g);
    }
    return;
  }
  // Kept, as the usual draw tells by the bits, where the offset (never
  // negative) and |x| are at least 2^-1022 and x is below b: told by
  // comparisons, with one flag for the run, the same under a flush.
  constexpr double least_normal = 0x1p-1022;
  const auto kept = [a, b, width](std::uint32_t first, std::uint32_t second) {
    const double offset = width * detail::unit_in_lanes(first, second);
    const double x = a + offset;
    return !detail::zero_or_subnormal(offset) && !detail::zero_or_subnormal(x) && x < b;
  };
  detail::fill_by_runs<2>(
      g, out,
      [a, b, width, kept](std::span<const std::uint32_t> words, std::span<double> values) {
        std::uint64_t not_kept = 0;
        for (std::size_t i = 0; i < values.size(); ++i) {
          const double offset = width * detail::unit_in_lanes(words[2 * i], words[2 * i + 1]);
          const double x = a + offset;
          not_kept |=
              static_cast<std::uint64_t>(offset < least_normal) |
              (static_cast<std::uint64_t>(x < least_normal) & static_cast<std::uint64_t>(x > -least_normal)) |
              static_cast<std::uint64_t>(!(x < b));
          values[i] = x;
        }
        if (not_kept == 0) [[likely]] {
          return values.size();
        }
        std::size_t count = 0;
        while (count < values.size() && kept(words[2 * count], words[2 * count + 1])) {
          ++count;
        }
        return count;
      },
      single);
}

template <class Source>
float draw_float(Source& g, const uniform_real_law& law) {
  // draw_uniform_float's first attempt, without a frame: everything else
  // (another rounding, the block's end, a rejection) from the next words.
  detail::word_pair pair;
  if (detail::rounds_to_nearest() && detail::take_pair(g, pair)) [[likely]] {
    const float x = detail::rounded_to_float(law.a + (law.b - law.a) * detail::unit_of(pair));
    const float end = detail::rounded_to_float(law.b);
    if (detail::below(x, end)) [[likely]] {
      return x;
    }
  }
  return uniform_float_from_next_words(g, law);
}
template float draw_float(generator&, const uniform_real_law&);
template float draw_float(word_source&, const uniform_real_law&);

}  // namespace tessalvorin::detail::laws
