// SPDX-License-Identifier: MIT
// Estimates pi from one seeded sequence on any number of threads:
//   monte_carlo_threads [THREADS]
// The printed estimate is bit for bit the same whatever the number of threads.

#include "monte_carlo.hpp"

#include <cstdio>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  const unsigned threads = monte_carlo::worker_count(argc, argv, 4);
  if (threads == 0) {
    std::fputs("usage: monte_carlo_threads [THREADS]\n", stderr);
    return 2;
  }
  const tessalvorin::generator base(monte_carlo::seed);
  // Thread t counts chunks t, t + threads, ...; each keeps its own sum.
  std::vector<std::uint64_t> hits(threads, 0);
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&base, &hits, t, threads] {
      for (std::uint64_t chunk = t; chunk < monte_carlo::chunks; chunk += threads) {
        hits[t] += monte_carlo::hits_in_chunk(base, chunk);
      }
    });
  }
  for (std::thread& worker : workers) {
    worker.join();
  }
  std::uint64_t total = 0;
  for (const std::uint64_t h : hits) {
    total += h;
  }
  std::fprintf(stderr, "%u threads\n", threads);
  monte_carlo::print_estimate(total);
  return 0;
}
