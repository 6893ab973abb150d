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
#include <compare>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using tessalvorin::generator;
using tessalvorin::testing::scripted;

constexpr double largest = std::numeric_limits<double>::max();

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// A non-negative number of least subnormals (2^-1074), exactly, in 32-bit
// limbs, least first, with no high zero limb: every finite double is a whole
// number of them, and so are their sums and products. The reference the
// tables are held to, which no format of the target's can round or overflow.
class units {
 public:
  units() = default;
  explicit units(double x) {
    const std::uint64_t word = bits(x);
    const auto field = static_cast<unsigned>(word >> 52U);
    const std::uint64_t fraction = word & ((std::uint64_t{1} << 52U) - 1);
    *this = field == 0 ? shifted(fraction, 0) : shifted(fraction | std::uint64_t{1} << 52U, field - 1);
  }
  // 2^n least subnormals.
  static units power_of_two(unsigned n) { return shifted(1, n); }

  units& operator+=(const units& other) {
    limbs_.resize(std::max(limbs_.size(), other.limbs_.size()) + 1);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      carry += std::uint64_t{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0U);
      limbs_[i] = static_cast<std::uint32_t>(carry);
      carry >>= 32U;
    }
    trim();
    return *this;
  }

  friend units operator*(const units& a, const units& b) {
    units product;
    product.limbs_.assign(a.limbs_.size() + b.limbs_.size() + 1, 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
        carry += std::uint64_t{a.limbs_[i]} * b.limbs_[j] + product.limbs_[i + j];
        product.limbs_[i + j] = static_cast<std::uint32_t>(carry);
        carry >>= 32U;
      }
      product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    product.trim();
    return product;
  }

  friend std::strong_ordering operator<=>(const units& a, const units& b) {
    if (a.limbs_.size() != b.limbs_.size()) {
      return a.limbs_.size() <=> b.limbs_.size();
    }
    return std::lexicographical_compare_three_way(a.limbs_.rbegin(), a.limbs_.rend(), b.limbs_.rbegin(),
                                                  b.limbs_.rend());
  }

  // |a - b|.
  friend units distance(const units& a, const units& b) {
    const bool a_larger = a >= b;
    units difference = a_larger ? a : b;
    const units& less = a_larger ? b : a;
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < difference.limbs_.size(); ++i) {
      const std::uint64_t taken = (i < less.limbs_.size() ? less.limbs_[i] : 0U) + borrow;
      borrow = difference.limbs_[i] < taken ? 1 : 0;
      difference.limbs_[i] =
          static_cast<std::uint32_t>((std::uint64_t{difference.limbs_[i]} - taken) & 0xFFFF'FFFFU);
    }
    difference.trim();
    return difference;
  }

 private:
  // m 2^shift least subnormals.
  static units shifted(std::uint64_t m, unsigned shift) {
    units u;
    u.limbs_.assign(shift / 32 + 3, 0);
    const unsigned within = shift % 32;
    u.limbs_[shift / 32] = static_cast<std::uint32_t>(m << within);
    u.limbs_[shift / 32 + 1] = static_cast<std::uint32_t>(m >> (32U - within));
    u.limbs_[shift / 32 + 2] = within == 0 ? 0U : static_cast<std::uint32_t>(m >> (64U - within));
    u.trim();
    return u;
  }
  void trim() {
    while (!limbs_.empty() && limbs_.back() == 0) {
      limbs_.pop_back();
    }
  }

  std::vector<std::uint32_t> limbs_;
};

// The sum of `values`, exactly.
units exact_sum(const std::vector<double>& values) {
  units total;
  for (const double v : values) {
    total += units(v);
  }
  return total;
}

// The probabilities of `table`, as many as `size`.
std::vector<double> probabilities(const tessalvorin::discrete& table, std::size_t size) {
  std::vector<double> p(size);
  for (std::size_t i = 0; i < size; ++i) {
    p[i] = table.probability(i);
  }
  return p;
}

// Whether values summing to `sum` (in units) sum to 1 within 2^-`bits`.
bool sums_to_one_within(const units& sum, unsigned bits) {
  return distance(sum, units::power_of_two(1074)) <= units::power_of_two(1074 - bits);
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
    // |p - w / total| <= 2^-52 largest / total, multiplied through by total:
    // |p total - w| <= 2^-52 largest, in units of 2^-1074 squared.
    const units total = exact_sum(weights);
    const units largest_weight(*std::max_element(weights.begin(), weights.end()));
    const units tolerance = largest_weight * units::power_of_two(1074 - 52);
    const std::vector<double> p = probabilities(table, weights.size());
    for (std::size_t i = 0; i < weights.size(); ++i) {
      EXPECT_LE(distance(units(p[i]) * total, units(weights[i]) * units::power_of_two(1074)), tolerance) << i;
      EXPECT_EQ(p[i] > 0.0, weights[i] > 0.0) << i;
      for (std::size_t j = 0; j < i; ++j) {
        if (bits(weights[j]) == bits(weights[i])) {
          ASSERT_EQ(bits(p[j]), bits(p[i])) << "equal weights " << j << " and " << i;
        }
      }
    }
    EXPECT_TRUE(sums_to_one_within(exact_sum(p), 50));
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
  EXPECT_TRUE(sums_to_one_within(exact_sum(probabilities(table, weights.size())), 40));
  EXPECT_GT(table.probability(17), 0.0);
  generator g(4);
  for (int i = 0; i < 10000; ++i) {
    ASSERT_LT(table(g), weights.size());
  }
}

}  // namespace
