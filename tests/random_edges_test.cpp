// SPDX-License-Identifier: MIT
// random.hpp's laws at the edges of their domains: draws that end within a
// word budget where they used to draw again for ever, values that lie within
// [min(), max()] where the doubles or the floats overflow, no trap whatever
// the caller unmasks, and the parameters refused where most float values
// would be infinite.

#include <tessalvorin/distributions.hpp>
#include <tessalvorin/failure.hpp>
#include <tessalvorin/generator.hpp>
#include <tessalvorin/portable.hpp>
#include <tessalvorin/random.hpp>

#include "floating_environment.hpp"
#include "scripted_words.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace {

using tessalvorin::generator;
using tessalvorin::testing::trapping_exceptions;
namespace t = tessalvorin;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr auto largest_float = static_cast<double>(std::numeric_limits<float>::max());

// The generator's words, at most `budget` of them: a draw that would take
// more (one that draws again for ever) throws instead of hanging.
struct budget_spent {};
class budgeted_words {
 public:
  using result_type = std::uint32_t;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return 0xFFFFFFFFU; }

  budgeted_words(std::uint32_t seed, std::uint64_t budget) : g_(seed), left_(budget) {}
  result_type operator()() {
    if (left_ == 0) {
      throw budget_spent{};
    }
    --left_;
    return t::next_word(g_);
  }

 private:
  generator g_;
  std::uint64_t left_;
};

// Words enough for 1000 draws of any law, which takes a few dozen on average.
constexpr std::uint64_t budget_of_1000_draws = std::uint64_t{1000} * 200U;

struct law_case {
  const char* name;
  // `count` values of the law from seed 71, within budget_of_1000_draws words,
  // each checked to lie in [min(), max()] and not to be NaN; returned as doubles.
  std::function<std::vector<double>(int count)> draws;
};

template <class D>
law_case law_of(const char* name, D d) {
  return {name, [name, d](int count) mutable {
            budgeted_words words(71, budget_of_1000_draws);
            std::vector<double> values;
            for (int i = 0; i < count; ++i) {
              const auto x = d(words);
              EXPECT_FALSE(std::isnan(x)) << name;
              EXPECT_TRUE(x >= d.min() && x <= d.max()) << name << ": " << x;
              values.push_back(static_cast<double>(x));
            }
            return values;
          }};
}

std::size_t infinite(const std::vector<double>& values) {
  std::size_t count = 0;
  for (const double x : values) {
    count += std::isinf(x) ? 1U : 0U;
  }
  return count;
}

// Degrees of freedom far below 1, where y = gamma(n/2, 2) underflows to 0 for
// most or all draws: they drew y again until it did not (1/n as slow, and
// never ending below about 1e-13). Now z e^h and e^(ln F) in logarithms.
TEST(random_edges_test, degrees_of_freedom_far_below_one_draw_once_within_a_word_budget) {
  const std::vector<law_case> laws{
      law_of("student_t(1e-8)", t::student_t_distribution<double>(1e-8)),
      law_of("student_t(1e-300)", t::student_t_distribution<double>(1e-300)),
      law_of("student_t(5e-324)", t::student_t_distribution<double>(0x1p-1074)),
      law_of("student_t<float>(1e-45)", t::student_t_distribution<float>(1e-45F)),
      law_of("fisher_f(1, 1e-300)", t::fisher_f_distribution<double>(1.0, 1e-300)),
      law_of("fisher_f(1e-300, 1e-300)", t::fisher_f_distribution<double>(1e-300, 1e-300)),
      law_of("fisher_f(5e-324, 5e-324)", t::fisher_f_distribution<double>(0x1p-1074, 0x1p-1074)),
      law_of("fisher_f<float>(1, 1e-45)", t::fisher_f_distribution<float>(1.0F, 1e-45F)),
  };
  for (const law_case& l : laws) {
    SCOPED_TRACE(l.name);
    // |t| and F are beyond the largest double, or F below the least, for all
    // but a chance below 1e-5 a draw.
    const std::vector<double> values = l.draws(1000);
    for (const double x : values) {
      EXPECT_TRUE(std::isinf(x) || std::fpclassify(x) == FP_ZERO) << x;
    }
    EXPECT_GT(infinite(values), 400U);
  }
  // Each sign of student_t's infinity is its normal's (the first words).
  generator g(5);
  generator same(5);
  t::student_t_distribution<double> tiny(1e-300);
  for (int i = 0; i < 100; ++i) {
    const double z = t::normal(same);
    (void)t::gamma(same, 0.5e-300 + 1.0, 1.0);
    (void)t::next_double(same);
    ASSERT_EQ(tiny(g), std::copysign(inf, z));
  }
  ASSERT_EQ(t::next_word(g), t::next_word(same));
}

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// ln gamma(shape, 2) for shape < 1 from the words free gamma takes: the gamma
// of shape + 1 (scale 1), then u = open, ln(2 base) + ln(u) / shape.
long double log_of_gamma(generator& g, double shape) {
  const double base = t::gamma(g, shape + 1.0, 1.0);
  const double u = 1.0 - t::next_double(g);
  return std::log(2.0L * static_cast<long double>(base)) +
         std::log(static_cast<long double>(u)) / static_cast<long double>(shape);
}

