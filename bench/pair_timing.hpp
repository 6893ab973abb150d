// SPDX-License-Identifier: MIT
#pragma once

// Timing an operation against its reference in the same benchmark iteration,
// one after the other, so that a change of the machine's speed from one
// second to the next moves both alike: the ratio of their sums is steadier
// than that of two benchmarks run apart.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>

namespace tessalvorin_bench {

using clock_type = std::chrono::steady_clock;

/// The times of an operation and of its reference, added up over the iterations.
struct pair_timing {
  clock_type::duration operation{};
  clock_type::duration reference{};

  /// Times `reference_run` and then `operation_run` once each.
  template <class Reference, class Operation>
  void time(Reference&& reference_run, Operation&& operation_run) {
    const clock_type::time_point start = clock_type::now();
    reference_run();
    const clock_type::time_point between = clock_type::now();
    operation_run();
    operation += clock_type::now() - between;
    reference += between - start;
  }

  /// Times `count` calls of `reference_call` and then as many of
  /// `operation_call`, each call's result kept from the optimiser.
  template <class Reference, class Operation>
  void time_calls(int count, Reference&& reference_call, Operation&& operation_call) {
    time(
        [&] {
          for (int k = 0; k < count; ++k) {
            benchmark::DoNotOptimize(reference_call());
          }
        },
        [&] {
          for (int k = 0; k < count; ++k) {
            benchmark::DoNotOptimize(operation_call());
          }
        });
  }

  /// Reports operation_ns and reference_ns (each a time over the operations
  /// done) and `ratio`, the operation's time over the reference's.
  void report(benchmark::State& state, double operations_per_iteration) const {
    const double operations = static_cast<double>(state.iterations()) * operations_per_iteration;
    state.counters["operation_ns"] = std::chrono::duration<double, std::nano>(operation).count() / operations;
    state.counters["reference_ns"] = std::chrono::duration<double, std::nano>(reference).count() / operations;
    state.counters["ratio"] =
        std::chrono::duration<double>(operation) / std::chrono::duration<double>(reference);
  }
};

/// Times `ours` against `standard`, two distributions of one law, each
/// drawing from its own Engine of seed 5489: 1024 values of the standard's,
/// then 1024 of ours, each iteration.
template <class Engine, class Ours, class Standard>
void distribution_against_standard(benchmark::State& state, Ours ours, Standard standard) {
  constexpr int batch = 1024;
  Engine for_ours(5489U);
  Engine for_standard(5489U);
  pair_timing timing;
  for (auto _ : state) {
    timing.time_calls(
        batch, [&] { return standard(for_standard); }, [&] { return ours(for_ours); });
  }
  timing.report(state, batch);
}

/// The weights and boundaries the discrete and piecewise laws are timed with.
inline const std::array<double, 8> weights{1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.5};
inline const std::array<double, 5> boundaries{0.0, 1.0, 2.5, 3.0, 7.0};

}  // namespace tessalvorin_bench

/// Both libraries' distribution of one law, timed against each other by the
/// file's own `against_standard` (distribution_against_standard over its engine).
#define TESSALVORIN_PAIR(law, ...)                                                      \
  BENCHMARK_CAPTURE(against_standard, law, tessalvorin::law##_distribution __VA_ARGS__, \
                    std::law##_distribution __VA_ARGS__)                                \
      ->Name(#law #__VA_ARGS__)
