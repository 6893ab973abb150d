// SPDX-License-Identifier: MIT
// discrete's tables: every weight its share within 2^-52 of the largest,
// equal weights equal probabilities, positive weights positive ones; its draws
// as often as `probability` says, and each branch of a draw reached by
// scripted words.

#include <tessalvorin/distributions.hpp>

#include "scripted_words.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using tessalvorin::generator;
using tessalvorin::testing::scripted;

constexpr double largest = std::numeric_limits<double>::max();

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// The share of each weight, in long double: the reference the tables are held to.
std::vector<long double> exact_shares(const std::vector<double>& weights) {
  long double total = 0.0L;
  for (const double w : weights) {
    total += static_cast<long double>(w);
  }
  std::vector<long double> shares;
  shares.reserve(weights.size());
  for (const double w : weights) {
    shares.push_back(static_cast<long double>(w) / total);
  }
  return shares;
}

TEST(discrete_test, gives_each_weight_its_share_within_2_to_the_minus_52_of_the_largest) {
  constexpr double least = std::numeric_limits<double>::denorm_min();
  std::vector<double> many(1000, 0.1);
  many.push_back(0.7);
  many.push_back(1e-300);
  const std::vector<std::vector<double>> cases{
      {1.0},
      {2.0, 2.0},
      {largest, largest, 0.0},
      {least, 0.0, least},
      {1.0, 3.0},
      {1.0, 0.0, 2.5, 7.0, 0.5},
      {1.0, 1e-10},
      {1.0, 3e-10},
      {1e-12, 1.0, 1.0},
      {1.0, 1e-300},
      {1e300, 1e-300},
      {largest, std::numeric_limits<double>::denorm_min()},
      {6.0, 0x1p64, 3 * std::numeric_limits<double>::denorm_min(), 0.0},
      {1.0, 1.0, 1.0, 3.0},
      many,
  };
  for (const std::vector<double>& weights : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<double>(
        weights.begin(), weights.begin() + std::min<std::ptrdiff_t>(5, std::ssize(weights)))));
    const tessalvorin::discrete table(weights);
    ASSERT_EQ(table.size(), weights.size());
    const std::vector<long double> shares = exact_shares(weights);
    const long double largest_share = *std::max_element(shares.begin(), shares.end());
    long double sum = 0.0L;
    for (std::size_t i = 0; i < weights.size(); ++i) {
      const double p = table.probability(i);
      sum += static_cast<long double>(p);
      EXPECT_LE(std::fabs(static_cast<long double>(p) - shares[i]), 0x1p-52L * largest_share) << i;
      EXPECT_EQ(p > 0.0, weights[i] > 0.0) << i;
      for (std::size_t j = 0; j < i; ++j) {
        if (bits(weights[j]) == bits(weights[i])) {
          ASSERT_EQ(bits(table.probability(j)), bits(p)) << "equal weights " << j << " and " << i;
        }
      }
    }
    EXPECT_LE(std::fabs(sum - 1.0L), 0x1p-50L);
  }
}

TEST(discrete_test, draws_each_index_as_often_as_its_probability_says) {
  // Weights whose shares are not multiples of any power of two, one tiny.
  const std::vector<double> weights{0.1, 0.2, 0.3, 1e-3, 0.0, 0.399};
  const tessalvorin::discrete table(weights);
  generator g(77);
  constexpr int draws = 400000;
  std::vector<int> counts(weights.size());
  for (int i = 0; i < draws; ++i) {
    ++counts.at(table(g));
  }
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const double expected = table.probability(i) * draws;
    EXPECT_LE(std::fabs(counts[i] - expected), 5.0 * std::sqrt(expected) + 1e-9) << i;
  }
  EXPECT_EQ(counts[4], 0);
}

TEST(discrete_test, probability_of_an_index_beyond_the_table_is_refused) {
  const tessalvorin::discrete table(std::array{1.0, 2.0, 3.0});
  try {
    (void)table.probability(3);
    ADD_FAILURE() << "no failure raised";
  } catch (const tessalvorin::constraint_error& e) {
    EXPECT_STREQ(e.what(),
                 "tessalvorin::discrete::probability: index 3 is not below the number of weights, 3");
  }
}

// Three equal weights: each share is 2^64 - 2^14 (c = 2^64 / (1 + 2^-50)),
// every index small, so column 0 has threshold 0xFFFFFFFF_FFFFC000 and the rest
// of it draws again: the tie of the first word with the threshold's high half
// takes a second word, which decides.
TEST(discrete_test, a_first_word_equal_to_the_thresholds_high_half_takes_a_second_and_the_rest_draws_again) {
  const tessalvorin::discrete table(std::array{1.0, 1.0, 1.0});
  constexpr std::uint32_t column_0 = 1;            // word 0 is rejected: 0 < (2^32 - 3) mod 3
  constexpr std::uint32_t column_2 = 0xFFFFFFFFU;  // 3 w / 2^32 rounds down to 2
  struct scripted_case {
    const char* what;
    std::vector<std::uint32_t> words;
    std::uint32_t index;
    std::size_t words_used;
  };
  const std::vector<scripted_case> cases{
      {"below the high half", {column_0, 0xFFFFFFFEU}, 0, 2},
      {"tie, below the low half", {column_0, 0xFFFFFFFFU, 0xFFFFBFFFU}, 0, 3},
      {"tie, at the low half: again", {column_0, 0xFFFFFFFFU, 0xFFFFC000U, column_2, 0}, 2, 5},
  };
  for (const scripted_case& c : cases) {
    SCOPED_TRACE(c.what);
    generator g = scripted(c.words);
    generator after = g;
    for (std::size_t i = 0; i < c.words_used; ++i) {
      (void)tessalvorin::next_word(after);
    }
    EXPECT_EQ(table(g), c.index);
    EXPECT_TRUE(g == after);
  }
  EXPECT_EQ(bits(table.probability(0)), bits(1.0 / 3.0));
}

TEST(discrete_test, a_hundred_thousand_uneven_weights_fill_their_columns_and_sum_to_one) {
  std::vector<double> weights(100000);
  generator source(3);
  for (double& w : weights) {
    w = tessalvorin::exponential(source);
  }
  weights[17] = 1e-200;
  const tessalvorin::discrete table(weights);
  long double sum = 0.0L;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    sum += static_cast<long double>(table.probability(i));
  }
  EXPECT_LE(std::fabs(sum - 1.0L), 0x1p-40L);
  EXPECT_GT(table.probability(17), 0.0);
  generator g(4);
  for (int i = 0; i < 10000; ++i) {
    ASSERT_LT(table(g), weights.size());
  }
}

}  // namespace