// A value of the logarithmic form against factor e^log computed in long
// double: within 1e-11 of it, or ±inf where it is beyond the largest double.
void expect_near_or_infinite(double value, double factor, long double log) {
  const long double expected = static_cast<long double>(factor) * std::exp(log);
  if (std::fabs(expected) > static_cast<long double>(DBL_MAX)) {
    EXPECT_EQ(value, std::copysign(inf, factor));
  } else {
    EXPECT_NEAR(static_cast<double>(static_cast<long double>(value) / expected), 1.0, 1e-11);
  }
}

// student_t(n) and fisher_f(m, n) take the words they took and, where y / n
// is positive, give z / sqrt(y / n) and (x / m) / (y / n) as they did, to
// the bit; where it underflows (2.4 % of draws at n = 0.01, where it drew
// again), the same law in logarithms.
TEST(random_edges_test, the_ratios_keep_their_values_and_take_logarithms_only_where_y_over_n_underflows) {
  constexpr double n = 0.01;
  constexpr double half = n / 2.0;
  const long double ln_n = std::log(static_cast<long double>(n));
  generator g(73);
  generator same(73);
  t::student_t_distribution<double> student(n);
  t::fisher_f_distribution<double> fisher(n, n);
  int logarithmic = 0;
  for (int i = 0; i < 4000; ++i) {
    SCOPED_TRACE(i);
    const double s = student(g);
    const double z = t::normal(same);
    generator parts = same;
    const double y = t::gamma(same, half, 2.0);
    const long double log_y = log_of_gamma(parts, half);
    if (y / n > 0.0) {
      ASSERT_EQ(bits(s), bits(z / std::sqrt(y / n)));
    } else {
      ++logarithmic;
      expect_near_or_infinite(s, z, (ln_n - log_y) / 2.0L);
    }

    const double f = fisher(g);
    generator x_parts = same;
    const double x = t::gamma(same, half, 2.0);
    const long double log_x = log_of_gamma(x_parts, half);
    generator y_parts = same;
    const double y2 = t::gamma(same, half, 2.0);
    const long double log_y2 = log_of_gamma(y_parts, half);
    if (y2 / n > 0.0) {
      ASSERT_EQ(bits(f), bits((x / n) / (y2 / n)));
    } else {
      ++logarithmic;
      expect_near_or_infinite(f, 1.0, log_x - log_y2);
    }
  }
  EXPECT_GT(logarithmic, 2 * 40);
  EXPECT_EQ(t::next_word(g), t::next_word(same));
}

// The words `draw` takes from `counted`, appended to `words`: those `source`
// (a copy of `counted` before it) gives until it is where `counted` is after.
template <class Draw>
auto append_words_of(std::vector<std::uint32_t>& words, generator& counted, Draw draw) {
  generator source = counted;
  const auto value = draw(counted);
  while (!(source == counted)) {
    words.push_back(t::next_word(source));
  }
  return value;
}

