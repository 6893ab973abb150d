// SPDX-License-Identifier: MIT
// Histograms of the distributions, for the pictures of docs/distributions.md
// (tools/plots/make-figures draws them):
//   sample_histograms LAW      prints the histogram of 10^6 values of LAW
//   sample_histograms --list   prints the names of the laws
// Each law draws from a generator seeded with 5489. A continuous law prints,
// for each of its bins, the bin's middle and the density the values give
// (count over draws and bin width), then two blank lines and its exact density
// at 400 points across the same range; a law of counts prints each value
// shown, its share of the draws and its exact probability.
//
// Only this program uses <cmath>: the exact densities are for pictures, never
// values the library promises, so they need not be the same everywhere.

#include <tessalvorin/distributions.hpp>
#include <tessalvorin/generator.hpp>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numbers>
#include <span>
#include <string_view>
#include <vector>

namespace {

using tessalvorin::generator;

constexpr std::uint32_t seed = 5489;
constexpr std::size_t draws = 1'000'000;

// A law of real values: its draw, the range its histogram covers, and its density.
struct continuous_law {
  std::string_view name;
  double low;
  double high;
  std::size_t bins;
  std::function<double(generator&)> draw;
  std::function<double(double)> density;
};

// A law of counts 0, 1, ...: its draw, the counts shown, and its probabilities.
struct count_law {
  std::string_view name;
  std::uint64_t first;
  std::uint64_t last;
  std::function<std::uint64_t(generator&)> draw;
  std::function<double(std::uint64_t)> probability;
};

double gamma_density(double shape, double x) {
  return x <= 0.0 ? 0.0 : std::exp((shape - 1.0) * std::log(x) - x - std::lgamma(shape));
}

double poisson_probability(double mean, std::uint64_t k) {
  const auto count = static_cast<double>(k);
  return std::exp(count * std::log(mean) - mean - std::lgamma(count + 1.0));
}

continuous_law gamma_law(std::string_view name, double shape, double high) {
  return {name,
          0.0,
          high,
          80,
          [shape](generator& g) { return tessalvorin::gamma(g, shape, 1.0); },
          [shape](double x) { return gamma_density(shape, x); }};
}

count_law poisson_law(std::string_view name, double mean, std::uint64_t first, std::uint64_t last) {
  return {name, first, last, [mean](generator& g) { return tessalvorin::poisson(g, mean); },
          [mean](std::uint64_t k) { return poisson_probability(mean, k); }};
}

const std::array<double, 8> discrete_weights{1.0, 2.0, 3.0, 4.0, 0.0, 5.0, 2.0, 0.5};

std::vector<continuous_law> continuous_laws() {
  return {
      {"normal", -4.0, 4.0, 80, [](generator& g) { return tessalvorin::normal(g); },
       [](double x) { return std::exp(-0.5 * x * x) / std::sqrt(2.0 * std::numbers::pi); }},
      {"exponential", 0.0, 6.0, 80, [](generator& g) { return tessalvorin::exponential(g); },
       [](double x) { return std::exp(-x); }},
      {"uniform", -1.5, 3.5, 50, [](generator& g) { return tessalvorin::uniform_real(g, -1.0, 3.0); },
       [](double x) { return x >= -1.0 && x < 3.0 ? 0.25 : 0.0; }},
      gamma_law("gamma-0.5", 0.5, 4.0),
      gamma_law("gamma-1", 1.0, 6.0),
      gamma_law("gamma-2.5", 2.5, 10.0),
      gamma_law("gamma-9", 9.0, 22.0),
  };
}

std::vector<count_law> count_laws() {
  const tessalvorin::discrete table(discrete_weights);
  double total = 0.0;
  for (const double weight : discrete_weights) {
    total += weight;
  }
  return {
      poisson_law("poisson-1", 1.0, 0, 7),
      poisson_law("poisson-4", 4.0, 0, 13),
      poisson_law("poisson-10", 10.0, 0, 25),
      poisson_law("poisson-100", 100.0, 60, 140),
      {"bernoulli-0.3", 0, 1, [](generator& g) { return tessalvorin::bernoulli(g, 0.3) ? 1U : 0U; },
       [](std::uint64_t k) { return k == 1 ? 0.3 : 0.7; }},
      {"discrete", 0, discrete_weights.size() - 1, [table](generator& g) { return std::uint64_t{table(g)}; },
       [total](std::uint64_t k) { return discrete_weights.at(static_cast<std::size_t>(k)) / total; }},
  };
}

void print_histogram(const continuous_law& law) {
  generator g(seed);
  std::vector<std::size_t> counts(law.bins);
  const double width = (law.high - law.low) / static_cast<double>(law.bins);
  std::size_t outside = 0;
  for (std::size_t n = 0; n < draws; ++n) {
    const double x = law.draw(g);
    if (x < law.low || x >= law.high) {
      ++outside;
      continue;
    }
    const auto bin = static_cast<std::size_t>((x - law.low) / width);
    ++counts.at(bin < law.bins ? bin : law.bins - 1);
  }
  std::printf("# %.*s: %zu draws from seed %u, %zu bins on [%g, %g), %zu outside\n",
              static_cast<int>(law.name.size()), law.name.data(), draws, seed, law.bins, law.low, law.high,
              outside);
  std::printf("# middle density\n");
  for (std::size_t bin = 0; bin < law.bins; ++bin) {
    const double middle = law.low + (static_cast<double>(bin) + 0.5) * width;
    const double observed = static_cast<double>(counts[bin]) / (static_cast<double>(draws) * width);
    std::printf("%.6g %.6g\n", middle, observed);
  }
  constexpr std::size_t points = 400;
  std::printf("\n\n# x exact\n");
  for (std::size_t point = 0; point < points; ++point) {
    const double x = law.low + (static_cast<double>(point) + 0.5) * (law.high - law.low) / points;
    std::printf("%.6g %.6g\n", x, law.density(x));
  }
}

void print_histogram(const count_law& law) {
  generator g(seed);
  std::vector<std::size_t> counts(static_cast<std::size_t>(law.last - law.first + 1));
  std::size_t outside = 0;
  for (std::size_t n = 0; n < draws; ++n) {
    const std::uint64_t k = law.draw(g);
    if (k < law.first || k > law.last) {
      ++outside;
      continue;
    }
    ++counts[static_cast<std::size_t>(k - law.first)];
  }
  std::printf("# %.*s: %zu draws from seed %u, counts %llu to %llu, %zu outside\n",
              static_cast<int>(law.name.size()), law.name.data(), draws, seed,
              static_cast<unsigned long long>(law.first), static_cast<unsigned long long>(law.last), outside);
  std::printf("# count share exact\n");
  for (std::uint64_t k = law.first; k <= law.last; ++k) {
    std::printf(
        "%llu %.6g %.6g\n", static_cast<unsigned long long>(k),
        static_cast<double>(counts[static_cast<std::size_t>(k - law.first)]) / static_cast<double>(draws),
        law.probability(k));
  }
}

int usage() {
  std::fputs("usage: sample_histograms LAW | --list\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
  if (arguments.size() != 2) {
    return usage();
  }
  const std::string_view asked = arguments[1];
  const std::vector<continuous_law> continuous = continuous_laws();
  const std::vector<count_law> counts = count_laws();
  for (const continuous_law& law : continuous) {
    if (asked == "--list") {
      std::printf("%.*s\n", static_cast<int>(law.name.size()), law.name.data());
    } else if (asked == law.name) {
      print_histogram(law);
      return 0;
    }
  }
  for (const count_law& law : counts) {
    if (asked == "--list") {
      std::printf("%.*s\n", static_cast<int>(law.name.size()), law.name.data());
    } else if (asked == law.name) {
      print_histogram(law);
      return 0;
    }
  }
  return asked == "--list" ? 0 : usage();
}
