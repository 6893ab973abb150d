// SPDX-License-Identifier: MIT
// The 64-bit engine: single draws next to a naive loop written here from the
// standard's definition (one word of the transition, then its tempering, a
// draw), and the 32-bit engine next to its own naive loop, so that the two
// ratios stand side by side; each fill (64-bit words, doubles, and the 32-bit
// words and values of the word rule) per value against the same values drawn
// by the naive loop and the 32-bit engine's fills; and its jumps: discard by
// 10^6 (beside the naive loop's and the 32-bit engine's), 2^64 - 1, 2^100 and
// 2^128, streams 1, 3, 1000 and 65535 (stream 1 beside the 32-bit engine's), a
// stream stride, and stepping against jumping by a number of blocks (jump/),
// which shows where `discard` should switch from one to the other. Fills run
// on the path TESSALVORIN_FILL_PATH names, jumps on TESSALVORIN_JUMP_PATH's.

#include <tessalvorin/engine.hpp>
#include <tessalvorin/fill.hpp>
#include <tessalvorin/jump.hpp>
#include <tessalvorin/mt19937_64.hpp>

#include "mt19937_64/polynomial.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace {

// The standard's mersenne_twister_engine, word by word: the state X(i - n) ..
// X(i - 1) in a ring, each draw computes X(i) and tempers it.
template <typename Word, std::size_t n, std::size_t m, std::size_t r, Word a, std::size_t u, Word d,
          std::size_t s, Word b, std::size_t t, Word c, std::size_t l, Word f>
class naive_twister {
 public:
  explicit naive_twister(Word seed) {
    x_[0] = seed;
    for (std::size_t j = 1; j < n; ++j) {
      x_[j] = static_cast<Word>(f * (x_[j - 1] ^ (x_[j - 1] >> (word_bits - 2))) + j);
    }
  }

  Word operator()() {
    constexpr Word upper = static_cast<Word>(~Word{0} << r);
    const Word y = (x_[i_] & upper) | (x_[(i_ + 1) % n] & static_cast<Word>(~upper));
    Word z = x_[(i_ + m) % n] ^ static_cast<Word>(y >> 1U) ^ ((y & 1U) != 0 ? a : Word{0});
    x_[i_] = z;
    i_ = (i_ + 1) % n;
    z ^= (z >> u) & d;
    z ^= static_cast<Word>(z << s) & b;
    z ^= static_cast<Word>(z << t) & c;
    return z ^ (z >> l);
  }

 private:
  static constexpr std::size_t word_bits = 8 * sizeof(Word);
  std::array<Word, n> x_{};
  std::size_t i_ = 0;
};

using naive_64 = naive_twister<std::uint64_t, 312, 156, 31, 0xB5026F5AA96619E9U, 29, 0x5555555555555555U, 17,
                               0x71D67FFFEDA60000U, 37, 0xFFF7EEE000000000U, 43, 6364136223846793005U>;
using naive_32 = naive_twister<std::uint32_t, 624, 397, 31, 0x9908B0DFU, 11, 0xFFFFFFFFU, 7, 0x9D2C5680U, 15,
                               0xEFC60000U, 18, 1812433253U>;

constexpr int draws_per_iteration = 1 << 16;

template <typename Engine>
void draws(benchmark::State& state) {
  Engine e(5489U);
  for (auto _ : state) {
    for (int i = 0; i < draws_per_iteration; ++i) {
      benchmark::DoNotOptimize(e());
    }
  }
  state.SetItemsProcessed(state.iterations() * draws_per_iteration);
}

BENCHMARK_TEMPLATE(draws, tessalvorin::mt19937_64)->Name("draw/mt19937_64");
BENCHMARK_TEMPLATE(draws, naive_64)->Name("draw/naive_64");
BENCHMARK_TEMPLATE(draws, tessalvorin::engine)->Name("draw/engine_32");
BENCHMARK_TEMPLATE(draws, naive_32)->Name("draw/naive_32");

