// SPDX-License-Identifier: MIT
// Whether random.hpp's distributions follow their laws, with fixed seeds so
// that each check is deterministic: Kolmogorov-Smirnov over 10^6 draws against
// the exact distribution function for the continuous laws (float and double),
// and chi-square against the probability mass for the discrete ones, at the
// parameters where the methods switch. Slow under emulation: labelled exhaustive.

#include <tessalvorin/random.hpp>

#include "exact_laws.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <numbers>
#include <vector>

namespace {

using tessalvorin::generator;
namespace t = tessalvorin;

// Draws a million values from each distribution with a seeded generator and compares them with
// exact formulas written beside each check. Continuous laws go through ks_statistic, which sorts
// the values and measures the widest gap to a distribution function; discrete laws go through
// expect_counts_fit, which pools the counts into cells and sums their squared deviations. Seeds
// are mostly handed out by a counter in the order of the checks, so a check inserted in the middle
// changes the draws of those after it. The last test splits two 64-bit integer ranges into equal
// parts and compares the counts directly.
constexpr std::size_t draws = 1000000;
// sqrt(n) D exceeds 1.95 with probability about 0.001 under the law.
constexpr double ks_limit = 1.95;

// The share of values seen jumps from i/n to (i + 1)/n at the i-th sorted value, so the widest gap
// lies at one side of a jump and both sides are measured. With n = 4, index 1 and F = 0.4, the
// gaps are 0.4 - 0.25 = 0.15 and 0.5 - 0.4 = 0.1.
template <class D>
double ks_statistic(std::uint32_t seed, D d, const std::function<double(double)>& cdf) {
  generator g(seed);
  std::vector<double> values(draws);
  for (double& v : values) {
    // A float widens to double exactly, so one kind of distribution function serves both result
    // types.
    v = static_cast<double>(d(g));
  }
  // The index must be the number of smaller values, which holds only once they are sorted.
  std::sort(values.begin(), values.end());
  const auto n = static_cast<double>(values.size());
  double distance = 0.0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double f = cdf(values[i]);
    distance = std::max({distance, f - static_cast<double>(i) / n, static_cast<double>(i + 1) / n - f});
  }
  // The factor sqrt(n) makes the limit independent of the sample size: with a million draws, 1.95
  // allows a gap of 0.00195.
  return std::sqrt(n) * distance;
}

using tessalvorin::testing::lower_gamma_ratio;

using tessalvorin::testing::beta_ratio;

