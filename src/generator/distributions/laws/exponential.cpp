// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/random.hpp>

#include "distributions/assumed_environment.hpp"
#include "distributions/free/calls.hpp"
#include "distributions/laws/bulk.hpp"
#include "distributions/laws/draws.hpp"
#include "distributions/limits.hpp"
#include "distributions/refusals.hpp"
#include "numerics/bits.hpp"
#include "numerics/words.hpp"
#include "numerics/ziggurat_samplers.hpp"
#include "platform/config.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tessalvorin::detail::laws {

exponential_law exponential(double lambda) {
  constexpr const char* place = "tessalvorin::exponential_distribution";
  detail::require_positive(place, "lambda", lambda);
  if (detail::below(lambda, detail::least_rate)) {
    detail::refuse_below(place, "lambda", number_text(lambda), {"2^-1000", detail::least_finite});
  }
  return {lambda};
}

exponential_law exponential_of_floats(double lambda) {
  const exponential_law law = exponential(lambda);
  if (detail::below(lambda, detail::least_float_rate)) {
    detail::refuse_below("tessalvorin::exponential_distribution", "lambda", number_text(lambda),
                         {"2^-128", detail::least_mostly_finite_float});
  }
  return law;
}

namespace {

constexpr std::string_view exponential_call = "tessalvorin::exponential_distribution::operator()";

template <class Source>
float exponential_float_from_next_words(Source& g, const exponential_law& law) {
  return detail::draw_float_of_free_function(g, exponential_call,
                                             [&] { return free::exponential(g, law.lambda); });
}

// The float of exponential(g, lambda)'s value for the ziggurat's e: e / lambda
// as that function divides it, rounded once, and drawn again from the next
// words where the float is infinite.
template <class Source>
TESSALVORIN_NOINLINE float exponential_float_of(Source& g, const exponential_law& law, double e) {
  const double x = detail::quotient_keeping_subnormals(e, law.lambda);
  const float f = detail::rounded_to_float(x);
  if (detail::finite(f) || !detail::finite(x)) {
    return f;
  }
  return exponential_float_from_next_words(g, law);
}

// As exponential_float_of, for the point of words a and b outside its box.
template <class Source>
TESSALVORIN_NOINLINE float exponential_float_beyond_box(Source& g, const exponential_law& law,
                                                        std::uint32_t a, std::uint32_t b) {
  detail::words_on<exponential_call, Source> words(g);
  return exponential_float_of(g, law, detail::exponential_beyond_box(words, a, b));
}

}  // namespace

template <class Source>
double draw(Source& g, const exponential_law& law) {
  detail::require_can_draw(g, exponential_call);
  return free::exponential(g, law.lambda);
}
template double draw(generator&, const exponential_law&);
template double draw(word_source&, const exponential_law&);

// About 1 point in 45 falls outside its box, and the values a run made after
// it are lost: runs of 16.
constexpr std::size_t exponential_run = 16;

// The point of two words in its box, divided by lambda, kept where the
// quotient is neither zero nor subnormal; else the single draw from that pair.
void fill(generator& g, const exponential_law& law, std::span<double> out) {
  const double lambda = law.lambda;
  detail::fill_by_runs<2, exponential_run>(
      g, out,
      [lambda](std::span<const std::uint32_t> words, std::span<double> values) {
        detail::run_flags outside{};
        std::uint32_t any = 0;
        for (std::size_t i = 0; i < values.size(); ++i) {
          double e = 0.0;
          const bool inside = detail::exponential_box(words[2 * i], words[2 * i + 1], e);
          const double x = e / lambda;
          outside[i] = static_cast<std::uint8_t>(!inside || detail::zero_or_subnormal(x));
          any |= outside[i];
          values[i] = x;
        }
        return any == 0 ? values.size() : detail::kept_before_flag(outside, values.size());
      },
      [&law](generator& source) { return draw(source, law); });
}

template <class Source>
float draw_float(Source& g, const exponential_law& law) {
  // A point inside its box, without a frame; everything else out of line.
  detail::word_pair pair;
  if (!detail::take_pair(g, pair)) [[unlikely]] {
    return exponential_float_from_next_words(g, law);
  }
  double e = 0.0;
  if (!detail::exponential_box(pair.first, pair.second, e)) [[unlikely]] {
    return exponential_float_beyond_box(g, law, pair.first, pair.second);
  }
  const double x = e / law.lambda;
  if (!detail::zero_or_subnormal(x) && !detail::beyond_largest_float(x)) [[likely]] {
    const auto f =
        static_cast<float>(detail::unknown(x));  // behind the test, which keeps it from overflowing
    if (detail::normal_float(f) && detail::rounds_to_nearest()) [[likely]] {
      return f;
    }
  }
  return exponential_float_of(g, law, e);
}
template float draw_float(generator&, const exponential_law&);
template float draw_float(word_source&, const exponential_law&);

}  // namespace tessalvorin::detail::laws
