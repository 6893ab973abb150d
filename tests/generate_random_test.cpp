// SPDX-License-Identifier: MIT
// generate_random against a loop of d(g): for each of random.hpp's twenty
// distributions, with parameters that reach every way out of the bulk draws
// (rejections, values the usual draw does not keep, subnormal results), from
// the library's generator at several places in its block, its engine,
// mt19937_64 and a foreign engine, for lengths around a run's and a block's:
// the same values by their bits, and the generator left the same. On each fill
// path, which the normal's values take.

#include <tessalvorin/fill.hpp>
#include <tessalvorin/mt19937_64.hpp>
#include <tessalvorin/random.hpp>

#include "floating_environment.hpp"
#include "path_suite.hpp"
#include "scripted_words.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfenv>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace {

[[maybe_unused]] testing::Environment* const on_the_named_path = path_suite::skip_unless_taken(
    "TESSALVORIN_FILL_PATH", [] { return tessalvorin::fill_path_name(tessalvorin::chosen_fill_path()); });

namespace t = tessalvorin;
using t::generator;

constexpr std::array<std::size_t, 13> lengths{0, 1, 2, 127, 128, 129, 311, 312, 313, 623, 624, 625, 1500};

template <class T>
bool same_bits(T x, T y) {
  if constexpr (std::is_same_v<T, double>) {
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
  } else if constexpr (std::is_same_v<T, float>) {
    return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y);
  } else {
    return x == y;
  }
}

template <class G>
bool same_state(const G& a, const G& b) {
  if constexpr (std::is_same_v<G, t::mt19937_64>) {
    return a.state() == b.state();
  } else {
    return a == b;
  }
}

// n values into a span, as generate_random takes them (bool too, which a
// std::vector would hold as bits).
template <class D, class G>
void expect_as_loop(const D& d, const G& start, const std::string& where) {
  using result = typename D::result_type;
  for (const std::size_t n : lengths) {
    G by_loop = start;
    D looped = d;
    const auto expected = std::make_unique<result[]>(n);
    for (std::size_t i = 0; i < n; ++i) {
      expected[i] = looped(by_loop);
    }
    G in_bulk = start;
    D bulk = d;
    const auto values = std::make_unique<result[]>(n);
    const std::span<result> out(values.get(), n);
    ASSERT_EQ(t::generate_random(out, in_bulk, bulk), out.end()) << where << ", " << n;
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_TRUE(same_bits(values[i], expected[i])) << where << ", " << n << " values: value " << i;
    }
    ASSERT_TRUE(same_state(in_bulk, by_loop)) << where << ", " << n << " values: the generator after";
  }
}

generator skipped(std::uint32_t seed, std::size_t words) {
  generator g(seed);
  for (std::size_t i = 0; i < words; ++i) {
    (void)t::next_word(g);
  }
  return g;
}

// From every source: the library's generator with its block used up, one word
// in, at its last word, in the middle; its engine; mt19937_64; minstd_rand.
template <class D>
void expect_as_loop_from_every_source(const D& d, const std::string& name) {
  const std::array<std::size_t, 4> skips{0, 1, 623, 300};
  for (const std::size_t k : skips) {
    expect_as_loop(d, skipped(5489, 624 + k), name + ", generator " + std::to_string(k) + " words in");
  }
  expect_as_loop(d, t::mt19937(skipped(7, 10)), name + ", engine");
  expect_as_loop(d, t::mt19937_64(11), name + ", mt19937_64");
  expect_as_loop(d, std::minstd_rand(13), name + ", minstd_rand");
}

struct distribution_case {
  std::string name;
  std::function<void(const std::string&)> check;
};

template <class D>
distribution_case case_of(std::string name, D d) {
  return {std::move(name), [d](const std::string& where) { expect_as_loop_from_every_source(d, where); }};
}

constexpr double largest = std::numeric_limits<double>::max();
constexpr double least = std::numeric_limits<double>::denorm_min();

