// SPDX-License-Identifier: MIT
// How a foreign generator's outputs become 32-bit words: one an output for a
// range of 2^32, two (high half first) for 2^64, and independent_bits_engine's
// 32-bit values for any other range; and the refusal of outputs that are not
// uniform.

#include <tessalvorin/generator_words.hpp>
#include <tessalvorin/portable.hpp>

#include "expect_failure.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

template <class G>
std::vector<std::uint32_t> rule_words(G g, std::size_t count) {
  tessalvorin::detail::words_of<G> words(g);
  std::vector<std::uint32_t> out(count);
  for (std::uint32_t& w : out) {
    w = words.word();
  }
  return out;
}

template <class G>
std::vector<std::uint32_t> standard_words(G g, std::size_t count) {
  std::independent_bits_engine<G, 32, std::uint32_t> bits(std::move(g));
  std::vector<std::uint32_t> out(count);
  for (std::uint32_t& w : out) {
    w = bits();
  }
  return out;
}

// A generator of the outputs [low, low + span] that counts from `start`.
template <class Result, Result low, Result span>
struct counting {
  using result_type = Result;
  static constexpr Result min() { return low; }
  static constexpr Result max() { return low + span; }
  Result next;
  Result operator()() { return next++; }
};

TEST(generator_words_test, any_other_range_gives_the_32_bit_values_of_independent_bits_engine) {
  constexpr std::size_t count = 20000;
  using lcg48 = std::linear_congruential_engine<std::uint64_t, 25214903917U, 11U, std::uint64_t{1} << 48U>;
  EXPECT_EQ(rule_words(std::minstd_rand(7), count),
            standard_words(std::minstd_rand(7), count));  // [1, 2^31 - 2]
  EXPECT_EQ(rule_words(std::ranlux24_base(7), count), standard_words(std::ranlux24_base(7), count));  // 2^24
  EXPECT_EQ(rule_words(std::ranlux48(7), count), standard_words(std::ranlux48(7), count));            // 2^48
  EXPECT_EQ(rule_words(std::knuth_b(7), count), standard_words(std::knuth_b(7), count));
  EXPECT_EQ(rule_words(lcg48(7), count), standard_words(lcg48(7), count));
  using five_bits = std::independent_bits_engine<std::minstd_rand, 5, std::uint8_t>;
  EXPECT_EQ(rule_words(five_bits(7), count), standard_words(five_bits(7), count));
}

TEST(generator_words_test, a_range_of_2_to_the_32_gives_an_output_less_min_a_word) {
  // result_type's width plays no part: 64-bit outputs from 5 to 5 + 2^32 - 1.
  using wide = counting<std::uint64_t, 5, 0xFFFFFFFFU>;
  EXPECT_EQ(rule_words(wide{0xFFFFFFFEU + 5U}, 4),
            (std::vector<std::uint32_t>{0xFFFFFFFEU, 0xFFFFFFFFU, 0, 1}));
}

TEST(generator_words_test,
     a_range_of_2_to_the_64_gives_two_words_high_half_first_and_drops_the_rest_of_a_call) {
  using full = counting<std::uint64_t, 0, std::numeric_limits<std::uint64_t>::max()>;
  EXPECT_EQ(rule_words(full{0x0000000100000002U}, 5), (std::vector<std::uint32_t>{1, 2, 1, 3, 1}));
  // Each call takes whole outputs: next_double takes one, uniform_below one,
  // whose low half is dropped.
  full g{0x123456789ABCDEF0U};
  EXPECT_EQ(tessalvorin::next_word_64(g), 0x123456789ABCDEF0U);
  EXPECT_EQ(tessalvorin::uniform_below(g, 0x80000000U), 0x123456789ABCDEF1U >> 33U);
  EXPECT_EQ(g.next, 0x123456789ABCDEF2U);
}

// Outputs that are never below the limit the rule keeps, or words that a
// draw loop always rejects.
struct stuck_high {
  using result_type = std::uint32_t;
  static constexpr result_type min() { return 1; }
  static constexpr result_type max() { return 0x7FFFFFFE; }  // minstd_rand's range
  int calls = 0;
  result_type operator()() {
    ++calls;
    return max();
  }
};
struct all_zero {
  using result_type = std::uint32_t;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return 0xFFFFFFFFU; }
  result_type operator()() { return 0; }
};

TEST(generator_words_test, outputs_that_are_not_uniform_are_refused_rather_than_drawn_for_ever) {
  stuck_high high;
  expect_check_failure([&high] { (void)tessalvorin::next_double(high); }, tessalvorin::check::range,
                       "tessalvorin::generator_words: the generator's outputs were drawn again "
                       "1024 times in a row for one word: they are not uniform");
  EXPECT_EQ(high.calls, 1024);
  all_zero zero;
  expect_check_failure([&zero] { (void)tessalvorin::uniform_below(zero, 3); }, tessalvorin::check::range,
                       "tessalvorin::uniform_below: the generator's words are not random: "
                       "rejected 2^20 times in a row");
}

}  // namespace
