// SPDX-License-Identifier: MIT
// The distributions next to the standard library's, every one driven by the
// same tessalvorin generator, in one run: a value per iteration (fill_normal: a
// block of 4096 per iteration, counted per value).

#include <tessalvorin/distributions.hpp>

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Each distribution gets a pair of benchmarks, the library's own and a `std_` one with the same
// parameters. Both start a fresh generator from this seed, so neither depends on which benchmark
// ran before it.
constexpr std::uint32_t seed = 5489;
// Both the length of the filled or shuffled array and the factor that turns iterations into items:
// 10 iterations count as 40960.
constexpr std::size_t block = 4096;

// Times `draw(g)` once per iteration. The generator is built before the loop, so seeding is not
// timed, and its state runs on from one iteration to the next. DoNotOptimize keeps the unused
// result from being dropped.
template <class Draw>
void each_value(benchmark::State& state, Draw draw) {
  tessalvorin::generator g(seed);
  for (auto _ : state) {
    benchmark::DoNotOptimize(draw(g));
  }
  // Read after the loop, when the number of iterations run is final.
  state.SetItemsProcessed(state.iterations());
}

void normal(benchmark::State& state) {
  each_value(state, [](tessalvorin::generator& g) { return tessalvorin::normal(g); });
}
// The distribution is captured by reference and outlives the loop, so whatever it keeps between
// calls carries over, as in ordinary use.
void std_normal(benchmark::State& state) {
  std::normal_distribution<double> d;
  each_value(state, [&d](tessalvorin::generator& g) { return d(g); });
}
void fill_normal(benchmark::State& state) {
  tessalvorin::generator g(seed);
  std::vector<double> out(block);
  for (auto _ : state) {
    tessalvorin::fill_normal(g, out);
    benchmark::DoNotOptimize(out.data());
    // Makes the compiler treat the stored values as read, so the writes of one fill cannot be
    // dropped because the next overwrites them.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(block));
}
void exponential(benchmark::State& state) {
  each_value(state, [](tessalvorin::generator& g) { return tessalvorin::exponential(g); });
}
void std_exponential(benchmark::State& state) {
  std::exponential_distribution<double> d;
  each_value(state, [&d](tessalvorin::generator& g) { return d(g); });
}
void uniform_real(benchmark::State& state) {
  each_value(state, [](tessalvorin::generator& g) { return tessalvorin::uniform_real(g, -1.0, 3.0); });
}
void std_uniform_real(benchmark::State& state) {
  std::uniform_real_distribution<double> d(-1.0, 3.0);
  each_value(state, [&d](tessalvorin::generator& g) { return d(g); });
}
// The scale is passed as 1.0 to match the default that `std_gamma` leaves in place.
void gamma(benchmark::State& state, double shape) {
  each_value(state, [shape](tessalvorin::generator& g) { return tessalvorin::gamma(g, shape, 1.0); });
}
void std_gamma(benchmark::State& state, double shape) {
  std::gamma_distribution<double> d(shape);
  each_value(state, [&d](tessalvorin::generator& g) { return d(g); });
}
void poisson(benchmark::State& state, double mean) {
  each_value(state, [mean](tessalvorin::generator& g) { return tessalvorin::poisson(g, mean); });
}
void std_poisson(benchmark::State& state, double mean) {
  // The result type is 64 bits wide.
  std::poisson_distribution<std::uint64_t> d(mean);
  each_value(state, [&d](tessalvorin::generator& g) { return d(g); });
}
// The weights need not add up to 1: here the sum is 36.5, so the last index should come up with
// probability 8.5 / 36.5, about 0.23.
const std::array<double, 8> weights{1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.5};
void discrete(benchmark::State& state) {
  // Built once outside the loop, so only the draws are timed, not the set-up from the weights.
  const tessalvorin::discrete table(weights);
  each_value(state, [&table](tessalvorin::generator& g) { return table(g); });
}
void std_discrete(benchmark::State& state) {
  std::discrete_distribution<std::uint32_t> d(weights.begin(), weights.end());
  each_value(state, [&d](tessalvorin::generator& g) { return d(g); });
}
void shuffle(benchmark::State& state) {
  tessalvorin::generator g(seed);
  std::vector<std::uint32_t> v(block);
  // The array is put in order only once; each later iteration shuffles what the previous one left.
  std::iota(v.begin(), v.end(), 0U);
  for (auto _ : state) {
    tessalvorin::shuffle(v.begin(), v.end(), g);
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(block));
}
void std_shuffle(benchmark::State& state) {
  tessalvorin::generator g(seed);
  std::vector<std::uint32_t> v(block);
  std::iota(v.begin(), v.end(), 0U);
  for (auto _ : state) {
    std::shuffle(v.begin(), v.end(), g);
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(block));
}

BENCHMARK(normal);
BENCHMARK(std_normal);
BENCHMARK(fill_normal);
BENCHMARK(exponential);
BENCHMARK(std_exponential);
BENCHMARK(uniform_real);
BENCHMARK(std_uniform_real);
// The second argument is only the label in the benchmark's name, as in gamma/0.5; the third is the
// value passed on.
BENCHMARK_CAPTURE(gamma, 0.5, 0.5);
BENCHMARK_CAPTURE(std_gamma, 0.5, 0.5);
BENCHMARK_CAPTURE(gamma, 2.5, 2.5);
BENCHMARK_CAPTURE(std_gamma, 2.5, 2.5);
BENCHMARK_CAPTURE(poisson, 4, 4.0);
BENCHMARK_CAPTURE(std_poisson, 4, 4.0);
BENCHMARK_CAPTURE(poisson, 100, 100.0);
BENCHMARK_CAPTURE(std_poisson, 100, 100.0);
BENCHMARK_CAPTURE(poisson, 1e6, 1e6);
BENCHMARK_CAPTURE(std_poisson, 1e6, 1e6);
BENCHMARK(discrete);
BENCHMARK(std_discrete);
BENCHMARK(shuffle);
BENCHMARK(std_shuffle);

}  // namespace
