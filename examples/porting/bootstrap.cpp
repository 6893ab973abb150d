// SPDX-License-Identifier: MIT
// Two samples of measurements: the bootstrap's 95% interval for each mean
// (resamples drawn with uniform_int_distribution), and a permutation test of
// their difference (the pooled values shuffled). Prints both.

#include "distributions_from.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iomanip>
#include <iostream>
#include <numeric>
#include <random>
#include <vector>

namespace {

using engine_type = std::independent_bits_engine<std::minstd_rand0, 32, std::uint32_t>;

double mean(const std::vector<double>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

/// The 2.5% and 97.5% points of the means of `rounds` resamples of `sample`.
std::array<double, 2> bootstrap_interval(const std::vector<double>& sample, int rounds, engine_type& engine) {
  rnd::uniform_int_distribution<int> pick(0, static_cast<int>(sample.size()) - 1);
  std::vector<double> means;
  std::vector<double> resample(sample.size());
  for (int r = 0; r < rounds; ++r) {
    for (double& x : resample) {
      x = sample[static_cast<std::size_t>(pick(engine))];
    }
    means.push_back(mean(resample));
  }
  std::sort(means.begin(), means.end());
  return {means[static_cast<std::size_t>(rounds / 40)],
          means[static_cast<std::size_t>(rounds - 1 - rounds / 40)]};
}

/// How many of `rounds` shuffles of the two samples pooled split them into
/// means whose difference is at least `observed`.
int permutations_as_large(const std::vector<double>& a, const std::vector<double>& b, double observed,
                          int rounds, engine_type& engine) {
  std::vector<double> pooled(a);
  pooled.insert(pooled.end(), b.begin(), b.end());
  const auto half = static_cast<std::ptrdiff_t>(a.size());
  int as_large = 0;
  for (int r = 0; r < rounds; ++r) {
    rnd::shuffle(pooled.begin(), pooled.end(), engine);
    const std::vector<double> first(pooled.begin(), pooled.begin() + half);
    const std::vector<double> second(pooled.begin() + half, pooled.end());
    as_large += mean(first) - mean(second) >= observed ? 1 : 0;
  }
  return as_large;
}

void report() {
  const std::vector<double> before{12.1, 9.8,  11.4, 10.9, 13.2, 8.7,  10.1, 11.8, 12.6, 9.4,
                                   10.7, 11.1, 12.9, 9.9,  10.4, 11.6, 13.5, 10.2, 9.1,  11.3};
  const std::vector<double> after{11.2, 9.1,  10.3, 10.8, 11.9, 8.2,  9.6,  10.9, 11.7, 9.0,
                                  10.1, 10.2, 12.0, 9.3,  9.8,  10.5, 12.4, 9.7,  8.8,  10.6};
  engine_type engine(31337U);
  constexpr int rounds = 4000;

  std::cout << std::fixed << std::setprecision(6);
  for (const auto& [name, sample] : {std::pair{"before", &before}, std::pair{"after ", &after}}) {
    const std::array<double, 2> interval = bootstrap_interval(*sample, rounds, engine);
    std::cout << name << "  mean " << mean(*sample) << "  95% interval [" << interval[0] << ", "
              << interval[1] << "]\n";
  }
  const double observed = mean(before) - mean(after);
  std::cout << "difference " << observed << "  permutations as large "
            << permutations_as_large(before, after, observed, rounds, engine) << " of " << rounds << '\n';
}

}  // namespace

int main() {
  try {
    report();
  } catch (const std::exception& failure) {
    std::cerr << "bootstrap: " << failure.what() << '\n';
    return 1;
  }
  return 0;
}
