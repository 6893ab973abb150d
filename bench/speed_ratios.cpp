// SPDX-License-Identifier: MIT
// The ratios that the library's speed is held to, each from one benchmark that
// times, in every iteration, an operation and the one it is measured against,
// one after the other, so that a change of the machine's speed from one second
// to the next moves both alike. Each reports `ratio`: the time of the
// operation over that of its reference, summed over the iterations.
//
//   stream/INDEX       stream(base, INDEX) against stream(base, 1)
//   sparse_discard/N   discard(g, N) for N of few set bits against stream(base, 1)
//   discard/N          discard(g, N) against N word draws, 1024 times each
//   uniform_below/3e9  uniform_below(g, 3'000'000'000) against next_word, 1024 times each
//   fill_doubles/4096  fill_doubles of 4096 doubles against a loop of next_double
//   fill_normal/4096   fill_normal of 4096 doubles against fill_reals of 4096 floats
//   shuffle/1000       shuffle of 1000 ints against std::shuffle, each on its own
//                      tessalvorin::mt19937 of the same seed
//   generate_random/LAW  generate_random of 4096 values against a loop of d(g)
//                      into the same array, for uniform_real<double>(-1, 3),
//                      uniform_int<int>(1, 6), exponential<double>(1),
//                      bernoulli(0.3), normal<double>(0, 1) (and normal against
//                      fill_normal, fill_normal timed as the reference)
//   free_function_against_standard/LAW  uniform_real, bernoulli, poisson at means
//                      0.5 and 10.1 and gamma at shape 0.5, against the standard
//                      library's distribution of the same law on an engine,
//                      1024 values each
//
// Run with interleaved repetitions and take the medians:
//   build/release/bench/speed_ratios --benchmark_repetitions=9
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
// The jumps run on the path the library chooses, the fill on the fill path it
// chooses (TESSALVORIN_JUMP_PATH and TESSALVORIN_FILL_PATH name others).

#include <tessalvorin/distributions.hpp>
#include <tessalvorin/engine.hpp>
#include <tessalvorin/fill.hpp>
#include <tessalvorin/generator.hpp>
#include <tessalvorin/jump.hpp>
#include <tessalvorin/portable.hpp>
#include <tessalvorin/random.hpp>

#include "pair_timing.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace {

using tessalvorin::generator;
using tessalvorin_bench::pair_timing;

generator started() {
  generator g(5489);
  tessalvorin::discard(g, 100);
  return g;
}

void stream_against_first(benchmark::State& state, std::uint64_t index) {
  const generator base = started();
  pair_timing timing;
  for (auto _ : state) {
    timing.time(
        [&base] {
          const generator first = tessalvorin::stream(base, 1);
          benchmark::DoNotOptimize(first.state);
        },
        [&base, index] {
          const generator other = tessalvorin::stream(base, index);
          benchmark::DoNotOptimize(other.state);
        });
  }
  timing.report(state, 1);
  state.SetLabel(std::string(tessalvorin::jump_path_name(tessalvorin::chosen_jump_path())));
}

void sparse_discard_against_first_stream(benchmark::State& state, tessalvorin::draw_count n) {
  const generator base = started();
  pair_timing timing;
  for (auto _ : state) {
    timing.time(
        [&base] {
          const generator first = tessalvorin::stream(base, 1);
          benchmark::DoNotOptimize(first.state);
        },
        [&base, &n] {
          generator g = base;
          tessalvorin::discard(g, n);
          benchmark::DoNotOptimize(g.state);
        });
  }
  timing.report(state, 1);
  state.SetLabel(std::string(tessalvorin::jump_path_name(tessalvorin::chosen_jump_path())));
}

// Single operations are timed 1024 at a time: the clock costs more than one.
constexpr int batch = 1024;

void discard_against_draws(benchmark::State& state, std::uint64_t n) {
  generator g = started();
  pair_timing timing;
  for (auto _ : state) {
    timing.time(
        [&g, n] {
          std::uint32_t folded = 0;
          for (int k = 0; k < batch; ++k) {
            for (std::uint64_t d = 0; d < n; ++d) {
              folded ^= tessalvorin::next_word(g);
            }
          }
          benchmark::DoNotOptimize(folded);
        },
        [&g, n] {
          for (int k = 0; k < batch; ++k) {
            tessalvorin::discard(g, n);
            benchmark::DoNotOptimize(g.state.condition);
          }
        });
  }
  timing.report(state, batch);
}

