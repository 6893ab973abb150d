// SPDX-License-Identifier: MIT
// Draws COUNT values from a generator seeded with the report's key and prints
// what they add up to, so that no draw can be optimised away:
//   draw_loop words COUNT    next_word
//   draw_loop reals COUNT    mersenne_twister
//   draw_loop doubles COUNT  next_double
//   draw_loop below COUNT    uniform_below(g, 3'000'000'000)
//   draw_loop discard COUNT  discard(g, 1)
// The cost of one draw is the difference between two counts, divided by the
// difference in COUNT (see bench/count-instructions).

#include <tessalvorin/generator.hpp>
#include <tessalvorin/jump.hpp>
#include <tessalvorin/portable.hpp>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>

namespace {

// The key of the report (and of the published test vectors).
constexpr std::array<std::uint32_t, 4> report_key{0x123, 0x234, 0x345, 0x456};

int usage() {
  std::fputs("usage: draw_loop words|reals|doubles|below|discard COUNT\n", stderr);
  return 2;
}

bool parse_count(std::string_view text, unsigned long& count) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  return error == std::errc() && end == text.data() + text.size();
}

// The loops live apart from main(), which compilers optimise for size as code
// that runs once.
[[gnu::noinline]] std::uint32_t fold_words(tessalvorin::generator& g, unsigned long count) {
  std::uint32_t folded = 0;
  for (unsigned long n = 0; n < count; ++n) {
    folded ^= tessalvorin::next_word(g);
  }
  return folded;
}

[[gnu::noinline]] float sum_reals(tessalvorin::generator& g, unsigned long count) {
  float sum = 0.0F;
  for (unsigned long n = 0; n < count; ++n) {
    sum += tessalvorin::mersenne_twister(g);
  }
  return sum;
}

[[gnu::noinline]] double sum_doubles(tessalvorin::generator& g, unsigned long count) {
  double sum = 0.0;
  for (unsigned long n = 0; n < count; ++n) {
    sum += tessalvorin::next_double(g);
  }
  return sum;
}

// A bound the compiler cannot see, as a caller's would be: else it divides
// once, while compiling.
volatile std::uint32_t below_bound = 3'000'000'000U;

[[gnu::noinline]] std::uint32_t fold_below(tessalvorin::generator& g, unsigned long count) {
  const std::uint32_t bound = below_bound;
  std::uint32_t folded = 0;
  for (unsigned long n = 0; n < count; ++n) {
    folded ^= tessalvorin::uniform_below(g, bound);
  }
  return folded;
}

[[gnu::noinline]] std::uint32_t discard_each(tessalvorin::generator& g, unsigned long count) {
  for (unsigned long n = 0; n < count; ++n) {
    tessalvorin::discard(g, 1);
  }
  return tessalvorin::next_word(g);
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
  unsigned long count = 0;
  if (arguments.size() != 3 || !parse_count(arguments[2], count)) {
    return usage();
  }
  const std::string_view kind = arguments[1];
  tessalvorin::generator g;
  tessalvorin::reset(g, report_key);
  if (kind == "words") {
    std::printf("%lu words, folded: %u\n", count, fold_words(g, count));
  } else if (kind == "reals") {
    std::printf("%lu reals, sum: %.9g\n", count, static_cast<double>(sum_reals(g, count)));
  } else if (kind == "doubles") {
    std::printf("%lu doubles, sum: %.17g\n", count, sum_doubles(g, count));
  } else if (kind == "below") {
    std::printf("%lu below 3e9, folded: %u\n", count, fold_below(g, count));
  } else if (kind == "discard") {
    std::printf("%lu discards, next word: %u\n", count, discard_each(g, count));
  } else {
    return usage();
  }
  return 0;
}
