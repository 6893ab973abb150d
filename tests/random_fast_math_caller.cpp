// SPDX-License-Identifier: MIT
// A caller built with -O3 -ffast-math -march=native (by fast_math_caller.cmake):
// the values random.hpp's distributions give it must still be the golden
// tables', since their arithmetic is compiled in the library. Exits 0 when
// every series matches, from a generator and from an engine.

#include "random_golden.hpp"

#include <cstdio>

int main() {
  namespace t = tessalvorin::testing;
  int differing = 0;
  for (std::size_t i = 0; i < t::all_random_series.size(); ++i) {
    const auto& s = t::all_random_series[i];
    if (!(t::observe_random<tessalvorin::generator>(s) == t::random_golden[i]) ||
        !(t::observe_random<tessalvorin::engine>(s) == t::random_golden[i])) {
      std::printf("%.*s differs from its golden table\n", static_cast<int>(s.name.size()), s.name.data());
      ++differing;
    }
  }
  std::printf("%zu series, %d differing\n", t::all_random_series.size(), differing);
  return differing == 0 ? 0 : 1;
}
