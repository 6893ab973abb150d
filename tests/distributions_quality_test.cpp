// SPDX-License-Identifier: MIT
// Whether the distributions follow their laws, with fixed seeds so that each
// check is deterministic: Kolmogorov-Smirnov over 10^6 draws against the exact
// distribution function (normal, exponential, gamma at several shapes, uniform),
// chi-square for counts (poisson at small and large means, discrete, bernoulli,
// the 24 orders of a shuffle of 4), and the frequency of |z| > 4 in 2 * 10^7
// normals. Slow under emulation: labelled exhaustive.

#include <tessalvorin/distributions.hpp>

#include "exact_laws.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace {

using tessalvorin::generator;

// Shared by the Kolmogorov-Smirnov tests and by the Poisson, discrete and Bernoulli counts. With
// 10^6 draws sqrt(n) is 1000, so the limit below lets the sample's distribution stray from the law
// by less than 0.00195 at its worst point.
constexpr std::size_t ks_draws = 1000000;
// sqrt(n) D exceeds 1.95 with probability about 0.001 under the law.
constexpr double ks_limit = 1.95;

// sqrt(n) times the Kolmogorov-Smirnov distance between `values` and `cdf`.
double ks_statistic(std::vector<double> values, const std::function<double(double)>& cdf) {
  // Once sorted, i / n and (i + 1) / n are the sample's distribution function just before and at
  // values[i]. The vector is taken by value, so the caller's sample keeps its order.
  std::sort(values.begin(), values.end());
  const auto n = static_cast<double>(values.size());
  double distance = 0.0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double f = cdf(values[i]);
    const double below = static_cast<double>(i) / n;
    const double above = static_cast<double>(i + 1) / n;
    // A step function is farthest from a continuous increasing law at one side of a step, so both
    // sides are measured. With n = 4, i = 1 and f = 0.6, below is 0.25 and above 0.5: the gaps are
    // 0.35 and -0.1, and 0.35 counts.
    distance = std::max({distance, f - below, above - f});
  }
  return std::sqrt(n) * distance;
}

// Each call seeds its own generator and draws in index order, so a sample depends on its seed
// alone and not on which tests ran before.
std::vector<double> draws(std::uint32_t seed, std::size_t count,
                          const std::function<double(generator&)>& draw) {
  generator g(seed);
  std::vector<double> values(count);
  for (double& v : values) {
    v = draw(g);
  }
  return values;
}

using tessalvorin::testing::lower_gamma_ratio;

TEST(distributions_quality_test, normal_follows_its_law) {
  const auto values = draws(101, ks_draws, [](generator& g) { return tessalvorin::normal(g); });
  EXPECT_LT(ks_statistic(values, [](double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }), ks_limit);
  const auto scaled = draws(102, ks_draws, [](generator& g) { return tessalvorin::normal(g, -3.0, 0.5); });
  // The law is standardized first: x = -3 maps to 0 and gives 0.5, x = -2.5 maps to one standard
  // deviation and gives about 0.841.
  EXPECT_LT(ks_statistic(scaled, [](double x) { return 0.5 * std::erfc(-(x + 3.0) / 0.5 / std::sqrt(2.0)); }),
            ks_limit);
}

TEST(distributions_quality_test, exponential_follows_its_law) {
  const auto values = draws(103, ks_draws, [](generator& g) { return tessalvorin::exponential(g); });
  // expm1 keeps the digits of 1 - e^-x for small x, where subtracting an exponential close to 1
  // would cancel them.
  EXPECT_LT(ks_statistic(values, [](double x) { return -std::expm1(-x); }), ks_limit);
  const auto rated = draws(104, ks_draws, [](generator& g) { return tessalvorin::exponential(g, 3.0); });
  EXPECT_LT(ks_statistic(rated, [](double x) { return -std::expm1(-3.0 * x); }), ks_limit);
}

TEST(distributions_quality_test, gamma_follows_its_law_at_several_shapes) {
  // Runs from 105 to 110 over the six shapes, just short of the 111 that the uniform test uses;
  // another shape here would share that sample's seed.
  std::uint32_t seed = 105;
  for (const double shape : {0.05, 0.3, 1.0, 2.5, 9.0, 150.0}) {
    SCOPED_TRACE(shape);
    const auto values =
        draws(seed++, ks_draws, [shape](generator& g) { return tessalvorin::gamma(g, shape, 2.0); });
    // Dividing by the scale of 2 reduces the draw to the unit-scale law, which depends on the
    // shape alone.
    EXPECT_LT(ks_statistic(values, [shape](double x) { return lower_gamma_ratio(shape, x / 2.0); }),
              ks_limit);
  }
}

