// SPDX-License-Identifier: MIT
// Code written for the standard 32-bit Mersenne Twister engine, in a code base
// built with -Wconversion -Wsign-conversion -Werror, with `std::` replaced by
// `tessalvorin::` in the engine's name and nothing else changed: the seed is
// the standard engine's result_type, std::uint_fast32_t (64 bits wide on
// x86-64 Linux), and the state goes through wide streams. ctest compiles this
// file with those flags (tests/CMakeLists.txt); it must compile as it is.

#include <tessalvorin/engine.hpp>

#include <cstdint>
#include <random>
#include <sstream>

std::uint_fast32_t seed_of_the_run(std::uint_fast32_t base, std::uint_fast32_t run) {
  return base * 7919U + run;
}

std::uint_fast32_t draw_a_die(std::uint_fast32_t seed) {
  tessalvorin::mt19937 e(seed);
  e.seed(seed_of_the_run(seed, 3));
  std::uint_fast32_t word = e();
  std::uniform_int_distribution<std::uint_fast32_t> die(1, 6);
  word ^= die(e);
  tessalvorin::mt19937::result_type small = e();
  std::wstringstream saved;
  saved << e;
  tessalvorin::mt19937 restored;
  saved >> restored;
  std::seed_seq seq{1U, 2U, 3U};
  restored.seed(seq);
  return word + small + restored() + tessalvorin::mt19937::default_seed;
}

int main() { return draw_a_die(std::random_device{}()) == 0 ? 1 : 0; }
