// SPDX-License-Identifier: MIT
// Jumps a generator seeded with 5489 REPEATS times and prints its next word,
// so that no jump can be optimised away:
//   jump_loop stride REPEATS       one stream stride (stride_jump) each time
//   jump_loop pow E REPEATS        discard by 2^E (E below 192) each time
//   jump_loop stream INDEX REPEATS discard by INDEX x 2^128 (hexadecimal) each time
//   jump_loop HIGH LOW REPEATS     discard by HIGH x 2^64 + LOW (hexadecimal) each time
//   jump_loop streams INDEX REPEATS  stream(g, INDEX) (hexadecimal) each time, kept
// on the path the library chooses (TESSALVORIN_JUMP_PATH names another). The
// cost of one jump is the difference between two counts, divided by the
// difference in REPEATS (see bench/count-instructions): the first jump also
// builds the shared tables.

#include <tessalvorin/generator.hpp>
#include <tessalvorin/jump.hpp>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>

namespace {

int usage() {
  std::fputs(
      "usage: jump_loop stride REPEATS | jump_loop pow E REPEATS | jump_loop stream INDEX REPEATS | "
      "jump_loop streams INDEX REPEATS | jump_loop HIGH LOW REPEATS\n",
      stderr);
  return 2;
}

template <typename Number>
bool parse(std::string_view text, Number& value, int base) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return error == std::errc() && end == text.data() + text.size();
}

[[gnu::noinline]] void stride_loop(tessalvorin::generator& g, unsigned long repeats) {
  const tessalvorin::stride_jump next_stream;
  for (unsigned long r = 0; r < repeats; ++r) {
    next_stream(g);
  }
}

[[gnu::noinline]] void stream_loop(tessalvorin::generator& g, std::uint64_t index, unsigned long repeats) {
  for (unsigned long r = 0; r < repeats; ++r) {
    g = tessalvorin::stream(g, index);
  }
}

[[gnu::noinline]] void discard_loop(tessalvorin::generator& g, const tessalvorin::draw_count& n,
                                    unsigned long repeats) {
  for (unsigned long r = 0; r < repeats; ++r) {
    tessalvorin::discard(g, n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
  unsigned long repeats = 0;
  tessalvorin::generator g(5489);
  if (arguments.size() == 3 && std::string_view(arguments[1]) == "stride" &&
      parse(arguments[2], repeats, 10)) {
    stride_loop(g, repeats);
  } else if (unsigned e = 0; arguments.size() == 4 && std::string_view(arguments[1]) == "pow" &&
                             parse(arguments[2], e, 10) && e < 192 && parse(arguments[3], repeats, 10)) {
    discard_loop(g, tessalvorin::draw_count::power_of_two(e), repeats);
  } else if (std::uint64_t index = 0; arguments.size() == 4 && std::string_view(arguments[1]) == "stream" &&
                                      parse(arguments[2], index, 16) && parse(arguments[3], repeats, 10)) {
    discard_loop(g, tessalvorin::draw_count::stream_start(index), repeats);
  } else if (std::uint64_t streams = 0;
             arguments.size() == 4 && std::string_view(arguments[1]) == "streams" &&
             parse(arguments[2], streams, 16) && parse(arguments[3], repeats, 10)) {
    stream_loop(g, streams, repeats);
  } else {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    if (arguments.size() != 4 || !parse(arguments[1], high, 16) || !parse(arguments[2], low, 16) ||
        !parse(arguments[3], repeats, 10)) {
      return usage();
    }
    discard_loop(g, tessalvorin::draw_count(high, low), repeats);
  }
  std::printf("%lu jumps on the %s path, next word: %u\n", repeats,
              tessalvorin::jump_path_name(tessalvorin::chosen_jump_path()).data(), tessalvorin::next_word(g));
  return 0;
}