TEST(distributions_quality_test, uniform_real_follows_its_law) {
  const auto values =
      draws(111, ks_draws, [](generator& g) { return tessalvorin::uniform_real(g, -3.0, 5.0); });
  EXPECT_LT(ks_statistic(values, [](double x) { return (x + 3.0) / 8.0; }), ks_limit);
}

// Pearson's statistic of `counts` against `expected` (both per cell), and the
// limit it exceeds with probability about 10^-4 for its degrees of freedom
// (Wilson and Hilferty's approximation).
struct chi_square {
  double statistic = 0.0;
  double limit = 0.0;
};

// Both vectors must have the same length and at least two cells: a single cell leaves no degrees
// of freedom and a division by zero in the limit. Every expected value must be positive, since it
// is a divisor.
chi_square pearson(const std::vector<double>& counts, const std::vector<double>& expected) {
  chi_square c;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const double d = counts[i] - expected[i];
    c.statistic += d * d / expected[i];
  }
  // One degree of freedom is lost because the observed and the expected counts share the same
  // total.
  const auto df = static_cast<double>(counts.size() - 1);
  constexpr double z = 3.719;  // the standard normal's 1 - 10^-4 quantile
  const double w = 2.0 / (9.0 * df);
  // For df = 1, w is 0.222 and the limit about 16.2; for the 23 degrees of freedom of the shuffle
  // test it is about 57.3.
  c.limit = df * std::pow(1.0 - w + z * std::sqrt(w), 3.0);
  return c;
}

// Counts of each value of `draw` over `count` draws, against `probability`,
// with the cells expecting fewer than 20 pooled into their neighbours at each end.
chi_square counts_against(std::uint32_t seed, std::size_t count,
                          const std::function<std::uint64_t(generator&)>& draw,
                          const std::function<double(std::uint64_t)>& probability, std::uint64_t low,
                          std::uint64_t high) {
  generator g(seed);
  std::map<std::uint64_t, double> seen;
  for (std::size_t i = 0; i < count; ++i) {
    // Draws outside [low, high] are counted in the end cells, which is why `probability(low)` has
    // to include everything below low.
    seen[std::clamp(draw(g), low, high)] += 1.0;
  }
  const auto n = static_cast<double>(count);
  std::vector<double> counts;
  std::vector<double> expected;
  double pooled_count = 0.0;
  double pooled_expected = 0.0;
  double below = 0.0;
  for (std::uint64_t k = low; k <= high; ++k) {
    double p = probability(k);
    if (k == high) {
      p = 1.0 - below;  // everything from high up
    }
    below += p;
    pooled_count += seen[k];
    pooled_expected += n * p;
    // A cell closes only if what remains can still fill another, otherwise the upper tail joins
    // it. For a Poisson mean of 0.1 and 10^6 draws, k = 3 expects about 151 but only about 4
    // remain above, so the cell stays open up to high and the cells are 0, 1, 2 and 3 or more. At
    // high nothing remains, hence the exemption.
    if (pooled_expected >= 20.0 && (k == high || n * (1.0 - below) >= 20.0)) {
      counts.push_back(pooled_count);
      expected.push_back(pooled_expected);
      pooled_count = 0.0;
      pooled_expected = 0.0;
    }
  }
  // A remainder is added to the last closed cell so that no draw is lost; this relies on at least
  // one cell having been closed.
  if (pooled_expected > 0.0) {
    counts.back() += pooled_count;
    expected.back() += pooled_expected;
  }
  return pearson(counts, expected);
}

TEST(distributions_quality_test, poisson_follows_its_law_for_small_and_large_means) {
  std::uint32_t seed = 121;
  // 9.5 and 10 lie on two sides of a change in behaviour: on the all-zero state the refusals test
  // expects a value for 9.5 and an error for 10.
  for (const double mean : {0.1, 3.0, 9.5, 10.0, 42.0, 1e4, 3e7}) {
    SCOPED_TRACE(mean);
    const double sd = std::sqrt(mean);
    // The maximum with 0 matters because converting a negative double to an unsigned type is
    // undefined. A mean of 3 gives low 0 and high 22.
    const auto low = static_cast<std::uint64_t>(std::max(0.0, std::floor(mean - 7.0 * sd)));
    const auto high = static_cast<std::uint64_t>(std::ceil(mean + 8.0 * sd + 5.0));
    // For the low cell, P(X <= low), so that the cells sum to 1.
    auto probability = [mean, low](std::uint64_t k) {
      // Summing logarithms avoids the overflow that the power and the factorial would meet at
      // large means.
      auto pmf = [mean](double j) { return std::exp(-mean + j * std::log(mean) - std::lgamma(j + 1.0)); };
      if (k > low) {
        return pmf(static_cast<double>(k));
      }
      double p = 0.0;
      // Sums downwards from low, and `below <= k` keeps the unsigned difference from wrapping. The
      // cut at 2000 terms is harmless: when low is above 0 it lies seven standard deviations under
      // the mean, where the whole tail is about 10^-12.
      for (std::uint64_t below = 0; below <= k && below < 2000; ++below) {
        p += pmf(static_cast<double>(k - below));
      }
      return p;
    };
    const chi_square c = counts_against(
        seed++, ks_draws, [mean](generator& g) { return tessalvorin::poisson(g, mean); }, probability, low,
        high);
    EXPECT_LT(c.statistic, c.limit);
  }
}

