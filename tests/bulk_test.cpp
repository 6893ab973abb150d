#include <tessalvorin/fill.hpp>
#include <tessalvorin/generator.hpp>

#include "conversion_cases.hpp"
#include "expected.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <ostream>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace {

using tessalvorin::generator;

constexpr std::size_t block = tessalvorin::block_words;

generator seeded() { return generator(expected::key); }

std::vector<std::uint32_t> drawn_words(generator& g, std::size_t count) {
  std::vector<std::uint32_t> words(count);
  std::generate(words.begin(), words.end(), [&g] { return tessalvorin::next_word(g); });
  return words;
}

// Values as their bit patterns, so that comparisons are bit-exact.
std::vector<std::uint32_t> bits_of(const std::vector<float>& values) {
  std::vector<std::uint32_t> bits(values.size());
  std::transform(values.begin(), values.end(), bits.begin(),
                 [](float value) { return std::bit_cast<std::uint32_t>(value); });
  return bits;
}

std::vector<std::uint32_t> drawn_reals(generator& g, std::size_t count) {
  std::vector<float> values(count);
  std::generate(values.begin(), values.end(), [&g] { return tessalvorin::mersenne_twister(g); });
  return bits_of(values);
}

std::vector<std::uint32_t> filled_words(generator& g, std::size_t count) {
  std::vector<std::uint32_t> words(count);
  tessalvorin::fill_words(g, words);
  return words;
}

std::vector<std::uint32_t> filled_reals(generator& g, std::size_t count) {
  std::vector<float> values(count);
  tessalvorin::fill_reals(g, values);
  return bits_of(values);
}

void skip(generator& g, std::size_t draws) {
  for (std::size_t n = 0; n < draws; ++n) {
    (void)tessalvorin::next_word(g);
  }
}

// The state word that tempers to `y`: each step of the tempering undone, the
// shifts to the left and right repeated until every bit has been recovered.
std::uint32_t untempered(std::uint32_t y) {
  y ^= y >> 18U;
  y ^= (y << 15U) & 0xEFC60000U;
  std::uint32_t x = y;
  for (int step = 0; step < 4; ++step) {
    x = y ^ ((x << 7U) & 0x9D2C5680U);
  }
  y = x;
  for (int step = 0; step < 2; ++step) {
    x = y ^ (x >> 11U);
  }
  return x;
}

// The suite runs once on each path (TESSALVORIN_FILL_PATH, set by ctest);
// dispatch_test checks that the path named is the one taken.
class fill_test : public testing::Test {};

TEST_F(fill_test, fixed_key_gives_the_published_words_and_their_values) {
  const std::vector<std::uint32_t> thousand(expected::first_1000_words.begin(),
                                            expected::first_1000_words.end());
  generator g = seeded();
  EXPECT_EQ(filled_words(g, thousand.size()), thousand);

  std::vector<float> converted(thousand.size());
  std::transform(thousand.begin(), thousand.end(), converted.begin(), tessalvorin::to_real);
  generator h = seeded();
  EXPECT_EQ(filled_reals(h, thousand.size()), bits_of(converted));
}

// Every start within a block (fresh, inside, at the edges of the vector runs
// and of the block) against every length that ends in a different place.
TEST_F(fill_test, matches_single_draws_from_any_position_for_any_length) {
  const std::size_t starts[] = {0, 1, 5, 223, 227, 396, 397, 619, 623, 624, 625, 1000};
  const std::size_t lengths[] = {0, 1, 2, 3, 7, 8, 9, 227, 396, 623, 624, 625, 1247, 1248, 1249, 4096, 10001};
  for (const std::size_t start : starts) {
    generator reference = seeded();
    skip(reference, start);
    for (const std::size_t length : lengths) {
      SCOPED_TRACE("start " + std::to_string(start) + ", length " + std::to_string(length));
      generator words = reference;
      generator reals = reference;
      generator drawn = reference;
      const std::vector<std::uint32_t> expected_words = drawn_words(drawn, length);
      generator drawn_again = reference;
      const std::vector<std::uint32_t> expected_reals = drawn_reals(drawn_again, length);

      ASSERT_EQ(filled_words(words, length), expected_words);
      ASSERT_EQ(words, drawn);
      ASSERT_EQ(filled_reals(reals, length), expected_reals);
      ASSERT_EQ(reals, drawn);
    }
  }
}

