// The distributions' values to the bit (golden tables from fixed seeds), their
// refusals of bad parameters and of the degenerate state, their edge cases,
// their ziggurat tables derived again, and their exp and log next to the C
// library's. The statistical checks are in distributions_quality_test.

#include <tessalvorin/distributions.hpp>

#include "distribution_golden.hpp"
#include "distributions/elementary.hpp"
#include "distributions/ziggurat_tables.hpp"
#include "floating_environment.hpp"
#include "ziggurat_derivation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

namespace {

using tessalvorin::generator;
namespace testing_data = tessalvorin::testing;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double largest = std::numeric_limits<double>::max();

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

TEST(distributions_test, every_series_matches_its_golden_table) {
  for (std::size_t i = 0; i < testing_data::all_series.size(); ++i) {
    const auto& s = testing_data::all_series[i];
    SCOPED_TRACE(std::string(s.name));
    const testing_data::observed o = testing_data::observe(s);
    const testing_data::observed& expected = testing_data::golden[i];
    for (std::size_t v = 0; v < testing_data::shown_values; ++v) {
      EXPECT_EQ(bits(o.first[v]), bits(expected.first[v])) << "value " << v << ": " << o.first[v];
    }
    EXPECT_EQ(o.digest, expected.digest);
    EXPECT_EQ(o.next_word, expected.next_word);
  }
}

TEST(distributions_test, fill_normal_gives_the_single_draws_values_and_leaves_the_generator_as_they) {
  EXPECT_TRUE(testing_data::same_bits(testing_data::observe_fill_normal(5489), testing_data::golden[0]));
  // Lengths around the block of words fill_normal takes at a time.
  for (const std::size_t length : {1U, 2U, 3U, 511U, 512U, 513U, 1023U, 1024U, 1025U, 4096U, 10007U}) {
    SCOPED_TRACE(length);
    generator filled(static_cast<std::uint32_t>(length));
    generator drawn(static_cast<std::uint32_t>(length));
    std::vector<double> out(length);
    tessalvorin::fill_normal(filled, out);
    for (const double v : out) {
      ASSERT_EQ(bits(v), bits(tessalvorin::normal(drawn)));
    }
    EXPECT_TRUE(filled == drawn);
  }
}

using tessalvorin::testing::flushing_subnormals;

TEST(distributions_test,
     values_near_and_below_the_least_normal_double_are_the_same_while_subnormals_are_flushed) {
  if (!flushing_subnormals::available) {
    GTEST_SKIP() << "no flush-to-zero control in this build";
  }
  constexpr double least = std::numeric_limits<double>::denorm_min();
  const std::vector<std::function<double(generator&)>> draws{
      [](generator& g) { return tessalvorin::gamma(g, 0.01, 1.0); },
      [](generator& g) { return tessalvorin::gamma(g, 2.0, 1e-310); },
      [](generator& g) { return tessalvorin::uniform_real(g, 0.0, 1e-310); },
      [](generator& g) { return tessalvorin::uniform_real(g, -0x1p-1000, 0x1p-1000); },
      [](generator& g) { return tessalvorin::normal(g, 1e-310, 1e-310); },
      [](generator& g) { return tessalvorin::normal(g, 0.0, 0x1p-1000); },
      [](generator& g) { return tessalvorin::exponential(g, 1e300); },
      [](generator& g) { return static_cast<double>(tessalvorin::poisson(g, least)); },
      [](generator& g) { return static_cast<double>(tessalvorin::poisson(g, 9.99)); },
      [](generator& g) { return tessalvorin::gamma(g, least, 1.0); },
      [](generator& g) { return tessalvorin::bernoulli(g, least) ? 1.0 : 0.0; },
      [](generator& g) {
        return tessalvorin::discrete(std::array{least, 2 * least})(g);
      },
  };
  for (std::size_t d = 0; d < draws.size(); ++d) {
    SCOPED_TRACE(d);
    generator plain(static_cast<std::uint32_t>(d));
    generator flushed(static_cast<std::uint32_t>(d));
    std::vector<double> expected(2000);
    for (double& x : expected) {
      x = draws[d](plain);
    }
    [[maybe_unused]] const flushing_subnormals flushing;
    for (const double x : expected) {
      ASSERT_EQ(bits(draws[d](flushed)), bits(x));
    }
  }
}

TEST(distributions_test, fill_normal_of_nothing_or_from_an_unseeded_generator_changes_nothing) {
  generator g(1);
  const generator before = g;
  tessalvorin::fill_normal(g, {});
  EXPECT_TRUE(g == before);
  generator unseeded;
  std::vector<double> out(3, 7.0);
  EXPECT_THROW(tessalvorin::fill_normal(unseeded, out), tessalvorin::PROBLEME);
  EXPECT_TRUE(unseeded == generator{});
  EXPECT_EQ(out, std::vector<double>(3, 7.0));
}

struct bad_call {
  const char* what;
  std::function<void(generator&)> call;
  const char* message;
};

TEST(distributions_test, bad_parameters_raise_a_range_error_that_names_the_parameter_and_the_limit) {
  auto weights = [](const std::vector<double>& w) {
    return [w](generator&) { (void)tessalvorin::discrete(w); };
  };
  using tessalvorin::bernoulli;
  using tessalvorin::exponential;
  using tessalvorin::gamma;
  using tessalvorin::normal;
  using tessalvorin::poisson;
  using tessalvorin::uniform_real;
  const std::vector<bad_call> calls{
      {"uniform_real(1, 1)", [](generator& g) { (void)uniform_real(g, 1.0, 1.0); },
       "tessalvorin::uniform_real: b 1 is not above a 1"},
      {"uniform_real(2, 1)", [](generator& g) { (void)uniform_real(g, 2.0, 1.0); },
       "tessalvorin::uniform_real: b 1 is not above a 2"},
      {"uniform_real(0, -0)", [](generator& g) { (void)uniform_real(g, 0.0, -0.0); },
       "tessalvorin::uniform_real: b -0 is not above a 0"},
      {"uniform_real(nan, 1)", [](generator& g) { (void)uniform_real(g, nan, 1.0); },
       "tessalvorin::uniform_real: a nan is not a number"},
      {"uniform_real(0, nan)", [](generator& g) { (void)uniform_real(g, 0.0, nan); },
       "tessalvorin::uniform_real: b nan is not a number"},
      {"uniform_real(0, inf)", [](generator& g) { (void)uniform_real(g, 0.0, inf); },
       "tessalvorin::uniform_real: b inf is not finite"},
      {"uniform_real(-inf, 0)", [](generator& g) { (void)uniform_real(g, -inf, 0.0); },
       "tessalvorin::uniform_real: a -inf is not finite"},
      {"normal(0, -1)", [](generator& g) { (void)normal(g, 0.0, -1.0); },
       "tessalvorin::normal: stddev -1 is negative"},
      {"normal(0, nan)", [](generator& g) { (void)normal(g, 0.0, nan); },
       "tessalvorin::normal: stddev nan is not a number"},
      {"normal(0, inf)", [](generator& g) { (void)normal(g, 0.0, inf); },
       "tessalvorin::normal: stddev inf is not finite"},
      {"normal(nan, 1)", [](generator& g) { (void)normal(g, nan, 1.0); },
       "tessalvorin::normal: mean nan is not a number"},
      {"normal(inf, 1)", [](generator& g) { (void)normal(g, inf, 1.0); },
       "tessalvorin::normal: mean inf is not finite"},
      {"normal(0, max)", [](generator& g) { (void)normal(g, 0.0, largest); },
       "tessalvorin::normal: stddev 1.7976931348623157e+308 is not below 2^1019, the largest that keeps "
       "every "
       "value finite"},
      {"normal(0, 2^1019)", [](generator& g) { (void)normal(g, 0.0, 0x1p1019); },
       "tessalvorin::normal: stddev 5.617791046444737e+306 is not below 2^1019, the largest that keeps every "
       "value finite"},
      {"normal(-2^1023, 1)", [](generator& g) { (void)normal(g, -0x1p1023, 1.0); },
       "tessalvorin::normal: mean -8.98846567431158e+307 is not below 2^1023 in magnitude, the largest that "
       "keeps every value finite"},
      {"exponential(0)", [](generator& g) { (void)exponential(g, 0.0); },
       "tessalvorin::exponential: rate 0 is not positive"},
      {"exponential(-1)", [](generator& g) { (void)exponential(g, -1.0); },
       "tessalvorin::exponential: rate -1 is not positive"},
      {"exponential(nan)", [](generator& g) { (void)exponential(g, nan); },
       "tessalvorin::exponential: rate nan is not a number"},
      {"exponential(inf)", [](generator& g) { (void)exponential(g, inf); },
       "tessalvorin::exponential: rate inf is not finite"},
      {"exponential(1e-320)", [](generator& g) { (void)exponential(g, 1e-320); },
       "tessalvorin::exponential: rate 1e-320 is below 2^-1000, the least that keeps every value finite"},
      {"bernoulli(-0.1)", [](generator& g) { (void)bernoulli(g, -0.1); },
       "tessalvorin::bernoulli: p -0.1 is outside [0, 1]"},
      {"bernoulli(1 + 2^-52)", [](generator& g) { (void)bernoulli(g, 1.0 + 0x1p-52); },
       "tessalvorin::bernoulli: p 1.0000000000000002 is outside [0, 1]"},
      {"bernoulli(inf)", [](generator& g) { (void)bernoulli(g, inf); },
       "tessalvorin::bernoulli: p inf is outside [0, 1]"},
      {"bernoulli(nan)", [](generator& g) { (void)bernoulli(g, nan); },
       "tessalvorin::bernoulli: p nan is not a number"},
      {"gamma(0, 1)", [](generator& g) { (void)gamma(g, 0.0, 1.0); },
       "tessalvorin::gamma: shape 0 is not positive"},
      {"gamma(-1, 1)", [](generator& g) { (void)gamma(g, -1.0, 1.0); },
       "tessalvorin::gamma: shape -1 is not positive"},
      {"gamma(nan, 1)", [](generator& g) { (void)gamma(g, nan, 1.0); },
       "tessalvorin::gamma: shape nan is not a number"},
      {"gamma(inf, 1)", [](generator& g) { (void)gamma(g, inf, 1.0); },
       "tessalvorin::gamma: shape inf is not finite"},
      {"gamma(1, 0)", [](generator& g) { (void)gamma(g, 1.0, 0.0); },
       "tessalvorin::gamma: scale 0 is not positive"},
      {"gamma(1, -2)", [](generator& g) { (void)gamma(g, 1.0, -2.0); },
       "tessalvorin::gamma: scale -2 is not positive"},
      {"gamma(1, nan)", [](generator& g) { (void)gamma(g, 1.0, nan); },
       "tessalvorin::gamma: scale nan is not a number"},
      {"gamma(1, inf)", [](generator& g) { (void)gamma(g, 1.0, inf); },
       "tessalvorin::gamma: scale inf is not finite"},
      {"gamma(0.5, max)", [](generator& g) { (void)gamma(g, 0.5, largest); },
       "tessalvorin::gamma: shape 0.5 and scale 1.7976931348623157e+308 can give an infinite value: "
       "max(shape, 1) scale must not exceed 2^1014"},
      {"gamma(2^1000, 2^15)", [](generator& g) { (void)gamma(g, 0x1p1000, 0x1p15); },
       "tessalvorin::gamma: shape 1.0715086071862673e+301 and scale 32768 can give an infinite value: "
       "max(shape, 1) scale must not exceed 2^1014"},
      {"poisson(-1)", [](generator& g) { (void)poisson(g, -1.0); },
       "tessalvorin::poisson: mean -1 is negative"},
      {"poisson(nan)", [](generator& g) { (void)poisson(g, nan); },
       "tessalvorin::poisson: mean nan is not a number"},
      {"poisson(inf)", [](generator& g) { (void)poisson(g, inf); },
       "tessalvorin::poisson: mean inf is above the largest mean, 2^44"},
      {"poisson(1e20)", [](generator& g) { (void)poisson(g, 1e20); },
       "tessalvorin::poisson: mean 1e+20 is above the largest mean, 2^44"},
      {"poisson(next above the limit)",
       [](generator& g) { (void)poisson(g, std::nextafter(tessalvorin::poisson_mean_limit, inf)); },
       "tessalvorin::poisson: mean 17592186044416.004 is above the largest mean, 2^44"},
      {"uniform_below_64(0)", [](generator& g) { (void)tessalvorin::uniform_below_64(g, 0); },
       "tessalvorin::uniform_below_64: bound 0 is not positive"},
      {"discrete({})", weights({}), "tessalvorin::discrete: weights are empty"},
      {"discrete({1, -1})", weights({1.0, -1.0}), "tessalvorin::discrete: weights[1] -1 is negative"},
      {"discrete({nan})", weights({nan}), "tessalvorin::discrete: weights[0] nan is not a number"},
      {"discrete({1, inf})", weights({1.0, inf}), "tessalvorin::discrete: weights[1] inf is not finite"},
      {"discrete({0, 0})", weights({0.0, 0.0}), "tessalvorin::discrete: weights are all zero"},
      {"discrete({-0})", weights({-0.0}), "tessalvorin::discrete: weights are all zero"},
  };
  for (const bad_call& c : calls) {
    SCOPED_TRACE(c.what);
    generator g(42);
    const generator before = g;
    try {
      c.call(g);
      ADD_FAILURE() << "no failure raised";
    } catch (const tessalvorin::constraint_error& e) {
      EXPECT_STREQ(e.what(), c.message);
      EXPECT_EQ(e.failed_check(), tessalvorin::check::range);
    }
    EXPECT_TRUE(g == before);
    // A generator that cannot draw is named after the parameters are.
    generator unseeded;
    EXPECT_THROW(c.call(unseeded), tessalvorin::constraint_error);
  }
}

// A generator whose block is zeros but for word 0, as a caller can write it,
// and whose next word is word 1: unless bit 31 of word 0 is set, all its
// significant state bits are zero and only zero words come from it.
generator degenerate(std::uint32_t first_word) {
  generator g(1);
  g.state.vector_n.fill(0U);
  g.state.vector_n[0] = first_word;
  g.state.condition = 1;
  return g;
}

TEST(distributions_test, loops_that_would_never_end_on_the_degenerate_state_raise_a_range_error) {
  auto never_ends = [](const char* place) {
    return std::string(place) + ": the generator's state is all zero (degenerate): its draws never end";
  };
  const std::string gamma = never_ends("tessalvorin::gamma");
  const std::string poisson = never_ends("tessalvorin::poisson");
  const std::string below_64 = never_ends("tessalvorin::uniform_below_64");
  const std::string shuffle = never_ends("tessalvorin::shuffle");
  const std::string discrete = never_ends("tessalvorin::discrete");
  const std::vector<bad_call> calls{
      {"gamma(2.5)", [](generator& g) { (void)tessalvorin::gamma(g, 2.5, 1.0); }, gamma.c_str()},
      {"gamma(0.5)", [](generator& g) { (void)tessalvorin::gamma(g, 0.5, 1.0); }, gamma.c_str()},
      {"poisson(10)", [](generator& g) { (void)tessalvorin::poisson(g, 10.0); }, poisson.c_str()},
      {"poisson(1e9)", [](generator& g) { (void)tessalvorin::poisson(g, 1e9); }, poisson.c_str()},
      {"uniform_below(3)", [](generator& g) { (void)tessalvorin::uniform_below(g, 3); },
       "tessalvorin::uniform_below range check failed"},
      {"uniform_below_64(3)", [](generator& g) { (void)tessalvorin::uniform_below_64(g, 3); },
       below_64.c_str()},
      {"shuffle of 5",
       [](generator& g) {
         std::array<int, 5> a{};
         tessalvorin::shuffle(a.begin(), a.end(), g);
       },
       shuffle.c_str()},
      {"discrete of 3",
       [](generator& g) {
         (void)tessalvorin::discrete(std::array{1.0, 1.0, 1.0})(g);
       },
       discrete.c_str()},
  };
  // Of word 0 only bit 31 counts.
  for (const std::uint32_t first_word : {0x00000000U, 0x7FFFFFFFU}) {
    for (const bad_call& c : calls) {
      SCOPED_TRACE(std::string(c.what) + " from word 0 " + std::to_string(first_word));
      generator g = degenerate(first_word);
      try {
        c.call(g);
        ADD_FAILURE() << "no failure raised";
      } catch (const tessalvorin::constraint_error& e) {
        EXPECT_STREQ(e.what(), c.message);
      }
    }
  }
}

TEST(distributions_test, on_the_degenerate_state_the_other_distributions_give_their_value_for_zero_words) {
  generator g = degenerate(0U);
  EXPECT_EQ(bits(tessalvorin::normal(g)), bits(0.0));
  EXPECT_EQ(bits(tessalvorin::exponential(g)), bits(0.0));
  EXPECT_EQ(bits(tessalvorin::uniform_real(g, 2.0, 3.0)), bits(2.0));
  EXPECT_TRUE(tessalvorin::bernoulli(g, 0x1p-60));
  EXPECT_EQ(tessalvorin::poisson(g, 9.5), 0U);
  std::vector<double> out(5, 1.0);
  tessalvorin::fill_normal(g, out);
  EXPECT_EQ(out, std::vector<double>(5, 0.0));
}

TEST(distributions_test, a_state_with_one_significant_bit_is_not_degenerate_and_its_loops_end) {
  generator low_word = degenerate(0U);
  low_word.state.vector_n[1] = 1U;
  generator top_bit = degenerate(0x80000000U);
  for (generator* g : {&low_word, &top_bit}) {
    EXPECT_LT(tessalvorin::uniform_below(*g, 3), 3U);
    EXPECT_GT(tessalvorin::gamma(*g, 2.5, 1.0), 0.0);
    EXPECT_LT(tessalvorin::uniform_below_64(*g, 3), 3U);
  }
}

TEST(distributions_test, uniform_real_never_returns_its_upper_bound) {
  const std::array<double, 7> lows{
      0.0, 1.0, -1.0, 1e300, -largest, std::numeric_limits<double>::denorm_min(), 0x1p-1022};
  for (const double a : lows) {
    const double b = std::nextafter(a, inf);
    SCOPED_TRACE(a);
    generator g(7);
    for (int i = 0; i < 2000; ++i) {
      ASSERT_EQ(bits(tessalvorin::uniform_real(g, a, b)), bits(a));
    }
  }
  // b - a overflows: the halved form, still inside [a, b).
  generator g(8);
  for (int i = 0; i < 20000; ++i) {
    const double x = tessalvorin::uniform_real(g, -largest, largest);
    ASSERT_TRUE(x >= -largest && x < largest) << x;
  }
}

TEST(distributions_test, bernoulli_at_the_ends_of_its_range_is_certain) {
  generator g(9);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(tessalvorin::bernoulli(g, 1.0));
    ASSERT_FALSE(tessalvorin::bernoulli(g, 0.0));
  }
}

