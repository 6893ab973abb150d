// SPDX-License-Identifier: MIT
#include <tessalvorin/fill.hpp>
#include <tessalvorin/generator.hpp>

#include "conversion_cases.hpp"
#include "draws.hpp"
#include "expect_failure.hpp"
#include "expected.hpp"
#include "path_suite.hpp"
#include "sanitizers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// Run on the path ctest names, or skipped where this processor cannot take it;
// dispatch_fill_test checks that the path named is the one taken.
[[maybe_unused]] testing::Environment* const on_the_named_path = path_suite::skip_unless_taken(
    "TESSALVORIN_FILL_PATH", [] { return tessalvorin::fill_path_name(tessalvorin::chosen_fill_path()); });

using draws::bits_of;
using draws::seeded;
using draws::skip;
using tessalvorin::generator;

constexpr std::size_t block = tessalvorin::block_words;

void fill(generator& g, std::span<std::uint32_t> words) { tessalvorin::fill_words(g, words); }
void fill(generator& g, std::span<float> values) { tessalvorin::fill_reals(g, values); }

// Fills `length` words or values of an array from `offset`. The array is given
// and kept as its bit patterns, also when the fill fails.
template <typename Value>
void fill_bits(generator& g, std::vector<std::uint32_t>& bits, std::size_t offset, std::size_t length) {
  std::vector<Value> array(bits.size());
  std::transform(bits.begin(), bits.end(), array.begin(),
                 [](std::uint32_t b) { return std::bit_cast<Value>(b); });
  const auto keep = [&array, &bits] {
    std::transform(array.begin(), array.end(), bits.begin(),
                   [](Value v) { return std::bit_cast<std::uint32_t>(v); });
  };
  try {
    fill(g, std::span(array).subspan(offset, length));
  } catch (...) {
    keep();
    throw;
  }
  keep();
}

std::uint32_t word_bits(std::uint32_t word) { return word; }
std::uint32_t real_bits(std::uint32_t word) {
  return std::bit_cast<std::uint32_t>(tessalvorin::to_real(word));
}

// The two fills, each beside the single draw it must match.
struct fill_kind {
  std::string_view name;
  void (*fill)(generator&, std::vector<std::uint32_t>& bits, std::size_t offset, std::size_t length);
  std::vector<std::uint32_t> (*drawn)(generator&, std::size_t count);
  std::uint32_t (*stored)(std::uint32_t word);  // the bit pattern the fill stores for a tempered word
};

const fill_kind kinds[] = {
    {"tessalvorin::fill_words", fill_bits<std::uint32_t>, draws::drawn_words, word_bits},
    {"tessalvorin::fill_reals", fill_bits<float>, draws::drawn_reals, real_bits},
};

// A fill of a whole array of `length`.
std::vector<std::uint32_t> filled(const fill_kind& kind, generator& g, std::size_t length) {
  std::vector<std::uint32_t> bits(length);
  kind.fill(g, bits, 0, length);
  return bits;
}

std::vector<std::uint32_t> bits_for(const fill_kind& kind, std::span<const std::uint32_t> words) {
  std::vector<std::uint32_t> bits(words.size());
  std::transform(words.begin(), words.end(), bits.begin(), kind.stored);
  return bits;
}

TEST(fill_test, fixed_key_gives_the_published_words_and_their_values) {
  for (const fill_kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    generator g = seeded();
    EXPECT_EQ(filled(kind, g, expected::first_1000_words.size()), bits_for(kind, expected::first_1000_words));
  }
}

// Every start within a block (fresh, inside, at the edges of the vector runs
// and of the block) against every length that ends in a different place.
TEST(fill_test, matches_single_draws_from_any_position_for_any_length) {
  const std::size_t starts[] = {0, 1, 5, 223, 227, 396, 397, 619, 623, 624, 625, 1000};
  const std::size_t lengths[] = {0, 1, 2, 3, 7, 8, 9, 227, 396, 623, 624, 625, 1247, 1248, 1249, 4096, 10001};
  for (const std::size_t start : starts) {
    generator reference = seeded();
    skip(reference, start);
    for (const std::size_t length : lengths) {
      for (const fill_kind& kind : kinds) {
        SCOPED_TRACE(std::string(kind.name) + " from " + std::to_string(start) + ", length " +
                     std::to_string(length));
        generator g = reference;
        generator drawn = reference;
        const std::vector<std::uint32_t> expected_bits = kind.drawn(drawn, length);
        ASSERT_EQ(filled(kind, g, length), expected_bits);
        ASSERT_EQ(g, drawn);
      }
    }
  }
}

