// SPDX-License-Identifier: MIT
#include "distributions/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/distributions.hpp>

#include "core/state.hpp"
#include "distributions/elementary.hpp"
#include "distributions/ieee_environment.hpp"
#include "distributions/memo.hpp"
#include "distributions/parameters.hpp"
#include "distributions/words.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tessalvorin {

namespace {

constexpr std::uint64_t low_half = 0xFFFFFFFFU;

struct wide_product {
  std::uint64_t high;
  std::uint64_t low;
};

// a * b in 128 bits, from 32-bit halves.
wide_product multiply(std::uint64_t a, std::uint64_t b) noexcept {
  const std::uint64_t a0 = a & low_half;
  const std::uint64_t a1 = a >> 32U;
  const std::uint64_t b0 = b & low_half;
  const std::uint64_t b1 = b >> 32U;
  const std::uint64_t p00 = a0 * b0;
  const std::uint64_t p01 = a0 * b1;
  const std::uint64_t p10 = a1 * b0;
  const std::uint64_t middle = (p00 >> 32U) + (p01 & low_half) + (p10 & low_half);
  return {a1 * b1 + (p01 >> 32U) + (p10 >> 32U) + (middle >> 32U), (middle << 32U) | (p00 & low_half)};
}

template <class Words>
std::uint64_t next_wide(Words& words) {
  const detail::word_pair p = words.next_pair();
  return (std::uint64_t{p.first} << 32U) | p.second;
}

constexpr std::string_view uniform_below_64_place = "tessalvorin::uniform_below_64";
constexpr std::string_view poisson_place = "tessalvorin::poisson";
constexpr std::string_view discrete_place = "tessalvorin::discrete";

}  // namespace

std::uint64_t uniform_below_64(generator& g, std::uint64_t bound) {
  if (bound == 0) {
    detail::refuse(uniform_below_64_place, {"bound 0 is not positive"});
  }
  detail::generator_words<uniform_below_64_place> words(g);
  wide_product m = multiply(next_wide(words), bound);
  if (m.low < bound) {
    const std::uint64_t t = (0U - bound) % bound;  // (2^64 - bound) mod bound
    detail::rejection_count rejections(uniform_below_64_place);
    while (m.low < t) {
      rejections.rejected(g.state);
      m = multiply(next_wide(words), bound);
    }
  }
  return m.high;
}