TEST(distributions_test,
     shuffle_of_fewer_than_two_elements_draws_nothing_and_an_unseeded_generator_moves_nothing) {
  generator g(10);
  const generator before = g;
  std::vector<int> v{5};
  tessalvorin::shuffle(v.begin(), v.begin(), g);
  tessalvorin::shuffle(v.begin(), v.end(), g);
  EXPECT_TRUE(g == before);
  generator unseeded;
  std::array<int, 4> a{1, 2, 3, 4};
  EXPECT_THROW(tessalvorin::shuffle(a.begin(), a.end(), unseeded), tessalvorin::PROBLEME);
  EXPECT_EQ(a, (std::array<int, 4>{1, 2, 3, 4}));
}

TEST(distributions_test, uniform_below64_of_a_short_bound_is_a_value_below_it) {
  generator g(11);
  for (const std::uint64_t bound : {1ULL, 2ULL, 3ULL, 0xFFFFFFFFULL, 0x100000000ULL}) {
    for (int i = 0; i < 100; ++i) {
      ASSERT_LT(tessalvorin::uniform_below_64(g, bound), bound);
    }
  }
}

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

TEST(distributions_test, discrete_gives_each_weight_its_share_within_2_to_the_minus_52_of_the_largest) {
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
      EXPECT_EQ(p > 0.0, weights[i] / *std::max_element(weights.begin(), weights.end()) > 0.0) << i;
      for (std::size_t j = 0; j < i; ++j) {
        if (bits(weights[j]) == bits(weights[i])) {
          ASSERT_EQ(bits(table.probability(j)), bits(p)) << "equal weights " << j << " and " << i;
        }
      }
    }
    EXPECT_LE(std::fabs(sum - 1.0L), 0x1p-50L);
  }
}