// Using erfc instead of 1 + erf avoids cancellation in the far left tail. At z = 0 it gives 0.5 *
// 1 = 0.5.
double normal_cdf(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

TEST(random_quality_test, the_continuous_laws_fit_their_distribution_functions) {
  std::uint32_t seed = 201;
  // The seed is captured by reference, so each call takes the next one, starting at 201. The trace
  // names the law in a failure message.
  auto check = [&seed](auto d, const std::function<double(double)>& cdf, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_LT(ks_statistic(seed++, d, cdf), ks_limit);
  };
  check(
      t::uniform_real_distribution<double>(-3.0, 5.0), [](double x) { return (x + 3.0) / 8.0; },
      "uniform_real");
  check(
      t::uniform_real_distribution<float>(0.0F, 2.0F), [](double x) { return x / 2.0; },
      "uniform_real<float>");
  // The form -expm1(-y) keeps its digits for small y, where 1 - exp(-y) would cancel.
  check(
      t::exponential_distribution<double>(3.0), [](double x) { return -std::expm1(-3.0 * x); },
      "exponential");
  check(
      t::exponential_distribution<float>(0.5F), [](double x) { return -std::expm1(-0.5 * x); },
      "exponential<float>");
  // The shapes lie below, at and above 1. The scale 2 is removed by passing x / 2 to the ratio.
  for (const double alpha : {0.2, 1.0, 4.5}) {
    check(
        t::gamma_distribution<double>(alpha, 2.0),
        [alpha](double x) { return lower_gamma_ratio(alpha, x / 2.0); }, "gamma");
  }
  // The formula takes the value of 0.7F widened to double, since that is the parameter the
  // distribution was given; the double 0.7 is a slightly different number.
  check(
      t::gamma_distribution<float>(0.7F, 1.0F),
      [](double x) { return lower_gamma_ratio(static_cast<double>(0.7F), x); }, "gamma<float>");
  for (const double a : {0.5, 1.0, 3.0}) {
    check(
        t::weibull_distribution<double>(a, 2.0), [a](double x) { return -std::expm1(-std::pow(x / 2.0, a)); },
        "weibull");
  }
  check(
      t::weibull_distribution<float>(2.0F, 1.0F), [](double x) { return -std::expm1(-x * x); },
      "weibull<float>");
  check(
      t::extreme_value_distribution<double>(1.0, 2.0),
      [](double x) { return std::exp(-std::exp(-(x - 1.0) / 2.0)); }, "extreme_value");
  check(
      t::extreme_value_distribution<float>(), [](double x) { return std::exp(-std::exp(-x)); },
      "extreme_value<float>");
  check(
      t::normal_distribution<double>(-3.0, 0.5), [](double x) { return normal_cdf((x + 3.0) / 0.5); },
      "normal");
  check(
      t::normal_distribution<float>(), [](double x) { return normal_cdf(x); }, "normal<float>");
  // The guard keeps log away from zero and negative arguments, where the law has no mass.
  check(
      t::lognormal_distribution<double>(0.5, 0.75),
      [](double x) { return x <= 0.0 ? 0.0 : normal_cdf((std::log(x) - 0.5) / 0.75); }, "lognormal");
  check(
      t::lognormal_distribution<float>(), [](double x) { return x <= 0.0 ? 0.0 : normal_cdf(std::log(x)); },
      "lognormal<float>");
  // Chi-squared with n degrees of freedom is the gamma law of shape n / 2 and scale 2, hence the
  // two halvings.
  for (const double n : {0.5, 1.0, 7.0}) {
    check(
        t::chi_squared_distribution<double>(n), [n](double x) { return lower_gamma_ratio(n / 2.0, x / 2.0); },
        "chi_squared");
  }
  check(
      t::cauchy_distribution<double>(1.0, 2.0),
      [](double x) { return 0.5 + std::atan((x - 1.0) / 2.0) / std::numbers::pi; }, "cauchy");
  check(
      t::cauchy_distribution<float>(), [](double x) { return 0.5 + std::atan(x) / std::numbers::pi; },
      "cauchy<float>");
  for (const auto& [m, n] : {std::pair{3.0, 7.0}, std::pair{1.0, 1.0}, std::pair{20.0, 0.5}}) {
    check(
        t::fisher_f_distribution<double>(m, n),
        [m = m, n = n](double x) {
          return x <= 0.0 ? 0.0 : beta_ratio(m / 2.0, n / 2.0, m * x / (m * x + n));
        },
        "fisher_f");
  }
  // The beta ratio is the probability of both tails beyond |x|, so half of it is one tail and the
  // sign of x picks the side. At x = 0 its argument is 1, the tail is 0.5 and F is 0.5.
  auto student = [](double n) {
    return [n](double x) {
      const double tail = 0.5 * beta_ratio(n / 2.0, 0.5, n / (n + x * x));
      return x < 0.0 ? tail : 1.0 - tail;
    };
  };
  for (const double n : {1.0, 2.5, 30.0}) {
    check(t::student_t_distribution<double>(n), student(n), "student_t");
  }
  check(t::student_t_distribution<float>(4.0F), student(4.0), "student_t<float>");
  // The function is taken at the midpoints 0.5 and 2, giving weights 0.5 and 2 out of 2.5. The
  // first interval holds 0.2 and the second 0.8 over a width of 2, hence the slopes 0.2 and 0.4.
  check(
      t::piecewise_constant_distribution<double>({0.0, 1.0, 3.0}, [](double x) { return x; }),
      [](double x) { return x < 1.0 ? 0.2 * x : 0.2 + 0.4 * (x - 1.0); }, "piecewise_constant");
  // Density x / 2 on [0, 2): F = x^2 / 4; and 1 + x on [0, 1): F = (x + x^2 / 2) / 1.5.
  check(
      t::piecewise_linear_distribution<double>({0.0, 0.5, 2.0}, [](double x) { return x; }),
      [](double x) { return x * x / 4.0; }, "piecewise_linear");
  check(
      t::piecewise_linear_distribution<float>(3, 0.0F, 1.0F, [](float x) { return 1.0F + x; }),
      [](double x) { return (x + x * x / 2.0) / 1.5; }, "piecewise_linear<float>");
  // The density is 2 (1 - x), so the mass above x is (1 - x)^2.
  check(
      t::piecewise_linear_distribution<double>({0.0, 1.0}, [](double x) { return 1.0 - x; }),
      [](double x) { return 1.0 - (1.0 - x) * (1.0 - x); }, "piecewise_linear falling");
}

// Pearson's statistic over cells of consecutive values that each expect at
// least 20 draws (the tails pooled into the end cells), and the limit it
// exceeds with probability about 10^-4 (Wilson and Hilferty).
template <class D>
void expect_counts_fit(std::uint32_t seed, D d, const std::function<double(std::int64_t)>& pmf,
                       std::int64_t low, std::int64_t high) {
  generator g(seed);
  // A map takes negative values and values outside [low, high] without any sizing beforehand.
  std::map<std::int64_t, double> seen;
  for (std::size_t i = 0; i < draws; ++i) {
    seen[static_cast<std::int64_t>(d(g))] += 1.0;
  }
  const auto n = static_cast<double>(draws);
  // Each cell starts at a value that expects 20 or more, or at low or high.
  std::vector<std::int64_t> starts;
  std::vector<double> expected;
  double inside = 0.0;
  for (std::int64_t k = low; k <= high; ++k) {
    const double p = pmf(k);
    // A value that expects fewer than 20 draws joins the cell before it. For a geometric law with
    // p = 0.5, k = 14 expects about 30.5 and opens a cell, while k = 15 expects about 15.3 and is
    // added to that cell.
    if (starts.empty() || n * p >= 20.0 || k == high) {
      starts.push_back(k);
      expected.push_back(0.0);
    }
    expected.back() += n * p;
    inside += p;
  }
  double before = 0.0;
  // The loop stops at 0, so a negative low, such as -300, adds nothing here.
  for (std::int64_t k = low - 1; k >= 0 && k > low - 100000; --k) {
    before += pmf(k);
  }
  expected.front() += n * before;
  // The upper tail is taken as what remains of 1, which avoids summing an endless series.
  expected.back() += n * (1.0 - inside - before);
  std::vector<double> counts(starts.size());
  for (const auto& [value, count] : seen) {
    // This finds the first cell that starts above the value; the one before it holds the value.
    // With starts 0, 1, 2, 5, the value 3 gives 3 and lands in cell 2. A result of 0 means the
    // value is below low and goes to the first cell.
    const auto after = std::upper_bound(starts.begin(), starts.end(), value) - starts.begin();
    counts[after == 0 ? 0 : static_cast<std::size_t>(after - 1)] += count;
  }
  double statistic = 0.0;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const double e = expected[i];
    statistic += (counts[i] - e) * (counts[i] - e) / e;
  }
  // One degree of freedom is lost because the counts must add up to the number of draws.
  const auto df = static_cast<double>(counts.size() - 1);
  const double w = 2.0 / (9.0 * df);
  // For 5 degrees of freedom w is about 0.0444, and the limit is 5 * 1.74^3, about 26.3.
  const double limit = df * std::pow(1.0 - w + 3.719 * std::sqrt(w), 3.0);
  EXPECT_LT(statistic, limit) << counts.size() << " cells";
}

