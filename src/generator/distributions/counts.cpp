#include "distributions/same_everywhere.hpp"  // IWYU pragma: keep
//
#include <tessalvorin/distributions.hpp>

#include "core/state.hpp"
#include "distributions/elementary.hpp"
#include "distributions/ieee_environment.hpp"
#include "distributions/words.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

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

std::uint64_t next_wide(generator& g) {
  const std::uint64_t high = next_word(g);
  return (high << 32U) | next_word(g);
}

}  // namespace

std::uint64_t uniform_below_64(generator& g, std::uint64_t bound) {
  constexpr const char* place = "tessalvorin::uniform_below_64";
  if (bound == 0) {
    throw constraint_error(check::range, place);
  }
  wide_product m = multiply(next_wide(g), bound);
  if (m.low < bound) {
    const std::uint64_t t = (0U - bound) % bound;  // (2^64 - bound) mod bound
    detail::rejection_count rejections(place);
    while (m.low < t) {
      rejections.rejected(g.state);
      m = multiply(next_wide(g), bound);
    }
  }
  return m.high;
}

namespace {

constexpr double inversion_limit = 10.0;

std::uint64_t poisson_by_inversion(generator& g, double mean) {
  detail::generator_words words(g);
  const double u = detail::unit(words);
  double p = detail::natural_exp(-mean);
  double sum = p;
  double k = 0.0;
  while (u >= sum && p > 0.0) {
    k += 1.0;
    p *= mean / k;
    sum += p;
  }
  return static_cast<std::uint64_t>(k);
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

// Hoermann's PTRS; every constant as he gives it.
std::uint64_t poisson_by_rejection(generator& g, double mean) {
  constexpr double beyond_exact = 0x1p53;
  const double s = std::sqrt(mean);
  const double b = 0.931 + 2.53 * s;
  const double a = -0.059 + 0.02483 * b;
  const double q = 1.1239 + 1.1328 / (b - 3.4);
  const double w = 0.9277 - 3.6224 / (b - 2.0);
  const double ln_mean = detail::natural_log(mean);
  detail::generator_words words(g);
  detail::rejection_count rejections("tessalvorin::poisson");
  for (;;) {
    const double u = detail::unit(words) - 0.5;
    const double v = detail::unit(words);
    const double us = 0.5 - (u < 0.0 ? -u : u);
    const double k = detail::whole_floor((2.0 * a / us + b) * u + mean + 0.43);
    if (us >= 0.07 && v <= w) {
      return static_cast<std::uint64_t>(k);
    }
    const bool outside = k < 0.0 || k >= beyond_exact || (us < 0.013 && v > us);
    if (!outside &&
        detail::natural_log(v * q / (a / (us * us) + b)) <= log_poisson_probability(k, mean, ln_mean)) {
      return static_cast<std::uint64_t>(k);
    }
    rejections.rejected(g.state);
  }
}

}  // namespace

std::uint64_t poisson(generator& g, double mean) {
  {
    const detail::conditional_ieee_environment environment(detail::subnormal(mean));
    const double m = detail::opaque(mean);
    if (!detail::opaque(m >= 0.0 && m <= poisson_mean_limit)) {
      throw constraint_error(check::range, "tessalvorin::poisson");
    }
  }
  return mean < inversion_limit ? poisson_by_inversion(g, mean) : poisson_by_rejection(g, mean);
}

namespace {

constexpr const char* discrete_place = "tessalvorin::discrete";
constexpr std::uint64_t column_total = std::uint64_t{1} << 32U;

void refuse(bool bad) {
  if (bad) {
    throw constraint_error(check::range, discrete_place);
  }
}

// Each weight's integer share of n 2^32, summing to exactly n 2^32.
std::vector<std::uint64_t> shares_of(std::span<const double> weights) {
  const detail::ieee_environment environment;
  refuse(weights.empty() || weights.size() >= column_total);
  double largest = 0.0;
  for (const double w : weights) {
    refuse(!(w >= 0.0 && std::isfinite(w)));
    largest = std::max(largest, w);
  }
  refuse(!(largest > 0.0));
  double sum = 0.0;
  for (const double w : weights) {
    sum += w / largest;
  }
  const std::uint64_t total = weights.size() * column_total;
  const double scale = static_cast<double>(total) / sum;
  std::vector<std::uint64_t> shares(weights.size());
  std::uint64_t assigned = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const double share =
        std::min(detail::whole_floor((weights[i] / largest) * scale), static_cast<double>(total));
    shares[i] = static_cast<std::uint64_t>(share);
    assigned += shares[i];
  }
  auto first_largest = std::max_element(shares.begin(), shares.end());
  *first_largest += total - assigned;  // wraps to a subtraction when over
  return shares;
}

}  // namespace

discrete::discrete(std::span<const double> weights)
    : threshold_(weights.size(), column_total), alias_(weights.size()), share_(shares_of(weights)) {
  std::vector<std::uint64_t> left = share_;
  std::vector<std::uint32_t> small;
  std::vector<std::uint32_t> large;
  for (std::size_t i = left.size(); i-- > 0;) {
    (left[i] < column_total ? small : large).push_back(static_cast<std::uint32_t>(i));
  }
  for (std::size_t i = 0; i < alias_.size(); ++i) {
    alias_[i] = static_cast<std::uint32_t>(i);
  }
  while (!small.empty() && !large.empty()) {
    const std::uint32_t s = small.back();
    small.pop_back();
    const std::uint32_t l = large.back();
    large.pop_back();
    threshold_[s] = left[s];
    alias_[s] = l;
    left[l] -= column_total - left[s];
    (left[l] < column_total ? small : large).push_back(l);
  }
}

std::uint32_t discrete::operator()(generator& g) const {
  const std::uint32_t column = uniform_below(g, static_cast<std::uint32_t>(alias_.size()));
  const std::uint32_t w = next_word(g);
  return w < threshold_[column] ? column : alias_[column];
}

double discrete::probability(std::size_t index) const noexcept {
  if (index >= share_.size()) {
    return 0.0;
  }
  return static_cast<double>(share_[index]) / static_cast<double>(share_.size() * column_total);
}

}  // namespace tessalvorin