// y / n overflows where n is below 2^-1016 and u = 1 (x / m alike): there
// too the logarithms give z sqrt(n / y) and x / y (for m = n), where the
// quotients gave z / sqrt(inf) = 0 and inf / inf = NaN, and nothing traps.
TEST(random_edges_test, the_ratios_take_logarithms_where_y_over_n_overflows) {
  constexpr double n = 0x1p-1074;  // its half rounds to 0: the least shape, whose shape + 1 is 1
  constexpr std::array<std::uint32_t, 2> u_is_one{0U, 0U};
  generator counted(81);
  std::vector<std::uint32_t> normal_words;
  const double z = append_words_of(normal_words, counted, [](generator& g) { return t::normal(g); });
  std::vector<std::uint32_t> gamma_words;
  const auto gamma_of_one = [](generator& g) { return t::gamma(g, 1.0, 1.0); };
  const double x_base = append_words_of(gamma_words, counted, gamma_of_one);
  gamma_words.insert(gamma_words.end(), u_is_one.begin(), u_is_one.end());
  const double y_base = append_words_of(gamma_words, counted, gamma_of_one);
  gamma_words.insert(gamma_words.end(), u_is_one.begin(), u_is_one.end());

  std::vector<std::uint32_t> student_words = normal_words;
  student_words.insert(student_words.end(), gamma_words.begin(), gamma_words.end());
  generator g = t::testing::scripted(student_words);
  generator h = t::testing::scripted(gamma_words);
  const trapping_exceptions trapping;
  const double student = t::student_t_distribution<double>(n)(g);
  const double fisher = t::fisher_f_distribution<double>(n, n)(h);
  expect_near_or_infinite(
      student, z,
      (std::log(static_cast<long double>(n)) - std::log(2.0L * static_cast<long double>(x_base))) / 2.0L);
  EXPECT_GT(std::fabs(student), 0.0);
  expect_near_or_infinite(fisher, 1.0,
                          std::log(static_cast<long double>(x_base) / static_cast<long double>(y_base)));
}

// Every real law's min() and max(): -inf and +inf (0 below for the laws from
// zero) for those whose doubles overflow, in double and float; the extreme
// finite values for the others, whose values are finite by their domains.
TEST(random_edges_test, min_and_max_include_infinity_exactly_for_the_laws_whose_values_reach_it) {
  const auto range = [](const auto& d) { return std::vector<double>{double(d.min()), double(d.max())}; };
  const std::vector<double> whole{-inf, inf};
  const std::vector<double> from_zero{0.0, inf};
  EXPECT_EQ(range(t::weibull_distribution<double>()), from_zero);
  EXPECT_EQ(range(t::weibull_distribution<float>()), from_zero);
  EXPECT_EQ(range(t::lognormal_distribution<double>()), from_zero);
  EXPECT_EQ(range(t::lognormal_distribution<float>()), from_zero);
  EXPECT_EQ(range(t::fisher_f_distribution<double>()), from_zero);
  EXPECT_EQ(range(t::fisher_f_distribution<float>()), from_zero);
  EXPECT_EQ(range(t::extreme_value_distribution<double>()), whole);
  EXPECT_EQ(range(t::extreme_value_distribution<float>()), whole);
  EXPECT_EQ(range(t::cauchy_distribution<double>()), whole);
  EXPECT_EQ(range(t::cauchy_distribution<float>()), whole);
  EXPECT_EQ(range(t::student_t_distribution<double>()), whole);
  EXPECT_EQ(range(t::student_t_distribution<float>()), whole);
  EXPECT_EQ(range(t::normal_distribution<double>()), (std::vector<double>{-DBL_MAX, DBL_MAX}));
  EXPECT_EQ(range(t::normal_distribution<float>()), (std::vector<double>{-largest_float, largest_float}));
  EXPECT_EQ(range(t::exponential_distribution<double>()), (std::vector<double>{0.0, DBL_MAX}));
  EXPECT_EQ(range(t::exponential_distribution<float>()), (std::vector<double>{0.0, largest_float}));
  EXPECT_EQ(range(t::gamma_distribution<double>()), (std::vector<double>{0.0, DBL_MAX}));
  EXPECT_EQ(range(t::gamma_distribution<float>()), (std::vector<double>{0.0, largest_float}));
  EXPECT_EQ(range(t::chi_squared_distribution<double>()), (std::vector<double>{0.0, DBL_MAX}));
  EXPECT_EQ(range(t::chi_squared_distribution<float>()), (std::vector<double>{0.0, largest_float}));
}

