// SPDX-License-Identifier: MIT
// ln(1 + x): the C library's std::log1p and tessalvorin::log1p (correctly
// rounded), side by side in one run, over the same 4096 arguments: throughput
// (independent calls) and latency (each argument made to wait for the previous
// result, through a multiplication by zero and an addition, the same for both).

#include <tessalvorin/elementary.hpp>
#include <tessalvorin/portable.hpp>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t count = 4096;

// Half in (-0.9, 4), half of magnitude 2^-30 to 1, either sign.
const std::vector<double>& arguments() {
  static const std::vector<double> xs = [] {
    tessalvorin::generator g(5489);
    std::vector<double> v(count);
    for (std::size_t i = 0; i < count; ++i) {
      const double u = tessalvorin::next_double(g);
      if (i % 2 == 0) {
        v[i] = -0.9 + 4.9 * u;
      } else {
        const double magnitude = std::exp2(-30.0 * u);
        v[i] = i % 4 == 1 ? magnitude : -0.5 * magnitude;
      }
    }
    return v;
  }();
  return xs;
}

template <double (*f)(double)>
void throughput(benchmark::State& state) {
  const std::vector<double>& xs = arguments();
  for (auto _ : state) {
    for (const double x : xs) {
      benchmark::DoNotOptimize(f(x));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

template <double (*f)(double)>
void latency(benchmark::State& state) {
  const std::vector<double>& xs = arguments();
  double y = 0.0;
  for (auto _ : state) {
    for (const double x : xs) {
      y = f(x + y * 0.0);
    }
    benchmark::DoNotOptimize(y);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

double std_log1p(double x) { return std::log1p(x); }
double tessalvorin_log1p(double x) { return tessalvorin::log1p(x); }

}  // namespace

BENCHMARK(throughput<std_log1p>);
BENCHMARK(throughput<tessalvorin_log1p>);
BENCHMARK(latency<std_log1p>);
BENCHMARK(latency<tessalvorin_log1p>);