TEST(distributions_quality_test, discrete_draws_follow_the_weights) {
  const std::vector<double> weights{1.0, 0.0, 2.5, 7.0, 0.5, 1e-3, 30.0};
  const tessalvorin::discrete table(weights);
  const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
  generator g(131);
  std::vector<double> counts(weights.size());
  for (std::size_t i = 0; i < ks_draws; ++i) {
    counts[table(g)] += 1.0;
  }
  // A weight of zero must never be drawn, which is checked exactly here; the loop below leaves
  // that outcome out because its expected count of 0 would be a divisor.
  EXPECT_EQ(counts[1], 0.0);
  std::vector<double> observed;
  std::vector<double> expected;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] > 0.0) {
      observed.push_back(counts[i]);
      // The total weight is 41.001, so even the weight of 1e-3 expects about 24 draws and needs no
      // pooling.
      expected.push_back(static_cast<double>(ks_draws) * weights[i] / total);
    }
  }
  const chi_square c = pearson(observed, expected);
  EXPECT_LT(c.statistic, c.limit);
}

TEST(distributions_quality_test, bernoulli_is_true_with_its_probability) {
  std::uint32_t seed = 141;
  for (const double p : {0.5, 0.3, 1e-3}) {
    SCOPED_TRACE(p);
    generator g(seed++);
    double trues = 0.0;
    for (std::size_t i = 0; i < ks_draws; ++i) {
      trues += tessalvorin::bernoulli(g, p) ? 1.0 : 0.0;
    }
    const auto n = static_cast<double>(ks_draws);
    // Two cells, one degree of freedom. For p = 1e-3 about 1000 trues are expected, and a count
    // more than about 127 away fails.
    const chi_square c = pearson({trues, n - trues}, {n * p, n * (1.0 - p)});
    EXPECT_LT(c.statistic, c.limit);
  }
}

TEST(distributions_quality_test, normal_tails_beyond_four_are_as_frequent_as_the_law_says) {
  constexpr std::size_t count = 20000000;
  generator g(151);
  std::vector<double> block(1U << 16U);
  double beyond = 0.0;
  std::size_t done = 0;
  for (; done < count; done += block.size()) {
    tessalvorin::fill_normal(g, block);
    beyond += static_cast<double>(
        std::count_if(block.begin(), block.end(), [](double z) { return std::fabs(z) > 4.0; }));
  }
  // Whole blocks of 65536 are drawn, so the loop ends at 306 blocks or 20054016 values, slightly
  // over `count`; the expectation must use the number really drawn.
  const auto drawn = static_cast<double>(done);
  const double p = std::erfc(4.0 / std::sqrt(2.0));  // P(|z| > 4), about 6.3e-5
  const double expected = drawn * p;
  // The count is binomial: about 1270 are expected with a standard deviation near 36, so the
  // allowed distance is about 160.
  EXPECT_LT(std::fabs(beyond - expected), 4.5 * std::sqrt(expected * (1.0 - p)))
      << beyond << " vs " << expected;
}

TEST(distributions_quality_test, shuffle_gives_each_order_of_four_equally_often) {
  constexpr std::size_t shuffles = 480000;
  generator g(161);
  std::map<std::array<int, 4>, double> orders;
  for (std::size_t i = 0; i < shuffles; ++i) {
    // Restarting from the same order makes each result the outcome of one shuffle, independent of
    // the previous ones.
    std::array<int, 4> a{0, 1, 2, 3};
    tessalvorin::shuffle(a.begin(), a.end(), g);
    orders[a] += 1.0;
  }
  // An order that never occurred has no entry in the map, so its zero count would go unnoticed by
  // the statistic. The assertion is fatal because the expected vector below has exactly 24 cells,
  // 20000 shuffles each.
  ASSERT_EQ(orders.size(), 24U);
  std::vector<double> counts;
  counts.reserve(orders.size());
  for (const auto& [order, seen] : orders) {
    counts.push_back(seen);
  }
  const chi_square c = pearson(counts, std::vector<double>(24, static_cast<double>(shuffles) / 24.0));
  EXPECT_LT(c.statistic, c.limit);
}

}  // namespace
