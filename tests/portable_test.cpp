// SPDX-License-Identifier: MIT
#include <tessalvorin/distributions.hpp>
#include <tessalvorin/portable.hpp>

#include "draws.hpp"
#include "expect_failure.hpp"
#include "expected.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using tessalvorin::generator;

// Golden values for the fixed key, worked out by hand from its published words:
// any platform or compiler whose results differ fails here.

TEST(portable_test, next_double_from_two_words) {
  const std::vector<double> golden{
      0x1.fd11b138fa934p-3, 0x1.c72dc3e99e5e8p-4, 0x1.f8221eb1d59dep-1, 0x1.90042a4364557p-1,
      0x1.8255669a73f30p-3, 0x1.3134f4b0520e9p-1, 0x1.346491582fa68p-3, 0x1.fa198811099edp-1,
  };
  generator g(expected::key);
  std::vector<double> drawn;
  for (std::size_t i = 0; i < golden.size(); ++i) {
    drawn.push_back(tessalvorin::next_double(g));
  }
  EXPECT_EQ(drawn, golden);
  EXPECT_EQ(g.state.condition, 16);  // two words a value
}

// The first word high, as uniform_below_64 takes them: a bound of 2^63 there
// keeps the top 63 bits of the same 64-bit word and never rejects.
TEST(portable_test, next_word_64_joins_two_words_the_first_high) {
  const std::vector<std::uint64_t> golden{0x3fa2362338fa935fU, 0x1c72dc38f4cf2f5fU, 0xfc110f5cc75677aaU,
                                          0xc802152f0d9155daU};
  generator g(expected::key);
  generator halved(expected::key);
  for (std::size_t i = 0; i < golden.size(); ++i) {
    EXPECT_EQ(tessalvorin::next_word_64(g), golden[i]) << i;
    EXPECT_EQ(tessalvorin::uniform_below_64(halved, std::uint64_t{1} << 63U), golden[i] >> 1U) << i;
  }
  EXPECT_EQ(g.state.condition, 8);
  EXPECT_EQ(halved, g);
}

TEST(portable_test, next_double_covers_zero_and_stays_below_one) {
  generator g(expected::key);
  g.state.condition = 0;
  g.state.vector_n[0] = 0;  // tempers to 0
  g.state.vector_n[1] = 0;
  EXPECT_EQ(tessalvorin::next_double(g), 0.0);
  // Words that temper to all ones: the largest value, 1 - 2^-53.
  constexpr std::uint32_t untempers_to_all_ones = 0x12DD9BB3U;
  static_assert(tessalvorin::temper(untempers_to_all_ones) == 0xFFFFFFFFU);
  g.state.vector_n[2] = untempers_to_all_ones;
  g.state.vector_n[3] = untempers_to_all_ones;
  EXPECT_EQ(tessalvorin::next_double(g), 1.0 - 0x1p-53);
}

TEST(portable_test, uniform_below_multiplies_and_rejects_exactly) {
  // Bounds with no, rare and frequent rejection (2^31 + 1 rejects about half).
  const std::array<std::uint32_t, 10> bounds{1, 2, 3, 6, 10, 1000, 0x80000001U, 0xFFFFFFFFU, 0x9E3779B9U, 7};
  const std::vector<std::uint32_t> golden{
      0, 0, 0, 5, 9, 778, 405100136,  2591290166U, 1582328116, 5,  //
      0, 0, 2, 1, 8, 749, 886805278,  1138697237,  878781106,  2,  //
      0, 0, 2, 5, 0, 555, 1618746190, 2792901475U, 167647245,  1,
  };
  generator g(expected::key);
  std::vector<std::uint32_t> drawn;
  for (int round = 0; round < 3; ++round) {
    for (const std::uint32_t bound : bounds) {
      drawn.push_back(tessalvorin::uniform_below(g, bound));
    }
  }
  EXPECT_EQ(drawn, golden);
  EXPECT_EQ(g.state.condition, 35);  // 30 values and 5 rejected words
}

// The inverse of an odd word modulo 2^32, by Newton's iteration.
constexpr std::uint32_t inverse(std::uint32_t odd) noexcept {
  std::uint32_t x = odd;  // right in its low 3 bits
  for (int round = 0; round < 4; ++round) {
    x *= 2U - odd * x;
  }
  return x;
}

// Draws whose low product l lies just below and exactly at the threshold
// t = (2^32 - bound) mod bound: the first is rejected, the second is taken.
TEST(portable_test, uniform_below_rejects_below_the_threshold_and_takes_it) {
  const generator base = draws::seeded();
  for (const std::uint32_t bound : {3U, 7U, 1000000007U, 0x80000001U, 0xFFFFFFFFU, 0x9E3779B9U}) {
    const std::uint32_t threshold = (0U - bound) % bound;
    ASSERT_GT(threshold, 0U) << bound;
    // y * bound = l (mod 2^32) for the word y = l / bound.
    const std::uint32_t just_below = (threshold - 1U) * inverse(bound);
    const std::uint32_t at_threshold = threshold * inverse(bound);
    generator g = base;
    g.state.condition = tessalvorin::block_words - 2;
    g.state.vector_n[622] = draws::untempered(just_below);
    g.state.vector_n[623] = draws::untempered(at_threshold);
    const auto expected_value = static_cast<std::uint32_t>((std::uint64_t{at_threshold} * bound) >> 32U);
    EXPECT_EQ(tessalvorin::uniform_below(g, bound), expected_value) << bound;
    EXPECT_EQ(g.state.condition, tessalvorin::block_words) << bound;
  }
}

TEST(portable_test, failures_leave_the_generator_unchanged) {
  generator g(expected::key);
  const generator before = g;
  expect_check_failure([&g] { (void)tessalvorin::uniform_below(g, 0); }, tessalvorin::check::range,
                       "tessalvorin::uniform_below range check failed");
  EXPECT_EQ(g, before);

  generator never_seeded;
  EXPECT_THROW((void)tessalvorin::next_double(never_seeded), tessalvorin::PROBLEME);
  EXPECT_THROW((void)tessalvorin::next_word_64(never_seeded), tessalvorin::PROBLEME);
  EXPECT_THROW((void)tessalvorin::uniform_below(never_seeded, 6), tessalvorin::PROBLEME);
  EXPECT_EQ(never_seeded, generator());
}

}  // namespace