void uniform_below_against_word(benchmark::State& state, std::uint32_t bound) {
  // A bound the compiler cannot see, as a caller's would be: else it divides
  // once, while compiling.
  benchmark::DoNotOptimize(bound);
  generator g = started();
  pair_timing timing;
  for (auto _ : state) {
    timing.time(
        [&g] {
          std::uint32_t folded = 0;
          for (int k = 0; k < batch; ++k) {
            folded ^= tessalvorin::next_word(g);
          }
          benchmark::DoNotOptimize(folded);
        },
        [&g, bound] {
          std::uint32_t folded = 0;
          for (int k = 0; k < batch; ++k) {
            folded ^= tessalvorin::uniform_below(g, bound);
          }
          benchmark::DoNotOptimize(folded);
        });
  }
  timing.report(state, batch);
}

// Times `reference` and then `operation`, each a fill of `length` values that
// returns where it wrote, in every iteration, on the fill path the library chose.
template <class Reference, class Operation>
void fills_against(benchmark::State& state, std::size_t length, Reference reference, Operation operation) {
  pair_timing timing;
  for (auto _ : state) {
    timing.time(
        [&] {
          benchmark::DoNotOptimize(reference());
          benchmark::ClobberMemory();
        },
        [&] {
          benchmark::DoNotOptimize(operation());
          benchmark::ClobberMemory();
        });
  }
  timing.report(state, static_cast<double>(length));
  state.SetLabel(std::string(tessalvorin::fill_path_name(tessalvorin::chosen_fill_path())));
}

void fill_doubles_against_loop(benchmark::State& state, std::size_t length) {
  generator g = started();
  std::vector<double> out(length);
  fills_against(
      state, length,
      [&g, &out] {
        std::generate(out.begin(), out.end(), [&g] { return tessalvorin::next_double(g); });
        return out.data();
      },
      [&g, &out] {
        tessalvorin::fill_doubles(g, out);
        return out.data();
      });
}

void fill_normal_against_fill_reals(benchmark::State& state, std::size_t length) {
  generator g = started();
  std::vector<float> reals(length);
  std::vector<double> normals(length);
  fills_against(
      state, length,
      [&g, &reals] {
        tessalvorin::fill_reals(g, reals);
        return reals.data();
      },
      [&g, &normals] {
        tessalvorin::fill_normal(g, normals);
        return normals.data();
      });
}

// A free function of distributions.hpp against the standard library's
// distribution of the same law, driven by an engine of the same seed.
template <class Ours, class Standard>
void free_function_against_standard(benchmark::State& state, Ours ours, Standard standard) {
  generator g = started();
  tessalvorin::mt19937 e(started());
  pair_timing timing;
  for (auto _ : state) {
    timing.time_calls(
        batch, [&] { return standard(e); }, [&] { return ours(g); });
  }
  timing.report(state, batch);
}

void shuffle_against_standard(benchmark::State& state, std::size_t length) {
  tessalvorin::mt19937 ours(started());
  tessalvorin::mt19937 standard(started());
  std::vector<int> a(length);
  std::vector<int> b(length);
  for (std::size_t i = 0; i < length; ++i) {
    a[i] = static_cast<int>(i);
    b[i] = static_cast<int>(i);
  }
  pair_timing timing;
  for (auto _ : state) {
    timing.time(
        [&] {
          std::shuffle(b.begin(), b.end(), standard);
          benchmark::DoNotOptimize(b.data());
          benchmark::ClobberMemory();
        },
        [&] {
          tessalvorin::shuffle(a.begin(), a.end(), ours);
          benchmark::DoNotOptimize(a.data());
          benchmark::ClobberMemory();
        });
  }
  timing.report(state, static_cast<double>(length));
}

constexpr std::size_t bulk_length = 4096;

