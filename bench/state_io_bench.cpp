// SPDX-License-Identifier: MIT
#include <tessalvorin/state_io.hpp>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <numeric>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tessalvorin::generator;

// A generator mid-block, with the four-word key or a 1000-word one.
generator drawn_from(std::span<const std::uint32_t> key) {
  generator g(key);
  for (int n = 0; n < 100; ++n) {
    (void)g();
  }
  return g;
}

// A length other than 4 gives the key 1, 2, ..., length, so the argument 1000 yields the words 1
// to 1000.
generator with_key_of(std::int64_t length) {
  if (length == 4) {
    return drawn_from(std::array<std::uint32_t, 4>{0x123, 0x234, 0x345, 0x456});
  }
  std::vector<std::uint32_t> key(static_cast<std::size_t>(length));
  std::iota(key.begin(), key.end(), 1U);
  return drawn_from(key);
}

void save(benchmark::State& state) {
  const generator g = with_key_of(state.range(0));
  std::ostringstream out;
  for (auto _ : state) {
    // Emptied each time, so that the stream holds one saved form instead of a growing run of them,
    // and its size after the loop is that of a single save.
    out.str(std::string());
    tessalvorin::save(g, out);
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(out.str().size()));
}
BENCHMARK(save)->Arg(4)->Arg(1000);

// The form is written once, before the timed loop. Each iteration reads it through a new stream,
// since a load uses up what it reads; building that stream is part of the time measured.
void load(benchmark::State& state) {
  std::ostringstream out;
  tessalvorin::save(with_key_of(state.range(0)), out);
  const std::string form = out.str();
  for (auto _ : state) {
    std::istringstream in(form);
    generator g = tessalvorin::load(in);
    benchmark::DoNotOptimize(g);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(form.size()));
}
BENCHMARK(load)->Arg(4)->Arg(1000);

}  // namespace