std::vector<distribution_case> cases() {
  const std::vector<double> boundaries{0.0, 1.0, 3.0};
  const std::vector<double> weights{1.0, 2.0};
  return {
      case_of("uniform_int<int>(1, 6)", t::uniform_int_distribution<int>(1, 6)),
      case_of("uniform_int<short>(-3, 3)", t::uniform_int_distribution<short>(-3, 3)),
      case_of("uniform_int<int>(7, 7)", t::uniform_int_distribution<int>(7, 7)),
      // 2^32 mod (2^32 - 2^20 + 1) = 2^20 - 1: a rejection in 2^12, in runs.
      case_of("uniform_int<unsigned>(0, 2^32 - 2^20)", t::uniform_int_distribution<unsigned>(0, 0xFFF00000U)),
      case_of("uniform_int<unsigned>(0, 2^31)", t::uniform_int_distribution<unsigned>(0, 0x80000000U)),
      case_of("uniform_int<unsigned>(0, 2^32 - 1)", t::uniform_int_distribution<unsigned>(0, 0xFFFFFFFFU)),
      case_of("uniform_int<long long>(-2^40, 2^40)",
              t::uniform_int_distribution<long long>(-(1LL << 40), 1LL << 40)),
      case_of("uniform_int<unsigned long long>(0, max)", t::uniform_int_distribution<unsigned long long>()),
      case_of("uniform_real<double>(-1, 3)", t::uniform_real_distribution<double>(-1.0, 3.0)),
      // x rounds up to b about half the time: kept and drawn again in turn.
      case_of("uniform_real<double>(1, 1 + 2^-52)", t::uniform_real_distribution<double>(1.0, 1.0 + 0x1p-52)),
      case_of("uniform_real<double>(-max, max)", t::uniform_real_distribution<double>(-largest, largest)),
      case_of("uniform_real<double>(0, 2^-1060)", t::uniform_real_distribution<double>(0.0, 0x1p-1060)),
      case_of("uniform_real<double>(2^-1020, 2^-1019)",
              t::uniform_real_distribution<double>(0x1p-1020, 0x1p-1019)),
      case_of("uniform_real<float>(-1, 3)", t::uniform_real_distribution<float>(-1.0F, 3.0F)),
      case_of("bernoulli(0.3)", t::bernoulli_distribution(0.3)),
      case_of("bernoulli(0)", t::bernoulli_distribution(0.0)),
      case_of("bernoulli(1)", t::bernoulli_distribution(1.0)),
      case_of("binomial(10, 0.3)", t::binomial_distribution<int>(10, 0.3)),
      case_of("binomial(1000, 0.6)", t::binomial_distribution<int>(1000, 0.6)),
      case_of("geometric(0.2)", t::geometric_distribution<int>(0.2)),
      case_of("negative_binomial(3, 0.4)", t::negative_binomial_distribution<int>(3, 0.4)),
      case_of("poisson(4)", t::poisson_distribution<int>(4.0)),
      case_of("poisson(1e6)", t::poisson_distribution<long>(1e6)),
      case_of("exponential<double>(1)", t::exponential_distribution<double>(1.0)),
      case_of("exponential<double>(0.25)", t::exponential_distribution<double>(0.25)),
      // e / lambda subnormal for most points: each drawn by the single draw.
      case_of("exponential<double>(2^1022)", t::exponential_distribution<double>(0x1p1022)),
      case_of("exponential<float>(2)", t::exponential_distribution<float>(2.0F)),
      case_of("gamma(0.5, 1)", t::gamma_distribution<double>(0.5, 1.0)),
      case_of("gamma(2.5, 2)", t::gamma_distribution<float>(2.5F, 2.0F)),
      case_of("weibull(1.5, 2)", t::weibull_distribution<double>(1.5, 2.0)),
      case_of("extreme_value(0, 1)", t::extreme_value_distribution<double>(0.0, 1.0)),
      case_of("normal<double>(0, 1)", t::normal_distribution<double>()),
      case_of("normal<double>(170, 8)", t::normal_distribution<double>(170.0, 8.0)),
      case_of("normal<double>(0, least)", t::normal_distribution<double>(0.0, least)),
      case_of("normal<double>(2^-1000, 2^-60)", t::normal_distribution<double>(0x1p-1000, 0x1p-60)),
      case_of("normal<float>(1, 2)", t::normal_distribution<float>(1.0F, 2.0F)),
      case_of("lognormal(0, 1)", t::lognormal_distribution<double>(0.0, 1.0)),
      case_of("chi_squared(3)", t::chi_squared_distribution<double>(3.0)),
      case_of("cauchy(0, 1)", t::cauchy_distribution<double>(0.0, 1.0)),
      case_of("fisher_f(3, 5)", t::fisher_f_distribution<double>(3.0, 5.0)),
      case_of("student_t(4)", t::student_t_distribution<double>(4.0)),
      case_of("discrete(1, 0, 2.5, 7)", t::discrete_distribution<int>{1.0, 0.0, 2.5, 7.0}),
      case_of("piecewise_constant", t::piecewise_constant_distribution<double>(
                                        boundaries.begin(), boundaries.end(), weights.begin())),
      case_of("piecewise_linear",
              t::piecewise_linear_distribution<double>({0.0, 1.0, 2.0}, [](double x) { return x + 1.0; })),
  };
}