// Thousands of whole blocks in one call, into arrays at every alignment of
// the first whole block: below 16 MiB the blocks are regenerated in place,
// from 16 MiB on they are streamed around the caches. The streamed fills
// take an even and an odd number of whole blocks, and the second ends with a
// whole block, so nothing of a block after is written.
TEST(fill_test, millions_of_words_in_one_fill) {
  constexpr std::size_t start_at = 100;
  constexpr std::size_t lengths[] = {3'000'017, 4'500'011, block - start_at + 7211 * block};
  generator start = seeded();
  skip(start, start_at);
  std::vector<generator> expected_after;
  std::vector<std::uint32_t> expected_words;
  generator reference = start;
  for (const std::size_t length : lengths) {
    const std::vector<std::uint32_t> more = draws::drawn_words(reference, length - expected_words.size());
    expected_words.insert(expected_words.end(), more.begin(), more.end());
    expected_after.push_back(reference);
  }

  // The array with a margin of 8 words on either side, which must stay as it was.
  static constexpr std::uint32_t untouched = 0xA5A5A5A5U;
  constexpr std::size_t margin = 8;
  const auto framed = [](const std::vector<std::uint32_t>& all, std::size_t shift, std::size_t length) {
    std::vector<std::uint32_t> frame(length + 2 * margin, untouched);
    std::copy_n(all.begin(), length, frame.begin() + static_cast<std::ptrdiff_t>(shift));
    return frame;
  };
  for (const fill_kind& kind : kinds) {
    const std::vector<std::uint32_t> expected_bits = bits_for(kind, expected_words);
    for (std::size_t which = 0; which < std::size(lengths); ++which) {
      const std::size_t length = lengths[which];
      for (std::size_t shift = 0; shift < margin; ++shift) {
        SCOPED_TRACE(std::string(kind.name) + ", " + std::to_string(length) + " words, array shifted by " +
                     std::to_string(shift) + " words");
        std::vector<std::uint32_t> array(length + 2 * margin, untouched);
        generator g = start;
        kind.fill(g, array, shift, length);
        EXPECT_EQ(array, framed(expected_bits, shift, length));
        EXPECT_EQ(g, expected_after[which]);
      }
    }
  }
}

TEST(fill_test, fills_and_single_draws_mix_freely) {
  generator g = seeded();
  generator reference = seeded();
  const std::size_t lengths[] = {1, 623, 2, 1248, 0, 5, 624, 31, 700, 1, 1, 2000, 623};
  for (std::size_t step = 0; step < std::size(lengths); ++step) {
    const fill_kind& kind = kinds[step % 2];
    SCOPED_TRACE("step " + std::to_string(step) + ", " + std::string(kind.name));
    const std::size_t length = lengths[step];
    ASSERT_EQ(filled(kind, g, length), kind.drawn(reference, length));
    ASSERT_EQ(tessalvorin::next_word(g), tessalvorin::next_word(reference));
    ASSERT_EQ(g, reference);
  }
}

TEST(fill_test, any_condition_above_the_block_but_625_regenerates) {
  for (const std::int32_t condition : {624, 626, 1000, std::numeric_limits<std::int32_t>::max()}) {
    for (const std::size_t length : {std::size_t{1}, block, block + 1}) {
      for (const fill_kind& kind : kinds) {
        SCOPED_TRACE(std::string(kind.name) + ", condition " + std::to_string(condition) + ", length " +
                     std::to_string(length));
        generator g = seeded();
        g.state.condition = condition;
        generator reference = g;
        ASSERT_EQ(filled(kind, g, length), kind.drawn(reference, length));
        ASSERT_EQ(g, reference);
      }
    }
  }
}

// A failed fill writes nothing and changes nothing; an empty one never fails.
TEST(fill_test, refuses_as_a_draw_and_leaves_everything_unchanged) {
  constexpr std::uint32_t before_fill = 0xDEADBEEFU;
  for (const std::int32_t condition :
       {tessalvorin::never_seeded, -1, std::numeric_limits<std::int32_t>::min()}) {
    for (const std::size_t length : {std::size_t{1}, block, std::size_t{2000}}) {
      for (const fill_kind& kind : kinds) {
        SCOPED_TRACE(std::string(kind.name) + ", condition " + std::to_string(condition) + ", length " +
                     std::to_string(length));
        generator g = seeded();
        g.state.condition = condition;
        const generator before = g;
        std::vector<std::uint32_t> array(length, before_fill);
        const auto fill_array = [&] { kind.fill(g, array, 0, length); };
        if (condition == tessalvorin::never_seeded) {
          expect_failure<tessalvorin::PROBLEME>(
              fill_array, std::string(kind.name) + " draw from a never-seeded generator");
        } else {
          expect_check_failure(fill_array, tessalvorin::check::index,
                               std::string(kind.name) + " index check failed");
        }
        EXPECT_EQ(g, before);
        EXPECT_EQ(array, std::vector<std::uint32_t>(length, before_fill));
        EXPECT_NO_THROW((void)filled(kind, g, 0));
        EXPECT_EQ(g, before);
      }
    }
  }
}

