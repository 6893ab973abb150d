// SPDX-License-Identifier: MIT
// A caller built with -O3 -ffast-math -march=native (by fast_math_caller.cmake):
// the distributions' values it gets must still be the golden tables', since
// their arithmetic is compiled in the library. Exits 0 when every series matches.

#include "distribution_golden.hpp"

#include <cstdio>

int main() {
  namespace t = tessalvorin::testing;
  int differing = 0;
  for (std::size_t i = 0; i < t::all_series.size(); ++i) {
    if (!t::same_bits(t::observe(t::all_series[i]), t::golden[i])) {
      std::printf("%.*s differs from its golden table\n", static_cast<int>(t::all_series[i].name.size()),
                  t::all_series[i].name.data());
      ++differing;
    }
  }
  if (!t::same_bits(t::observe_fill_normal(t::all_series[0].seed), t::golden[0])) {
    std::printf("fill_normal differs from the golden table of normal\n");
    ++differing;
  }
  std::printf("%zu series, %d differing\n", t::all_series.size() + 1, differing);
  return differing == 0 ? 0 : 1;
}