// generate_random by `d` against a loop of d(g), each into an array of its own.
template <class D>
void generate_random_against_loop(benchmark::State& state, D d) {
  using result = typename D::result_type;
  generator g = started();
  const auto looped = std::make_unique<result[]>(bulk_length);
  const auto filled = std::make_unique<result[]>(bulk_length);
  const std::span<result> out(filled.get(), bulk_length);
  fills_against(
      state, bulk_length,
      [&] {
        for (std::size_t i = 0; i < bulk_length; ++i) {
          looped[i] = d(g);
        }
        return looped.get();
      },
      [&] {
        tessalvorin::generate_random(out, g, d);
        return filled.get();
      });
}

void generate_random_normal_against_fill_normal(benchmark::State& state) {
  generator g = started();
  std::vector<double> reference(bulk_length);
  std::vector<double> values(bulk_length);
  tessalvorin::normal_distribution<double> d;
  fills_against(
      state, bulk_length,
      [&] {
        tessalvorin::fill_normal(g, reference);
        return reference.data();
      },
      [&] {
        tessalvorin::generate_random(values, g, d);
        return values.data();
      });
}

// 0xB7E151628AED2A6B: 64 bits, far from a power of two, 33 of them set.
constexpr std::uint64_t dense_index = 0xB7E151628AED2A6BULL;

BENCHMARK_CAPTURE(stream_against_first, 3, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(stream_against_first, 1000, 1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(stream_against_first, dense_64_bits, dense_index)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(stream_against_first, all_64_bits, ~std::uint64_t{0})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(sparse_discard_against_first_stream, 2 ^ 128 + 2 ^ 64 + 1, tessalvorin::draw_count(1, 1, 1))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(discard_against_draws, 1, 1);
BENCHMARK_CAPTURE(discard_against_draws, 10, 10);
BENCHMARK_CAPTURE(uniform_below_against_word, 3e9, 3'000'000'000U);
BENCHMARK_CAPTURE(fill_doubles_against_loop, 4096, 4096);
BENCHMARK_CAPTURE(fill_normal_against_fill_reals, 4096, 4096);
BENCHMARK_CAPTURE(shuffle_against_standard, 1000, 1000);
BENCHMARK_CAPTURE(generate_random_against_loop, uniform_real,
                  tessalvorin::uniform_real_distribution<double>(-1.0, 3.0));
BENCHMARK_CAPTURE(generate_random_against_loop, uniform_int,
                  tessalvorin::uniform_int_distribution<int>(1, 6));
BENCHMARK_CAPTURE(generate_random_against_loop, exponential,
                  tessalvorin::exponential_distribution<double>(1.0));
BENCHMARK_CAPTURE(generate_random_against_loop, bernoulli, tessalvorin::bernoulli_distribution(0.3));
BENCHMARK_CAPTURE(generate_random_against_loop, normal, tessalvorin::normal_distribution<double>());
BENCHMARK(generate_random_normal_against_fill_normal)->Name("generate_random_against_fill_normal/normal");

BENCHMARK_CAPTURE(
    free_function_against_standard, uniform_real,
    [](generator& g) { return tessalvorin::uniform_real(g, -1.0, 3.0); },
    std::uniform_real_distribution<double>(-1.0, 3.0));
BENCHMARK_CAPTURE(
    free_function_against_standard, bernoulli, [](generator& g) { return tessalvorin::bernoulli(g, 0.3); },
    std::bernoulli_distribution(0.3));
BENCHMARK_CAPTURE(
    free_function_against_standard, poisson / 0.5, [](generator& g) { return tessalvorin::poisson(g, 0.5); },
    std::poisson_distribution<int>(0.5));
BENCHMARK_CAPTURE(
    free_function_against_standard, poisson / 10.1,
    [](generator& g) { return tessalvorin::poisson(g, 10.1); }, std::poisson_distribution<int>(10.1));
BENCHMARK_CAPTURE(
    free_function_against_standard, gamma / 0.5, [](generator& g) { return tessalvorin::gamma(g, 0.5, 1.0); },
    std::gamma_distribution<double>(0.5, 1.0));

}  // namespace