TEST(generate_random_test, every_distribution_gives_the_values_and_words_of_a_loop_from_every_source) {
  for (const distribution_case& c : cases()) {
    c.check(c.name);
  }
}

// The caller's environment reaches the bulk draws as it reaches single draws:
// another rounding, or flushes of subnormals. The laws with runs of their own.
TEST(generate_random_test, the_bulk_draws_equal_the_loop_in_the_callers_floating_environment) {
  std::vector<distribution_case> in_runs;
  for (distribution_case& c : cases()) {
    for (const char* law :
         {"uniform_int", "uniform_real<double>", "bernoulli", "exponential<double>", "normal<double>"}) {
      if (c.name.starts_with(law)) {
        in_runs.push_back(std::move(c));
        break;
      }
    }
  }
  for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    const t::testing::rounding_mode rounding(mode);
    ASSERT_TRUE(rounding.held());
    for (const distribution_case& c : in_runs) {
      c.check(c.name + ", rounding " + std::to_string(mode));
    }
  }
  if (t::testing::flushing_subnormals::available) {
    [[maybe_unused]] const t::testing::flushing_subnormals flushing;
    for (const distribution_case& c : in_runs) {
      c.check(c.name + ", subnormals flushed");
    }
  }
}

// A range that is not contiguous takes the loop: the same values; an rvalue
// range that does not borrow gives std::ranges::dangling, as the standard's.
TEST(generate_random_test, other_ranges_take_the_loop_and_an_rvalue_range_dangles) {
  t::normal_distribution<double> d(1.0, 2.0);
  generator by_loop(5);
  std::deque<double> expected(700);
  for (double& x : expected) {
    x = d(by_loop);
  }
  generator g(5);
  std::deque<double> values(700);
  EXPECT_EQ(t::generate_random(values, g, d), values.end());
  EXPECT_EQ(values, expected);
  EXPECT_EQ(g, by_loop);
  static_assert(std::is_same_v<decltype(t::generate_random(std::vector<int>(4), g,
                                                           t::uniform_int_distribution<int>(1, 6))),
                               std::ranges::dangling>);
}

TEST(generate_random_test, a_refused_draw_writes_nothing_and_leaves_the_generator_as_the_loop_does) {
  generator unseeded;
  unseeded.state.condition = t::never_seeded;
  std::vector<double> out(5, 7.0);
  t::exponential_distribution<double> d(1.0);
  EXPECT_THROW(t::generate_random(out, unseeded, d), t::PROBLEME);
  EXPECT_EQ(out, std::vector<double>(5, 7.0));
  t::normal_distribution<double> n;
  EXPECT_THROW(t::generate_random(out, unseeded, n), t::PROBLEME);
  EXPECT_EQ(out, std::vector<double>(5, 7.0));
  std::vector<double> none;
  EXPECT_NO_THROW(t::generate_random(none, unseeded, n));
  // All words zero, each rejected: the loop's refusal after 64 of them, the
  // generator left as it leaves it.
  generator zeros = t::testing::degenerate();
  generator zeros_by_loop = zeros;
  t::uniform_int_distribution<int> die(1, 6);
  std::vector<int> dice(300);
  EXPECT_THROW(t::generate_random(dice, zeros, die), t::constraint_error);
  EXPECT_THROW((void)die(zeros_by_loop), t::constraint_error);
  EXPECT_EQ(zeros, zeros_by_loop);
}

}  // namespace
