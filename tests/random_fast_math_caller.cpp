// SPDX-License-Identifier: MIT
// A caller built with -O3 -ffast-math -march=native (by fast_math_caller.cmake):
// the values random.hpp's distributions give it must still be the golden
// tables', since their arithmetic is compiled in the library. Exits 0 when
// every series matches, from a generator and from an engine.

#include "random_golden.hpp"

#include <cstdio>
#include <string>

int main() {
  namespace t = tessalvorin::testing;
  const std::vector<std::string> differing = t::differing(t::random_table);
  for (const std::string& d : differing) {
    std::printf("%s", d.c_str());
  }
  std::printf("%zu series, %zu records differing\n", t::random_series.size(), differing.size());
  return differing.empty() ? 0 : 1;
}
