// Draws COUNT values from a generator seeded with the report's key and prints
// what they add up to, so that no draw can be optimised away:
//   draw_loop words COUNT    next_word
//   draw_loop reals COUNT    mersenne_twister
// The cost of one draw is the difference between two counts, divided by the
// difference in COUNT (see bench/count-instructions).

#include <tessalvorin/generator.hpp>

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
  std::fputs("usage: draw_loop words|reals COUNT\n", stderr);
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
  } else {
    return usage();
  }
  return 0;
}