// The fills write the state as they go, so an array that shares words with the
// generator is refused before anything is written.
TEST(fill_test, an_array_inside_the_generator_is_a_range_failure) {
  generator g = seeded();
  skip(g, 10);
  const generator before = g;
  const std::span<std::uint32_t> state_words(g.state.vector_n);
  const std::span<std::uint32_t> inside[] = {state_words, state_words.first(1), state_words.subspan(624),
                                             state_words.subspan(300), std::span(&g.seed, 1)};
  for (const std::span<std::uint32_t> words : inside) {
    SCOPED_TRACE(std::to_string(words.size()) + " words");
    expect_check_failure([&] { tessalvorin::fill_words(g, words); }, tessalvorin::check::range,
                         "tessalvorin::fill_words range check failed");
    ASSERT_EQ(g, before);
  }
}

// The conversion's edge words, at every place of the vector and one-at-a-time
// parts of the kernels: each word's state is placed all over a block.
TEST(fill_test, edge_words_convert_as_the_single_draw) {
  const auto& cases = expected::conversion_cases;
  generator g = seeded();
  std::vector<std::uint32_t> expected_words(block);
  for (std::size_t i = 0; i < block; ++i) {
    const expected::conversion_case& at = cases[i % cases.size()];
    g.state.vector_n[i] = draws::untempered(at.word);
    expected_words[i] = at.word;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(tessalvorin::to_real(at.word)),
              std::bit_cast<std::uint32_t>(at.value));
  }
  for (const fill_kind& kind : kinds) {
    const std::vector<std::uint32_t> expected_bits = bits_for(kind, expected_words);
    for (const std::int32_t from : {0, 1, 2, 3, 5}) {
      SCOPED_TRACE(std::string(kind.name) + " from word " + std::to_string(from));
      generator from_word = g;
      from_word.state.condition = from;
      EXPECT_EQ(filled(kind, from_word, block - static_cast<std::size_t>(from)),
                std::vector<std::uint32_t>(expected_bits.begin() + from, expected_bits.end()));
    }
  }
}

#if defined(NDEBUG)
constexpr bool optimised = true;
#else
constexpr bool optimised = false;
#endif
// Unoptimised or instrumented: a sample.
constexpr std::uint32_t walk_stride = optimised && !sanitizers::address_sanitized ? 1 : 64;

// The fills convert words to values in single precision, not by to_real's
// double-precision route: every one of the 2^32 words is converted here and
// compared, bit for bit. The state block is set to 624 consecutive words and
// filled from its start; tempering is a bijection, so the tempered words run
// through every word once. Threads share the blocks out.
TEST(fill_test, every_word_converts_as_the_single_draw) {
  constexpr std::uint64_t blocks = ((std::uint64_t{1} << 32) + block - 1) / block;
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1U, 8U);
  struct finding {
    std::uint64_t mismatches = 0;
    std::uint32_t first_word = 0;
  };
  std::vector<finding> findings(threads);
  const auto walk = [&findings, threads](unsigned thread) {
    generator g = seeded();
    std::vector<float> values(block);
    std::vector<float> expected_values(block);
    finding& found = findings[thread];
    for (std::uint64_t b = thread; b < blocks; b += std::uint64_t{threads} * walk_stride) {
      const auto first = static_cast<std::uint32_t>(b * block);  // the last block wraps round
      for (std::size_t i = 0; i < block; ++i) {
        g.state.vector_n[i] = first + static_cast<std::uint32_t>(i);
      }
      std::transform(g.state.vector_n.begin(), g.state.vector_n.begin() + block, expected_values.begin(),
                     [](std::uint32_t word) { return tessalvorin::to_real(tessalvorin::temper(word)); });
      g.state.condition = 0;
      tessalvorin::fill_reals(g, values);
      const auto differ = [](float value, float expected_value) {
        return std::bit_cast<std::uint32_t>(value) != std::bit_cast<std::uint32_t>(expected_value);
      };
      const std::uint64_t mismatches = std::transform_reduce(
          values.begin(), values.end(), expected_values.begin(), std::uint64_t{0}, std::plus<>(), differ);
      if (mismatches != 0 && found.mismatches == 0) {
        const auto at = std::mismatch(
            values.begin(), values.end(), expected_values.begin(),
            [&differ](float value, float expected_value) { return !differ(value, expected_value); });
        found.first_word = tessalvorin::temper(first + static_cast<std::uint32_t>(at.first - values.begin()));
      }
      found.mismatches += mismatches;
    }
  };
  {
    std::vector<std::jthread> workers;
    for (unsigned thread = 0; thread < threads; ++thread) {
      workers.emplace_back(walk, thread);
    }
  }
  for (const finding& found : findings) {
    EXPECT_EQ(found.mismatches, 0U) << "first wrong value: word " << found.first_word;
  }
  if (walk_stride != 1) {
    GTEST_SKIP() << "checked one block of words in " << walk_stride
                 << "; the walk over every word runs in the optimised (release) build";
  }
}

