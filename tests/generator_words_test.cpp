// SPDX-License-Identifier: MIT
// How a foreign generator's outputs become 32-bit words: one an output for a
// range of 2^32, two (high half first) for 2^64, and independent_bits_engine's
// 32-bit values for any other range; and the refusal of outputs that are not
// uniform.

#include <tessalvorin/distributions.hpp>
#include <tessalvorin/generator_words.hpp>
#include <tessalvorin/portable.hpp>
#include <tessalvorin/random.hpp>

#include "expect_failure.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

// Checks how the outputs of foreign generators are cut into 32-bit words, and that draws made from
// such words match the library generator's own. The first tests read words_of singly or in pairs
// and compare the result with independent_bits_engine or with halves worked out by hand, using
// counting generators whose next output is known. Two constant generators then show that endless
// redrawing ends in a range failure. The last tests run a library generator and a wrapper round an
// equal one in lockstep, comparing value and state after each draw, so a draw that takes a
// different number of words fails as well.
template <class G>
std::vector<std::uint32_t> rule_words(G g, std::size_t count) {
  tessalvorin::detail::words_of<G> words(g);
  std::vector<std::uint32_t> out(count);
  for (std::uint32_t& w : out) {
    w = words.word();
  }
  return out;
}

// The reference for rule_words: the standard adaptor run over its own copy of the generator. The
// two series can agree only if both helpers are given generators in the same state, hence the
// equal seeds in the calls.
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
  // `span` is the largest output less the smallest, one less than the number of outputs, so that a
  // range of 2^64 can still be written in 64 bits.
  static constexpr Result max() { return low + span; }
  Result next;
  Result operator()() { return next++; }
};

TEST(generator_words_test, any_other_range_gives_the_32_bit_values_of_independent_bits_engine) {
  constexpr std::size_t count = 20000;
  using lcg48 = std::linear_congruential_engine<std::uint64_t, 25214903917U, 11U, std::uint64_t{1} << 48U>;
  // The range has 2^31 - 2 outputs, not a power of two, so some are redrawn. The standard's rule
  // takes 16 bits from each of two outputs, and an output less min counts only below 32767 x 65536
  // = 2147418112.
  EXPECT_EQ(rule_words(std::minstd_rand(7), count),
            standard_words(std::minstd_rand(7), count));  // [1, 2^31 - 2]
  EXPECT_EQ(rule_words(std::ranlux24_base(7), count), standard_words(std::ranlux24_base(7), count));  // 2^24
  EXPECT_EQ(rule_words(std::ranlux48(7), count), standard_words(std::ranlux48(7), count));            // 2^48
  EXPECT_EQ(rule_words(std::knuth_b(7), count), standard_words(std::knuth_b(7), count));
  EXPECT_EQ(rule_words(lcg48(7), count), standard_words(lcg48(7), count));
  using five_bits = std::independent_bits_engine<std::minstd_rand, 5, std::uint8_t>;
  // Five bits do not divide 32: seven outputs make a word, three of them giving 4 bits and four
  // giving 5 (12 + 20 = 32). This covers a word put together from pieces of unequal width.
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
  // Three outputs serve five words: 1 and 2, then 1 and 3, then the high half of
  // 0x0000000100000004, whose low half is never asked for.
  EXPECT_EQ(rule_words(full{0x0000000100000002U}, 5), (std::vector<std::uint32_t>{1, 2, 1, 3, 1}));
  // Each call takes whole outputs: next_double takes one, uniform_below one,
  // whose low half is dropped.
  full g{0x123456789ABCDEF0U};
  EXPECT_EQ(tessalvorin::next_word_64(g), 0x123456789ABCDEF0U);
  // The shift by 33 leaves the top 31 bits of the high half: 0x12345678 >> 1 = 0x091A2B3C. The
  // bound 2^31 divides 2^32, so no word has to be rejected and one is enough.
  EXPECT_EQ(tessalvorin::uniform_below(g, 0x80000000U), 0x123456789ABCDEF1U >> 33U);
  // Two outputs are gone after the two calls. The unused half 0x9ABCDEF1 is not carried over,
  // since nothing outlives a call but the generator itself.
  EXPECT_EQ(g.next, 0x123456789ABCDEF2U);
}