namespace {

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
    known.term = detail::natural_exp(-mean);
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

std::uint64_t poisson_by_inversion(generator& g, double mean) {
  detail::generator_words<poisson_place> words(g);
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
  return d - (n - 0.5) * detail::natural_log1p(d / mean) - 0.5 * ln_mean - detail::half_ln_2pi -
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
  c.ln_mean = detail::natural_log(mean);
  return c;
}

thread_local detail::memo<rejection_constants> rejection_memo;

// The constants for `mean`, from the thread's memo where it has them.
rejection_constants rejection_constants_for(double mean) noexcept {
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
std::uint64_t poisson_by_rejection(generator& g, double mean) {
  constexpr double beyond_exact = 0x1p53;
  const rejection_constants c = rejection_constants_for(mean);
  const double b = c.b;
  const double a = c.a;
  const double q = c.q;
  const double w = c.w;
  const double ln_mean = c.ln_mean;
  detail::generator_words<poisson_place> words(g);
  detail::rejection_count rejections(poisson_place);
  for (;;) {
    const double u = detail::unit(words) - 0.5;
    const double v = detail::unit(words);
    const double us = 0.5 - (u < 0.0 ? -u : u);
    // us = 0 (u = -1/2) would give k = -infinity by a division by zero: the
    // rejection it leads to, without the division.
    if (us > 0.0) [[likely]] {
      // `unknown` keeps the division behind the test (see uniform_value).
      const double k = detail::whole_floor((2.0 * a / detail::unknown(us) + b) * u + mean + 0.43);
      if (us >= 0.07 && v <= w) {
        return static_cast<std::uint64_t>(k);
      }
      const bool outside = k < 0.0 || k >= beyond_exact || (us < 0.013 && v > us);
      if (!outside &&
          detail::natural_log(v * q / (a / (us * us) + b)) <= log_poisson_probability(k, mean, ln_mean)) {
        return static_cast<std::uint64_t>(k);
      }
    }
    rejections.rejected(g.state);
  }
}

std::uint64_t poisson_value(generator& g, double mean) {
  return mean < inversion_limit ? poisson_by_inversion(g, mean) : poisson_by_rejection(g, mean);
}

void check_poisson_mean(double mean) {
  if (detail::not_a_number(mean)) {
    detail::require_finite(poisson_place, "mean", mean);
  }
  if (detail::below(mean, 0.0)) {
    detail::refuse(poisson_place, {"mean ", number_text(mean), " is negative"});
  }
  if (detail::below(poisson_mean_limit, mean)) {
    detail::refuse(poisson_place, {"mean ", number_text(mean), " is above the largest mean, 2^44"});
  }
}

}  // namespace

std::uint64_t poisson(generator& g, double mean) {
  check_poisson_mean(mean);
  return detail::in_assumed_environment([&g, mean] { return poisson_value(g, mean); });
}

// --- discrete

namespace {

constexpr std::uint64_t all_bits = ~std::uint64_t{0};

// An unsigned integer of 128 bits, for shares of n 2^64.
struct wide {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  friend bool operator==(const wide&, const wide&) = default;
  friend bool operator<(const wide& x, const wide& y) noexcept {
    return x.high < y.high || (x.high == y.high && x.low < y.low);
  }
  friend wide operator+(const wide& x, const wide& y) noexcept {
    const std::uint64_t sum = x.low + y.low;
    return {x.high + y.high + (sum < x.low ? 1U : 0U), sum};
  }
  friend wide operator-(const wide& x, const wide& y) noexcept {
    return {x.high - y.high - (x.low < y.low ? 1U : 0U), x.low - y.low};
  }
};

constexpr wide column{1, 0};  // 2^64: a column's whole

// The whole number x (0 <= x < 2^96) as a wide integer, exactly.
wide wide_of(double x) noexcept {
  if (x < 0x1p64) {
    return {0, static_cast<std::uint64_t>(x)};
  }
  const double high = detail::whole_floor(x * 0x1p-64);
  return {static_cast<std::uint64_t>(high), static_cast<std::uint64_t>(x - high * 0x1p64)};
}

// numerator / denominator (numerator <= denominator, denominator > 0),
// rounded once to the nearest double, ties to even: by long division.
double quotient(wide numerator, wide denominator) noexcept {
  if (numerator == wide{}) {
    return 0.0;
  }
  if (numerator == denominator) {
    return 1.0;
  }
  // The quotient's bits after the binary point, from the first 1 on: 53 of
  // them, one more for rounding, and whether anything is left (sticky).
  constexpr int kept_bits = 54;
  std::uint64_t bits = 0;
  int exponent = 0;
  int taken = 0;
  wide remainder = numerator;
  while (taken < kept_bits) {
    // remainder = 2 remainder, compared with the denominator; 2 remainder can
    // need 129 bits only where the denominator needs 128, which n 2^64 never does.
    remainder = remainder + remainder;
    const bool one = !(remainder < denominator);
    if (one) {
      remainder = remainder - denominator;
    }
    --exponent;
    if (taken > 0 || one) {
      bits = (bits << 1U) | (one ? 1U : 0U);
      ++taken;
    }
  }
  const bool sticky = !(remainder == wide{});
  const std::uint64_t round_bit = bits & 1U;
  std::uint64_t significand = bits >> 1U;
  if (round_bit != 0U && (sticky || (significand & 1U) != 0U)) {
    ++significand;
  }
  // The value is significand 2^(exponent + 1); exact in a double (or one
  // binade up, when the rounding carried).
  return static_cast<double>(significand) * detail::scale_by_power_of_two(1.0, exponent + 1);
}

void refuse_weight(std::size_t index, double w, std::string_view condition) {
  detail::refuse(discrete_place, {"weights[", number_text(static_cast<std::uint64_t>(index)), "] ",
                                  number_text(w), condition});
}

// Checks the weights (before anything is allocated) and returns the largest.
double checked_largest(std::span<const double> weights) {
  constexpr std::uint64_t most = 0xFFFFFFFFU;
  if (weights.empty()) {
    detail::refuse(discrete_place, {"weights are empty"});
  }
  if (weights.size() > most) {
    detail::refuse(discrete_place,
                   {"weights number ", number_text(static_cast<std::uint64_t>(weights.size())),
                    ", more than the most, 4294967295"});
  }
  double largest = 0.0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const double w = weights[i];
    if (detail::not_a_number(w)) {
      refuse_weight(i, w, " is not a number");
    }
    if (!detail::finite(w)) {
      refuse_weight(i, w, " is not finite");
    }
    if (w < 0.0) {
      refuse_weight(i, w, " is negative");
    }
    largest = std::max(largest, w);
  }
  if (!(largest > 0.0)) {
    detail::refuse(discrete_place, {"weights are all zero"});
  }
  return largest;
}

// Each weight's share, a whole number of units, n 2^64 of which fill the n
// columns: floor(r_i c), at least 1 for a weight above 0 (even where r_i
// underflowed to 0), where r_i is the
// weight divided by the largest and c = n 2^64 / (S (1 + 2^-50)), S the sum of
// the r_i (compensated). The factor 1 + 2^-50 bounds the sum's rounding, so
// that the shares never add up to more than the columns hold.
std::vector<double> shares_of(std::span<const double> weights, double largest) {
  std::vector<double> ratios(weights.size());
  double sum = 0.0;
  double compensation = 0.0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const double r = weights[i] / largest;
    ratios[i] = r;
    const double t = sum + r;
    compensation += sum >= r ? (sum - t) + r : (r - t) + sum;
    sum = t;
  }
  sum += compensation;
  const double units = static_cast<double>(weights.size()) * 0x1p64;
  const double c = units / (sum * (1.0 + 0x1p-50));
  // A positive weight whose ratio to the largest underflowed to 0 still gets
  // its one unit.
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] > 0.0) {
      ratios[i] = std::max(1.0, detail::whole_floor(ratios[i] * c));
    }
  }
  return ratios;
}

}  // namespace

