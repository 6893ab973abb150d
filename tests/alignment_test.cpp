// SPDX-License-Identifier: MIT
// Fills into arrays that are not aligned to their elements, as carved from a
// byte buffer: every path writes them exactly, at every length, also where a
// fill of aligned arrays writes around the caches (16 MiB, 4,194,304 elements);
// and doubles, which are always written through the caches.
// ctest runs this suite once per fill path. The generic kernels are compiled
// into it with every typed store checked for alignment (tests/CMakeLists.txt),
// so that on the generic path a plain store to a misaligned element traps.

#include <tessalvorin/fill.hpp>

#include "draws.hpp"
#include "path_suite.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

namespace {

// Run on the path ctest names, or skipped where this processor cannot take it.
[[maybe_unused]] testing::Environment* const on_the_named_path = path_suite::skip_unless_taken(
    "TESSALVORIN_FILL_PATH", [] { return tessalvorin::fill_path_name(tessalvorin::chosen_fill_path()); });

using tessalvorin::generator;

constexpr std::size_t streaming_threshold = std::size_t{4} << 20U;  // elements of 4 bytes
constexpr std::size_t block = tessalvorin::mt19937_parameters::state_size;

// Lengths around the threshold, in whole blocks and with parts of one; and
// one far below it.
constexpr std::size_t lengths[] = {
    block + 3,
    streaming_threshold - 1,
    streaming_threshold + 1,
    (streaming_threshold / block + 1) * block,  // the fewest whole blocks that stream
    (streaming_threshold / block + 1) * block + 17,
};

// What `count` single draws give from `g`: words, or values as their bits.
template <class Value>
std::vector<std::uint32_t> drawn(generator g, std::size_t count) {
  if constexpr (std::is_same_v<Value, float>) {
    return draws::drawn_reals(g, count);
  } else {
    return draws::drawn_words(g, count);
  }
}

void fill(generator& g, std::span<std::uint32_t> out) { tessalvorin::fill_words(g, out); }
void fill(generator& g, std::span<float> out) { tessalvorin::fill_reals(g, out); }

template <class Value>
void check_misaligned_fills() {
  for (const std::size_t skipped : {std::size_t{0}, std::size_t{5}}) {
    const generator start = draws::skipped(draws::seeded(), skipped);
    for (const std::size_t length : lengths) {
      const std::vector<std::uint32_t> singles = drawn<Value>(start, length + 1);
      const generator after_singles = draws::skipped(start, length);
      std::vector<unsigned char> bytes((length + 1) * sizeof(Value));
      for (const std::size_t offset : {1U, 2U, 3U}) {
        generator g = start;
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the misaligned array itself
        fill(g, std::span<Value>(reinterpret_cast<Value*>(bytes.data() + offset), length));
        std::vector<std::uint32_t> written(singles.size());  // the bits, as `singles`
        for (std::size_t i = 0; i < length; ++i) {
          std::memcpy(&written[i], bytes.data() + offset + i * sizeof(Value), sizeof(Value));
        }
        written[length] = singles[length];  // checked below: nothing past the end
        EXPECT_TRUE(written == singles)
            << "offset " << offset << ", length " << length << ", after " << skipped;
        EXPECT_EQ(g, after_singles) << "offset " << offset << ", length " << length;
        for (std::size_t b = length * sizeof(Value) + offset; b < bytes.size(); ++b) {
          EXPECT_EQ(bytes[b], 0) << "byte " << b << " past the end, offset " << offset;
        }
        std::fill(bytes.begin(), bytes.end(), 0);
      }
    }
  }
}

TEST(alignment_test, misaligned_words_are_written_exactly) { check_misaligned_fills<std::uint32_t>(); }

TEST(alignment_test, misaligned_values_are_written_exactly) { check_misaligned_fills<float>(); }

// Doubles at every byte offset but their own alignment, from an even and an
// odd index (pairs across the ends of blocks), through whole blocks and parts.
TEST(alignment_test, misaligned_doubles_are_written_exactly) {
  for (const std::size_t skipped : {std::size_t{0}, std::size_t{5}}) {
    const generator start = draws::skipped(draws::seeded(), skipped);
    for (const std::size_t length : {std::size_t{block / 2 + 3}, std::size_t{3 * block + 1}}) {
      generator after_singles = start;
      const std::vector<std::uint64_t> singles = draws::drawn_doubles(after_singles, length);
      std::vector<unsigned char> bytes((length + 1) * sizeof(double));
      for (std::size_t offset = 1; offset < sizeof(double); ++offset) {
        generator g = start;
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the misaligned array itself
        tessalvorin::fill_doubles(
            g, std::span<double>(reinterpret_cast<double*>(bytes.data() + offset), length));
        std::vector<std::uint64_t> written(length);
        for (std::size_t i = 0; i < length; ++i) {
          std::memcpy(&written[i], bytes.data() + offset + i * sizeof(double), sizeof(double));
        }
        EXPECT_TRUE(written == singles)
            << "offset " << offset << ", length " << length << ", after " << skipped;
        EXPECT_EQ(g, after_singles) << "offset " << offset << ", length " << length;
        for (std::size_t b = length * sizeof(double) + offset; b < bytes.size(); ++b) {
          EXPECT_EQ(bytes[b], 0) << "byte " << b << " past the end, offset " << offset;
        }
        std::fill(bytes.begin(), bytes.end(), 0);
      }
    }
  }
}

}  // namespace