TEST(generator_words_test, pairs_of_words_are_the_next_two_words_whatever_was_taken_before) {
  // 'w' a word, 'p' a pair, each script from the first output on: a pair
  // taken whole from an output, or from a held low half and the next output.
  using full = counting<std::uint64_t, 0, std::numeric_limits<std::uint64_t>::max()>;
  // The scripts reach a pair both with no half held and with one held. In "wpw" the pair is the
  // low half of the first output and the high half of the second, and the last word is the low
  // half of the second.
  for (const std::string_view script : {"pp", "wpw", "wpwp", "pwwpwp", "wwwpp"}) {
    // The high halves stay 0xA0000000 while the low ones count 1, 2, 3, so swapped, skipped or
    // repeated halves show in the comparison.
    full g{0xA000000000000001U};
    // `words` must draw from `g` itself and not from a copy, as the check of g.next below relies
    // on it.
    tessalvorin::detail::words_of<full> words(g);
    std::vector<std::uint32_t> taken;
    for (const char step : script) {
      if (step == 'w') {
        taken.push_back(words.word());
      } else {
        const auto [first, second] = words.next_pair(words);
        taken.insert(taken.end(), {first, second});
      }
    }
    std::vector<std::uint32_t> halves;
    for (std::uint64_t u = 0xA000000000000001U; halves.size() < taken.size(); ++u) {
      halves.insert(halves.end(), {static_cast<std::uint32_t>(u >> 32U), static_cast<std::uint32_t>(u)});
    }
    // Halves are added two at a time, so an odd number of words leaves one too many: "wwwpp" takes
    // 7 words and the loop makes 8.
    halves.resize(taken.size());
    EXPECT_EQ(taken, halves) << script;
    // The outputs used are half the words, rounded up: 9 words for "pwwpwp" take (9 + 1) / 2 = 5
    // outputs. Reading ahead would fail here even with the right words.
    EXPECT_EQ(g.next, 0xA000000000000001U + (taken.size() + 1U) / 2U) << script;
  }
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
    // Less min this is 2147483645, at or above the limit 2147418112 for this range, so each output
    // is drawn again.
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
  // The generator is captured by reference so that its count of calls can be read after the
  // failure.
  expect_check_failure([&high] { (void)tessalvorin::next_double(high); }, tessalvorin::check::range,
                       "tessalvorin::generator_words: the generator's outputs were drawn again "
                       "1024 times in a row for one word: they are not uniform");
  // All the calls went into the first word, so the refusal comes after exactly 1024 outputs, with
  // no word made.
  EXPECT_EQ(high.calls, 1024);
  all_zero zero;
  // 2^32 = 3 x 1431655765 + 1, so a uniform result below 3 has to reject one of the words, and
  // zero is the one rejected here. A power of two as bound would leave no word over and the loop
  // would end at once.
  expect_check_failure([&zero] { (void)tessalvorin::uniform_below(zero, 3); }, tessalvorin::check::range,
                       "tessalvorin::uniform_below: the generator's words are not random: "
                       "rejected 2^20 times in a row");
}

}  // namespace

// A foreign generator of range 2^32 that gives a library generator's words:
// every draw from it must give what the generator gives, and take as many words.
namespace {
struct replaying {
  using result_type = std::uint32_t;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return 0xFFFFFFFFU; }
  // Kept readable so that its state can be compared with the other generator's.
  tessalvorin::generator g;
  result_type operator()() { return tessalvorin::next_word(g); }
};

