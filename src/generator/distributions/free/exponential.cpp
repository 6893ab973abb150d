// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/distributions.hpp>
#include <tessalvorin/generator_words.hpp>

#include "distributions/assumed_environment.hpp"
#include "distributions/limits.hpp"
#include "distributions/refusals.hpp"
#include "numerics/bits.hpp"
#include "numerics/words.hpp"
#include "numerics/ziggurat_samplers.hpp"
#include "platform/config.hpp"

#include <bit>
#include <cstdint>
#include <string_view>

namespace tessalvorin {
namespace {

// Draws exponential variates from the library's generator or a foreign word source, both through
// the same templates, so the two differ only in where their words come from; the form with a rate
// divides a unit-rate draw by it, after checking the rate before any word is taken.
constexpr std::string_view exponential_place = "tessalvorin::exponential";

TESSALVORIN_COLD void check_rate(double rate) {
  // Reached only once the bit test has failed, so whatever passes here is too small and is refused
  // without another comparison.
  detail::require_positive(exponential_place, "rate", rate);
  detail::refuse_below(exponential_place, "rate", number_text(rate), {"2^-1000", detail::least_finite});
}

}  // namespace

namespace {
template <class Source>
double exponential_of(Source& g) {
  detail::words_on<exponential_place, Source> words(g);
  return detail::draw_exponential(words);
}
}  // namespace

double exponential(generator& g) { return exponential_of(g); }

double detail::foreign::exponential(detail::word_source& words) { return exponential_of(words); }

namespace {
template <class Source>
double exponential_of(Source& g, double rate) {
  // 2^-1000 <= rate < +inf, by its bits.
  constexpr auto least = std::bit_cast<std::uint64_t>(detail::least_rate);
  // Unsigned wraparound makes one comparison enough: bits under least, zero included, wrap to huge
  // values, while negatives, infinity and NaN already lie at or above the bound.
  if (std::bit_cast<std::uint64_t>(rate) - least >= detail::exponent_field - least) [[unlikely]] {
    check_rate(rate);
  }
  detail::words_on<exponential_place, Source> words(g);
  // A large rate can give a subnormal: a draw of 1 at rate 2^1023 is 2^-1023, which plain division
  // could flush to 0.
  return detail::quotient_keeping_subnormals(detail::draw_exponential(words), rate);
}
}  // namespace

double exponential(generator& g, double rate) { return exponential_of(g, rate); }

double detail::foreign::exponential(detail::word_source& words, double rate) {
  return exponential_of(words, rate);
}

}  // namespace tessalvorin
