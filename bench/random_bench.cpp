// SPDX-License-Identifier: MIT
// random.hpp's distributions next to the standard library's of the same law
// and parameters, each driven by a tessalvorin::mt19937 of the same seed, in one
// run: every iteration draws 1024 values from the standard's and then 1024
// from ours (pair_timing.hpp), and each benchmark reports `ratio`, ours over
// the standard's, with operation_ns (ours) and reference_ns (the standard's)
// a value. Run with interleaved repetitions and take the medians:
//   build/release/bench/random_bench --benchmark_repetitions=9
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true

#include <tessalvorin/engine.hpp>
#include <tessalvorin/random.hpp>

#include "pair_timing.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>

namespace {

template <class Ours, class Standard>
void against_standard(benchmark::State& state, Ours ours, Standard standard) {
  tessalvorin_bench::distribution_against_standard<tessalvorin::mt19937>(state, ours, standard);
}

using tessalvorin_bench::boundaries;
using tessalvorin_bench::weights;

TESSALVORIN_PAIR(uniform_int, <int>(1, 6));
TESSALVORIN_PAIR(uniform_int, <long long>(0, 1'000'000'000'000LL));
TESSALVORIN_PAIR(uniform_real, <double>(-1.0, 3.0));
TESSALVORIN_PAIR(uniform_real, <float>(-1.0F, 3.0F));
TESSALVORIN_PAIR(bernoulli, (0.3));
TESSALVORIN_PAIR(binomial, <int>(20, 0.3));
TESSALVORIN_PAIR(binomial, <int>(1000, 0.4));
TESSALVORIN_PAIR(geometric, <int>(0.1));
TESSALVORIN_PAIR(negative_binomial, <int>(3, 0.4));
TESSALVORIN_PAIR(poisson, <int>(4.0));
TESSALVORIN_PAIR(poisson, <int>(100.0));
TESSALVORIN_PAIR(exponential, <double>(2.0));
TESSALVORIN_PAIR(exponential, <float>(2.0F));
TESSALVORIN_PAIR(gamma, <double>(0.5));
TESSALVORIN_PAIR(gamma, <float>(0.5F));
TESSALVORIN_PAIR(gamma, <double>(2.5));
TESSALVORIN_PAIR(weibull, <double>(1.5, 2.0));
TESSALVORIN_PAIR(weibull, <float>(1.5F, 2.0F));
TESSALVORIN_PAIR(extreme_value, <double>(0.0, 1.0));
TESSALVORIN_PAIR(extreme_value, <float>(0.0F, 1.0F));
TESSALVORIN_PAIR(normal, <double>(1.0, 2.0));
TESSALVORIN_PAIR(normal, <float>(1.0F, 2.0F));
TESSALVORIN_PAIR(lognormal, <double>(0.0, 1.0));
TESSALVORIN_PAIR(lognormal, <float>(0.0F, 1.0F));
TESSALVORIN_PAIR(chi_squared, <double>(1.0));
TESSALVORIN_PAIR(chi_squared, <float>(1.0F));
TESSALVORIN_PAIR(chi_squared, <double>(3.0));
TESSALVORIN_PAIR(cauchy, <double>(0.0, 1.0));
TESSALVORIN_PAIR(fisher_f, <double>(3.0, 7.0));
TESSALVORIN_PAIR(student_t, <double>(2.5));
TESSALVORIN_PAIR(discrete, <int>(weights.begin(), weights.end()));
TESSALVORIN_PAIR(piecewise_constant, <double>(boundaries.begin(), boundaries.end(), weights.begin()));
TESSALVORIN_PAIR(piecewise_linear, <double>(boundaries.begin(), boundaries.end(), weights.begin()));

}  // namespace