// fill_doubles against next_double, two words a value.

// A fill of `length` doubles, as their bit patterns.
std::vector<std::uint64_t> filled_doubles(generator& g, std::size_t length) {
  std::vector<double> values(length);
  tessalvorin::fill_doubles(g, values);
  return draws::bits_of(values);
}

// From every index of a block, even and odd (where every block has a pair
// across its end), the generator used up and above it, against lengths that
// end in every kind of place: inside the first block, at and across its end,
// after whole blocks.
TEST(fill_test, doubles_match_next_double_from_every_position_for_many_lengths) {
  const std::size_t lengths[] = {1, 2, 3, 4, 5, 8, 9, 155, 156, 311, 312, 313, 624, 937, 2500};
  for (std::size_t start = 0; start <= block + 1; ++start) {
    const generator reference = draws::skipped(seeded(), start);
    for (const std::size_t length : lengths) {
      SCOPED_TRACE("from " + std::to_string(start) + ", length " + std::to_string(length));
      generator g = reference;
      generator drawn = reference;
      ASSERT_EQ(filled_doubles(g, length), draws::drawn_doubles(drawn, length));
      ASSERT_EQ(g, drawn);
    }
  }
  for (const std::int32_t condition : {626, 1000, std::numeric_limits<std::int32_t>::max()}) {
    for (const std::size_t length : {std::size_t{1}, std::size_t{312}, std::size_t{313}}) {
      SCOPED_TRACE("condition " + std::to_string(condition) + ", length " + std::to_string(length));
      generator g = seeded();
      g.state.condition = condition;
      generator drawn = g;
      ASSERT_EQ(filled_doubles(g, length), draws::drawn_doubles(drawn, length));
      ASSERT_EQ(g, drawn);
    }
  }
}

// Millions in one fill, from an even and an odd index.
TEST(fill_test, millions_of_doubles_in_one_fill) {
  for (const std::size_t start : {std::size_t{100}, std::size_t{101}}) {
    SCOPED_TRACE("from " + std::to_string(start));
    const generator reference = draws::skipped(seeded(), start);
    constexpr std::size_t length = 1'500'007;
    generator g = reference;
    generator drawn = reference;
    ASSERT_EQ(filled_doubles(g, length), draws::drawn_doubles(drawn, length));
    ASSERT_EQ(g, drawn);
  }
}

// Odd lengths leave odd indices, so the next fill starts with a pair across
// the end of a block, and single words, words filled and doubles filled follow
// one another.
TEST(fill_test, doubles_fills_and_single_draws_mix_freely) {
  generator g = seeded();
  generator reference = seeded();
  const std::size_t lengths[] = {311, 1, 312, 0, 5, 623, 311, 1, 7, 1000, 312, 2};
  for (std::size_t step = 0; step < std::size(lengths); ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const std::size_t length = lengths[step];
    ASSERT_EQ(filled_doubles(g, length), draws::drawn_doubles(reference, length));
    ASSERT_EQ(g, reference);
    if (step % 3 == 0) {
      ASSERT_EQ(tessalvorin::next_word(g), tessalvorin::next_word(reference));
    } else if (step % 3 == 1) {
      ASSERT_EQ(filled(kinds[0], g, step), draws::drawn_words(reference, step));
    }
    ASSERT_EQ(g, reference);
  }
}

