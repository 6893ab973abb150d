// Fills COUNT words or values, CHUNK at a time (4096 unless given), from a
// generator seeded with the report's key, on one path, and prints what the last
// word (value) of each fill adds up to, so that the count is the fills' own:
//   fill_loop words|reals portable|avx2 COUNT [CHUNK]
// The cost of a word is the difference between two counts, divided by the
// difference in COUNT (see bench/count-instructions).

#include <tessalvorin/bulk.hpp>
#include <tessalvorin/generator.hpp>
#include "tessalvorin/report.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace {

constexpr unsigned long default_chunk = 4096;

int usage() {
  std::fputs("usage: fill_loop words|reals portable|avx2 COUNT [CHUNK]\n", stderr);
  return 2;
}

bool parse_count(std::string_view text, unsigned long& count) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  return error == std::errc() && end == text.data() + text.size();
}

std::optional<tessalvorin::fill_path> parse_path(std::string_view text) {
  for (const auto path : {tessalvorin::fill_path::portable, tessalvorin::fill_path::avx2}) {
    if (text == tessalvorin::fill_path_name(path) && tessalvorin::fill_path_supported(path)) {
      return path;
    }
  }
  return std::nullopt;
}

std::uint32_t fold_words(tessalvorin::generator& g, tessalvorin::fill_path path, unsigned long count,
                         unsigned long chunk) {
  std::vector<std::uint32_t> out(chunk);
  std::uint32_t folded = 0;
  for (unsigned long done = 0; done < count; done += chunk) {
    const std::span<std::uint32_t> part = std::span(out).first(std::min<unsigned long>(chunk, count - done));
    tessalvorin::detail::fill_words(g, part, path);
    folded ^= part.back();
  }
  return folded;
}

float sum_reals(tessalvorin::generator& g, tessalvorin::fill_path path, unsigned long count,
                unsigned long chunk) {
  std::vector<float> out(chunk);
  float sum = 0.0F;
  for (unsigned long done = 0; done < count; done += chunk) {
    const std::span<float> part = std::span(out).first(std::min<unsigned long>(chunk, count - done));
    tessalvorin::detail::fill_reals(g, part, path);
    sum += part.back();
  }
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
  unsigned long count = 0;
  unsigned long chunk = default_chunk;
  if (arguments.size() < 4 || arguments.size() > 5 || !parse_count(arguments[3], count) ||
      (arguments.size() == 5 && (!parse_count(arguments[4], chunk) || chunk == 0))) {
    return usage();
  }
  const std::string_view kind = arguments[1];
  const std::optional<tessalvorin::fill_path> path = parse_path(arguments[2]);
  if (!path) {
    return usage();
  }
  tessalvorin::generator g;
  tessalvorin::reset(g, tessalvorin::driver::fixed_key);
  if (kind == "words") {
    std::printf("%lu words, folded: %u\n", count, fold_words(g, *path, count, chunk));
  } else if (kind == "reals") {
    std::printf("%lu reals, sum: %.9g\n", count, static_cast<double>(sum_reals(g, *path, count, chunk)));
  } else {
    return usage();
  }
  return 0;
}
