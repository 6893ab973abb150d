// SPDX-License-Identifier: MIT
#include <tessalvorin/generator.hpp>
#include "output.hpp"
#include "report.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace {

using tessalvorin::generator;

// Puts the generator in the state given by the fixed key, so both draw benchmarks start at the
// same point of the sequence.
generator seeded() {
  generator g;
  tessalvorin::reset(g, tessalvorin::driver::fixed_key);
  return g;
}

// Draws are timed a block at a time and folded together: a memory barrier
// after every single draw would time the barrier rather than the draw.
constexpr int draws_per_iteration = tessalvorin::block_words;

void per_draw(benchmark::State& state) {
  // The invariant rate multiplies by the iterations and divides by the time; kInvert turns that
  // into time per draw. With 624 draws an iteration, one of 1248 ns reports 2 ns.
  state.counters["per_draw"] = benchmark::Counter(
      draws_per_iteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void next_word(benchmark::State& state) {
  generator g = seeded();
  for (auto _ : state) {
    std::uint32_t folded = 0;
    for (int n = 0; n < draws_per_iteration; ++n) {
      // XOR makes the result depend on every word at the cost of one cheap operation per draw.
      folded ^= tessalvorin::next_word(g);
    }
    benchmark::DoNotOptimize(folded);
  }
  per_draw(state);
}
BENCHMARK(next_word);

void mersenne_twister(benchmark::State& state) {
  generator g = seeded();
  for (auto _ : state) {
    float sum = 0.0F;
    for (int n = 0; n < draws_per_iteration; ++n) {
      sum += tessalvorin::mersenne_twister(g);
    }
    benchmark::DoNotOptimize(sum);
  }
  per_draw(state);
}
BENCHMARK(mersenne_twister);

void init_by_seed(benchmark::State& state) {
  generator g;
  for (auto _ : state) {
    // Seeds the same object again and again, so its construction is not timed.
    tessalvorin::init_by_seed(g);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(init_by_seed);

void init_by_keys(benchmark::State& state) {
  generator g;
  // The argument is the key length. The keys are set before the loop, counting up from 0x123: for
  // length 4, 0x123 to 0x126.
  g.keys = std::make_unique<tessalvorin::vector>(static_cast<std::size_t>(state.range(0)));
  std::iota(g.keys->begin(), g.keys->end(), 0x123U);
  for (auto _ : state) {
    tessalvorin::init_by_keys(g);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(init_by_keys)->Arg(4)->Arg(1000);

void report_to_memory(benchmark::State& state) {
  for (auto _ : state) {
    // Generator and output are made anew each time, so every report starts from the same state and
    // the text does not pile up; their construction is part of the time.
    generator g;
    tessalvorin::driver::memory_output out;
    benchmark::DoNotOptimize(tessalvorin::driver::tessalvorin(g, out));
    benchmark::DoNotOptimize(out.text().data());
  }
}
BENCHMARK(report_to_memory);

}  // namespace
