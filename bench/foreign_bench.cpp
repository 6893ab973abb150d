// SPDX-License-Identifier: MIT
// random.hpp's twenty distributions and the free functions of distributions.hpp
// over a foreign 64-bit generator (splitmix64, below), next to the standard
// library's distribution of the same law over the same generator, in one run:
// every iteration draws 1024 values from the standard's and then 1024 from
// ours, each over its own splitmix64 of the same seed (pair_timing.hpp), and
// each benchmark reports `ratio`, ours over the standard's, with operation_ns
// (ours) and reference_ns (the standard's) a value. The parameters are
// random_bench's. Run pinned to a core, with interleaved repetitions, and take
// the medians:
//   taskset -c 3 build/release/bench/foreign_bench --benchmark_repetitions=9
//     --benchmark_min_time=0.1 --benchmark_enable_random_interleaving=true
//     --benchmark_report_aggregates_only=true

#include <tessalvorin/distributions.hpp>
#include <tessalvorin/random.hpp>

#include "pair_timing.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>

namespace {

// Vigna's splitmix64: a Weyl sequence of step 0x9e3779b97f4a7c15, each state
// mixed by two xor-shift-multiplies and a last xor-shift. Its range is 2^64,
// so that every output gives the library two words.
class splitmix64 {
 public:
  using result_type = std::uint64_t;
  explicit splitmix64(std::uint64_t seed) noexcept : state_(seed) {}
  static constexpr result_type min() noexcept { return 0; }
  static constexpr result_type max() noexcept { return ~result_type{0}; }
  result_type operator()() noexcept {
    std::uint64_t z = state_ += 0x9E3779B97F4A7C15U;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9U;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBU;
    return z ^ (z >> 31U);
  }

 private:
  std::uint64_t state_;
};

template <class Ours, class Standard>
void against_standard(benchmark::State& state, Ours ours, Standard standard) {
  tessalvorin_bench::distribution_against_standard<splitmix64>(state, ours, standard);
}

using tessalvorin_bench::boundaries;
using tessalvorin_bench::weights;

TESSALVORIN_PAIR(uniform_int, <int>(1, 6));
TESSALVORIN_PAIR(uniform_real, <double>(-1.0, 3.0));
TESSALVORIN_PAIR(bernoulli, (0.3));
TESSALVORIN_PAIR(binomial, <int>(20, 0.3));
TESSALVORIN_PAIR(binomial, <int>(1000, 0.4));
TESSALVORIN_PAIR(geometric, <int>(0.1));
TESSALVORIN_PAIR(negative_binomial, <int>(3, 0.4));
TESSALVORIN_PAIR(poisson, <int>(4.0));
TESSALVORIN_PAIR(poisson, <int>(100.0));
TESSALVORIN_PAIR(exponential, <double>(2.0));
TESSALVORIN_PAIR(gamma, <double>(0.5));
TESSALVORIN_PAIR(gamma, <double>(2.5));
TESSALVORIN_PAIR(weibull, <double>(1.5, 2.0));
TESSALVORIN_PAIR(extreme_value, <double>(0.0, 1.0));
TESSALVORIN_PAIR(normal, <double>(1.0, 2.0));
TESSALVORIN_PAIR(lognormal, <double>(0.0, 1.0));
TESSALVORIN_PAIR(chi_squared, <double>(3.0));
TESSALVORIN_PAIR(cauchy, <double>(0.0, 1.0));
TESSALVORIN_PAIR(fisher_f, <double>(3.0, 7.0));
TESSALVORIN_PAIR(student_t, <double>(2.5));
TESSALVORIN_PAIR(discrete, <int>(weights.begin(), weights.end()));
TESSALVORIN_PAIR(piecewise_constant, <double>(boundaries.begin(), boundaries.end(), weights.begin()));
TESSALVORIN_PAIR(piecewise_linear, <double>(boundaries.begin(), boundaries.end(), weights.begin()));

// A free function, named by its call, against the standard's distribution of its law.
#define TESSALVORIN_FREE(call, standard)                                                 \
  BENCHMARK_CAPTURE(                                                                     \
      against_standard, free, [](splitmix64& g) { return tessalvorin::call; }, standard) \
      ->Name(#call)

TESSALVORIN_FREE(normal(g), std::normal_distribution<double>());
TESSALVORIN_FREE(exponential(g), std::exponential_distribution<double>());
TESSALVORIN_FREE(uniform_real(g, -1.0, 3.0), std::uniform_real_distribution<double>(-1.0, 3.0));
TESSALVORIN_FREE(bernoulli(g, 0.3), std::bernoulli_distribution(0.3));
TESSALVORIN_FREE(gamma(g, 0.5, 1.0), std::gamma_distribution<double>(0.5));
TESSALVORIN_FREE(gamma(g, 2.5, 1.0), std::gamma_distribution<double>(2.5));
TESSALVORIN_FREE(poisson(g, 4.0), std::poisson_distribution<std::uint64_t>(4.0));
TESSALVORIN_FREE(poisson(g, 100.0), std::poisson_distribution<std::uint64_t>(100.0));

}  // namespace