// Logarithms of factorials are summed because the factorials themselves overflow for n = 100000. p
// must lie strictly between 0 and 1, or a logarithm is infinite.
double binomial_pmf(double n, double p, std::int64_t k) {
  if (k < 0 || static_cast<double>(k) > n) {
    return 0.0;
  }
  const auto x = static_cast<double>(k);
  return std::exp(std::lgamma(n + 1.0) - std::lgamma(x + 1.0) - std::lgamma(n - x + 1.0) + x * std::log(p) +
                  (n - x) * std::log1p(-p));
}

TEST(random_quality_test, the_discrete_laws_fit_their_probability_masses) {
  expect_counts_fit(
      301, t::uniform_int_distribution<int>(1, 6),
      [](std::int64_t k) { return k >= 1 && k <= 6 ? 1.0 / 6.0 : 0.0; }, 1, 6);
  expect_counts_fit(
      302, t::uniform_int_distribution<short>(-300, 300),
      [](std::int64_t k) { return k >= -300 && k <= 300 ? 1.0 / 601.0 : 0.0; }, -300, 300);
  struct binomial_case {
    int t;
    double p;
  };
  std::uint32_t seed = 310;
  // The products t p of the second and third cases, 9.996 and 10, lie on either side of 10, and
  // two cases have p well above one half.
  for (const binomial_case c :
       {binomial_case{20, 0.3}, binomial_case{40, 0.2499}, binomial_case{40, 0.25}, binomial_case{1000, 0.7},
        binomial_case{100000, 0.5}, binomial_case{60, 0.95}}) {
    SCOPED_TRACE(c.t);
    SCOPED_TRACE(c.p);
    const double mean = c.t * c.p;
    // The window reaches six standard deviations to each side. For t = 1000 and p = 0.7 the mean
    // is 700 and sd about 14.5, so it runs from 613 to 787.
    const double sd = std::sqrt(mean * (1.0 - c.p));
    expect_counts_fit(
        seed++, t::binomial_distribution<int>(c.t, c.p),
        [c](std::int64_t k) { return binomial_pmf(c.t, c.p, k); },
        std::max<std::int64_t>(0, static_cast<std::int64_t>(mean - 6.0 * sd)),
        std::min<std::int64_t>(c.t, static_cast<std::int64_t>(mean + 6.0 * sd) + 1));
  }
  // The window ends at 12 / p, beyond which a mass of about e^-12 or less remains.
  for (const double p : {0.5, 0.05, 1e-3}) {
    SCOPED_TRACE(p);
    expect_counts_fit(
        seed++, t::geometric_distribution<long long>(p),
        [p](std::int64_t k) { return p * std::pow(1.0 - p, static_cast<double>(k)); }, 0,
        static_cast<std::int64_t>(12.0 / p));
  }
  for (const auto& [k, p] : {std::pair{3, 0.4}, std::pair{1, 0.01}, std::pair{50, 0.9}}) {
    SCOPED_TRACE(k);
    const auto pmf = [k = k, p = p](std::int64_t x) {
      const auto y = static_cast<double>(x);
      return std::exp(std::lgamma(k + y) - std::lgamma(k) - std::lgamma(y + 1.0) + k * std::log(p) +
                      y * std::log1p(-p));
    };
    // The variance is mean / p. For k = 3 and p = 0.4 the mean is 4.5 and the deviation about
    // 3.35, so the window ends at 44 + 5 = 49.
    const double mean = k * (1.0 - p) / p;
    expect_counts_fit(seed++, t::negative_binomial_distribution<int>(k, p), pmf, 0,
                      static_cast<std::int64_t>(mean + 12.0 * std::sqrt(mean / p)) + 5);
  }
  expect_counts_fit(
      seed++, t::poisson_distribution<short>(7.5),
      [](std::int64_t k) {
        const auto x = static_cast<double>(k);
        return std::exp(-7.5 + x * std::log(7.5) - std::lgamma(x + 1.0));
      },
      0, 40);
  // The weights add up to 41. Index 1 expects no draws and so shares the cell of index 0, which
  // keeps a zero out of the divisions.
  const std::vector<double> weights{1.0, 0.0, 2.5, 7.0, 0.5, 30.0};
  expect_counts_fit(
      seed++, t::discrete_distribution<int>(weights.begin(), weights.end()),
      [&weights](std::int64_t k) {
        return k >= 0 && k < 6 ? weights[static_cast<std::size_t>(k)] / 41.0 : 0.0;
      },
      0, 5);
  expect_counts_fit(
      seed++, t::bernoulli_distribution(0.3),
      [](std::int64_t k) { return k == 1   ? 0.3
                                  : k == 0 ? 0.7
                                           : 0.0; }, 0, 1);
}

