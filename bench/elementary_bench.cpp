// SPDX-License-Identifier: MIT
// e^x and ln x: tessalvorin::exp and log (correctly rounded) next to the C
// library's std::exp and std::log, in one run, over the same 4096 arguments.
//
//   throughput/NAME  4096 independent calls, per call (the calls overlap)
//   latency/NAME     4096 calls, each argument waiting on the result before it:
//                    x[i] + 0 y, with 0 loaded where the compiler cannot see it
//   latency/chain    that chain's own cost, with no call in it
//
// e^x over [-700, 700] and ln x over 2^[-100, 100], spread by a fixed sequence.
// Compare the ratios within one run, e.g.
//   build/release/bench/elementary_bench --benchmark_repetitions=5
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true

#include <tessalvorin/elementary.hpp>
#include <tessalvorin/generator.hpp>
#include <tessalvorin/portable.hpp>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t count = 4096;

std::vector<double> exp_arguments() {
  tessalvorin::generator g(20);
  std::vector<double> xs(count);
  for (double& x : xs) {
    x = -700.0 + 1400.0 * tessalvorin::next_double(g);
  }
  return xs;
}

std::vector<double> log_arguments() {
  tessalvorin::generator g(21);
  std::vector<double> xs(count);
  for (double& x : xs) {
    x = std::ldexp(1.0 + tessalvorin::next_double(g),
                   static_cast<int>(tessalvorin::uniform_below(g, 201)) - 100);
  }
  return xs;
}

template <class Function>
void throughput(benchmark::State& state, const std::vector<double>& xs, Function function) {
  for (auto _ : state) {
    double sum = 0.0;
    for (const double x : xs) {
      sum += function(x);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(xs.size()));
}

template <class Function>
void latency(benchmark::State& state, const std::vector<double>& xs, Function function) {
  double zero = 0.0;
  benchmark::DoNotOptimize(zero);
  for (auto _ : state) {
    double y = 0.0;
    for (const double x : xs) {
      y = function(x + zero * y);
    }
    benchmark::DoNotOptimize(y);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(xs.size()));
}

const std::vector<double> exp_xs = exp_arguments();
const std::vector<double> log_xs = log_arguments();

// Lambdas, so that every call is direct.
constexpr auto library_exp = [](double x) { return tessalvorin::exp(x); };
constexpr auto standard_exp = [](double x) { return std::exp(x); };
constexpr auto library_log = [](double x) { return tessalvorin::log(x); };
constexpr auto standard_log = [](double x) { return std::log(x); };
constexpr auto identity = [](double x) { return x; };

#define ELEMENTARY_BENCHMARKS(KIND)                                \
  BENCHMARK_CAPTURE(KIND, exp / tessalvorin, exp_xs, library_exp); \
  BENCHMARK_CAPTURE(KIND, exp / std, exp_xs, standard_exp);        \
  BENCHMARK_CAPTURE(KIND, log / tessalvorin, log_xs, library_log); \
  BENCHMARK_CAPTURE(KIND, log / std, log_xs, standard_log)

ELEMENTARY_BENCHMARKS(throughput);
ELEMENTARY_BENCHMARKS(latency);
BENCHMARK_CAPTURE(latency, chain, exp_xs, identity);

}  // namespace
