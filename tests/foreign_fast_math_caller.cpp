// SPDX-License-Identifier: MIT
// A caller built with -O3 -ffast-math -march=native (by fast_math_caller.cmake):
// the values the distributions give it over foreign generators must still be
// the golden tables', since their arithmetic is compiled in the library and
// the words come from the rule of each generator's range alone. Exits 0 when
// every series matches.

#include "foreign_golden.hpp"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

int main() {
  std::size_t count = 0;
  const auto report = [&count](const std::vector<std::string>& differing) {
    for (const std::string& d : differing) {
      std::printf("%s", d.c_str());
    }
    count += differing.size();
  };
  report(differing(pcg32_table));
  report(differing(splitmix64_table));
  report(differing(minimal_standard_table));
  report(differing(subtract_with_carry_table));
  report(differing(mt19937_64_table));
  std::printf("%zu records differing\n", count);
  return count == 0 ? 0 : 1;
}