// Thousands of whole blocks in one call, into arrays at every alignment of
// the first whole block: below 16 MiB the blocks are regenerated in place,
// from 16 MiB on they are streamed around the caches. The streamed fills
// take an even and an odd number of whole blocks, and the second ends with a
// whole block, so nothing of a block after is written.
TEST_F(fill_test, millions_of_words_in_one_fill) {
  constexpr std::size_t start_at = 100;
  constexpr std::size_t lengths[] = {3'000'017, 4'500'011, block - start_at + 7211 * block};
  generator start = seeded();
  skip(start, start_at);
  std::vector<generator> expected_after;
  std::vector<std::uint32_t> expected_words;
  generator reference = start;
  for (const std::size_t length : lengths) {
    const std::vector<std::uint32_t> more = drawn_words(reference, length - expected_words.size());
    expected_words.insert(expected_words.end(), more.begin(), more.end());
    expected_after.push_back(reference);
  }
  std::vector<float> converted(expected_words.size());
  std::transform(expected_words.begin(), expected_words.end(), converted.begin(), tessalvorin::to_real);
  const std::vector<std::uint32_t> expected_reals = bits_of(converted);

  // The array with a margin of 8 words on either side, which must stay as it was.
  static constexpr std::uint32_t untouched = 0xA5A5A5A5U;
  const auto framed = [](const std::vector<std::uint32_t>& all, std::size_t shift, std::size_t length) {
    std::vector<std::uint32_t> frame(length + 16, untouched);
    std::copy_n(all.begin(), length, frame.begin() + static_cast<std::ptrdiff_t>(shift));
    return frame;
  };
  for (std::size_t which = 0; which < std::size(lengths); ++which) {
    const std::size_t length = lengths[which];
    std::vector<std::uint32_t> words(length + 16);
    std::vector<float> values(length + 16);
    for (std::size_t shift = 0; shift < 8; ++shift) {
      SCOPED_TRACE(std::to_string(length) + " words, array shifted by " + std::to_string(shift) + " words");
      generator g = start;
      std::fill(words.begin(), words.end(), untouched);
      tessalvorin::fill_words(g, std::span(words).subspan(shift, length));
      EXPECT_EQ(words, framed(expected_words, shift, length));
      EXPECT_EQ(g, expected_after[which]);

      generator h = start;
      std::fill(values.begin(), values.end(), std::bit_cast<float>(untouched));
      tessalvorin::fill_reals(h, std::span(values).subspan(shift, length));
      EXPECT_EQ(bits_of(values), framed(expected_reals, shift, length));
      EXPECT_EQ(h, expected_after[which]);
    }
  }
}

TEST_F(fill_test, fills_and_single_draws_mix_freely) {
  generator g = seeded();
  generator reference = seeded();
  const std::size_t lengths[] = {1, 623, 2, 1248, 0, 5, 624, 31, 700, 1, 1, 2000, 623};
  for (std::size_t step = 0; step < std::size(lengths); ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const std::size_t length = lengths[step];
    if (step % 2 == 0) {
      ASSERT_EQ(filled_words(g, length), drawn_words(reference, length));
    } else {
      ASSERT_EQ(filled_reals(g, length), drawn_reals(reference, length));
    }
    ASSERT_EQ(tessalvorin::next_word(g), tessalvorin::next_word(reference));
    ASSERT_EQ(g, reference);
  }
}

TEST_F(fill_test, any_condition_above_the_block_but_625_regenerates) {
  for (const std::int32_t condition : {624, 626, 1000, std::numeric_limits<std::int32_t>::max()}) {
    for (const std::size_t length : {std::size_t{1}, block, block + 1}) {
      SCOPED_TRACE("condition " + std::to_string(condition) + ", length " + std::to_string(length));
      generator g = seeded();
      g.state.condition = condition;
      generator reference = g;
      ASSERT_EQ(filled_words(g, length), drawn_words(reference, length));
      ASSERT_EQ(g, reference);
    }
  }
}

// A failed fill writes nothing and changes nothing; an empty one never fails.
TEST_F(fill_test, refuses_as_a_draw_and_leaves_everything_unchanged) {
  struct refusal {
    std::int32_t condition;
    const char* words_message;
    const char* reals_message;
  };
  const refusal refusals[] = {
      {tessalvorin::never_seeded, "tessalvorin::fill_words draw from a never-seeded generator",
       "tessalvorin::fill_reals draw from a never-seeded generator"},
      {-1, "tessalvorin::fill_words index check failed", "tessalvorin::fill_reals index check failed"},
      {std::numeric_limits<std::int32_t>::min(), "tessalvorin::fill_words index check failed",
       "tessalvorin::fill_reals index check failed"},
  };
  for (const auto& [condition, words_message, reals_message] : refusals) {
    for (const std::size_t length : {std::size_t{1}, block, std::size_t{2000}}) {
      SCOPED_TRACE("condition " + std::to_string(condition) + ", length " + std::to_string(length));
      generator g = seeded();
      g.state.condition = condition;
      const generator before = g;
      std::vector<std::uint32_t> words(length, 0xDEADBEEFU);
      std::vector<float> values(length, -1.0F);
      const bool never_seeded = condition == tessalvorin::never_seeded;
      try {
        tessalvorin::fill_words(g, words);
        ADD_FAILURE() << "fill_words did not fail";
      } catch (const tessalvorin::PROBLEME& e) {
        EXPECT_TRUE(never_seeded);
        EXPECT_STREQ(e.what(), words_message);
      } catch (const tessalvorin::constraint_error& e) {
        EXPECT_FALSE(never_seeded);
        EXPECT_EQ(e.failed_check(), tessalvorin::check::index);
        EXPECT_STREQ(e.what(), words_message);
      }
      try {
        tessalvorin::fill_reals(g, values);
        ADD_FAILURE() << "fill_reals did not fail";
      } catch (const tessalvorin::PROBLEME& e) {
        EXPECT_TRUE(never_seeded);
        EXPECT_STREQ(e.what(), reals_message);
      } catch (const tessalvorin::constraint_error& e) {
        EXPECT_FALSE(never_seeded);
        EXPECT_EQ(e.failed_check(), tessalvorin::check::index);
        EXPECT_STREQ(e.what(), reals_message);
      }
      EXPECT_EQ(g, before);
      EXPECT_EQ(words, std::vector<std::uint32_t>(length, 0xDEADBEEFU));
      EXPECT_EQ(bits_of(values), bits_of(std::vector<float>(length, -1.0F)));

      EXPECT_NO_THROW(tessalvorin::fill_words(g, {}));
      EXPECT_NO_THROW(tessalvorin::fill_reals(g, {}));
      EXPECT_EQ(g, before);
    }
  }
}