TEST(distributions_test, discrete_draws_each_index_as_often_as_its_probability_says) {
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

TEST(distributions_test, discrete_probability_of_an_index_beyond_the_table_is_refused) {
  const tessalvorin::discrete table(std::array{1.0, 2.0, 3.0});
  try {
    (void)table.probability(3);
    ADD_FAILURE() << "no failure raised";
  } catch (const tessalvorin::constraint_error& e) {
    EXPECT_STREQ(e.what(),
                 "tessalvorin::discrete::probability: index 3 is not below the number of weights, 3");
  }
}

template <std::size_t N>
void expect_same_bits(const std::array<double, N>& derived, const std::array<double, N>& checked_in,
                      const char* name) {
  for (std::size_t i = 0; i < N; ++i) {
    EXPECT_EQ(bits(derived[i]), bits(checked_in[i])) << name << "[" << i << "]";
  }
}

void expect_same_table(const tessalvorin::detail::ziggurat_table& derived,
                       const tessalvorin::detail::ziggurat_table& checked_in) {
  EXPECT_EQ(bits(derived.r), bits(checked_in.r));
  EXPECT_EQ(bits(derived.v), bits(checked_in.v));
  expect_same_bits(derived.x, checked_in.x, "x");
  expect_same_bits(derived.f, checked_in.f, "f");
  EXPECT_EQ(derived.k, checked_in.k);
}

TEST(distributions_test, ziggurat_tables_derived_again_are_the_checked_in_ones) {
  expect_same_table(tessalvorin::tools::derive_normal_ziggurat(), tessalvorin::detail::normal_ziggurat);
  expect_same_table(tessalvorin::tools::derive_exponential_ziggurat(),
                    tessalvorin::detail::exponential_ziggurat);
}

// |ours - reference| in units of the reference's last place.
double ulps_apart(double ours, double reference) {
  const double magnitude = std::fabs(reference);
  const double ulp = std::nextafter(magnitude, inf) - magnitude;
  return std::fabs(ours - reference) / ulp;
}

// Doubles spread over [low, high) by a fixed sequence, the ends included.
std::vector<double> spread(double low, double high, int count) {
  std::vector<double> xs{low};
  generator g(13);
  for (int i = 0; i < count; ++i) {
    xs.push_back(low + (high - low) * tessalvorin::next_double(g));
  }
  return xs;
}

TEST(distributions_test, exp_and_log_are_within_two_units_in_the_last_place_of_the_c_librarys) {
  using tessalvorin::detail::natural_exp;
  using tessalvorin::detail::natural_log;
  using tessalvorin::detail::natural_log1p;
  constexpr double most_ulps = 2.0;
  for (const double x : spread(-708.0, 709.7, 20000)) {
    ASSERT_LE(ulps_apart(natural_exp(x), std::exp(x)), most_ulps) << x;
  }
  for (const double x : spread(-1.0, 1.0, 20000)) {
    ASSERT_LE(ulps_apart(natural_exp(x), std::exp(x)), most_ulps) << x;
  }
  for (const double x : spread(0.25, 4.0, 20000)) {
    ASSERT_LE(ulps_apart(natural_log(x), std::log(x)), most_ulps) << x;
  }
  for (const double e : spread(-1074.0, 1023.0, 20000)) {
    const double x = std::ldexp(1.0 + (e - std::floor(e)), static_cast<int>(std::floor(e)));
    ASSERT_LE(ulps_apart(natural_log(x), std::log(x)), most_ulps) << x;
  }
  for (const double t : spread(-0.999, 10.0, 20000)) {
    ASSERT_LE(ulps_apart(natural_log1p(t), std::log1p(t)), most_ulps) << t;
  }
  for (const double t : {1e-300, -1e-20, 3e-10, 0x1p-60}) {
    ASSERT_LE(ulps_apart(natural_log1p(t), std::log1p(t)), most_ulps) << t;
  }
  for (double n = 0.0; n < 200.0; n += 1.0) {
    ASSERT_LE(ulps_apart(tessalvorin::detail::log_factorial(n), std::lgamma(n + 1.0)), 4.0) << n;
  }
}

TEST(distributions_test, exp_and_log_at_their_special_values) {
  using tessalvorin::detail::natural_exp;
  using tessalvorin::detail::natural_log;
  EXPECT_TRUE(std::isnan(natural_exp(nan)));
  EXPECT_EQ(bits(natural_exp(710.0)), bits(inf));
  EXPECT_EQ(bits(natural_exp(-inf)), bits(0.0));
  EXPECT_EQ(bits(natural_exp(-746.0)), bits(std::exp(-746.0)));
  EXPECT_EQ(bits(natural_exp(-745.0)), bits(std::exp(-745.0)));  // the least subnormal
  EXPECT_EQ(bits(natural_exp(0.0)), bits(1.0));
  EXPECT_EQ(bits(natural_log(1.0)), bits(0.0));
  EXPECT_EQ(bits(natural_log(0.0)), bits(-inf));
  EXPECT_EQ(bits(natural_log(inf)), bits(inf));
  EXPECT_TRUE(std::isnan(natural_log(-1.0)));
  EXPECT_TRUE(std::isnan(natural_log(nan)));
  EXPECT_EQ(bits(tessalvorin::detail::natural_log1p(-1.0)), bits(-inf));
}

}  // namespace