// Parameters whose doubles overflow for 13 to 37 % of draws: those draws are
// ±inf, within [min(), max()] (checked by law_of), and none is NaN.
const std::vector<law_case>& overflowing_laws() {
  static const std::vector<law_case> laws{
      law_of("weibull(0.001, 1)", t::weibull_distribution<double>(0.001, 1.0)),
      law_of("weibull(5e-324, 1)", t::weibull_distribution<double>(0x1p-1074, 1.0)),
      law_of("weibull(1, DBL_MAX)", t::weibull_distribution<double>(1.0, DBL_MAX)),
      law_of("lognormal(700, 20)", t::lognormal_distribution<double>(700.0, 20.0)),
      law_of("extreme_value(0, DBL_MAX)", t::extreme_value_distribution<double>(0.0, DBL_MAX)),
      law_of("extreme_value(-DBL_MAX, DBL_MAX)", t::extreme_value_distribution<double>(-DBL_MAX, DBL_MAX)),
      law_of("cauchy(0, 1e308)", t::cauchy_distribution<double>(0.0, 1e308)),
      law_of("cauchy(DBL_MAX, DBL_MAX)", t::cauchy_distribution<double>(DBL_MAX, DBL_MAX)),
      law_of("fisher_f(1e300, 0.01)", t::fisher_f_distribution<double>(1e300, 0.01)),
      law_of("weibull<float>(0.001, 1)", t::weibull_distribution<float>(0.001F, 1.0F)),
      law_of("lognormal<float>(88, 1)", t::lognormal_distribution<float>(88.0F, 1.0F)),
      law_of("cauchy<float>(0, FLT_MAX)", t::cauchy_distribution<float>(0.0F, FLT_MAX)),
      law_of("extreme_value<float>(0, FLT_MAX)", t::extreme_value_distribution<float>(0.0F, FLT_MAX)),
  };
  return laws;
}

TEST(random_edges_test, values_that_overflow_are_infinite_and_within_min_and_max) {
  for (const law_case& l : overflowing_laws()) {
    SCOPED_TRACE(l.name);
    const std::size_t count = infinite(l.draws(1000));
    EXPECT_GT(count, 20U);
    EXPECT_LT(count, 1000U);
  }
}

// The same values with divide-by-zero, invalid and overflow unmasked as
// without: every overflow is done under the guard (the product, the sum, the
// quotient, the rounding to float), so that none traps.
TEST(random_edges_test, no_valid_draw_traps_whatever_the_caller_unmasks) {
  std::vector<law_case> laws = overflowing_laws();
  laws.push_back(law_of("student_t(1e-300)", t::student_t_distribution<double>(1e-300)));
  laws.push_back(law_of("student_t(0.01)", t::student_t_distribution<double>(0.01)));
  laws.push_back(law_of("fisher_f(0.01, 0.01)", t::fisher_f_distribution<double>(0.01, 0.01)));
  laws.push_back(law_of("fisher_f(5e-324, 5e-324)", t::fisher_f_distribution<double>(0x1p-1074, 0x1p-1074)));
  laws.push_back(law_of("lognormal<float>(100, 1)", t::lognormal_distribution<float>(100.0F, 1.0F)));
  laws.push_back(law_of("gamma<float>(1, FLT_MAX)", t::gamma_distribution<float>(1.0F, FLT_MAX)));
  laws.push_back(law_of("exponential<float>(2^-128)", t::exponential_distribution<float>(0x1p-128F)));
  laws.push_back(law_of("normal<float>(FLT_MAX, FLT_MAX)", t::normal_distribution<float>(FLT_MAX, FLT_MAX)));
  std::vector<std::vector<double>> expected;
  expected.reserve(laws.size());
  for (const law_case& l : laws) {
    expected.push_back(l.draws(500));
  }
  const trapping_exceptions trapping;
  if (!trapping.held()) {
    GTEST_SKIP() << "exceptions cannot trap here";
  }
  for (std::size_t i = 0; i < laws.size(); ++i) {
    SCOPED_TRACE(laws[i].name);
    const std::vector<double> values = laws[i].draws(500);
    for (std::size_t j = 0; j < values.size(); ++j) {
      ASSERT_EQ(bits(values[j]), bits(expected[i][j])) << j;
    }
  }
}