// The fills write the state as they go, so an array that shares words with the
// generator is refused before anything is written.
TEST_F(fill_test, an_array_inside_the_generator_is_a_range_failure) {
  generator g = seeded();
  skip(g, 10);
  const generator before = g;
  const std::span<std::uint32_t> state_words(g.state.vector_n);
  const std::span<std::uint32_t> inside[] = {state_words, state_words.first(1), state_words.subspan(624),
                                             state_words.subspan(300), std::span(&g.seed, 1)};
  for (const std::span<std::uint32_t> words : inside) {
    SCOPED_TRACE(std::to_string(words.size()) + " words");
    try {
      tessalvorin::fill_words(g, words);
      ADD_FAILURE() << "fill_words wrote into the generator";
    } catch (const tessalvorin::constraint_error& e) {
      EXPECT_EQ(e.failed_check(), tessalvorin::check::range);
      EXPECT_STREQ(e.what(), "tessalvorin::fill_words range check failed");
    }
    ASSERT_EQ(g, before);
  }
}

// The conversion's edge words, at every place of the vector and one-at-a-time
// parts of the kernels: each word's state is placed all over a block.
TEST_F(fill_test, edge_words_convert_as_the_single_draw) {
  const auto& cases = expected::conversion_cases;
  generator g = seeded();
  std::vector<std::uint32_t> expected_words(block);
  std::vector<float> expected_values(block);
  for (std::size_t i = 0; i < block; ++i) {
    const expected::conversion_case& at = cases[i % cases.size()];
    g.state.vector_n[i] = untempered(at.word);
    expected_words[i] = at.word;
    expected_values[i] = at.value;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(tessalvorin::to_real(at.word)),
              std::bit_cast<std::uint32_t>(at.value));
  }
  for (const std::int32_t from : {0, 1, 2, 3, 5}) {
    SCOPED_TRACE("from word " + std::to_string(from));
    const auto skipped = static_cast<std::ptrdiff_t>(from);
    generator words = g;
    words.state.condition = from;
    EXPECT_EQ(filled_words(words, block - static_cast<std::size_t>(from)),
              std::vector<std::uint32_t>(expected_words.begin() + skipped, expected_words.end()));
    generator reals = g;
    reals.state.condition = from;
    EXPECT_EQ(filled_reals(reals, block - static_cast<std::size_t>(from)),
              bits_of(std::vector<float>(expected_values.begin() + skipped, expected_values.end())));
  }
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSALVORIN_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(TESSALVORIN_SANITIZED)
#define TESSALVORIN_SANITIZED 1
#endif
#if defined(NDEBUG) && !defined(TESSALVORIN_SANITIZED)
constexpr std::uint32_t walk_stride = 1;
#else
constexpr std::uint32_t walk_stride = 64;  // unoptimised or instrumented: a sample
#endif

// The fills convert words to values in single precision, not by to_real's
// double-precision route: every one of the 2^32 words is converted here and
// compared, bit for bit. The state block is set to 624 consecutive words and
// filled from its start; tempering is a bijection, so the tempered words run
// through every word once. Threads share the blocks out.
TEST_F(fill_test, every_word_converts_as_the_single_draw) {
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

TEST(fill_path_test, public_fills_on_the_chosen_path_give_the_single_draws) {
  generator g = seeded();
  std::vector<std::uint32_t> words(1000);
  tessalvorin::fill_words(g, words);
  EXPECT_TRUE(std::equal(words.begin(), words.end(), expected::first_1000_words.begin()));
  std::vector<float> values(1000);
  tessalvorin::fill_reals(g, values);
  generator reference = seeded();
  skip(reference, words.size());
  EXPECT_EQ(bits_of(values), drawn_reals(reference, values.size()));
  EXPECT_EQ(g, reference);
}

}  // namespace