TEST(random_quality_test, sixty_four_bit_ranges_are_uniform_in_their_top_bits) {
  generator g(401);
  t::uniform_int_distribution<unsigned long long> whole;
  // This range holds 2^63 + 12346 values, so its width does not fit in a signed 64-bit integer.
  t::uniform_int_distribution<long long> most(-(1LL << 62), (1LL << 62) + 12345);
  std::vector<double> top(16);
  std::vector<double> halves(2);
  for (std::size_t i = 0; i < draws; ++i) {
    // Shifting by 60 leaves the top four bits, 0 to 15, which match the 16 counters.
    top[static_cast<std::size_t>(whole(g) >> 60U)] += 1.0;
    // The split is at 6172, which leaves 2^62 + 6172 values below and 2^62 + 6174 above, equal for
    // this purpose.
    halves[most(g) < 12345 / 2 ? 0 : 1] += 1.0;
  }
  double statistic = 0.0;
  for (const double c : top) {
    const double e = static_cast<double>(draws) / 16.0;
    statistic += (c - e) * (c - e) / e;
  }
  EXPECT_LT(statistic, 42.0);  // 15 degrees of freedom, about 10^-4
  const double e = static_cast<double>(draws) / 2.0;
  // Two halves leave one degree of freedom, for which 15.1 is again exceeded with probability
  // about 10^-4.
  EXPECT_LT((halves[0] - e) * (halves[0] - e) / e + (halves[1] - e) * (halves[1] - e) / e, 15.1);
}

}  // namespace