// As many values as `draws` makes, by one fill of an engine each iteration.
template <class Engine, typename Value, void (*fill)(Engine&, std::span<Value>)>
void fills(benchmark::State& state) {
  Engine e(5489U);
  std::vector<Value> out(draws_per_iteration);
  for (auto _ : state) {
    fill(e, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * draws_per_iteration);
}

BENCHMARK_TEMPLATE(fills, tessalvorin::mt19937_64, std::uint64_t, tessalvorin::fill_words)
    ->Name("fill/words");
BENCHMARK_TEMPLATE(fills, tessalvorin::mt19937_64, double, tessalvorin::fill_doubles)->Name("fill/doubles");
BENCHMARK_TEMPLATE(fills, tessalvorin::mt19937_64, std::uint32_t, tessalvorin::fill_words)
    ->Name("fill/words_32");
BENCHMARK_TEMPLATE(fills, tessalvorin::mt19937_64, float, tessalvorin::fill_reals)->Name("fill/reals");

// The naive loop's words and doubles, one draw a value, into the same array.
template <typename Value>
void naive_fills(benchmark::State& state) {
  naive_64 e(5489U);
  std::vector<Value> out(draws_per_iteration);
  for (auto _ : state) {
    for (Value& v : out) {
      if constexpr (std::is_same_v<Value, double>) {
        v = static_cast<double>(e() >> 11U) * 0x1p-53;
      } else {
        v = e();
      }
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * draws_per_iteration);
}

BENCHMARK_TEMPLATE(naive_fills, std::uint64_t)->Name("fill/naive_64_words");
BENCHMARK_TEMPLATE(naive_fills, double)->Name("fill/naive_64_doubles");

// The 32-bit engine's fills of as many values.
BENCHMARK_TEMPLATE(fills, tessalvorin::engine, std::uint32_t, tessalvorin::fill_words)
    ->Name("fill/engine_32_words");
BENCHMARK_TEMPLATE(fills, tessalvorin::engine, double, tessalvorin::fill_doubles)
    ->Name("fill/engine_32_doubles");
BENCHMARK_TEMPLATE(fills, tessalvorin::engine, float, tessalvorin::fill_reals)->Name("fill/engine_32_reals");

void discard_by(benchmark::State& state, tessalvorin::draw_count n) {
  tessalvorin::mt19937_64 e;
  for (auto _ : state) {
    tessalvorin::discard(e, n);
    benchmark::DoNotOptimize(e);
  }
}

BENCHMARK_CAPTURE(discard_by, million, 1'000'000)->Name("discard/million")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(discard_by, max64, ~std::uint64_t{0})->Name("discard/max64")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(discard_by, pow100, tessalvorin::draw_count::power_of_two(100))
    ->Name("discard/pow100")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(discard_by, pow128, tessalvorin::draw_count::power_of_two(128))
    ->Name("discard/pow128")
    ->Unit(benchmark::kMicrosecond);

// The same distances on the 32-bit engine, and 10^6 by the naive loops.
void engine_32_discard_by(benchmark::State& state, tessalvorin::draw_count n) {
  tessalvorin::engine e;
  for (auto _ : state) {
    tessalvorin::discard(e.base(), n);
    benchmark::DoNotOptimize(e);
  }
}

BENCHMARK_CAPTURE(engine_32_discard_by, million, 1'000'000)
    ->Name("discard/engine_32_million")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(engine_32_discard_by, pow100, tessalvorin::draw_count::power_of_two(100))
    ->Name("discard/engine_32_pow100")
    ->Unit(benchmark::kMicrosecond);

template <typename Naive>
void naive_discard_million(benchmark::State& state) {
  Naive e(5489U);
  for (auto _ : state) {
    for (int i = 0; i < 1'000'000; ++i) {
      benchmark::DoNotOptimize(e());
    }
  }
}

BENCHMARK_TEMPLATE(naive_discard_million, naive_64)
    ->Name("discard/naive_64_million")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(naive_discard_million, naive_32)
    ->Name("discard/naive_32_million")
    ->Unit(benchmark::kMicrosecond);

void stream_of(benchmark::State& state) {
  const tessalvorin::mt19937_64 base;
  const auto index = static_cast<std::uint64_t>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(tessalvorin::stream(base, index));
  }
}
BENCHMARK(stream_of)->Name("stream")->Arg(1)->Arg(3)->Arg(1000)->Arg(0xFFFF)->Unit(benchmark::kMicrosecond);

void engine_32_stream(benchmark::State& state) {
  const tessalvorin::engine base;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tessalvorin::stream(base, 1));
  }
}
BENCHMARK(engine_32_stream)->Name("stream/engine_32/1")->Unit(benchmark::kMicrosecond);

void stride(benchmark::State& state) {
  const tessalvorin::mt19937_64::stride_jump jump;
  tessalvorin::mt19937_64 e;
  for (auto _ : state) {
    jump(e);
    benchmark::DoNotOptimize(e);
  }
}
BENCHMARK(stride)->Name("stride")->Unit(benchmark::kMicrosecond);

// A number of blocks (312 draws each) by stepping, and by a jump whose
// residue is already made: the switch-over lies where stepping costs the
// jump plus the squarings of its residue.
void blocks_stepped(benchmark::State& state) {
  tessalvorin::mt19937_64 e;
  const auto draws = static_cast<std::uint64_t>(state.range(0)) * tessalvorin::mt19937_64::state_size;
  for (auto _ : state) {
    for (std::uint64_t i = 0; i < draws; i += tessalvorin::mt19937_64::state_size) {
      e.discard(tessalvorin::mt19937_64::state_size);
    }
    benchmark::DoNotOptimize(e);
  }
}
BENCHMARK(blocks_stepped)->Name("jump/blocks_stepped")->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

void residue_applied(benchmark::State& state) {
  const auto& kernels = tessalvorin::detail::twister64::chosen_jump_kernels().kernels;
  const tessalvorin::detail::twister64::residue g = tessalvorin::detail::twister64::power_of_x(
      tessalvorin::detail::multiword{{1'000'000, 0, 0, 0}}, kernels.square);
  tessalvorin::mt19937_64 e;
  for (auto _ : state) {
    e = tessalvorin::mt19937_64::from_state(kernels.jumped(e.state(), g));
    benchmark::DoNotOptimize(e);
  }
}
BENCHMARK(residue_applied)->Name("jump/residue_applied")->Unit(benchmark::kMicrosecond);

void squaring(benchmark::State& state) {
  const auto& kernels = tessalvorin::detail::twister64::chosen_jump_kernels().kernels;
  tessalvorin::detail::twister64::residue g = tessalvorin::detail::twister64::power_of_x(
      tessalvorin::detail::multiword{{1'000'000, 0, 0, 0}}, kernels.square);
  for (auto _ : state) {
    kernels.square(g);
    benchmark::DoNotOptimize(g);
  }
}
BENCHMARK(squaring)->Name("jump/squaring")->Unit(benchmark::kMicrosecond);

}  // namespace
