// SPDX-License-Identifier: MIT
#pragma once

// Timing an operation against its reference in the same benchmark iteration,
// one after the other, so that a change of the machine's speed from one
// second to the next moves both alike: the ratio of their sums is steadier
// than that of two benchmarks run apart.

#include <benchmark/benchmark.h>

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

}  // namespace tessalvorin_bench