template <class Draw>
void expect_same_draws(Draw draw, const char* what) {
  tessalvorin::generator own(20270103U);
  replaying foreign{tessalvorin::generator(20270103U)};
  for (int i = 0; i < 3000; ++i) {
    const auto x = draw(own);
    const auto y = draw(foreign);
    // A failed ASSERT leaves only this function, so the remaining kinds of draw are still tried.
    // Going on after a difference would tell nothing, as the two states may have parted.
    ASSERT_EQ(x, y) << what << ", draw " << i;
    ASSERT_EQ(own, foreign.g) << what << ": the same words taken, draw " << i;
  }
}

TEST(generator_words_test, every_draw_from_a_foreign_generator_of_the_same_words_is_the_generators) {
  namespace t = tessalvorin;
  // Values are compared by bit pattern, so 0.0 and -0.0 count as different and equal NaNs as the
  // same. Integers are converted modulo 2^64, which keeps them distinct: -5 becomes 2^64 - 5.
  const auto bits = [](auto x) {
    if constexpr (std::is_same_v<decltype(x), double>) {
      return std::bit_cast<std::uint64_t>(x);
    } else if constexpr (std::is_same_v<decltype(x), float>) {
      return std::uint64_t{std::bit_cast<std::uint32_t>(x)};
    } else {
      return static_cast<std::uint64_t>(x);
    }
  };
  // One distribution object draws from both generators in turn. A spare value kept from one call
  // to the next would go to the other generator and break the equality.
  const auto each = [&](auto distribution, const char* what) {
    expect_same_draws([&](auto& g) { return bits(distribution(g)); }, what);
  };
  each(t::uniform_int_distribution<int>(-5, 1000), "uniform_int");
  // Both bounds are included, so the number of values, 2^64, does not itself fit in 64 bits.
  each(t::uniform_int_distribution<std::uint64_t>(0, ~std::uint64_t{0}), "uniform_int, 2^64 values");
  each(t::uniform_int_distribution<std::int64_t>(0, std::int64_t{1} << 40), "uniform_int, 2^40 values");
  each(t::uniform_real_distribution<double>(-1.0, 3.0), "uniform_real");
  each(t::uniform_real_distribution<float>(-1.0F, 3.0F), "uniform_real<float>");
  each(t::bernoulli_distribution(0.3), "bernoulli");
  each(t::binomial_distribution<int>(7, 0.4), "binomial by inversion");
  each(t::binomial_distribution<int>(1000, 0.4), "binomial by BTRD");
  each(t::geometric_distribution<int>(0.01), "geometric");
  each(t::negative_binomial_distribution<int>(3, 0.4), "negative_binomial");
  each(t::poisson_distribution<int>(3.5), "poisson below 10");
  each(t::poisson_distribution<long>(1e6), "poisson by PTRS");
  each(t::exponential_distribution<double>(2.0), "exponential");
  each(t::exponential_distribution<float>(2.0F), "exponential<float>");
  each(t::gamma_distribution<double>(0.5, 1.0), "gamma below 1");
  each(t::gamma_distribution<float>(9.0F, 2.0F), "gamma<float>");
  each(t::weibull_distribution<double>(1.5, 2.0), "weibull");
  each(t::extreme_value_distribution<double>(0.0, 1.0), "extreme_value");
  each(t::normal_distribution<double>(1.0, 2.0), "normal");
  each(t::normal_distribution<float>(1.0F, 2.0F), "normal<float>");
  each(t::lognormal_distribution<double>(0.0, 1.0), "lognormal");
  each(t::chi_squared_distribution<double>(3.0), "chi_squared");
  each(t::cauchy_distribution<double>(0.0, 1.0), "cauchy");
  each(t::fisher_f_distribution<double>(3.0, 5.0), "fisher_f");
  each(t::student_t_distribution<float>(4.0F), "student_t<float>");
  each(t::discrete_distribution<int>({1.0, 2.0, 3.0, 0.0, 4.0}), "discrete");
  const std::vector<double> b{0.0, 1.0, 3.0};
  // Three bounds make two intervals: constant densities need a weight for each interval, linear
  // ones a weight for each bound, hence three weights.
  const std::vector<double> w{1.0, 2.0, 0.5};
  each(t::piecewise_constant_distribution<double>(b.begin(), b.end(), w.begin()), "piecewise_constant");
  each(t::piecewise_linear_distribution<float>(b.begin(), b.end(), w.begin()), "piecewise_linear<float>");
  const t::discrete table(w);
  expect_same_draws([&](auto& g) { return bits(table(g)); }, "discrete's table");
  expect_same_draws([&](auto& g) { return bits(t::normal(g)); }, "normal(g)");
  expect_same_draws([&](auto& g) { return bits(t::normal(g, -1.0, 0.5)); }, "normal(g, m, s)");
  expect_same_draws([&](auto& g) { return bits(t::exponential(g)); }, "exponential(g)");
  expect_same_draws([&](auto& g) { return bits(t::exponential(g, 3.0)); }, "exponential(g, rate)");
  expect_same_draws([&](auto& g) { return bits(t::uniform_real(g, -2.0, 5.0)); }, "uniform_real(g, a, b)");
  expect_same_draws([&](auto& g) { return bits(t::bernoulli(g, 0.7)); }, "bernoulli(g, p)");
  expect_same_draws([&](auto& g) { return bits(t::gamma(g, 2.5, 1.0)); }, "gamma(g, shape, scale)");
  expect_same_draws([&](auto& g) { return bits(t::poisson(g, 12.5)); }, "poisson(g, mean)");
  // 2^32 mod 3000000000 = 1294967296, about 30% of the words, which makes rejections frequent and
  // so compares the extra words they take.
  expect_same_draws([&](auto& g) { return bits(t::uniform_below(g, 3000000000U)); }, "uniform_below");
  expect_same_draws([&](auto& g) { return bits(t::uniform_below_64(g, 3000000000000U)); },
                    "uniform_below_64");
  expect_same_draws([&](auto& g) { return bits(t::next_double(g)); }, "next_double");
  expect_same_draws([&](auto& g) { return bits(t::generate_canonical<float, 20>(g)); }, "generate_canonical");
  expect_same_draws(
      [&](auto& g) {
        // Built afresh in each draw, so that the result depends on the generator alone and not on
        // the order an earlier shuffle left.
        std::vector<int> v{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        t::shuffle(v.begin(), v.end(), g);
        std::vector<int> chosen(4);
        t::sample(v.begin(), v.end(), chosen.begin(), 4, g);
        std::uint64_t folded = 0;
        for (const int x : v) {
          // Each element is one decimal digit, and the 10 shuffled and 4 chosen ones always make
          // 14 digits. Different orders therefore give different numbers, and these fit easily in
          // 64 bits.
          folded = folded * 10U + static_cast<std::uint64_t>(x);
        }
        for (const int x : chosen) {
          folded = folded * 10U + static_cast<std::uint64_t>(x);
        }
        return folded;
      },
      "shuffle and sample");
}

TEST(generator_words_test, generate_canonical_keeps_the_top_bits_and_is_next_double_at_53) {
  tessalvorin::generator a(5489U);
  tessalvorin::generator b(5489U);
  // 64 bits are more than a double's 53, so the request is cut to 53. The extra parentheses keep
  // the comma between the template arguments from splitting the macro's arguments.
  EXPECT_EQ((tessalvorin::generate_canonical<double, 64>(a)), tessalvorin::next_double(b));
  tessalvorin::generator c(5489U);
  // 3499211612 is the first word of MT19937 seeded with 5489. Its top 8 bits are 208, so the value
  // is 208 / 256 = 0.8125.
  EXPECT_EQ((tessalvorin::generate_canonical<float, 8>(c)), static_cast<float>(3499211612U >> 24U) / 256.0F);
  tessalvorin::generator d(5489U);
  // A request for 0 bits still gives one: the top bit of the first word is 1, so the value is 0.5.
  EXPECT_EQ((tessalvorin::generate_canonical<double, 0>(d)), static_cast<double>(3499211612U >> 31U) / 2.0);
}

}  // namespace