// Float laws whose doubles lie almost all above the largest float drew again
// for ever. Where the doubles overflow too (lognormal) the float is +inf;
// elsewhere (gamma, exponential) the parameters are refused where fewer than
// half the floats would be finite, and drawn again, as before, below that.
TEST(random_edges_test, float_laws_above_the_largest_float_return_or_are_refused) {
  const std::vector<double> lognormal =
      law_of("lognormal<float>(100, 1)", t::lognormal_distribution<float>(100.0F, 1.0F)).draws(1000);
  EXPECT_EQ(infinite(lognormal), 1000U);
  for (const law_case& l :
       {law_of("gamma<float>(1, FLT_MAX)", t::gamma_distribution<float>(1.0F, FLT_MAX)),
        law_of("gamma<float>(0.5, FLT_MAX)", t::gamma_distribution<float>(0.5F, FLT_MAX)),
        law_of("exponential<float>(2^-128)", t::exponential_distribution<float>(0x1p-128F))}) {
    SCOPED_TRACE(l.name);
    EXPECT_EQ(infinite(l.draws(1000)), 0U);
  }
  struct refusal {
    std::function<void()> make;
    const char* message;
  };
  const std::vector<refusal> refused{
      {[] { (void)t::gamma_distribution<float>(1e30F, 1e30F); },
       "tessalvorin::gamma_distribution: alpha 1.0000000150474662e+30 and beta 1.0000000150474662e+30 give "
       "infinite floats more often than not: max(alpha, 1) beta must not exceed the largest float"},
      {[] { (void)t::gamma_distribution<float>(2.0F, FLT_MAX); },
       "tessalvorin::gamma_distribution: alpha 2 and beta 3.4028234663852886e+38 give infinite floats more "
       "often than not: max(alpha, 1) beta must not exceed the largest float"},
      {[] { (void)t::exponential_distribution<float>(1e-39F); },
       "tessalvorin::exponential_distribution: lambda 1.0000002153053333e-39 is below 2^-128, the least that "
       "keeps most values finite floats"},
  };
  for (const refusal& r : refused) {
    try {
      r.make();
      ADD_FAILURE() << "no failure raised: " << r.message;
    } catch (const t::constraint_error& e) {
      EXPECT_STREQ(e.what(), r.message);
    }
  }
  // The double laws keep their domains.
  EXPECT_NO_THROW((void)t::gamma_distribution<double>(1e30, 1e30));
  EXPECT_NO_THROW((void)t::exponential_distribution<double>(1e-39));
}

// Weights below 2^-500 of the largest at both ends of an interval: their
// squares underflowed, t came out far above 1 and the draw was taken again
// until u < 1e-110. The interval's weights are now divided by the larger
// before the inversion: here (2^-330, 1) for (2^-1030, 2^-700).
TEST(random_edges_test, piecewise_linear_with_tiny_weights_inverts_them_scaled_to_the_larger) {
  const std::vector<double> boundaries{0.0, 0x1p-1000, 1.0};
  const std::vector<double> weights{1.0, 0x1p-1030, 0x1p-700};
  t::piecewise_linear_distribution<double> d(boundaries.begin(), boundaries.end(), weights.begin());
  // The interval by the table of the areas, then u.
  const std::vector<double> areas{(1.0 + 0x1p-1030) * 0x1p-1000, 0x1p-1030 + 0x1p-700};
  const t::discrete table(areas);
  budgeted_words g(79, budget_of_1000_draws);
  generator same(79);
  for (int i = 0; i < 1000; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(table(same), 1U);
    const double u = t::next_double(same);
    constexpr double w0 = 0x1p-330;
    constexpr double w1 = 1.0;
    const double point = (w0 + w1) * u / (w0 + std::sqrt(w0 * w0 + ((w1 - w0) * (w1 + w0)) * u));
    ASSERT_EQ(bits(d(g)), bits(0x1p-1000 + (1.0 - 0x1p-1000) * point));
  }
  // The input that found it, within the word budget.
  const std::vector<double> found_at{0.0, 1e-300, 1.0};
  const std::vector<double> found_weights{1.0, 1e-310, 1e-200};
  const std::vector<double> values =
      law_of("piecewise_linear{0, 1e-300, 1}", t::piecewise_linear_distribution<double>(
                                                   found_at.begin(), found_at.end(), found_weights.begin()))
          .draws(1000);
  EXPECT_EQ(infinite(values), 0U);
}

}  // namespace
