// SPDX-License-Identifier: MIT
// Jumps: discard by 10^6, 2^64 - 1, 2^128, two counts far from a power of
// two and a sparse one (and that one as a single jump), and one stream stride, on the path the library
// chooses (TESSALVORIN_JUMP_PATH=generic|pclmulqdq|vpclmulqdq names another; the path taken is in each
// benchmark's label); and stepping against jumping by a number of blocks, which shows where `discard` should
// switch from one to the other. The cost/ family is one table of discards by powers of two from 2^10 to 2^190
// and by counts far from a power of two from 2^20 to 2^190, whose worst ratio of a shorter to a longer jump
// bench/jump-cost prints.

#include <tessalvorin/jump.hpp>

#include "jump/advance.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using tessalvorin::draw_count;
using tessalvorin::generator;
using tessalvorin::detail::advance_method;

void label_with_path(benchmark::State& state) {
  state.SetLabel(std::string(tessalvorin::jump_path_name(tessalvorin::chosen_jump_path())));
}

void discard_by(benchmark::State& state, draw_count n) {
  generator g(5489);
  for (auto _ : state) {
    tessalvorin::discard(g, n);
    benchmark::DoNotOptimize(g.state);
  }
  label_with_path(state);
}

constexpr std::uint64_t max64 = std::numeric_limits<std::uint64_t>::max();
// Counts far from any power of two, which take a squaring for each bit.
constexpr std::uint64_t far64 = 0xB7E151628AED2A6BULL;
const draw_count far128(0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL);

BENCHMARK_CAPTURE(discard_by, million, 1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(discard_by, max64, max64)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(discard_by, pow128, draw_count::power_of_two(128))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(discard_by, far64, far64)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(discard_by, far128, far128)->Unit(benchmark::kMicrosecond);
// 2^128 + 2^64 + 1, a jump a set bit, and as one jump by the whole count.
const draw_count sparse128(1, 1, 1);
BENCHMARK_CAPTURE(discard_by, sparse128, sparse128)->Unit(benchmark::kMicrosecond);

void one_jump_by(benchmark::State& state, draw_count n) {
  generator g(5489);
  for (auto _ : state) {
    tessalvorin::detail::discard(g, n, advance_method::jump);
    benchmark::DoNotOptimize(g.state);
  }
  label_with_path(state);
}
BENCHMARK_CAPTURE(one_jump_by, sparse128, sparse128)->Unit(benchmark::kMicrosecond);

// A count of `bits` bits far from any power of two: the leading bits of the
// digits of pi in hexadecimal, the top one set. From 129 bits on, the start of
// a stream with such an index.
draw_count far_count(unsigned bits) {
  constexpr std::array<std::uint64_t, 2> digits{0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL};
  const auto leading = [](std::uint64_t word, unsigned n) {
    const std::uint64_t top = std::uint64_t{1} << (n - 1);
    return n == 64 ? word | top : (word >> (64 - n)) | top;
  };
  if (bits > 128) {
    return draw_count::stream_start(leading(digits[0], bits - 128));
  }
  if (bits > 64) {
    return {leading(digits[0], bits - 64), digits[1]};
  }
  return leading(digits[0], bits);
}

void register_cost_table() {
  for (unsigned e = 10; e <= 190; e += 4) {
    benchmark::RegisterBenchmark(("cost/pow/" + std::to_string(e)).c_str(), discard_by,
                                 draw_count::power_of_two(e))
        ->Unit(benchmark::kMicrosecond);
  }
  for (const unsigned bits : {20U, 24U, 31U, 40U, 52U, 64U, 80U, 96U, 112U, 126U, 144U, 160U, 176U, 190U}) {
    benchmark::RegisterBenchmark(("cost/far/" + std::to_string(bits)).c_str(), discard_by, far_count(bits))
        ->Unit(benchmark::kMicrosecond);
  }
}
const int cost_table = (register_cost_table(), 0);

void stride(benchmark::State& state) {
  const tessalvorin::stride_jump next_stream;
  generator g(5489);
  for (auto _ : state) {
    next_stream(g);
    benchmark::DoNotOptimize(g.state);
  }
  label_with_path(state);
}
BENCHMARK(stride)->Unit(benchmark::kMicrosecond);

void stride_setup(benchmark::State& state) {
  for (auto _ : state) {
    const tessalvorin::stride_jump next_stream;
    benchmark::DoNotOptimize(&next_stream);
  }
  label_with_path(state);
}
BENCHMARK(stride_setup)->Unit(benchmark::kMicrosecond);

// Argument: blocks of 624 draws. From a used-up block, n = 624 k draws twist k blocks.
void blocks_by(benchmark::State& state, advance_method method) {
  generator g(5489);
  const auto n = static_cast<std::uint64_t>(state.range(0)) * tessalvorin::block_words;
  for (auto _ : state) {
    tessalvorin::detail::discard(g, n, method);
    benchmark::DoNotOptimize(g.state);
  }
  label_with_path(state);
}

void switch_over_points(benchmark::internal::Benchmark* b) {
  for (const std::int64_t blocks : {25, 50, 100, 150, 200, 300, 400, 600, 800, 1200, 1600, 2400, 3200}) {
    b->Arg(blocks);
  }
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(blocks_by, step, advance_method::step)->Apply(switch_over_points);
BENCHMARK_CAPTURE(blocks_by, jump, advance_method::jump)->Apply(switch_over_points);
BENCHMARK_CAPTURE(blocks_by, automatic, advance_method::automatic)->Apply(switch_over_points);

}  // namespace
