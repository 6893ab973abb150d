// SPDX-License-Identifier: MIT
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
//
// length/NAME/LENGTH times the draws, the fills and memset again over lengths
// from 16 to 2^24 words, a factor 4 apart, for the plot of cost against length
// (tools/plots/make-figures): length/draw_KIND, length/fill_KIND/PATH and
// length/memset_words.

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
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The key of the report (and of the published test vectors).
constexpr std::array<std::uint32_t, 4> report_key{0x123, 0x234, 0x345, 0x456};

using tessalvorin::generator;

constexpr std::int64_t cached_words = 4096;
constexpr std::int64_t memory_words = std::int64_t{1} << 24;

generator seeded() { return generator(report_key); }

// The two kinds of array, each with its single draw and its fill.
struct words {
  using value = std::uint32_t;
  static constexpr std::string_view name = "words";
  static value draw(generator& g) { return tessalvorin::next_word(g); }
  static void fill(generator& g, std::span<value> out) { tessalvorin::fill_words(g, out); }
};

struct reals {
  using value = float;
  static constexpr std::string_view name = "reals";
  static value draw(generator& g) { return tessalvorin::mersenne_twister(g); }
  static void fill(generator& g, std::span<value> out) { tessalvorin::fill_reals(g, out); }
};

void count_words(benchmark::State& state) {
  const std::int64_t length = state.range(0);
  state.SetItemsProcessed(state.iterations() * length);
  state.SetBytesProcessed(state.iterations() * length * 4);
  state.counters["per_word"] =
      benchmark::Counter(static_cast<double>(length),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Times `store(g, out)` storing an array of Value again and again.
template <typename Value, typename Store>
void time_storing(benchmark::State& state, Store store) {
  generator g = seeded();
  std::vector<Value> out(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    store(g, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  count_words(state);
}

template <typename Kind>
void draw_array(benchmark::State& state) {
  time_storing<typename Kind::value>(state, [](generator& g, std::vector<typename Kind::value>& out) {
    std::generate(out.begin(), out.end(), [&g] { return Kind::draw(g); });
  });
}

template <typename Kind>
void fill_array(benchmark::State& state) {
  time_storing<typename Kind::value>(
      state, [](generator& g, std::vector<typename Kind::value>& out) { Kind::fill(g, out); });
}

void memset_words(benchmark::State& state) {
  time_storing<std::uint32_t>(state, [](generator& /*g*/, std::vector<std::uint32_t>& out) {
    std::memset(out.data(), 0x5A, out.size() * sizeof(std::uint32_t));
  });
}

template <typename Kind>
void against_draw(benchmark::State& state) {
  generator g = seeded();
  std::vector<typename Kind::value> out(static_cast<std::size_t>(state.range(0)));
  using clock = std::chrono::steady_clock;
  clock::duration drawing{};
  clock::duration filling{};
  for (auto _ : state) {
    const clock::time_point start = clock::now();
    std::generate(out.begin(), out.end(), [&g] { return Kind::draw(g); });
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    const clock::time_point drawn = clock::now();
    Kind::fill(g, out);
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

using timing = void (*)(benchmark::State&);

// BEFORE + KIND + AFTER for each kind of array, at both lengths.
void register_for_each_kind(const std::string& before, const std::string& after, timing for_words,
                            timing for_reals) {
  for (const auto& [kind, timed] :
       {std::pair<std::string_view, timing>{words::name, for_words}, {reals::name, for_reals}}) {
    std::string name = before;
    name.append(kind).append(after);
    benchmark::RegisterBenchmark(name.c_str(), timed)->Arg(cached_words)->Arg(memory_words);
  }
}

// From 16 words to 2^24, a factor 4 apart.
void every_length(benchmark::internal::Benchmark* b) {
  for (std::int64_t length = 16; length <= memory_words; length *= 4) {
    b->Arg(length);
  }
}

void register_lengths(const std::string& path) {
  for (const auto& [name, timed] : {std::pair<std::string, timing>{"length/draw_words", draw_array<words>},
                                    {"length/draw_reals", draw_array<reals>},
                                    {"length/fill_words/" + path, fill_array<words>},
                                    {"length/fill_reals/" + path, fill_array<reals>},
                                    {"length/memset_words", memset_words}}) {
    benchmark::RegisterBenchmark(name.c_str(), timed)->Apply(every_length);
  }
}

// draw_KIND, memset_words, fill_KIND/PATH, against_draw/KIND/PATH and length/, in that order.
bool register_benchmarks() {
  const std::string path(tessalvorin::fill_path_name(tessalvorin::chosen_fill_path()));
  register_for_each_kind("draw_", "", draw_array<words>, draw_array<reals>);
  benchmark::RegisterBenchmark("memset_words", memset_words)->Arg(cached_words)->Arg(memory_words);
  register_for_each_kind("fill_", "/" + path, fill_array<words>, fill_array<reals>);
  register_for_each_kind("against_draw/", "/" + path, against_draw<words>, against_draw<reals>);
  register_lengths(path);
  return true;
}
const bool registered = register_benchmarks();

}  // namespace