discrete::discrete(std::span<const double> weights) {
  const detail::ieee_environment environment;
  const double largest = checked_largest(weights);
  share_ = shares_of(weights, largest);
  const std::size_t n = weights.size();
  const auto rejected = static_cast<std::uint32_t>(n);  // a column's part that draws again
  threshold_.assign(n, all_bits);
  alias_.resize(n);
  std::vector<wide> left(n);
  std::vector<std::uint32_t> small;
  std::vector<std::uint32_t> large;
  wide held{};
  for (std::size_t i = n; i-- > 0;) {
    left[i] = wide_of(share_[i]);
    held = held + left[i];
    alias_[i] = static_cast<std::uint32_t>(i);
    (left[i] < column ? small : large).push_back(static_cast<std::uint32_t>(i));
  }
  total_high_ = held.high;
  total_low_ = held.low;
  while (!small.empty()) {
    const std::uint32_t s = small.back();
    small.pop_back();
    threshold_[s] = left[s].low;
    if (!large.empty()) {
      const std::uint32_t l = large.back();
      alias_[s] = l;
      left[l] = left[l] - (column - left[s]);
      if (left[l] < column) {
        large.pop_back();
        small.push_back(l);
      }
    } else {
      // What the shares leave of the n columns fills the rest: drawn, it
      // draws again. It suffices exactly: the columns left hold it and the
      // small shares left.
      alias_[s] = rejected;
    }
  }
}

std::uint32_t discrete::operator()(generator& g) const {
  detail::generator_words<discrete_place> words(g);
  detail::rejection_count rejections(discrete_place);
  const auto n = static_cast<std::uint32_t>(alias_.size());
  for (;;) {
    // The column, as uniform_below(g, n) draws it.
    std::uint64_t m = std::uint64_t{words.next()} * n;
    if (static_cast<std::uint32_t>(m) < n) {
      const std::uint32_t t = (0U - n) % n;
      while (static_cast<std::uint32_t>(m) < t) {
        rejections.rejected(g.state);
        m = std::uint64_t{words.next()} * n;
      }
    }
    const auto c = static_cast<std::uint32_t>(m >> 32U);
    // Whether a uniform 64-bit fraction is below the column's threshold: the
    // second word only where the first ties.
    const std::uint64_t t = threshold_[c];
    const std::uint32_t w = words.next();
    const auto high = static_cast<std::uint32_t>(t >> 32U);
    bool own = w < high;
    if (w == high) [[unlikely]] {
      own = words.next() < static_cast<std::uint32_t>(t);
    }
    // The column or its alias chosen by the bits: a branch on `own` would
    // follow the draw, which no predictor learns.
    const std::uint32_t alias = alias_[c];
    const std::uint32_t index = alias ^ ((c ^ alias) & (0U - static_cast<std::uint32_t>(own)));
    if (index != n) {
      return index;
    }
    rejections.rejected(g.state);
  }
}

double discrete::probability(std::size_t index) const {
  if (index >= share_.size()) {
    detail::refuse(
        "tessalvorin::discrete::probability",
        {"index ", number_text(static_cast<std::uint64_t>(index)), " is not below the number of weights, ",
         number_text(static_cast<std::uint64_t>(share_.size()))});
  }
  return quotient(wide_of(share_[index]), wide{total_high_, total_low_});
}

void require_drawable(const generator& g, std::string_view place) {
  detail::check_drawable(g.state, place);
  detail::refuse_degenerate(g.state, place);
}

}  // namespace tessalvorin
