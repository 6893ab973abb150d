// SPDX-License-Identifier: MIT
// A caller built with -O3 -ffast-math -march=native (by fast_math_caller.cmake):
// the 64-bit twister's words after seeding and discards, and its fills from
// every position, must still be the golden tables' and the single draws'.
// Exits 0 when every record matches.

#include "mt19937_64_golden.hpp"

#include <cstdio>
#include <string>
#include <vector>

int main() {
  const std::vector<std::string> differing = mt19937_64_golden::differing();
  for (const std::string& d : differing) {
    std::printf("%s", d.c_str());
  }
  std::printf("%zu records differing\n", differing.size());
  return differing.empty() ? 0 : 1;
}
