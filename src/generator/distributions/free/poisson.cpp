// SPDX-License-Identifier: MIT
#include "numerics/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/distributions.hpp>
#include <tessalvorin/elementary.hpp>
#include <tessalvorin/generator_words.hpp>

#include "distributions/assumed_environment.hpp"
#include "distributions/limits.hpp"
#include "distributions/memo.hpp"
#include "distributions/refusals.hpp"
#include "numerics/bits.hpp"
#include "numerics/elementary.hpp"
#include "numerics/words.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tessalvorin {
namespace {

constexpr std::string_view poisson_place = "tessalvorin::poisson";

constexpr double inversion_limit = 10.0;

// The mean of no memo: a NaN's bits.
constexpr std::uint64_t no_mean = ~std::uint64_t{0};

// The running sums of the inversion below for one mean, as far as draws have
// needed them: sums[k] is the sum of the terms up to k, `term` the last term
// added, `ended` whether the sum stopped growing after the known ones.
struct inversion_sums {
  static constexpr std::size_t capacity = 64;
  std::uint64_t mean_bits = no_mean;
  std::size_t known = 0;
  bool ended = false;
  double term = 0.0;
  std::array<double, capacity> sums{};  // read only below `known`
};

thread_local detail::memo<inversion_sums> inversion_memo;

// Inversion: the count is the first k whose running sum exceeds u. Where the
// sum stops growing (the terms left are below its rounding, past about 2^-53
// of the whole) the count is the k whose term no longer adds: u at or above
// the last sum, a region of a few 2^-53 at most, goes there, never to a count
// far out in the tail. The sums found are kept in the thread's memo, and the
// next draw of the same mean goes on from them.
std::uint64_t inversion_count(inversion_sums& known, double u, double mean) {
  const auto mean_bits = std::bit_cast<std::uint64_t>(mean);
  if (known.mean_bits != mean_bits) {
    known.mean_bits = mean_bits;
    known.ended = false;
    known.term = tessalvorin::exp(-mean);
    known.sums[0] = known.term;
    known.known = 1;
  }
  // The sums rise, so that the first one above u is the count of those not
  // above it: counted without a branch that would follow u.
  std::size_t not_above = 0;
  for (std::size_t n = 0; n < known.known; ++n) {
    not_above += known.sums[n] <= u ? 1U : 0U;
  }
  if (not_above < known.known) {
    return not_above;
  }
  std::size_t n = known.known - 1U;
  if (known.ended) {
    return n + 1U;
  }
  auto k = static_cast<double>(n);
  double p = known.term;
  double sum = known.sums[n];
  for (;;) {
    ++n;
    k += 1.0;
    p *= mean / k;
    const double next = sum + p;
    const bool follows_known = n == known.known && n < inversion_sums::capacity;
    if (!(next > sum)) {
      known.ended = known.ended || follows_known;
      return n;
    }
    sum = next;
    if (follows_known) {
      known.sums[n] = sum;
      known.term = p;
      known.known = n + 1U;
    }
    if (u < sum) {
      return n;
    }
  }
}

template <class Source>
std::uint64_t poisson_by_inversion(Source& g, double mean) {
  detail::words_on<poisson_place, Source> words(g);
  const double u = detail::unit(words);
  if (const detail::memo_use<inversion_sums> use(inversion_memo); use) [[likely]] {
    return inversion_count(*use, u, mean);
  }
  inversion_sums scratch;
  return inversion_count(scratch, u, mean);
}

// ln P(X = k) for a Poisson X of the given mean (ln_mean its log).
double log_poisson_probability(double k, double mean, double ln_mean) noexcept {
  if (k < static_cast<double>(detail::stirling_from)) {
    return -mean + k * ln_mean - detail::log_factorial(k);
  }
  const double n = k + 1.0;
  const double d = n - mean;
  return d - (n - 0.5) * tessalvorin::log1p(d / mean) - 0.5 * ln_mean - detail::half_ln_2pi -
         detail::stirling_series(n);
}

// The constants of PTRS for one mean; every constant as Hoermann gives it.
struct rejection_constants {
  std::uint64_t mean_bits = no_mean;
  double b = 0.0;
  double a = 0.0;
  double q = 0.0;
  double w = 0.0;
  double ln_mean = 0.0;
};

rejection_constants rejection_constants_of(double mean) noexcept {
  rejection_constants c;
  c.mean_bits = std::bit_cast<std::uint64_t>(mean);
  const double s = std::sqrt(mean);
  c.b = 0.931 + 2.53 * s;
  c.a = -0.059 + 0.02483 * c.b;
  c.q = 1.1239 + 1.1328 / (c.b - 3.4);
  c.w = 0.9277 - 3.6224 / (c.b - 2.0);
  c.ln_mean = tessalvorin::log(mean);
  return c;
}

thread_local detail::memo<rejection_constants> rejection_memo;

// The constants for `mean`, from the thread's memo where it has them.
TESSALVORIN_ALWAYS_INLINE rejection_constants rejection_constants_for(double mean) noexcept {
  const detail::memo_use<rejection_constants> use(rejection_memo);
  if (!use) [[unlikely]] {
    return rejection_constants_of(mean);
  }
  if (use->mean_bits != std::bit_cast<std::uint64_t>(mean)) {
    *use = rejection_constants_of(mean);
  }
  return *use;
}

// Hoermann's PTRS.
template <class Source>
std::uint64_t poisson_by_rejection(Source& g, double mean) {
  constexpr double beyond_exact = 0x1p53;
  const rejection_constants c = rejection_constants_for(mean);
  const double b = c.b;
  const double a = c.a;
  const double q = c.q;
  const double w = c.w;
  const double ln_mean = c.ln_mean;
  detail::words_on<poisson_place, Source> words(g);
  detail::rejection_count rejections(poisson_place);
  for (;;) {
    const double u = detail::unit(words) - 0.5;
    const double v = detail::unit(words);
    const double us = 0.5 - (u < 0.0 ? -u : u);
    // us = 0 (u = -1/2) would give k = -infinity by a division by zero: the
    // rejection it leads to, without the division.
    if (us > 0.0) [[likely]] {
      // `unknown` keeps the division behind the test (see uniform_at).
      const double k = detail::whole_floor((2.0 * a / detail::unknown(us) + b) * u + mean + 0.43);
      if (us >= 0.07 && v <= w) {
        return static_cast<std::uint64_t>(k);
      }
      const bool outside = k < 0.0 || k >= beyond_exact || (us < 0.013 && v > us);
      if (!outside &&
          tessalvorin::log(v * q / (a / (us * us) + b)) <= log_poisson_probability(k, mean, ln_mean)) {
        return static_cast<std::uint64_t>(k);
      }
    }
    rejections.rejected(g);
  }
}

template <class Source>
std::uint64_t draw_poisson(Source& g, double mean) {
  return mean < inversion_limit ? poisson_by_inversion(g, mean) : poisson_by_rejection(g, mean);
}

TESSALVORIN_ALWAYS_INLINE void check_poisson_mean(double mean) {
  if (detail::not_a_number(mean)) {
    detail::refuse_not_finite(poisson_place, "mean", mean);
  }
  if (detail::below(mean, 0.0)) {
    detail::refuse_negative(poisson_place, "mean", number_text(mean));
  }
  if (detail::below(poisson_mean_limit, mean)) {
    detail::refuse_above(poisson_place, "mean", number_text(mean), {detail::largest_poisson_mean});
  }
}

}  // namespace

namespace {
template <class Source>
std::uint64_t poisson_of(Source& g, double mean) {
  check_poisson_mean(mean);
  return detail::in_assumed_environment([&g, mean] { return draw_poisson(g, mean); });
}
}  // namespace

std::uint64_t poisson(generator& g, double mean) { return poisson_of(g, mean); }

std::uint64_t detail::foreign::poisson(detail::word_source& words, double mean) {
  return poisson_of(words, mean);
}

}  // namespace tessalvorin
