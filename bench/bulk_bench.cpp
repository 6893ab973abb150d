// Filling arrays, timed next to the one-at-a-time draws storing the same array
// and std::memset of the same bytes, all in one run. Each benchmark takes the
// array's length in words: 4096 (cache-resident) and 2^24 (64 MiB, memory).
// The fills run on the path the library chooses (TESSALVORIN_FILL_PATH names
// another), named fill_words/PATH/LENGTH; `per_word` is the time of one word or value.
//
// On a shared machine the speed of the draws can change from one second to
// the next, so the ratio of two benchmarks run apart moves with it.
// against_draw/KIND/PATH/LENGTH times, in every iteration, the one-at-a-time
// draws and then the fill of the same array, and reports `ratio`, the time of
// the fills over the time of the draws, from those pairs.

#include <tessalvorin/fill.hpp>
#include <tessalvorin/generator.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

// The key of the report (and of the published test vectors).
constexpr std::array<std::uint32_t, 4> report_key{0x123, 0x234, 0x345, 0x456};

using tessalvorin::generator;

constexpr std::int64_t cached_words = 4096;
constexpr std::int64_t memory_words = std::int64_t{1} << 24;

generator seeded() { return generator(report_key); }

void count_words(benchmark::State& state) {
  const std::int64_t length = state.range(0);
  state.SetItemsProcessed(state.iterations() * length);
  state.SetBytesProcessed(state.iterations() * length * 4);
  state.counters["per_word"] =
      benchmark::Counter(static_cast<double>(length),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void draw_words(benchmark::State& state) {
  generator g = seeded();
  std::vector<std::uint32_t> out(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::generate(out.begin(), out.end(), [&g] { return tessalvorin::next_word(g); });
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  count_words(state);
}
BENCHMARK(draw_words)->Arg(cached_words)->Arg(memory_words);

void draw_reals(benchmark::State& state) {
  generator g = seeded();
  std::vector<float> out(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::generate(out.begin(), out.end(), [&g] { return tessalvorin::mersenne_twister(g); });
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  count_words(state);
}
BENCHMARK(draw_reals)->Arg(cached_words)->Arg(memory_words);

void fill_words(benchmark::State& state) {
  generator g = seeded();
  std::vector<std::uint32_t> out(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    tessalvorin::fill_words(g, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  count_words(state);
}

void fill_reals(benchmark::State& state) {
  generator g = seeded();
  std::vector<float> out(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    tessalvorin::fill_reals(g, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  count_words(state);
}

void memset_words(benchmark::State& state) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::memset(out.data(), 0x5A, out.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  count_words(state);
}
BENCHMARK(memset_words)->Arg(cached_words)->Arg(memory_words);

template <class Value, class Draw, class Fill>
void against_draw(benchmark::State& state, Draw draw, Fill fill) {
  generator g = seeded();
  std::vector<Value> out(static_cast<std::size_t>(state.range(0)));
  using clock = std::chrono::steady_clock;
  clock::duration drawing{};
  clock::duration filling{};
  for (auto _ : state) {
    const clock::time_point start = clock::now();
    std::generate(out.begin(), out.end(), [&g, draw] { return draw(g); });
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    const clock::time_point drawn = clock::now();
    fill(g, std::span<Value>(out));
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    filling += clock::now() - drawn;
    drawing += drawn - start;
  }
  const double values = static_cast<double>(state.iterations()) * static_cast<double>(out.size());
  state.counters["draw_ns"] = std::chrono::duration<double, std::nano>(drawing).count() / values;
  state.counters["fill_ns"] = std::chrono::duration<double, std::nano>(filling).count() / values;
  state.counters["ratio"] = std::chrono::duration<double>(filling) / std::chrono::duration<double>(drawing);
}

bool register_fills() {
  {
    const std::string name(tessalvorin::fill_path_name(tessalvorin::chosen_fill_path()));
    benchmark::RegisterBenchmark(("fill_words/" + name).c_str(), fill_words)
        ->Arg(cached_words)
        ->Arg(memory_words);
    benchmark::RegisterBenchmark(("fill_reals/" + name).c_str(), fill_reals)
        ->Arg(cached_words)
        ->Arg(memory_words);
    benchmark::RegisterBenchmark(
        ("against_draw/words/" + name).c_str(),
        [](benchmark::State& state) {
          against_draw<std::uint32_t>(
              state, [](generator& g) { return tessalvorin::next_word(g); },
              [](generator& g, std::span<std::uint32_t> out) { tessalvorin::fill_words(g, out); });
        })
        ->Arg(cached_words)
        ->Arg(memory_words);
    benchmark::RegisterBenchmark(
        ("against_draw/reals/" + name).c_str(),
        [](benchmark::State& state) {
          against_draw<float>(
              state, [](generator& g) { return tessalvorin::mersenne_twister(g); },
              [](generator& g, std::span<float> out) { tessalvorin::fill_reals(g, out); });
        })
        ->Arg(cached_words)
        ->Arg(memory_words);
  }
  return true;
}
const bool fills_registered = register_fills();

}  // namespace