// The pairs whose bits decide the conversion's edges, placed all over a block
// and read from its first words on, so that each falls in every lane of the
// vectors and in the masked parts: 0, the largest value below 1, the dropped
// low bits of either word alone, and the lowest bit that each word keeps.
TEST(fill_test, edge_pairs_convert_as_next_double) {
  struct pair_case {
    std::uint32_t a;
    std::uint32_t b;
    double value;
  };
  const pair_case cases[] = {
      {0, 0, 0.0},
      {0xFFFFFFFFU, 0xFFFFFFFFU, 1.0 - 0x1p-53},
      {0x1FU, 0x3FU, 0.0},
      {0x20U, 0, 0x1p-27},
      {0, 0x40U, 0x1p-53},
      {0x80000000U, 0, 0.5},
      {0x7FFFFFFFU, 0xFFFFFFC0U, 0.5 - 0x1p-53},
      {0xFFFFFFE0U, 0, 1.0 - 0x1p-27},
      {0x12345678U, 0x9ABCDEF0U,
       (static_cast<double>(0x12345678U >> 5U) * 0x1p26 + (0x9ABCDEF0U >> 6U)) * 0x1p-53},
  };
  constexpr std::size_t count = std::size(cases);
  generator g = seeded();
  for (std::size_t i = 0; i < block; ++i) {
    const pair_case& at = cases[(i / 2) % count];
    g.state.vector_n[i] = draws::untempered(i % 2 == 0 ? at.a : at.b);
  }
  for (const std::int32_t from : {0, 2, 4, 6, 8}) {
    SCOPED_TRACE("from word " + std::to_string(from));
    generator from_word = g;
    from_word.state.condition = from;
    generator drawn = from_word;
    const std::size_t length = (block - static_cast<std::size_t>(from)) / 2;
    const std::vector<std::uint64_t> values = filled_doubles(from_word, length);
    ASSERT_EQ(values, draws::drawn_doubles(drawn, length));
    for (std::size_t j = 0; j < length; ++j) {
      const double expected_value = cases[(static_cast<std::size_t>(from) / 2 + j) % count].value;
      ASSERT_EQ(values[j], std::bit_cast<std::uint64_t>(expected_value)) << "double " << j;
    }
  }
}

TEST(fill_test, an_engine_fills_doubles_from_its_generator) {
  tessalvorin::engine e(5489);
  (void)e();  // an odd index: the fill's pairs straddle the block ends
  generator reference = e.base();
  std::vector<double> values(1000);
  tessalvorin::fill_doubles(e, values);
  EXPECT_EQ(draws::bits_of(values), draws::drawn_doubles(reference, values.size()));
  EXPECT_EQ(e.base(), reference);
}

TEST(fill_test, doubles_refuse_as_a_draw_and_leave_everything_unchanged) {
  constexpr double before_fill = 0.25;
  for (const std::int32_t condition :
       {tessalvorin::never_seeded, -1, std::numeric_limits<std::int32_t>::min()}) {
    SCOPED_TRACE("condition " + std::to_string(condition));
    generator g = seeded();
    g.state.condition = condition;
    const generator before = g;
    std::vector<double> values(400, before_fill);
    const auto fill_values = [&] { tessalvorin::fill_doubles(g, values); };
    if (condition == tessalvorin::never_seeded) {
      expect_failure<tessalvorin::PROBLEME>(fill_values,
                                            "tessalvorin::fill_doubles draw from a never-seeded generator");
    } else {
      expect_check_failure(fill_values, tessalvorin::check::index,
                           "tessalvorin::fill_doubles index check failed");
    }
    EXPECT_EQ(g, before);
    EXPECT_EQ(draws::bits_of(values),
              std::vector<std::uint64_t>(values.size(), std::bit_cast<std::uint64_t>(before_fill)));
    EXPECT_NO_THROW(tessalvorin::fill_doubles(g, std::span<double>()));
    EXPECT_EQ(g, before);
  }
  // An array that shares bytes with the generator is refused before anything is written.
  generator h = seeded();
  skip(h, 10);
  const generator before = h;
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the state's bytes seen as doubles
  const std::span<double> inside(reinterpret_cast<double*>(h.state.vector_n.data() + 100), 10);
  expect_check_failure([&] { tessalvorin::fill_doubles(h, inside); }, tessalvorin::check::range,
                       "tessalvorin::fill_doubles range check failed");
  EXPECT_EQ(h, before);
}

TEST(fill_path_test, public_fills_on_the_chosen_path_give_the_single_draws) {
  generator g = seeded();
  std::vector<std::uint32_t> words(1000);
  tessalvorin::fill_words(g, words);
  EXPECT_TRUE(std::equal(words.begin(), words.end(), expected::first_1000_words.begin()));
  std::vector<float> values(1000);
  tessalvorin::fill_reals(g, values);
  generator reference = seeded();
  skip(reference, words.size());
  EXPECT_EQ(bits_of(values), draws::drawn_reals(reference, values.size()));
  EXPECT_EQ(g, reference);
}

}  // namespace