namespace {

// An engine and a generator in the same state give the same values, and are
// left in the same state.
TEST(distributions_test, an_engine_gives_the_values_of_its_generator) {
  tessalvorin::engine e(5489);
  tessalvorin::generator g(5489);
  std::vector<double> from_engine;
  std::vector<double> from_generator;
  const tessalvorin::discrete table(std::vector<double>{1.0, 2.0, 3.0});
  std::array<int, 7> engine_order{0, 1, 2, 3, 4, 5, 6};
  std::array<int, 7> generator_order = engine_order;
  for (int round = 0; round < 50; ++round) {
    from_engine.push_back(tessalvorin::uniform_real(e, -1.0, 2.0));
    from_generator.push_back(tessalvorin::uniform_real(g, -1.0, 2.0));
    from_engine.push_back(tessalvorin::normal(e));
    from_generator.push_back(tessalvorin::normal(g));
    from_engine.push_back(tessalvorin::normal(e, 3.0, 0.5));
    from_generator.push_back(tessalvorin::normal(g, 3.0, 0.5));
    from_engine.push_back(tessalvorin::exponential(e));
    from_generator.push_back(tessalvorin::exponential(g));
    from_engine.push_back(tessalvorin::exponential(e, 4.0));
    from_generator.push_back(tessalvorin::exponential(g, 4.0));
    from_engine.push_back(tessalvorin::bernoulli(e, 0.3) ? 1.0 : 0.0);
    from_generator.push_back(tessalvorin::bernoulli(g, 0.3) ? 1.0 : 0.0);
    from_engine.push_back(tessalvorin::gamma(e, 0.7, 2.0));
    from_generator.push_back(tessalvorin::gamma(g, 0.7, 2.0));
    from_engine.push_back(static_cast<double>(tessalvorin::poisson(e, 30.0)));
    from_generator.push_back(static_cast<double>(tessalvorin::poisson(g, 30.0)));
    from_engine.push_back(static_cast<double>(tessalvorin::uniform_below_64(e, 1'000'000'000'000ULL)));
    from_generator.push_back(static_cast<double>(tessalvorin::uniform_below_64(g, 1'000'000'000'000ULL)));
    from_engine.push_back(table(e));
    from_generator.push_back(table(g));
    tessalvorin::shuffle(engine_order.begin(), engine_order.end(), e);
    tessalvorin::shuffle(generator_order.begin(), generator_order.end(), g);
  }
  std::vector<double> filled_engine(100);
  std::vector<double> filled_generator(100);
  tessalvorin::fill_normal(e, filled_engine);
  tessalvorin::fill_normal(g, filled_generator);
  EXPECT_EQ(from_engine, from_generator);
  EXPECT_EQ(filled_engine, filled_generator);
  EXPECT_EQ(engine_order, generator_order);
  EXPECT_EQ(e.base(), g);
}

}  // namespace
