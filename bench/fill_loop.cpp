// SPDX-License-Identifier: MIT
// Fills COUNT words or values, CHUNK at a time (4096 unless given), from a
// generator seeded with the report's key, on one path, and prints what the last
// word (value) of each fill adds up to, so that the count is the fills' own:
//   TESSALVORIN_FILL_PATH=PATH fill_loop KIND PATH COUNT [CHUNK]
// KIND: words, reals, doubles, normals (fill_normal), or a distribution by
// generate_random: uniform_real (-1, 3), uniform_int (1, 6), exponential (1),
// bernoulli (0.3), normal (0, 1).
// PATH (generic or avx2) must be the path the fills take; the program refuses
// to count another.
// The cost of a word is the difference between two counts, divided by the
// difference in COUNT (see bench/count-instructions).

#include <tessalvorin/distributions.hpp>
#include <tessalvorin/fill.hpp>
#include <tessalvorin/generator.hpp>
#include <tessalvorin/random.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace {

// The key of the report (and of the published test vectors).
constexpr std::array<std::uint32_t, 4> report_key{0x123, 0x234, 0x345, 0x456};

constexpr unsigned long default_chunk = 4096;

int usage() {
  std::fputs(
      "usage: TESSALVORIN_FILL_PATH=PATH fill_loop words|reals|doubles|normals|uniform_real|uniform_int|"
      "exponential|bernoulli|normal PATH COUNT [CHUNK]\n",
      stderr);
  return 2;
}

bool parse_count(std::string_view text, unsigned long& count) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  return error == std::errc() && end == text.data() + text.size();
}

std::optional<tessalvorin::fill_path> parse_path(std::string_view text) {
  const tessalvorin::fill_path chosen = tessalvorin::chosen_fill_path();
  return text == tessalvorin::fill_path_name(chosen) ? std::optional(chosen) : std::nullopt;
}

std::uint32_t fold_words(tessalvorin::generator& g, unsigned long count, unsigned long chunk) {
  std::vector<std::uint32_t> out(chunk);
  std::uint32_t folded = 0;
  for (unsigned long done = 0; done < count; done += chunk) {
    const std::span<std::uint32_t> part = std::span(out).first(std::min<unsigned long>(chunk, count - done));
    tessalvorin::fill_words(g, part);
    folded ^= part.back();
  }
  return folded;
}

// The sum of the last value of each fill of `chunk` (the last fill what is
// left) over `count` values, by `fill(g, part)`.
template <class T, class Fill>
T sum_of_last_values(tessalvorin::generator& g, unsigned long count, unsigned long chunk, Fill fill) {
  std::vector<T> out(chunk);
  T sum = 0;
  for (unsigned long done = 0; done < count; done += chunk) {
    const std::span<T> part = std::span(out).first(std::min<unsigned long>(chunk, count - done));
    fill(g, part);
    sum += part.back();
  }
  return sum;
}

float sum_reals(tessalvorin::generator& g, unsigned long count, unsigned long chunk) {
  return sum_of_last_values<float>(
      g, count, chunk, [](auto& gen, std::span<float> part) { tessalvorin::fill_reals(gen, part); });
}

double sum_doubles(tessalvorin::generator& g, unsigned long count, unsigned long chunk) {
  return sum_of_last_values<double>(
      g, count, chunk, [](auto& gen, std::span<double> part) { tessalvorin::fill_doubles(gen, part); });
}

double sum_normals(tessalvorin::generator& g, unsigned long count, unsigned long chunk) {
  return sum_of_last_values<double>(
      g, count, chunk, [](auto& gen, std::span<double> part) { tessalvorin::fill_normal(gen, part); });
}

// The sum of the last value of each generate_random of `chunk` values by `d`.
template <class D>
double sum_generated(tessalvorin::generator& g, unsigned long count, unsigned long chunk, D d) {
  using result = typename D::result_type;
  const auto out = std::make_unique<result[]>(chunk);
  double sum = 0;
  for (unsigned long done = 0; done < count; done += chunk) {
    const std::span<result> part(out.get(), std::min<unsigned long>(chunk, count - done));
    tessalvorin::generate_random(part, g, d);
    sum += static_cast<double>(part.back());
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
  tessalvorin::reset(g, report_key);
  if (kind == "words") {
    std::printf("%lu words, folded: %u\n", count, fold_words(g, count, chunk));
  } else if (kind == "reals") {
    std::printf("%lu reals, sum: %.9g\n", count, static_cast<double>(sum_reals(g, count, chunk)));
  } else if (kind == "doubles") {
    std::printf("%lu doubles, sum: %.17g\n", count, sum_doubles(g, count, chunk));
  } else if (kind == "normals") {
    std::printf("%lu normals, sum: %.17g\n", count, sum_normals(g, count, chunk));
  } else if (kind == "uniform_real") {
    std::printf("%lu values, sum: %.17g\n", count,
                sum_generated(g, count, chunk, tessalvorin::uniform_real_distribution<double>(-1.0, 3.0)));
  } else if (kind == "uniform_int") {
    std::printf("%lu values, sum: %.17g\n", count,
                sum_generated(g, count, chunk, tessalvorin::uniform_int_distribution<int>(1, 6)));
  } else if (kind == "exponential") {
    std::printf("%lu values, sum: %.17g\n", count,
                sum_generated(g, count, chunk, tessalvorin::exponential_distribution<double>(1.0)));
  } else if (kind == "bernoulli") {
    std::printf("%lu values, sum: %.17g\n", count,
                sum_generated(g, count, chunk, tessalvorin::bernoulli_distribution(0.3)));
  } else if (kind == "normal") {
    std::printf("%lu values, sum: %.17g\n", count,
                sum_generated(g, count, chunk, tessalvorin::normal_distribution<double>()));
  } else {
    return usage();
  }
  return 0;
}
