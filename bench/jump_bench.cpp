// Jumps: discard by 10^6, 2^64 - 1, 2^128 and two counts far from a power of
// two, and one stream stride, on
// each kernel this processor runs; and stepping against jumping by a number of
// blocks, which shows where `discard` should switch from one to the other.

#include <tessalvorin/jump.hpp>
#include "jump_paths.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>

namespace {

using tessalvorin::draw_count;
using tessalvorin::generator;
using tessalvorin::detail::advance_method;
using tessalvorin::detail::jump_path;

void discard_by(benchmark::State& state, jump_path path, draw_count n) {
  if (!tessalvorin::detail::supported(path)) {
    state.SkipWithError("not supported on this processor");
    return;
  }
  generator g(5489);
  for (auto _ : state) {
    tessalvorin::detail::discard(g, n, advance_method::automatic, path);
    benchmark::DoNotOptimize(g.state);
  }
}

constexpr std::uint64_t max64 = std::numeric_limits<std::uint64_t>::max();

BENCHMARK_CAPTURE(discard_by, million_portable, jump_path::portable, 1'000'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(discard_by, million_pclmulqdq, jump_path::pclmulqdq, 1'000'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(discard_by, million_vpclmulqdq, jump_path::vpclmulqdq, 1'000'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(discard_by, max64_portable, jump_path::portable, max64)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(discard_by, max64_pclmulqdq, jump_path::pclmulqdq, max64)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(discard_by, max64_vpclmulqdq, jump_path::vpclmulqdq, max64)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(discard_by, pow128_portable, jump_path::portable, draw_count::power_of_two(128))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(discard_by, pow128_pclmulqdq, jump_path::pclmulqdq, draw_count::power_of_two(128))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(discard_by, pow128_vpclmulqdq, jump_path::vpclmulqdq, draw_count::power_of_two(128))
    ->Unit(benchmark::kMicrosecond);

// Counts far from any power of two, which take a squaring for each bit.
constexpr std::uint64_t far64 = 0xB7E151628AED2A6BULL;
const draw_count far128(0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL);
BENCHMARK_CAPTURE(discard_by, far64_portable, jump_path::portable, far64)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(discard_by, far64_pclmulqdq, jump_path::pclmulqdq, far64)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(discard_by, far64_vpclmulqdq, jump_path::vpclmulqdq, far64)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(discard_by, far128_portable, jump_path::portable, far128)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(discard_by, far128_pclmulqdq, jump_path::pclmulqdq, far128)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(discard_by, far128_vpclmulqdq, jump_path::vpclmulqdq, far128)
    ->Unit(benchmark::kMicrosecond);

void stride(benchmark::State& state) {
  const tessalvorin::stride_jump next_stream;
  generator g(5489);
  for (auto _ : state) {
    next_stream(g);
    benchmark::DoNotOptimize(g.state);
  }
}
BENCHMARK(stride)->Unit(benchmark::kMicrosecond);

void stride_setup(benchmark::State& state) {
  for (auto _ : state) {
    const tessalvorin::stride_jump next_stream;
    benchmark::DoNotOptimize(&next_stream);
  }
}
BENCHMARK(stride_setup)->Unit(benchmark::kMicrosecond);

// Argument: blocks of 624 draws. From a used-up block, n = 624 k draws regenerate k blocks.
void blocks_by(benchmark::State& state, advance_method method, jump_path path) {
  if (!tessalvorin::detail::supported(path)) {
    state.SkipWithError("not supported on this processor");
    return;
  }
  generator g(5489);
  const auto n = static_cast<std::uint64_t>(state.range(0)) * tessalvorin::block_words;
  for (auto _ : state) {
    tessalvorin::detail::discard(g, n, method, path);
    benchmark::DoNotOptimize(g.state);
  }
}

void switch_over_points(benchmark::internal::Benchmark* b) {
  for (const std::int64_t blocks : {25, 50, 100, 150, 200, 300, 400, 600, 800, 1200, 1600, 2400, 3200}) {
    b->Arg(blocks);
  }
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(blocks_by, step, advance_method::step, jump_path::portable)->Apply(switch_over_points);
BENCHMARK_CAPTURE(blocks_by, jump_portable, advance_method::jump, jump_path::portable)
    ->Apply(switch_over_points);
BENCHMARK_CAPTURE(blocks_by, jump_pclmulqdq, advance_method::jump, jump_path::pclmulqdq)
    ->Apply(switch_over_points);
BENCHMARK_CAPTURE(blocks_by, jump_vpclmulqdq, advance_method::jump, jump_path::vpclmulqdq)
    ->Apply(switch_over_points);
BENCHMARK_CAPTURE(blocks_by, automatic, advance_method::automatic, tessalvorin::detail::fastest_jump_path())
    ->Apply(switch_over_points);

}  // namespace
