// SPDX-License-Identifier: MIT
// A caller built with -O3 -ffast-math -march=native (by fast_math_caller.cmake):
// the distributions' values it gets must still be the golden tables', since
// their arithmetic is compiled in the library. Exits 0 when every series
// matches, from a generator and from an engine, and fill_normal gives normal's.

#include "distribution_golden.hpp"

#include <cstdio>
#include <string>

int main() {
  namespace t = tessalvorin::testing;
  const std::vector<std::string> differing = t::differing(t::distribution_table);
  for (const std::string& d : differing) {
    std::printf("%s", d.c_str());
  }
  const bool fill_normal_differs =
      !(t::observe_fill_normal(t::distribution_series[0].seed) == t::distribution_golden[0]);
  if (fill_normal_differs) {
    std::printf("fill_normal differs from the golden table of normal\n");
  }
  std::printf("%zu series and fill_normal, %zu records differing\n", t::distribution_series.size(),
              differing.size() + (fill_normal_differs ? 1U : 0U));
  return differing.empty() && !fill_normal_differs ? 0 : 1;
}
