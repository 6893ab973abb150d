// SPDX-License-Identifier: MIT
// random.hpp's distributions: the standard's requirements (a concept,
// asserted for every distribution and type, over a generator and an engine),
// their values to the bit (golden tables), the values of the free functions
// where the law is shared, no hidden state, their refusals, their text form,
// and their values while subnormals are flushed. The statistical checks are in
// random_quality_test.

#include <tessalvorin/distributions.hpp>
#include <tessalvorin/random.hpp>

#include "exhaustible_heap.hpp"
#include "floating_environment.hpp"
#include "random_golden.hpp"

#include "scripted_words.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfenv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <istream>
#include <iterator>
#include <limits>
#include <locale>
#include <new>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using tessalvorin::engine;
using tessalvorin::generator;
using tessalvorin::testing::degenerate;
namespace t = tessalvorin;
namespace testing_data = tessalvorin::testing;

// The requirements of a random number distribution, as the standard lists them.
template <class D, class G>
concept random_number_distribution = std::copyable<D> && std::equality_comparable<D> &&
    std::default_initializable<D> && std::copyable<typename D::param_type> &&
    std::equality_comparable<typename D::param_type> &&
    std::same_as<typename D::param_type::distribution_type, D> &&
    std::constructible_from<D, const typename D::param_type&> &&
    requires(D d, const D x, const typename D::param_type p, G& g, std::ostream& os, std::istream& is,
             std::wostream& wos, std::wistream& wis) {
  // A bare type requirement, met as soon as the nested name exists. That result_type is the type
  // asked for is asserted by meet_for_every_type, as bernoulli's bool has no template argument to
  // compare with.
  typename D::result_type;
  // The concept asks only that reset() compiles on a non-const object; what it must leave
  // unchanged is checked at run time by expect_no_hidden_state.
  d.reset();
  { x.param() } -> std::same_as<typename D::param_type>;
  // In the list above, d is mutable and x and p are const. So param(), min(), max(), the
  // comparisons and << must be callable on a const distribution, while setting, drawing and >> may
  // need a mutable one.
  d.param(p);
  { d(g) } -> std::same_as<typename D::result_type>;
  { d(g, p) } -> std::same_as<typename D::result_type>;
  { x.min() } -> std::same_as<typename D::result_type>;
  { x.max() } -> std::same_as<typename D::result_type>;
  { x == x } -> std::same_as<bool>;
  { x != x } -> std::same_as<bool>;
  { os << x } -> std::same_as<std::ostream&>;
  { is >> d } -> std::same_as<std::istream&>;
  { wos << x } -> std::same_as<std::wostream&>;
  { wis >> d } -> std::same_as<std::wistream&>;
};

// The fold joins one conjunction per type with &&, so a single type that fails on the generator,
// on the engine or by its result_type makes the whole constant false. The static_asserts then tell
// the distribution that failed but not the type.
template <template <class> class D, class... Types>
constexpr bool meet_for_every_type = ((random_number_distribution<D<Types>, generator> &&
                                       random_number_distribution<D<Types>, engine> &&
                                       std::same_as<typename D<Types>::result_type, Types>)&&...);

// The eight standard signed and unsigned integers from short up. No character type is instantiated
// here, so these asserts say nothing about them.
template <template <class> class D>
constexpr bool every_integer = meet_for_every_type<D, short, int, long, long long, unsigned short,
                                                   unsigned int, unsigned long, unsigned long long>;
// Instantiates float and double; long double is not among the types asserted.
template <template <class> class D>
constexpr bool every_real = meet_for_every_type<D, float, double>;

// These asserts run while compiling: a distribution that stops meeting the concept keeps this test
// program from building, before any value is compared.
static_assert(every_integer<t::uniform_int_distribution>);
static_assert(every_real<t::uniform_real_distribution>);
// Bernoulli is a plain class with a fixed result type, so it can't be passed as a template
// template parameter and is asserted directly, once for each word source.
static_assert(random_number_distribution<t::bernoulli_distribution, generator>);
static_assert(random_number_distribution<t::bernoulli_distribution, engine>);
static_assert(every_integer<t::binomial_distribution>);
static_assert(every_integer<t::geometric_distribution>);
static_assert(every_integer<t::negative_binomial_distribution>);
static_assert(every_integer<t::poisson_distribution>);
static_assert(every_real<t::exponential_distribution>);
static_assert(every_real<t::gamma_distribution>);
static_assert(every_real<t::weibull_distribution>);
static_assert(every_real<t::extreme_value_distribution>);
static_assert(every_real<t::normal_distribution>);
static_assert(every_real<t::lognormal_distribution>);
static_assert(every_real<t::chi_squared_distribution>);
static_assert(every_real<t::cauchy_distribution>);
static_assert(every_real<t::fisher_f_distribution>);
static_assert(every_real<t::student_t_distribution>);
// Discrete gives indices, so it belongs with the integer laws, although its weights and
// probabilities are doubles.
static_assert(every_integer<t::discrete_distribution>);
static_assert(every_real<t::piecewise_constant_distribution>);
static_assert(every_real<t::piecewise_linear_distribution>);
// The standard's default types.
static_assert(std::same_as<t::uniform_int_distribution<>::result_type, int>);
// An empty <> selects the default template argument, so these lines pin the type a caller gets
// when naming none.
static_assert(std::same_as<t::normal_distribution<>::result_type, double>);
static_assert(std::same_as<t::discrete_distribution<>::result_type, int>);
static_assert(std::same_as<t::bernoulli_distribution::result_type, bool>);

// differing() returns one string per differing record. Comparing with an empty vector, rather than
// testing empty(), makes a failure print the records themselves.
TEST(random_test, every_series_matches_its_golden_table_from_a_generator_and_from_an_engine) {
  EXPECT_EQ(testing_data::differing(testing_data::random_table), std::vector<std::string>{});
}

// Prints the golden tables (random_golden.hpp's records), for a change of values
// that is meant: --gtest_also_run_disabled_tests --gtest_filter=*print_golden*.
TEST(random_test, DISABLED_print_golden_tables) { testing_data::print_table(testing_data::random_table); }

// Draws the same law twice from equally seeded generators, once through the distribution that
// make() builds and once through the free function. Both the values and the words consumed must
// agree. A failed ASSERT returns from this helper only, so the calling test goes on with its next
// pair.
template <class Make, class Free>
void expect_the_free_functions_values(std::uint32_t seed, Make make, Free free) {
  generator a(seed);
  generator b(seed);
  // One object serves all 5000 draws, so anything it wrongly kept between calls would show as a
  // difference from the free function, which is given only the generator and the parameters.
  auto d = make();
  for (int i = 0; i < 5000; ++i) {
    const auto x = d(a);
    const auto y = free(b);
    // Patterns are compared instead of values, so 0 and -0 count as different. The free function's
    // value is first converted to the distribution's result type, which matters where it returns a
    // wider integer.
    ASSERT_EQ(testing_data::pattern(x), testing_data::pattern(static_cast<decltype(x)>(y))) << i;
  }
  // Equal generators at the end show that both sides took the same number of words. Equal values
  // alone would not show an extra word drawn after the last one.
  EXPECT_EQ(a, b);
}

// Each pair has its own seed. The first four uniform_real pairs stress the bounds, the rest take
// ordinary parameters, with several laws given twice so that small and large parameters are both
// drawn.
TEST(random_test, the_double_distributions_give_the_free_functions_values_where_they_share_a_law) {
  // The least positive double is 2^-1074, so the interval from -least to 3 least holds just four
  // doubles below its upper bound: -1, 0, 1 and 2 times 2^-1074.
  constexpr double least = std::numeric_limits<double>::denorm_min();
  constexpr double most = std::numeric_limits<double>::max();
  expect_the_free_functions_values(
      13, [] { return t::uniform_real_distribution<double>(-least, 3 * least); },
      [](generator& g) { return t::uniform_real(g, -least, 3 * least); });
  // The bounds are neighbouring doubles, so 1.0 is the sole value that a half-open interval can
  // give.
  expect_the_free_functions_values(
      14, [] { return t::uniform_real_distribution<double>(1.0, 1.0 + 0x1p-52); },
      [](generator& g) { return t::uniform_real(g, 1.0, 1.0 + 0x1p-52); });
  // Bounds of very different size: the lower is a normal number, while 2^-1030 lies below the
  // least normal, 2^-1022.
  expect_the_free_functions_values(
      15, [] { return t::uniform_real_distribution<double>(-0x1p-1000, 0x1p-1030); },
      [](generator& g) { return t::uniform_real(g, -0x1p-1000, 0x1p-1030); });
  // Here b - a is twice the largest double and overflows to infinity, so neither side can get its
  // values by scaling a unit with that difference.
  expect_the_free_functions_values(
      16, [] { return t::uniform_real_distribution<double>(-most, most); },
      [](generator& g) { return t::uniform_real(g, -most, most); });
  expect_the_free_functions_values(
      1, [] { return t::normal_distribution<double>(-2.0, 3.5); },
      [](generator& g) { return t::normal(g, -2.0, 3.5); });
  expect_the_free_functions_values(
      2, [] { return t::exponential_distribution<double>(0.25); },
      [](generator& g) { return t::exponential(g, 0.25); });
  expect_the_free_functions_values(
      3, [] { return t::uniform_real_distribution<double>(-1.0, 4.0); },
      [](generator& g) { return t::uniform_real(g, -1.0, 4.0); });
  // A gamma shape below 1 here and one above 1 in the next pair, with scales on both sides of 1 as
  // well.
  expect_the_free_functions_values(
      4, [] { return t::gamma_distribution<double>(0.7, 3.0); },
      [](generator& g) { return t::gamma(g, 0.7, 3.0); });
  expect_the_free_functions_values(
      5, [] { return t::gamma_distribution<double>(4.5, 0.5); },
      [](generator& g) { return t::gamma(g, 4.5, 0.5); });
  expect_the_free_functions_values(
      6, [] { return t::bernoulli_distribution(0.37); }, [](generator& g) { return t::bernoulli(g, 0.37); });
  // The casts bring the free function's count to the result type. With a mean of 3.5, or 250 in
  // the next pair, the counts lie far below the largest value of either type.
  expect_the_free_functions_values(
      7, [] { return t::poisson_distribution<long long>(3.5); },
      [](generator& g) { return static_cast<long long>(t::poisson(g, 3.5)); });
  expect_the_free_functions_values(
      8, [] { return t::poisson_distribution<int>(250.0); },
      [](generator& g) { return static_cast<int>(t::poisson(g, 250.0)); });
  // Chi-squared with n degrees of freedom is the gamma law of shape n / 2 and scale 2, so n = 5 is
  // compared with gamma(2.5, 2).
  expect_the_free_functions_values(
      9, [] { return t::chi_squared_distribution<double>(5.0); },
      [](generator& g) { return t::gamma(g, 2.5, 2.0); });
  // The weights sum to 4.25 rather than 1, and index 1 has weight 0, so both normalising and an
  // index of probability 0 are covered.
  const std::vector<double> weights{1.0, 0.0, 3.0, 0.25};
  // Built once and captured by reference, while the distribution makes its own table from the same
  // weights. Equal draws need the two tables to choose the same index from the same words.
  const t::discrete table(weights);
  expect_the_free_functions_values(
      10, [&] { return t::discrete_distribution<int>(weights.begin(), weights.end()); },
      [&](generator& g) { return static_cast<int>(table(g)); });
  // uniform_int over fewer than 2^32 values is uniform_below of their count.
  expect_the_free_functions_values(
      11, [] { return t::uniform_int_distribution<int>(-10, 10); },
      [](generator& g) { return static_cast<int>(t::uniform_below(g, 21)) - 10; });
  // The range from 5 to 5 + 10^12 includes both ends and so has 10^12 + 1 values. That is more
  // than 2^32, hence the 64-bit free function with a count one above the width.
  expect_the_free_functions_values(
      12, [] { return t::uniform_int_distribution<long long>(5, 5 + 1'000'000'000'000LL); },
      [](generator& g) { return 5 + static_cast<long long>(t::uniform_below_64(g, 1'000'000'000'001ULL)); });
}

// The float laws must be the double laws with one rounding at the end, taking the same words, not
// separate algorithms in float arithmetic.
TEST(random_test, the_float_distributions_give_the_double_value_rounded_once) {
  // Generator a serves both float laws in turn and b both double laws in the same order. If one
  // draw took a different number of words, every later comparison would be shifted.
  generator a(21);
  generator b(21);
  t::normal_distribution<float> f(0.5F, 2.0F);
  t::normal_distribution<double> d(0.5, 2.0);
  t::gamma_distribution<float> gf(0.3F, 1.5F);
  // The shape is 0.3F widened to double, about 0.300000012. The double literal 0.3 would be
  // another parameter and give other values. 0.5, 2.0 and 1.5 are exact in both types.
  t::gamma_distribution<double> gd(static_cast<double>(0.3F), 1.5);
  for (int i = 0; i < 5000; ++i) {
    ASSERT_EQ(testing_data::pattern(f(a)), testing_data::pattern(static_cast<float>(d(b))));
    // Both gamma shapes are 0.3F, below 1. The cast on the double side is the single rounding that
    // the float side must reproduce bit for bit.
    ASSERT_EQ(testing_data::pattern(gf(a)), testing_data::pattern(static_cast<float>(gd(b))));
  }
  EXPECT_EQ(a, b);
}

// What a distribution gives depends on nothing but the parameters and the
// words: a draw with other parameters in between, a reset, a copy and d(g, p)
// change nothing.
template <class D>
void expect_no_hidden_state(const D& prototype, const typename D::param_type& other) {
  // Two equally seeded generators give their words in the same order, prototype law then other
  // law. On a, one long-lived object draws both; on b, a new object is built for each draw.
  generator a(31);
  generator b(31);
  D d = prototype;
  std::vector<std::uint64_t> from_d;
  std::vector<std::uint64_t> from_fresh;
  for (int i = 0; i < 300; ++i) {
    // A normal law that kept a spare second value would hand it out at its next call, where the
    // fresh copy on b computes from new words. The two lists would then part.
    from_d.push_back(testing_data::pattern(d(a)));
    (void)d(a, other);
    // reset() comes after the draw with other parameters, so that neither may influence the next
    // round. There being no state to clear, the call must not change a value or take a word.
    d.reset();
    D copy = prototype;
    from_fresh.push_back(testing_data::pattern(copy(b)));
    // Draws the other law from b only to consume the words that d(a, other) took from a. It also
    // requires that a distribution built from a param_type and a call given that param_type use
    // equally many words.
    D from_other(other);
    (void)from_other(b);
  }
  EXPECT_EQ(from_d, from_fresh);
  EXPECT_EQ(a, b);
  // The 300 calls of d(a, other) must not have made other the object's own parameters.
  EXPECT_TRUE(d == prototype);
}

// The second parameter set differs from the first in each pair, often by enough to change how the
// draw is made or how large its tables are, so that leftovers of the other law would be noticed.
TEST(random_test, no_value_depends_on_anything_but_the_parameters_and_the_words) {
  expect_no_hidden_state(t::normal_distribution<double>(1.0, 2.0),
                         t::normal_distribution<double>::param_type(5.0));
  expect_no_hidden_state(t::normal_distribution<float>(1.0F, 2.0F),
                         t::normal_distribution<float>::param_type(-5.0F));
  expect_no_hidden_state(t::binomial_distribution<int>(100, 0.4),
                         t::binomial_distribution<int>::param_type(7, 0.1));
  expect_no_hidden_state(t::poisson_distribution<int>(40.0), t::poisson_distribution<int>::param_type(2.0));
  expect_no_hidden_state(t::gamma_distribution<double>(0.5),
                         t::gamma_distribution<double>::param_type(9.0, 2.0));
  expect_no_hidden_state(t::student_t_distribution<double>(3.0),
                         t::student_t_distribution<double>::param_type(1.0));
  expect_no_hidden_state(t::discrete_distribution<int>{1.0, 2.0, 3.0},
                         t::discrete_distribution<int>::param_type{5.0, 1.0});
  // The density rises from 0 at 0 to its peak at 2, while the other set is the default param_type,
  // with fewer boundaries.
  expect_no_hidden_state(
      t::piecewise_linear_distribution<double>({0.0, 1.0, 2.0}, [](double x) { return x; }),
      t::piecewise_linear_distribution<double>::param_type());
}

// Defaults, trailing parameters left out and the min() and max() of several laws. Where a
// constructor is given one argument, the accessor checked is often that of the argument left out.
TEST(random_test, parameters_defaults_and_ranges_are_the_standards) {
  EXPECT_EQ(t::uniform_int_distribution<short>().b(), std::numeric_limits<short>::max());
  EXPECT_EQ(t::uniform_int_distribution<int>(3).a(), 3);
  EXPECT_EQ(t::uniform_real_distribution<float>().b(), 1.0F);
  EXPECT_EQ(t::bernoulli_distribution().p(), 0.5);
  EXPECT_EQ(t::binomial_distribution<int>().t(), 1);
  EXPECT_EQ(t::binomial_distribution<int>(7).p(), 0.5);
  // A binomial count can't exceed its number of trials, so max() is t, here 7, and not the largest
  // int.
  EXPECT_EQ(t::binomial_distribution<int>(7).max(), 7);
  EXPECT_EQ(t::geometric_distribution<int>().p(), 0.5);
  EXPECT_EQ(t::negative_binomial_distribution<int>().k(), 1);
  EXPECT_EQ(t::poisson_distribution<int>().mean(), 1.0);
  // A Poisson count has no bound set by its mean, so max() is the largest value of the result
  // type.
  EXPECT_EQ(t::poisson_distribution<short>().max(), std::numeric_limits<short>::max());
  EXPECT_EQ(t::exponential_distribution<double>().lambda(), 1.0);
  EXPECT_EQ(t::gamma_distribution<double>(2.0).beta(), 1.0);
  EXPECT_EQ(t::weibull_distribution<double>().a(), 1.0);
  EXPECT_EQ(t::extreme_value_distribution<double>().b(), 1.0);
  EXPECT_EQ(t::normal_distribution<double>(3.0).stddev(), 1.0);
  // The least value of an unbounded real law is lowest(), the most negative finite number;
  // numeric_limits<double>::min() would be the least positive normal one.
  EXPECT_EQ(t::normal_distribution<double>().min(), std::numeric_limits<double>::lowest());
  EXPECT_EQ(t::lognormal_distribution<double>().s(), 1.0);
  EXPECT_EQ(t::chi_squared_distribution<double>().n(), 1.0);
  EXPECT_EQ(t::cauchy_distribution<double>().a(), 0.0);
  EXPECT_EQ(t::fisher_f_distribution<double>(4.0).n(), 1.0);
  EXPECT_EQ(t::student_t_distribution<double>().n(), 1.0);
  EXPECT_EQ(t::discrete_distribution<int>().probabilities(), std::vector<double>{1.0});
  // Probabilities are the weights divided by their sum: 1 / 4 and 3 / 4. The indices run from 0,
  // so two weights give a max() of 1.
  EXPECT_EQ((t::discrete_distribution<int>{1.0, 3.0}.probabilities()), (std::vector<double>{0.25, 0.75}));
  EXPECT_EQ((t::discrete_distribution<int>{1.0, 3.0}.max()), 1);
  // Four steps of width 1 on [0, 4] call the function at the midpoints 0.5, 1.5, 2.5 and 3.5.
  // These sum to 8, which gives the divisors expected here.
  EXPECT_EQ(t::discrete_distribution<int>(4, 0.0, 4.0, [](double x) { return x; }).probabilities(),
            (std::vector<double>{0.5 / 8.0, 1.5 / 8.0, 2.5 / 8.0, 3.5 / 8.0}));
  const t::piecewise_constant_distribution<double> constant;
  EXPECT_EQ(constant.intervals(), (std::vector<double>{0.0, 1.0}));
  EXPECT_EQ(constant.densities(), std::vector<double>{1.0});
  // The function is taken at the midpoints 0.5 and 2, so the weights sum to 2.5. A density is
  // weight over sum over width: 0.5 / 2.5 / 1 = 0.2 on the first interval and 2 / 2.5 / 2 = 0.4 on
  // the second.
  const t::piecewise_constant_distribution<double> steps({0.0, 1.0, 3.0}, [](double x) { return x; });
  EXPECT_EQ(steps.densities(), (std::vector<double>{0.5 / 2.5, 2.0 / 2.5 / 2.0}));
  EXPECT_EQ(steps.min(), 0.0);
  EXPECT_EQ(steps.max(), 3.0);
  // For the linear law the function is taken at the boundaries 0, 1 and 2. The area under those
  // weights is 0.5 + 1.5 = 2, so the densities are the weights halved: 0, 0.5 and 1.
  const t::piecewise_linear_distribution<float> ramp(2, 0.0F, 2.0F, [](float x) { return x; });
  EXPECT_EQ(ramp.intervals(), (std::vector<float>{0.0F, 1.0F, 2.0F}));
  EXPECT_EQ(ramp.densities(), (std::vector<float>{0.0F, 0.5F, 1.0F}));
  EXPECT_EQ(t::piecewise_linear_distribution<double>().densities(), (std::vector<double>{1.0, 1.0}));
  // Fewer than two boundaries give the default.
  const std::array<double, 1> one{5.0};
  // With one boundary there is no interval and so no weight to use. The third iterator is there
  // only because the constructor requires it.
  EXPECT_EQ(t::piecewise_constant_distribution<double>(one.begin(), one.end(), one.begin()).intervals(),
            (std::vector<double>{0.0, 1.0}));
  // A single boundary in the list leads to the default interval as well. The 2.0 given does not
  // survive as a boundary.
  EXPECT_EQ(t::piecewise_linear_distribution<double>({2.0}, [](double) { return 1.0; }).intervals(),
            (std::vector<double>{0.0, 1.0}));
}

// One rejected construction with the exact text it must raise.
struct refusal {
  // Names the case in the trace, so a failure in the loop can be told from the others.
  const char* what;
  // Builds the distribution and discards it. Wrapped in a function so that the exception is raised
  // inside the loop's try block and not while the table is being filled.
  std::function<void()> make;
  // Compared whole with what(), so a change of wording or of the way numbers are printed needs a
  // change here too.
  const char* message;
};

// Covers values outside the law's domain, values that are not finite, and parameters whose draws
// might overflow the result type. The messages print reals shortly but exactly enough to tell
// neighbours apart, as 1.0000000000000002 for 1 + 2^-52.
TEST(random_test, parameters_outside_the_laws_domain_are_refused_with_the_parameter_its_value_and_why) {
  // Both constants are constexpr, so the lambdas below can use their values without capturing
  // them.
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  // Some limits follow from the result type. Geometric with p = 2^-20 has the mean (1 - p) / p =
  // 2^20 - 1 = 1048575, far above the largest short, 32767. Among the weights, -0.0 counts as zero
  // and not as negative, so {0.0, -0.0} is refused for being all zero.
  const std::vector<refusal> cases{
      {"uniform_int(5, 3)", [] { (void)t::uniform_int_distribution<int>(5, 3); },
       "tessalvorin::uniform_int_distribution: b 3 is below a 5"},
      {"uniform_int<ull>(max, 0)", [] { (void)t::uniform_int_distribution<unsigned long long>(~0ULL, 0ULL); },
       "tessalvorin::uniform_int_distribution: b 0 is below a 18446744073709551615"},
      {"uniform_real(1, 1)", [] { (void)t::uniform_real_distribution<double>(1.0, 1.0); },
       "tessalvorin::uniform_real_distribution: b 1 is not above a 1"},
      {"uniform_real(0, inf)", [] { (void)t::uniform_real_distribution<double>(0.0, inf); },
       "tessalvorin::uniform_real_distribution: b inf is not finite"},
      {"uniform_real<float>(nan, 1)",
       [] { (void)t::uniform_real_distribution<float>(std::numeric_limits<float>::quiet_NaN(), 1.0F); },
       "tessalvorin::uniform_real_distribution: a nan is not a number"},
      {"bernoulli(1.5)", [] { (void)t::bernoulli_distribution(1.5); },
       "tessalvorin::bernoulli_distribution: p 1.5 is not in [0, 1]"},
      {"bernoulli(nan)", [] { (void)t::bernoulli_distribution(nan); },
       "tessalvorin::bernoulli_distribution: p nan is not a number"},
      {"binomial(-1, 0.5)", [] { (void)t::binomial_distribution<int>(-1, 0.5); },
       "tessalvorin::binomial_distribution: t -1 is negative"},
      {"binomial(10, -0.1)", [] { (void)t::binomial_distribution<int>(10, -0.1); },
       "tessalvorin::binomial_distribution: p -0.1 is not in [0, 1]"},
      {"binomial(2^53 + 1, 0.5)",
       [] { (void)t::binomial_distribution<unsigned long long>((1ULL << 53U) + 1U, 0.5); },
       "tessalvorin::binomial_distribution: t 9007199254740993 is above 2^53"},
      {"geometric(0)", [] { (void)t::geometric_distribution<int>(0.0); },
       "tessalvorin::geometric_distribution: p 0 is not in (0, 1]"},
      {"geometric(1 + 2^-52)", [] { (void)t::geometric_distribution<int>(1.0 + 0x1p-52); },
       "tessalvorin::geometric_distribution: p 1.0000000000000002 is not in (0, 1]"},
      {"geometric<short>(2^-20)", [] { (void)t::geometric_distribution<short>(0x1p-20); },
       "tessalvorin::geometric_distribution: p 9.5367431640625e-07 gives a mean, 1048575, above 32767"},
      {"negative_binomial(0, 0.5)", [] { (void)t::negative_binomial_distribution<int>(0, 0.5); },
       "tessalvorin::negative_binomial_distribution: k 0 is not positive"},
      {"negative_binomial(1, 0)", [] { (void)t::negative_binomial_distribution<int>(1, 0.0); },
       "tessalvorin::negative_binomial_distribution: p 0 is not in (0, 1]"},
      {"poisson(0)", [] { (void)t::poisson_distribution<int>(0.0); },
       "tessalvorin::poisson_distribution: mean 0 is not positive"},
      {"poisson(1e20)", [] { (void)t::poisson_distribution<long long>(1e20); },
       "tessalvorin::poisson_distribution: mean 1e+20 is above the largest mean, 2^44"},
      {"poisson<short>(40000)", [] { (void)t::poisson_distribution<short>(40000.0); },
       "tessalvorin::poisson_distribution: mean 40000 is above 32767, the largest value of the result type"},
      {"exponential(0)", [] { (void)t::exponential_distribution<double>(0.0); },
       "tessalvorin::exponential_distribution: lambda 0 is not positive"},
      {"exponential<float>(inf)",
       [] { (void)t::exponential_distribution<float>(std::numeric_limits<float>::infinity()); },
       "tessalvorin::exponential_distribution: lambda inf is not finite"},
      {"gamma(-1, 1)", [] { (void)t::gamma_distribution<double>(-1.0); },
       "tessalvorin::gamma_distribution: alpha -1 is not positive"},
      {"gamma(1, nan)", [] { (void)t::gamma_distribution<double>(1.0, nan); },
       "tessalvorin::gamma_distribution: beta nan is not a number"},
      {"weibull(1, 0)", [] { (void)t::weibull_distribution<double>(1.0, 0.0); },
       "tessalvorin::weibull_distribution: b 0 is not positive"},
      {"extreme_value(inf, 1)", [] { (void)t::extreme_value_distribution<double>(inf); },
       "tessalvorin::extreme_value_distribution: a inf is not finite"},
      {"normal(0, -1)", [] { (void)t::normal_distribution<double>(0.0, -1.0); },
       "tessalvorin::normal_distribution: stddev -1 is not positive"},
      {"normal<float>(-inf)",
       [] { (void)t::normal_distribution<float>(-std::numeric_limits<float>::infinity()); },
       "tessalvorin::normal_distribution: mean -inf is not finite"},
      {"normal(0, 2^1019)", [] { (void)t::normal_distribution<double>(0.0, 0x1p1019); },
       "tessalvorin::normal_distribution: stddev 5.617791046444737e+306 is not below 2^1019, the largest "
       "that keeps "
       "every value finite"},
      {"exponential(2^-1001)", [] { (void)t::exponential_distribution<double>(0x1p-1001); },
       "tessalvorin::exponential_distribution: lambda 4.6663180925160944e-302 is below 2^-1000, the least "
       "that keeps "
       "every value finite"},
      {"gamma(1, 2^1015)", [] { (void)t::gamma_distribution<double>(1.0, 0x1p1015); },
       "tessalvorin::gamma_distribution: alpha 1 and beta 3.511119404027961e+305 can give an infinite value: "
       "max(alpha, 1) beta must not exceed 2^1014"},
      {"chi_squared(2^1015)", [] { (void)t::chi_squared_distribution<double>(0x1p1015); },
       "tessalvorin::chi_squared_distribution: n 3.511119404027961e+305 is above 2^1014, the largest that "
       "keeps "
       "every value finite"},
      {"lognormal(0, 0)", [] { (void)t::lognormal_distribution<double>(0.0, 0.0); },
       "tessalvorin::lognormal_distribution: s 0 is not positive"},
      {"chi_squared(-0.5)", [] { (void)t::chi_squared_distribution<double>(-0.5); },
       "tessalvorin::chi_squared_distribution: n -0.5 is not positive"},
      {"cauchy(0, -2)", [] { (void)t::cauchy_distribution<double>(0.0, -2.0); },
       "tessalvorin::cauchy_distribution: b -2 is not positive"},
      {"fisher_f(0, 1)", [] { (void)t::fisher_f_distribution<double>(0.0); },
       "tessalvorin::fisher_f_distribution: m 0 is not positive"},
      {"fisher_f(1, -inf)", [] { (void)t::fisher_f_distribution<double>(1.0, -inf); },
       "tessalvorin::fisher_f_distribution: n -inf is not finite"},
      {"student_t(nan)", [] { (void)t::student_t_distribution<double>(nan); },
       "tessalvorin::student_t_distribution: n nan is not a number"},
      {"discrete{1, -1}",
       [] {
         (void)t::discrete_distribution<int>{1.0, -1.0};
       },
       "tessalvorin::discrete_distribution: weights[1] -1 is negative"},
      {"discrete{0, 0}",
       [] {
         (void)t::discrete_distribution<int>{0.0, -0.0};
       },
       "tessalvorin::discrete_distribution: weights are all zero"},
      {"discrete{1, inf}",
       [] {
         (void)t::discrete_distribution<int>{1.0, inf};
       },
       "tessalvorin::discrete_distribution: weights[1] inf is not finite"},
      {"discrete{nan}", [] { (void)t::discrete_distribution<int>{nan}; },
       "tessalvorin::discrete_distribution: weights[0] nan is not a number"},
      {"discrete<short> of 40000",
       [] {
         // A short can hold the indices 0 to 32767, which is 32768 of them, so 40000 weights would
         // need indices that the result type can't represent.
         const std::vector<double> w(40000, 1.0);
         (void)t::discrete_distribution<short>(w.begin(), w.end());
       },
       "tessalvorin::discrete_distribution: weights 40000 are more than 32768, the indices the result type "
       "holds"},
      {"discrete(3, 1, 0, f)",
       [] { (void)t::discrete_distribution<int>(3, 1.0, 0.0, [](double) { return 1.0; }); },
       "tessalvorin::discrete_distribution: xmax 0 is not above xmin 1"},
      {"piecewise_constant{0, 1, 1}",
       [] {
         (void)t::piecewise_constant_distribution<double>({0.0, 1.0, 1.0}, [](double) { return 1.0; });
       },
       "tessalvorin::piecewise_constant_distribution: intervals[2] 1 is not above intervals[1] 1"},
      {"piecewise_constant{0, inf}",
       [] {
         (void)t::piecewise_constant_distribution<double>({0.0, inf}, [](double) { return 1.0; });
       },
       "tessalvorin::piecewise_constant_distribution: intervals[1] inf is not finite"},
      {"piecewise_constant{0, 1} weight -1",
       [] {
         (void)t::piecewise_constant_distribution<double>({0.0, 1.0}, [](double) { return -1.0; });
       },
       "tessalvorin::piecewise_constant_distribution: weights[0] -1 is negative"},
      {"piecewise_constant(2, 0, inf)",
       [] {
         (void)t::piecewise_constant_distribution<float>(2, 0.0F, std::numeric_limits<float>::infinity(),
                                                         [](float) { return 1.0F; });
       },
       "tessalvorin::piecewise_constant_distribution: xmax inf is not finite"},
      {"piecewise_constant{-max, max}",
       [] {
         // Both boundaries are finite and in order, but their distance is twice the largest double
         // and would be infinite. The message therefore speaks of the width and prints no value.
         constexpr double most = std::numeric_limits<double>::max();
         (void)t::piecewise_constant_distribution<double>({-most, most}, [](double) { return 1.0; });
       },
       "tessalvorin::piecewise_constant_distribution: intervals[1] is wider than the largest double from "
       "intervals[0]"},
      {"piecewise_linear{0, 1} weights 0",
       [] {
         (void)t::piecewise_linear_distribution<double>({0.0, 1.0}, [](double) { return 0.0; });
       },
       "tessalvorin::piecewise_linear_distribution: weights are all zero"},
      {"piecewise_linear{3, 2}",
       [] {
         (void)t::piecewise_linear_distribution<double>({3.0, 2.0}, [](double) { return 1.0; });
       },
       "tessalvorin::piecewise_linear_distribution: intervals[1] 2 is not above intervals[0] 3"},
  };
  for (const refusal& c : cases) {
    // The trace lasts for one pass of the loop, so it names only the case being checked.
    SCOPED_TRACE(c.what);
    try {
      c.make();
      // Reached only when the construction succeeds. An exception of another type is not caught
      // below and fails the test through the framework, ending the remaining cases.
      ADD_FAILURE() << "no failure raised";
    } catch (const t::constraint_error& e) {
      // EXPECT_STREQ compares the characters; comparing the two const char* values with == would
      // compare addresses.
      EXPECT_STREQ(e.what(), c.message);
      // Every refusal here is of the range kind, so callers can tell it by failed_check() without
      // parsing the message.
      EXPECT_EQ(e.failed_check(), t::check::range);
    }
  }
}

// Covers the strong guarantee when the new parameters themselves are bad. The case where memory
// runs out on good parameters is a separate test below.
TEST(random_test, a_refused_parameter_set_leaves_the_distribution_as_it_was) {
  t::normal_distribution<double> d(3.0, 2.0);
  // The expression both builds the param_type and hands it over. Whichever of the two raises, d
  // must still hold mean 3 and stddev 2 afterwards.
  EXPECT_THROW(d.param(t::normal_distribution<double>::param_type(0.0, 0.0)), t::constraint_error);
  EXPECT_TRUE(d == t::normal_distribution<double>(3.0, 2.0));
  t::discrete_distribution<int> w{1.0, 2.0};
  const t::discrete_distribution<int> before = w;
  EXPECT_THROW(w.param(t::discrete_distribution<int>::param_type{-1.0}), t::constraint_error);
  EXPECT_TRUE(w == before);
  // Equality goes by the weights as given, so the probabilities derived from them are compared
  // separately.
  EXPECT_EQ(w.probabilities(), before.probabilities());
}

// A draw to be attempted on an unseeded generator, with the part of the message that varies
// between laws.
struct unseeded_draw {
  std::function<void(generator&)> draw;
  // Only the law's stem, such as "normal". The test puts the namespace before it and the rest of
  // the operator's message after it.
  const char* message;
};

TEST(random_test, drawing_from_a_never_seeded_generator_raises_probleme_naming_the_distributions_operator) {
  // Turns any distribution into a function of a generator. The distribution is captured by value,
  // so the table owns it, and the lambda is mutable because drawing is not a const operation.
  auto draw = [](auto d) { return [d](generator& g) mutable { (void)d(g); }; };
  // Binomial appears with 5 and with 500 trials, which at the default p of 0.5 means expected
  // counts of 2.5 and 250. Small and large laws must both name the same operator.
  const std::vector<unseeded_draw> cases{
      {draw(t::uniform_int_distribution<int>(1, 6)), "uniform_int"},
      {draw(t::uniform_int_distribution<unsigned long long>()), "uniform_int"},
      {draw(t::uniform_real_distribution<double>()), "uniform_real"},
      {draw(t::uniform_real_distribution<float>()), "uniform_real"},
      {draw(t::bernoulli_distribution()), "bernoulli"},
      {draw(t::binomial_distribution<int>(5)), "binomial"},
      {draw(t::binomial_distribution<int>(500)), "binomial"},
      {draw(t::geometric_distribution<int>()), "geometric"},
      {draw(t::negative_binomial_distribution<int>()), "negative_binomial"},
      {draw(t::poisson_distribution<int>()), "poisson"},
      {draw(t::exponential_distribution<double>()), "exponential"},
      {draw(t::gamma_distribution<float>()), "gamma"},
      {draw(t::weibull_distribution<double>()), "weibull"},
      {draw(t::extreme_value_distribution<double>()), "extreme_value"},
      {draw(t::normal_distribution<double>()), "normal"},
      {draw(t::normal_distribution<float>()), "normal"},
      {draw(t::lognormal_distribution<double>()), "lognormal"},
      {draw(t::chi_squared_distribution<double>()), "chi_squared"},
      {draw(t::cauchy_distribution<double>()), "cauchy"},
      {draw(t::fisher_f_distribution<double>()), "fisher_f"},
      {draw(t::student_t_distribution<double>()), "student_t"},
      {draw(t::discrete_distribution<int>()), "discrete"},
      {draw(t::piecewise_constant_distribution<double>()), "piecewise_constant"},
      {draw(t::piecewise_linear_distribution<float>()), "piecewise_linear"},
  };
  for (const unseeded_draw& c : cases) {
    SCOPED_TRACE(c.message);
    // A new default-constructed generator for each case, so that no earlier attempt can have
    // changed it.
    generator unseeded;
    try {
      c.draw(unseeded);
      ADD_FAILURE() << "no failure raised";
    } catch (const t::PROBLEME& e) {
      // For "normal" the whole text is "tessalvorin::normal_distribution::operator() draw from a
      // never-seeded generator". The name is that of the distribution called, even where its law
      // is drawn by way of another one.
      EXPECT_EQ(std::string(e.what()), std::string("tessalvorin::") + c.message +
                                           "_distribution::operator() draw from a never-seeded generator");
    }
    // A refused draw must not seed or advance the generator: it still equals a default-constructed
    // one.
    EXPECT_EQ(unseeded, generator{});
  }
}

// Some laws draw again when a value can't be used. On a state that keeps giving the same unusable
// value they must stop with an exception, while laws that can use it must still return.
TEST(random_test, loops_that_would_never_end_on_the_degenerate_state_raise_a_range_error) {
  // One generator serves all the draws below, the two that raise and the two that give a value.
  generator g = degenerate();
  t::extreme_value_distribution<double> gumbel;  // E = 0 always
  t::cauchy_distribution<double> cauchy;         // z2 = 0 always
  // 1.00000012F is the float next above 1, so 1.0F is the only float in the half-open interval.
  t::uniform_real_distribution<float> narrow(1.0F, 1.00000012F);
  EXPECT_THROW((void)gumbel(g), t::constraint_error);
  EXPECT_THROW((void)cauchy(g), t::constraint_error);
  // This law returns rather than raising, as the degenerate words lead to a value it can accept.
  EXPECT_EQ(narrow(g), 1.0F);
  EXPECT_EQ(t::binomial_distribution<int>(1000, 0.5)(g), 471);  // BTRD's first step from v = 0
}

// Writes to a new stream with default formatting. It is used both for expected texts and for
// comparing two distributions by what they write.
template <class D>
std::string text_of(const D& d) {
  std::ostringstream out;
  out << d;
  return out.str();
}

// `take` gives a copy of `before` the parameters of `after` (as `param(p)`, or
// as `>>` from the stream, which holds `after`'s text) while each of the
// allocations it makes is refused in turn: every refusal leaves the copy equal
// to `before`, its text read back as `before`; the first run that passes every
// allocation leaves it equal to `after`.
template <class D>
void expect_unchanged_by_each_failed_allocation(const D& before, const D& after,
                                                const std::function<void(D&, std::istream&)>& take) {
  // The loop has no upper bound and ends at the first run in which nothing was refused. If take
  // makes three allocations, the runs with 0, 1 and 2 allowed are refused and the run with 3
  // succeeds.
  for (int allowed = 0;; ++allowed) {
    SCOPED_TRACE(allowed);
    D d = before;
    // The copy, the text and the stream are all made before refusals are switched on, so that
    // take's allocations are the ones counted.
    std::istringstream in(text_of(after));
    exhaustible_heap::refuse_allocation_after(allowed);
    bool refused = false;
    try {
      // A bad_alloc has to come out of take. If >> swallowed it and only marked the stream, the
      // run would be treated as the successful one and fail the checks made there.
      take(d, in);
    } catch (const std::bad_alloc&) {
      refused = true;
    }
    // Switched off before anything else runs, as the checks, the text and the second distribution
    // below allocate too.
    exhaustible_heap::refuse_allocation_after(-1);
    if (!refused) {
      // Success with no allocation allowed would mean that take makes none, and the test would
      // have exercised nothing.
      EXPECT_GT(allowed, 0) << "no allocation refused";
      // Matters when take reads the stream. When it calls param(p) the stream is never touched and
      // this holds trivially.
      EXPECT_FALSE(in.fail());
      EXPECT_TRUE(d == after);
      return;
    }
    // Equality shows that the old parameters are still there. Writing and reading them back then
    // shows that the object can still be used as a whole.
    EXPECT_TRUE(d == before);
    std::istringstream text(text_of(d));
    // Starts from the other parameters, so a read that did nothing would not pass for one that
    // restored before.
    D back = after;
    text >> back;
    EXPECT_FALSE(text.fail());
    EXPECT_TRUE(back == before);
  }
}

template <class D>
void expect_strong_param_and_read(const D& before, const D& after) {
  // Copied out of after once, ahead of the loop, so its own allocations are not among those
  // refused.
  const typename D::param_type p = after.param();
  // The stream parameter is there only so that param and >> fit the same function type.
  expect_unchanged_by_each_failed_allocation<D>(before, after,
                                                [&p](D& d, std::istream& /*in*/) { d.param(p); });
  expect_unchanged_by_each_failed_allocation<D>(before, after, [](D& d, std::istream& in) { in >> d; });
}

// The piecewise laws and discrete hold vectors in their parameters and their
// tables; the new ones are fewer or more than the old, so that every vector is
// made again.
TEST(random_test, param_and_read_leave_the_distribution_as_it_was_when_an_allocation_fails) {
  // Grows from the default's two boundaries to the five of four equal steps on [-1, 2].
  expect_strong_param_and_read(
      t::piecewise_linear_distribution<double>(),
      t::piecewise_linear_distribution<double>(4, -1.0, 2.0, [](double x) { return 1.0 + (x * x); }));
  // Shrinks from the seven boundaries of six steps to two, so a vector that merely reused its old
  // storage would be noticed as well.
  expect_strong_param_and_read(
      t::piecewise_linear_distribution<float>(6, 0.0F, 3.0F, [](float x) { return 1.0F + x; }),
      t::piecewise_linear_distribution<float>({0.5F, 1.0F}, [](float x) { return x; }));
  // The function is taken at the midpoints -1, 0.5 and 3, which gives the weights 1, 0.25 and 9.
  expect_strong_param_and_read(
      t::piecewise_constant_distribution<double>(),
      t::piecewise_constant_distribution<double>({-2.0, 0.0, 1.0, 5.0}, [](double x) { return x * x; }));
  // From two weights to five, among them a zero and one as small as 1e-300, which must survive the
  // text as well as the copy.
  expect_strong_param_and_read(t::discrete_distribution<int>{1.0, 2.0},
                               t::discrete_distribution<int>{0.5, 0.0, 3.0, 1e-300, 7.0});
}

// The text form: what `<<` writes, and that `>>` reads it back exactly.
struct text_case {
  // A function, so that each text is produced inside the loop, next to its check.
  std::function<std::string()> write;
  const char* text;
};

// Reals are written in hexadecimal because that is exact: 10 is 1.25 times 2^3, so 0x1.4p+3. Lists
// are preceded by their length, and the piecewise laws write two of them, the boundaries and then
// the weights.
TEST(random_test, the_text_form_is_decimal_integers_and_hexadecimal_reals) {
  // The subnormal 5e-324 keeps the exponent -1022 with a leading 0 and is not normalised to
  // 0x1p-1074. For float, -0.1F ends in the digit a because its 24 bits fill six hexadecimal
  // digits after the point.
  const std::vector<text_case> cases{
      {[] { return text_of(t::normal_distribution<double>(10.0, 2.5)); }, "0x1.4p+3 0x1.4p+1"},
      {[] { return text_of(t::normal_distribution<float>(-0.1F, 1.0F)); }, "-0x1.99999ap-4 0x1p+0"},
      {[] { return text_of(t::uniform_int_distribution<long long>(-3, 7)); }, "-3 7"},
      {[] { return text_of(t::uniform_int_distribution<unsigned long long>()); }, "0 18446744073709551615"},
      {[] { return text_of(t::binomial_distribution<int>(12, 0.25)); }, "12 0x1p-2"},
      {[] { return text_of(t::bernoulli_distribution(0.0)); }, "0x0p+0"},
      {[] {
         return text_of(t::discrete_distribution<int>{1.0, 2.0});
       },
       "2 0x1p+0 0x1p+1"},
      {[] { return text_of(t::piecewise_linear_distribution<double>()); }, "2 0x0p+0 0x1p+0 2 0x1p+0 0x1p+0"},
      {[] { return text_of(t::exponential_distribution<double>(0x1.8p-1000)); }, "0x1.8p-1000"},
      {[] { return text_of(t::uniform_real_distribution<double>(5e-324, 1.0)); },
       "0x0.0000000000001p-1022 0x1p+0"},
  };
  for (const text_case& c : cases) {
    EXPECT_EQ(c.write(), c.text);
  }
}

// A locale whose numbers look nothing like the C locale's.
struct odd_numbers : std::numpunct<char> {
  // The roles of comma and point are exchanged, so a reader that followed the stream's locale
  // would stop at the point of 0x1.4p+3.
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The string holds the byte 1, not the digit '1', and means groups of one digit: a writer that
  // followed this locale would print 1234 as 1.2.3.4.
  std::string do_grouping() const override { return "\1"; }
};
// A facet belongs to one character type, so wide streams need a numpunct of their own with the
// same rules.
struct odd_wide_numbers : std::numpunct<wchar_t> {
  wchar_t do_decimal_point() const override { return L','; }
  wchar_t do_thousands_sep() const override { return L'.'; }
  std::string do_grouping() const override { return "\1"; }
};

// Writes a distribution to a narrow and a wide stream under the odd locales and reads it back. The
// copies must be equal, write the same text and give the same values.
template <class D>
void expect_round_trip(const D& d) {
  // The locale takes over the facet and deletes it with its last reference, so the bare new needs
  // no matching delete.
  const std::locale odd(std::locale::classic(), new odd_numbers);  // NOLINT(cppcoreguidelines-owning-memory)
  const std::locale odd_wide(std::locale::classic(),
                             new odd_wide_numbers);  // NOLINT(cppcoreguidelines-owning-memory)
  std::stringstream narrow;
  narrow.imbue(odd);
  // Written twice with a space between, so that the first read must stop exactly at the end of its
  // own parameters for the second to succeed.
  narrow << d << ' ' << d;
  std::wstringstream wide;
  wide.imbue(odd_wide);
  wide << d;
  // The targets start with default parameters, so a read that changed nothing is noticed wherever
  // d is not itself the default.
  D back_narrow;
  D again;
  D back_wide;
  narrow >> back_narrow >> again;
  wide >> back_wide;
  EXPECT_FALSE(narrow.fail());
  EXPECT_FALSE(wide.fail());
  EXPECT_TRUE(back_narrow == d);
  EXPECT_TRUE(again == d);
  EXPECT_TRUE(back_wide == d);
  // The text carries every bit of the parameters, so equal texts confirm the equality
  // independently of operator==.
  EXPECT_EQ(text_of(back_wide), text_of(d));
  // Equal parameters are not enough: what the draw derives from them must also have been rebuilt
  // by the read. Fifty draws from equally seeded generators compare that.
  generator a(41);
  generator b(41);
  // The argument is const and drawing is not, hence the copy.
  D copy = d;
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(testing_data::pattern(back_narrow(a)), testing_data::pattern(copy(b)));
  }
}

// At least one parameter set for each distribution, chosen for values that are easily lost in
// text: extremes of the type, negative zero, subnormals and fractions with no short decimal.
TEST(random_test, parameters_read_back_exactly_whatever_the_locale_from_narrow_and_wide_streams) {
  // From -2^63 to -1. The lower bound has no positive counterpart in long long, so a reader that
  // parsed the digits first and negated afterwards in that type would overflow.
  expect_round_trip(t::uniform_int_distribution<long long>(std::numeric_limits<long long>::min(), -1));
  expect_round_trip(t::uniform_int_distribution<unsigned short>(3, 9));
  expect_round_trip(t::uniform_real_distribution<double>(-0.1, 1e300));
  // The lower bound is negative zero and the upper one the least positive float. Equality goes by
  // bits, so losing the sign or flushing the subnormal would both fail.
  expect_round_trip(t::uniform_real_distribution<float>(-0.0F, 0x1p-149F));
  expect_round_trip(t::bernoulli_distribution(0.1));
  // 1.0 / 3.0 has an endless binary expansion and is rounded to 53 bits, all of which must come
  // back.
  expect_round_trip(t::binomial_distribution<unsigned long>(123456, 1.0 / 3.0));
  expect_round_trip(t::geometric_distribution<long long>(0.001));
  expect_round_trip(t::negative_binomial_distribution<int>(4, 0.7));
  expect_round_trip(t::poisson_distribution<long>(1234.5678));
  expect_round_trip(t::exponential_distribution<double>(1e-300));
  expect_round_trip(t::gamma_distribution<float>(0.1F, 7.0F));
  expect_round_trip(t::weibull_distribution<double>(0.3, 4.0));
  expect_round_trip(t::extreme_value_distribution<double>(-5.0, 0.125));
  expect_round_trip(t::normal_distribution<double>(-1234.5, 0x1.fffffffffffffp-3));
  expect_round_trip(t::lognormal_distribution<float>(0.3F, 0.2F));
  expect_round_trip(t::chi_squared_distribution<double>(7.0));
  expect_round_trip(t::cauchy_distribution<double>(1.0, 2.0));
  expect_round_trip(t::fisher_f_distribution<double>(3.0, 4.0));
  expect_round_trip(t::student_t_distribution<float>(2.5F));
  expect_round_trip(t::discrete_distribution<int>{0.1, 0.0, 1e-300, 3.0});
  expect_round_trip(
      t::piecewise_constant_distribution<double>({-1.5, 0.0, 2.0}, [](double x) { return x * x; }));
  expect_round_trip(t::piecewise_linear_distribution<float>(3, -1.0F, 1.0F, [](float x) { return x * x; }));
}

// A text to be refused, together with the distribution it is read into.
struct bad_text {
  const char* text;
  // Performs the read on the given stream and returns whether the target still equals what it was.
  // The caller then inspects the stream's state.
  std::function<bool(std::istream&)> read_leaves_unchanged;
};

template <class D>
std::function<bool(std::istream&)> reads_into(const D& d) {
  // The distribution is captured by value, so the function stays valid on its own. Each call reads
  // into a new copy, and the captured original remains for the comparison.
  return [d](std::istream& in) {
    D target = d;
    in >> target;
    return target == d;
  };
}

// A read must be all or nothing. A text that starts well and goes wrong in its second parameter,
// such as "1.5.2 2" or "1.5 -2", may not leave the first one stored.
TEST(random_test, text_that_is_not_a_saved_parameter_set_sets_failbit_and_leaves_the_distribution_unchanged) {
  // Two reals, the second of which must be positive. So "1.5 -2" is well-formed text for a refused
  // law, and in "1 1e-400" the second number is too small for any positive double.
  const t::normal_distribution<double> normal(1.0, 2.0);
  // Two integers in order. "5 3" is refused by the law, 7000000000 exceeds the largest int, and
  // 6.0 is not written as an integer.
  const t::uniform_int_distribution<int> dice(1, 6);
  // A count followed by that many weights. "3 0x1p+0 0x1p+0" ends one weight early, and a count
  // such as 99999999999 must lead to a refusal although the stream holds a single weight.
  const t::discrete_distribution<int> weighted{1.0, 2.0};
  const std::vector<bad_text> cases{
      {"", reads_into(normal)},
      {"abc", reads_into(normal)},
      {"0x1p+0", reads_into(normal)},
      {"1. 2", reads_into(normal)},
      {".5 2", reads_into(normal)},
      {"+1.5 2", reads_into(normal)},
      {"1.5e 2", reads_into(normal)},
      {"1.5e+ 2", reads_into(normal)},
      {"1e5.5 2", reads_into(normal)},
      {"1.5.2 2", reads_into(normal)},
      {"--1.5 2", reads_into(normal)},
      {"- 2", reads_into(normal)},
      {"1,5 2", reads_into(normal)},
      {"1.5f 2", reads_into(normal)},
      {"0X1p+0 2", reads_into(normal)},
      {"inf 2", reads_into(normal)},
      {"-inf 2", reads_into(normal)},
      {"nan 2", reads_into(normal)},
      {"1 infinity", reads_into(normal)},
      {"1e400 2", reads_into(normal)},
      {"1 1e-400", reads_into(normal)},
      {"1.5 -2", reads_into(normal)},
      {"0x1p+0 -0x1p+0", reads_into(normal)},
      {"0x1p+0 0x1.gp+0", reads_into(normal)},
      {"0x-1p+0 0x1p+0", reads_into(normal)},
      {"0x1p+0 inf", reads_into(normal)},
      {"0x1p+0 0xinf", reads_into(normal)},
      {"5 3", reads_into(dice)},
      {"1 7000000000", reads_into(dice)},
      {"1 6.0", reads_into(dice)},
      {"3 0x1p+0 0x1p+0", reads_into(weighted)},
      {"-1 0x1p+0", reads_into(weighted)},
      {"99999999999 0x1p+0", reads_into(weighted)},
      {"2 0x1p+0 -0x1p+0", reads_into(weighted)},
      {"2 0x0p+0 0x0p+0", reads_into(weighted)},
  };
  for (const bad_text& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    // The read happens inside this call, so the stream's state can be checked only after it.
    EXPECT_TRUE(c.read_leaves_unchanged(in));
    EXPECT_TRUE(in.fail());
  }
}

// What libstdc++'s `<<` writes for a distribution of typical parameters loads
// as those parameters, whatever the locale, from narrow and wide streams. Its
// text holds, after the parameters, the state of its own methods (`left`),
// which is left in the stream.
template <class D>
void expect_loads(const std::string& text, const D& expected, const std::string& left) {
  // The same text is read from a narrow and a wide stream. The text left over is compared for the
  // narrow one only.
  SCOPED_TRACE(text);
  const std::locale odd(std::locale::classic(), new odd_numbers);  // NOLINT(cppcoreguidelines-owning-memory)
  const std::locale odd_wide(std::locale::classic(),
                             new odd_wide_numbers);  // NOLINT(cppcoreguidelines-owning-memory)
  std::istringstream narrow(text);
  narrow.imbue(odd);
  // Widens character by character, which is correct because the texts consist of ASCII characters.
  std::wistringstream wide(std::wstring(text.begin(), text.end()));
  wide.imbue(odd_wide);
  D from_narrow;
  D from_wide;
  narrow >> from_narrow;
  wide >> from_wide;
  EXPECT_FALSE(narrow.fail());
  EXPECT_FALSE(wide.fail());
  EXPECT_TRUE(from_narrow == expected);
  EXPECT_TRUE(from_wide == expected);
  // istreambuf_iterator takes characters straight from the buffer without skipping blanks. The
  // expected remainder therefore begins with the space that follows the last parameter, and is
  // empty when the text held parameters alone.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(narrow), {}), left);
}

// The decimals have enough digits to name one value of the type, so -2.99999999999999989e-01 must
// load as exactly the double that the literal -0.3 gives.
TEST(random_test, what_libstdcxx_writes_loads_as_its_parameters_for_every_law) {
  expect_loads("1 6", t::uniform_int_distribution<int>(1, 6), "");
  expect_loads("-2.99999999999999989e-01 2.50000000000000000e+00",
               t::uniform_real_distribution<double>(-0.3, 2.5), "");
  expect_loads("2.99999999999999989e-01", t::bernoulli_distribution(0.3), "");
  // Only the 10 and the 0.25 are parameters. Reading has to stop after the second, as four further
  // fields would otherwise be taken for something else.
  expect_loads("10 2.50000000000000000e-01 0.00000000000000000e+00 1.00000000000000000e+00 0",
               t::binomial_distribution<int>(10, 0.25), " 0.00000000000000000e+00 1.00000000000000000e+00 0");
  expect_loads("2.00000000000000011e-01", t::geometric_distribution<long>(0.2), "");
  expect_loads(
      "3 4.00000000000000022e-01 3.00000000000000000e+00 1.49999999999999978e+00 0.00000000000000000e+00 "
      "1.00000000000000000e+00 0",
      t::negative_binomial_distribution<int>(3, 0.4),
      " 3.00000000000000000e+00 1.49999999999999978e+00 0.00000000000000000e+00 1.00000000000000000e+00 0");
  expect_loads("3.50000000000000000e+00 0.00000000000000000e+00 1.00000000000000000e+00 0",
               t::poisson_distribution<unsigned>(3.5), " 0.00000000000000000e+00 1.00000000000000000e+00 0");
  // Ten significant digits identify a float, so 1.000000015e-01 reads as 0.1F itself.
  expect_loads("1.000000015e-01", t::exponential_distribution<float>(0.1F), "");
  expect_loads(
      "2.00000000000000000e+00 5.00000000000000000e-01 0.00000000000000000e+00 1.00000000000000000e+00 0",
      t::gamma_distribution<double>(2.0, 0.5), " 0.00000000000000000e+00 1.00000000000000000e+00 0");
  expect_loads("1.50000000000000000e+00 2.00000000000000000e+00", t::weibull_distribution<double>(1.5, 2.0),
               "");
  expect_loads("-1.00000000000000000e+00 5.00000000000000000e-01",
               t::extreme_value_distribution<double>(-1.0, 0.5), "");
  // The field after the two parameters tells whether a spare normal value was saved; 0 means none
  // follows.
  expect_loads("1.70000000000000000e+02 8.00000000000000000e+00 0",
               t::normal_distribution<double>(170.0, 8.0), " 0");
  // The same parameters with a spare value saved: flag and value both stay in the stream, and the
  // loaded distribution equals the one above.
  expect_loads("1.70000000000000000e+02 8.00000000000000000e+00 1 -1.23973590365891839e+00",
               t::normal_distribution<double>(170.0, 8.0), " 1 -1.23973590365891839e+00");
  expect_loads("1.000000015e-01 9.999999747e-06 0", t::normal_distribution<float>(0.1F, 1e-5F), " 0");
  expect_loads(
      "0.00000000000000000e+00 2.50000000000000000e-01 0.00000000000000000e+00 1.00000000000000000e+00 0",
      t::lognormal_distribution<double>(0.0, 0.25), " 0.00000000000000000e+00 1.00000000000000000e+00 0");
  // Only n is a parameter here. The 2 that follows is part of the state of the gamma law that
  // libstdc++ uses inside, and is left unread.
  expect_loads(
      "4.00000000000000000e+00 2.00000000000000000e+00 1.00000000000000000e+00 0.00000000000000000e+00 "
      "1.00000000000000000e+00 0",
      t::chi_squared_distribution<double>(4.0),
      " 2.00000000000000000e+00 1.00000000000000000e+00 0.00000000000000000e+00 1.00000000000000000e+00 0");
  expect_loads("0.00000000000000000e+00 1.00000000000000008e-05", t::cauchy_distribution<double>(0.0, 1e-5),
               "");
  // Both degrees of freedom come first and the state of the two inner gamma laws after them, so
  // the two parameters can be read without knowing that state.
  expect_loads(
      "3.00000000000000000e+00 7.00000000000000000e+00 1.50000000000000000e+00 1.00000000000000000e+00 "
      "0.00000000000000000e+00 1.00000000000000000e+00 0 3.50000000000000000e+00 1.00000000000000000e+00 "
      "0.00000000000000000e+00 1.00000000000000000e+00 0",
      t::fisher_f_distribution<double>(3.0, 7.0),
      " 1.50000000000000000e+00 1.00000000000000000e+00 0.00000000000000000e+00 1.00000000000000000e+00 0 "
      "3.50000000000000000e+00 1.00000000000000000e+00 0.00000000000000000e+00 1.00000000000000000e+00 0");
  expect_loads(
      "2.500000000e+00 0.000000000e+00 1.000000000e+00 0 1.250000000e+00 2.000000000e+00 0.000000000e+00 "
      "1.000000000e+00 0",
      t::student_t_distribution<float>(2.5F),
      " 0.000000000e+00 1.000000000e+00 0 1.250000000e+00 2.000000000e+00 0.000000000e+00 1.000000000e+00 0");
  // Count and then values is also this library's layout for discrete. The values are loaded as
  // weights, and these four are the doubles nearest to 0.1, 0.2, 0.3 and 0.4.
  expect_loads(
      "4 1.00000000000000006e-01 2.00000000000000011e-01 2.99999999999999989e-01 4.00000000000000022e-01",
      t::discrete_distribution<int>{0.1, 0.2, 0.3, 0.4}, "");
}

// libstdc++ writes the piecewise laws as the number of intervals, the
// boundaries and the densities, not as this library's two lists: that text is
// refused. The two lists in decimal load.
TEST(random_test, libstdcxx_piecewise_layout_is_refused_and_the_two_lists_in_decimal_load) {
  const t::piecewise_constant_distribution<double> constant;
  const t::piecewise_linear_distribution<double> linear;
  // Taken as this library's layout, the first text gives three boundaries, 0, 1 and 2.5, and then
  // has 4.00000000000000000e+00 where the count of weights, a plain integer, belongs. The
  // one-interval text goes wrong in the same place after a single boundary.
  const std::vector<bad_text> libstdcxx{
      {"3 0.00000000000000000e+00 1.00000000000000000e+00 2.50000000000000000e+00 4.00000000000000000e+00 "
       "1.66666666666666657e-01 3.33333333333333315e-01 2.22222222222222210e-01",
       reads_into(constant)},
      {"1 0.00000000000000000e+00 1.00000000000000000e+00 1.00000000000000000e+00", reads_into(constant)},
      {"3 0.00000000000000000e+00 1.00000000000000000e+00 2.50000000000000000e+00 4.00000000000000000e+00 "
       "2.66666666666666663e-01 5.33333333333333326e-01 1.33333333333333331e-01 0.00000000000000000e+00",
       reads_into(linear)},
  };
  for (const bad_text& c : libstdcxx) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    // Besides setting failbit, the refused read must leave the default distribution as it was,
    // although its first fields looked like boundaries.
    EXPECT_TRUE(c.read_leaves_unchanged(in));
    EXPECT_TRUE(in.fail());
  }
  const std::vector<float> boundaries{0.0F, 0.1F, 1.0F};
  const std::vector<double> weights{1.0, 3.0};
  // Three boundaries and then two weights, one per interval. The 0.1 in the text must become 0.1F,
  // the float in the boundaries array.
  expect_loads(
      "3 0 0.1 1 2 1 3",
      t::piecewise_constant_distribution<float>(boundaries.begin(), boundaries.end(), weights.begin()), "");
  // Two boundaries and then two weights, one per boundary. The function gives 0 at -1.5 and 0.1 at
  // 2.5, matching the 0 and 1E-1 of the text; both letters for the exponent are accepted.
  expect_loads(
      "2 -1.5 2.5e+00 2 0 1E-1",
      t::piecewise_linear_distribution<double>({-1.5, 2.5}, [](double x) { return x < 0.0 ? 0.0 : 0.1; }),
      "");
}

// Text as extreme_value's a, read while the caller has set `name`: the real
// to nearest, rounded once to the type; nothing where it is refused.
struct real_case {
  // The number alone; expect_reads appends a valid second parameter.
  const char* text;
  // Empty when the read must fail: the text is not a number of the accepted form, is too large for
  // the type, or is not zero but rounds to zero.
  std::optional<double> as_double;
  // Kept apart from the double because a value can be fine for one type and refused for the other,
  // and because converting the double to float would round twice.
  std::optional<float> as_float;
};

template <class R>
void expect_reads(const real_case& c, std::optional<R> expected, const char* name) {
  SCOPED_TRACE(std::string(c.text) + (std::is_same_v<R, float> ? " as float, " : " as double, ") + name);
  // The location 3 and scale 2 differ from the values in the tables and from the appended 1, so a
  // refused read that had stored something is noticed.
  const t::extreme_value_distribution<R> before(R(3), R(2));
  t::extreme_value_distribution<R> d = before;
  // The second parameter is a plain 1, so whether the read succeeds depends on the number under
  // test.
  std::istringstream in(std::string(c.text) + " 1");
  // The reader may change the rounding mode for its own work but must hand back the caller's, on
  // refusal as well as on success.
  const int mode = std::fegetround();
  in >> d;
  EXPECT_EQ(std::fegetround(), mode);
  if (expected) {
    EXPECT_FALSE(in.fail());
    // Compared by bits, which keeps -0 apart from 0 and does not depend on how the current
    // environment compares subnormals.
    EXPECT_EQ(testing_data::pattern(d.a()), testing_data::pattern(*expected));
  } else {
    EXPECT_TRUE(in.fail());
    EXPECT_TRUE(d == before);
  }
}

using tessalvorin::testing::flushing_subnormals;
using tessalvorin::testing::rounding_mode;
using tessalvorin::testing::trapping_exceptions;

// check() as the caller's environment is: rounding to nearest, then each other
// rounding mode, flushing subnormals and trapping exceptions, where this build
// can set them; `check` is given the environment's name.
void in_every_environment(const std::function<void(const char*)>& check) {
  // Run first, before anything is changed, and so in the environment the test program starts with.
  check("rounding to nearest");
  for (const auto& [mode, name] : {std::pair{FE_UPWARD, "upward"}, std::pair{FE_DOWNWARD, "downward"},
                                   std::pair{FE_TOWARDZERO, "toward zero"}}) {
    // The mode is held by this object and given back when the pass ends, so each mode starts from
    // the original and not from the one before.
    const rounding_mode held(mode);
    // Without this check, a mode that could not be set would let the cases pass while testing
    // nothing new. The ASSERT returns from this function, leaving out the remaining environments.
    ASSERT_TRUE(held.held());
    check(name);
  }
  if (flushing_subnormals::available) {
    // Confined to this block so that flushing has ended before trapping begins; the two are tested
    // separately.
    [[maybe_unused]] const flushing_subnormals flushing;
    check("flushing subnormals");
  }
  // Whether exceptions can be made to trap is known only after trying, hence the object first and
  // the question to held() second. While it is held, an operation that raises a trapped exception
  // interrupts the program instead of returning a result.
  const trapping_exceptions trapping;
  if (trapping.held()) {
    check("trapping");
  }
}

// Reads each case as double and as float in every environment.
void expect_each_reads_in_every_environment(const std::vector<real_case>& cases) {
  // The cases are captured by reference, which is enough as in_every_environment calls the
  // function before it returns.
  in_every_environment([&cases](const char* name) {
    for (const real_case& c : cases) {
      expect_reads(c, c.as_double, name);
      expect_reads(c, c.as_float, name);
    }
  });
}

// Each row gives the text, the double and the float. Reading in the caller's mode would move the
// last bit of numbers that are not exact, and an intermediate rounding would decide ties wrongly.
TEST(random_test, decimals_round_once_to_nearest_whatever_the_callers_floating_point_environment) {
  constexpr std::nullopt_t refused = std::nullopt;
  // Half the least float is 2^-150, about 7.00649232162408535e-46. The decimal ending in 086 lies
  // above it and rounds up to 2^-149, while the one ending in 085 lies below, rounds to 0 and is
  // refused. At the top, floats end where rounding reaches 2^128: 3.40282346e38 is still the
  // largest float, 3.4028236e38 is beyond it.
  const std::vector<real_case> cases{
      {"0.3", 0x1.3333333333333p-2, 0x1.333334p-2F},  // every rounding mode but to nearest reads another
      {"-0.7", -0x1.6666666666666p-1, -0x1.666666p-1F},
      {"170", 170.0, 170.0F},
      {"1E+2", 100.0, 100.0F},
      {"00012.5000", 12.5, 12.5F},
      {"-0", -0.0, -0.0F},
      {"0e999", 0.0, 0.0F},
      // 1 + 2^-53 (a tie, to even), 1 + 3 2^-53 (a tie, to even, up) and just above 1 + 2^-53.
      {"1.00000000000000011102230246251565404236316680908203125", 1.0, 1.0F},
      {"1.00000000000000033306690738754696212708950042724609375", 0x1.0000000000002p+0, 1.0F},
      {"1.000000000000000111022302462515654042363166809082031250001", 0x1.0000000000001p+0, 1.0F},
      // The same for float, and a decimal the double nearest to which is a float tie: rounded
      // through double it would be 1 (and 0 for the subnormal).
      {"1.000000059604644775390625", 0x1.000001p+0, 1.0F},
      {"1.000000178813934326171875", 0x1.000003p+0, 0x1.000004p+0F},
      {"1.00000005960464477539062500000000001", 0x1.000001p+0, 0x1.000002p+0F},
      {"7.006492321624086e-46", 0x1p-150, 0x1p-149F},
      {"7.006492321624085e-46", 0x1p-150, refused},
      // Subnormals, the least, what rounds to 0 (refused) and the largest.
      {"4.9406564584124654e-324", 0x0.0000000000001p-1022, refused},
      {"2.4703282292062328e-324", 0x0.0000000000001p-1022, refused},
      {"2.4703282292062327e-324", refused, refused},
      {"2.2250738585072009e-308", 0x0.fffffffffffffp-1022, refused},
      {"1.401298464e-45", 0x1.fffffffe0245cp-150, 0x1p-149F},
      {"1e-400", refused, refused},
      // The largest, what still rounds to it, and beyond.
      {"1.7976931348623157e308", 0x1.fffffffffffffp+1023, refused},
      {"1.797693134862315807e308", 0x1.fffffffffffffp+1023, refused},
      {"1.7976931348623159e308", refused, refused},
      {"3.40282346e38", 0x1.fffffdefe19aap+127, 0x1.fffffep+127F},
      {"3.4028236e38", 0x1.ffffff514a7bcp+127, refused},
      {"1e400", refused, refused},
      // Products the x87 rounds twice at its own precision.
      {"111147642217035e17", 0x1.18937af45f825p+103, 0x1.18937ap+103F},
      {"611571562723199e22", 0x1.267603dcf3787p+122, 0x1.267604p+122F},
  };
  // Every row is read as both types in each environment, so one table covers rounding modes,
  // flushing and trapping alike.
  expect_each_reads_in_every_environment(cases);
}

// Hexadecimal digits are exact in binary, yet there may be more of them than the type holds, so
// they need the same single rounding as decimals.
TEST(random_test, hexadecimals_round_once_to_nearest_whatever_the_callers_floating_point_environment) {
  constexpr std::nullopt_t refused = std::nullopt;
  // In 0x1.00000000000008p+0 the last digit is 2^-53, half a step of a double at 1, and the tie
  // goes to the even 1.0. 0x1p-1075 is half the least double, ties to 0 and is refused. Exponents
  // such as 99999999999999999999 exceed 64 bits and must not wrap: with a zero significand the
  // value is 0, with any other one the magnitude is out of range.
  const std::vector<real_case> cases{
      {"0x1.8p+1", 3.0, 3.0F},
      {"-0x0p+0", -0.0, -0.0F},
      {"0xA.Bp3", 0x1.56p+6, 0x1.56p+6F},
      {"0x.8P1", 1.0, 1.0F},
      {"0x1.", 1.0, 1.0F},
      {"0x0000000000000000000000001.000", 1.0, 1.0F},
      {"0x0p+99999999999999999999", 0.0, 0.0F},
      // Ties to even, down and up, and just above a tie (a digit beyond the first 16).
      {"0x1.00000000000008p+0", 1.0, 1.0F},
      {"0x1.00000000000018p+0", 0x1.0000000000002p+0, 1.0F},
      {"0x1.000000000000080000000001p+0", 0x1.0000000000001p+0, 1.0F},
      {"0x1.fffffffffffff8p+0", 2.0, 2.0F},
      {"0x1.000001p+0", 0x1.000001p+0, 1.0F},
      {"0x1.000003p+0", 0x1.000003p+0, 0x1.000004p+0F},
      {"0x1.0000010000000000001p+0", 0x1.000001p+0, 0x1.000002p+0F},
      {"0x123456789abcdef123p-68", 0x1.23456789abcdfp+0, 0x1.234568p+0F},
      // Subnormals: the least, what rounds to it, what rounds to 0 (refused),
      // the largest and what rounds up to the least normal.
      {"0x0.0000000000001p-1022", 0x0.0000000000001p-1022, refused},
      {"0x1.0000000000001p-1075", 0x0.0000000000001p-1022, refused},
      {"0x1p-1075", refused, refused},
      {"0x0.fffffffffffffp-1022", 0x0.fffffffffffffp-1022, refused},
      {"0x0.fffffffffffff8p-1022", 0x1p-1022, refused},
      {"0x1p-149", 0x1p-149, 0x1p-149F},
      {"0x1.8p-150", 0x1.8p-150, 0x1p-149F},
      {"0x1p-150", 0x1p-150, refused},
      {"0x0.fffffep-126", 0x0.fffffep-126, 0x0.fffffep-126F},
      {"0x1p-99999999999999999999", refused, refused},
      // The largest, what still rounds to it, and beyond.
      {"0x1.fffffffffffff7ffp+1023", 0x1.fffffffffffffp+1023, refused},
      {"0x1.fffffffffffff8p+1023", refused, refused},
      {"0x1p+1024", refused, refused},
      {"0x1.fffffefp+127", 0x1.fffffefp+127, 0x1.fffffep+127F},
      {"0x1.ffffffp+127", 0x1.ffffffp+127, refused},
      // Not hexadecimal floating point.
      {"0x", refused, refused},
      {"0x.", refused, refused},
      {"0x.p1", refused, refused},
      {"0x1p", refused, refused},
      {"0x1p+", refused, refused},
      {"0x1p1.5", refused, refused},
      {"0x1..5", refused, refused},
      {"0x1g", refused, refused},
      {"0x+1", refused, refused},
      {"0xinf", refused, refused},
      {"0xnan", refused, refused},
  };
  expect_each_reads_in_every_environment(cases);
}

// The text form of parameters at and below the least normal, and == between
// parameters that differ only there (as denormals-are-zero would take them).
template <class D>
void expect_text_and_equality(const D& d, const D& zero_below_normal, const std::string& text) {
  // Checks writing, reading and comparing for two distributions that differ only in a sign of zero
  // or in a value near or below the least normal. The caller chooses the environment.
  SCOPED_TRACE(text);
  EXPECT_EQ(text_of(d), text);
  std::istringstream in(text);
  // Reading starts from the lookalike, so a read that changed nothing, or turned the subnormal
  // into zero, leaves back unequal to d.
  D back = zero_below_normal;
  in >> back;
  EXPECT_FALSE(in.fail());
  EXPECT_TRUE(back == d);
  EXPECT_EQ(text_of(back), text);
  // A floating-point == would call 0 and -0 equal, and may take a subnormal for 0 while denormals
  // are treated as zero. Comparing bits keeps the two apart.
  EXPECT_FALSE(d == zero_below_normal);
  EXPECT_FALSE(d.param() == zero_below_normal.param());
}

// The expected texts are fixed strings, the same in every environment, so neither the rounding
// mode nor flushing may reach what is written.
TEST(random_test, the_text_form_and_equality_go_by_the_bits_whatever_the_callers_floating_point_environment) {
  in_every_environment([](const char* name) {
    SCOPED_TRACE(name);
    // 2^-1030 is 2^-8 times 2^-1022, and 2^-8 is the hexadecimal fraction 0.01, hence
    // 0x0.01p-1022. The two distributions differ in the sign of the mean.
    expect_text_and_equality(t::normal_distribution<double>(0.0, 0x1p-1030),
                             t::normal_distribution<double>(-0.0, 0x1p-1030), "0x0p+0 0x0.01p-1022");
    expect_text_and_equality(t::normal_distribution<double>(0x1p-1074, 1.0),
                             t::normal_distribution<double>(0.0, 1.0), "0x0.0000000000001p-1022 0x1p+0");
    // The least float is 2^-23 times 2^-126, and 2^-23 is the fraction 0.000002 in hexadecimal.
    // Float subnormals are written with float's own least exponent, although as doubles they would
    // be normal.
    expect_text_and_equality(t::normal_distribution<float>(-0x1p-149F, 1.0F),
                             t::normal_distribution<float>(-0.0F, 1.0F), "-0x0.000002p-126 0x1p+0");
    // The lower bound is the largest subnormal with a minus sign and the upper one the least
    // normal, so the pair lies on both sides of the limit at which flushing begins.
    expect_text_and_equality(t::uniform_real_distribution<double>(-0x0.fffffffffffffp-1022, 0x1p-1022),
                             t::uniform_real_distribution<double>(-0.0, 0x1p-1022),
                             "-0x0.fffffffffffffp-1022 0x1p-1022");
    // The upper bound must stay above the lower, so the lookalike has the least normal 2^-126
    // there and not 0. 2^-140 is 2^-14 times that, the fraction 0.0004 in hexadecimal.
    expect_text_and_equality(t::uniform_real_distribution<float>(-0.0F, 0x1p-140F),
                             t::uniform_real_distribution<float>(-0.0F, 0x1p-126F), "-0x0p+0 0x0.0004p-126");
    // The third weight is subnormal in one and 0 in the other. It is tiny beside the sum, so the
    // difference has to come from the weights as given.
    expect_text_and_equality(t::discrete_distribution<int>{0.1, 0.2, 0x1p-1030},
                             t::discrete_distribution<int>{0.1, 0.2, 0.0},
                             "3 0x1.999999999999ap-4 0x1.999999999999ap-3 0x0.01p-1022");
    expect_text_and_equality(
        t::piecewise_constant_distribution<double>({-0x1p-1040, 1.0}, [](double) { return 1.0; }),
        t::piecewise_constant_distribution<double>({-0.0, 1.0}, [](double) { return 1.0; }),
        "2 -0x0.00004p-1022 0x1p+0 1 0x1p+0");
  });
}

// As a program linked with -ffast-math runs from its start (on 32-bit ARM, the
// flush that hung uniform_real_distribution<float>(0, 2^-140) and gave
// gamma(0.01, 1) wrong zeros while the library could not clear it).
TEST(random_test, every_series_matches_its_golden_table_while_subnormals_are_flushed) {
  if (!flushing_subnormals::available) {
    GTEST_SKIP() << "no flush-to-zero control in this build";
  }
  // Holds flushing on until the end of the test. The object is never used again, hence the
  // attribute.
  [[maybe_unused]] const flushing_subnormals flushing;
  EXPECT_EQ(testing_data::differing(testing_data::random_table), std::vector<std::string>{});
  // The library may clear the flush for its own arithmetic but must put the caller's setting back,
  // after every series just drawn.
  EXPECT_TRUE(flushing_subnormals::set());
}

// A float law under a directed rounding mode: where its double law gives the
// same values in every mode, its own values are those it gives to nearest;
// where the double law rounds in the caller's mode (exponential, normal), the
// float is that mode's double value rounded once to nearest.
struct float_law {
  const char* name;
  // Builds the distribution inside the call, so its constructor runs under the rounding mode being
  // tested as well as the draw.
  std::function<float(generator&)> draw;
  std::function<double(generator&)> double_law = {};  // empty: the same in every mode
};

template <class Draw>
auto first_draws(const Draw& draw, std::size_t n) {
  // Seeded anew at each call, so that two calls with different laws or modes receive the same
  // words and can be compared value by value.
  generator g(71);
  // The element type follows from the draw: float for the laws under test, double for the laws
  // they are compared with.
  std::vector<decltype(draw(g))> values(n);
  for (auto& x : values) {
    x = draw(g);
  }
  return values;
}

TEST(random_test, float_laws_round_once_to_nearest_under_every_rounding_mode) {
  // Weights as given (a function's would be computed in the caller's mode).
  static constexpr std::array<float, 3> boundaries{0.0F, 0.3F, 1.7F};
  // Static, so that the lambdas can call begin() and end() on the arrays without capturing them.
  static constexpr std::array<double, 3> weights{1.0, 1.3, 2.7};
  // Only exponential and normal have a second function. Its parameter is 0.7F widened to double,
  // so that both sides draw exactly the same law.
  const std::vector<float_law> laws{
      {"uniform_real(-3, 1e30)",
       [](generator& g) { return t::uniform_real_distribution<float>(-3.0F, 1e30F)(g); }},
      {"uniform_real(0, 1)", [](generator& g) { return t::uniform_real_distribution<float>(0.0F, 1.0F)(g); }},
      {"piecewise_constant",
       [](generator& g) {
         return t::piecewise_constant_distribution<float>(boundaries.begin(), boundaries.end(),
                                                          weights.begin())(g);
       }},
      {"piecewise_linear",
       [](generator& g) {
         return t::piecewise_linear_distribution<float>(boundaries.begin(), boundaries.end(),
                                                        weights.begin())(g);
       }},
      {"gamma(0.7, 2)", [](generator& g) { return t::gamma_distribution<float>(0.7F, 2.0F)(g); }},
      {"gamma(2.7, 2)", [](generator& g) { return t::gamma_distribution<float>(2.7F, 2.0F)(g); }},
      {"chi_squared(3)", [](generator& g) { return t::chi_squared_distribution<float>(3.0F)(g); }},
      {"weibull(0.7, 2)", [](generator& g) { return t::weibull_distribution<float>(0.7F, 2.0F)(g); }},
      {"extreme_value(0.7, 2)",
       [](generator& g) { return t::extreme_value_distribution<float>(0.7F, 2.0F)(g); }},
      {"lognormal(0.7, 2)", [](generator& g) { return t::lognormal_distribution<float>(0.7F, 2.0F)(g); }},
      {"cauchy(0.7, 2)", [](generator& g) { return t::cauchy_distribution<float>(0.7F, 2.0F)(g); }},
      {"fisher_f(3, 4)", [](generator& g) { return t::fisher_f_distribution<float>(3.0F, 4.0F)(g); }},
      {"student_t(3)", [](generator& g) { return t::student_t_distribution<float>(3.0F)(g); }},
      {"exponential(0.7)", [](generator& g) { return t::exponential_distribution<float>(0.7F)(g); },
       [](generator& g) { return t::exponential_distribution<double>(static_cast<double>(0.7F))(g); }},
      {"normal(0.7, 2)", [](generator& g) { return t::normal_distribution<float>(0.7F, 2.0F)(g); },
       [](generator& g) { return t::normal_distribution<double>(static_cast<double>(0.7F), 2.0)(g); }},
  };
  constexpr std::size_t n = 3000;
  for (const float_law& law : laws) {
    SCOPED_TRACE(law.name);
    // Taken before a mode is set, to serve as the reference for all three.
    const std::vector<float> to_nearest = first_draws(law.draw, n);
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
      SCOPED_TRACE(mode);
      std::vector<float> got;
      std::vector<double> doubles;
      {
        // This scope ends before the comparison, and with it the directed mode. The conversion to
        // float below would otherwise round in that mode and give a wrong expected value.
        const rounding_mode held(mode);
        ASSERT_TRUE(held.held());
        got = first_draws(law.draw, n);
        if (law.double_law) {
          // Drawn while the mode is held, since these double laws do depend on it.
          doubles = first_draws(law.double_law, n);
        }
      }
      for (std::size_t i = 0; i < n; ++i) {
        // Either the double of this mode rounded once to nearest, or, for laws whose doubles are
        // the same in every mode, the float drawn before.
        const float expected = law.double_law ? static_cast<float>(doubles[i]) : to_nearest[i];
        ASSERT_EQ(testing_data::pattern(got[i]), testing_data::pattern(expected)) << i;
      }
    }
  }
}

// Unlike the golden series, these laws are chosen so that parameters, intermediate values or
// results fall near or below the least normal, where flushing would turn them into zero.
TEST(random_test, values_near_and_below_the_least_normal_are_the_same_while_subnormals_are_flushed) {
  if (!flushing_subnormals::available) {
    GTEST_SKIP() << "no flush-to-zero control in this build";
  }
  // The least positive float, 2^-149, used below both as a scale and as degrees of freedom.
  constexpr float least_float = std::numeric_limits<float>::denorm_min();
  // Each draw is returned as its bit pattern, an integer, so the comparison under flushing can't
  // itself take a subnormal for 0.
  const std::vector<std::function<std::uint64_t(generator&)>> draws{
      [](generator& g) {
        return testing_data::pattern(t::uniform_real_distribution<double>(-0x1p-1000, 0x1p-1030)(g));
      },
      [](generator& g) {
        // All floats in [0, 2^-140) are subnormal or zero. They are multiples of 2^-149, of which
        // there are 512.
        return testing_data::pattern(t::uniform_real_distribution<float>(0.0F, 0x1p-140F)(g));
      },
      [](generator& g) { return testing_data::pattern(t::normal_distribution<float>(0.0F, 0x1p-140F)(g)); },
      [](generator& g) { return testing_data::pattern(t::exponential_distribution<float>(1e30F)(g)); },
      [](generator& g) {
        // With the largest double as its rate, the mean is about 5.6e-309, below the least normal
        // 2.2e-308, so typical values are subnormal.
        return testing_data::pattern(
            t::exponential_distribution<double>(std::numeric_limits<double>::max())(g));
      },
      [](generator& g) { return testing_data::pattern(t::gamma_distribution<float>(0.05F, 1.0F)(g)); },
      [](generator& g) { return testing_data::pattern(t::weibull_distribution<double>(0.05, 1e-300)(g)); },
      [](generator& g) {
        // The scale itself is subnormal, so flushing it would make every value 0.
        return testing_data::pattern(t::weibull_distribution<float>(0.2F, least_float)(g));
      },
      [](generator& g) { return testing_data::pattern(t::binomial_distribution<int>(5, 1e-310)(g)); },
      [](generator& g) { return testing_data::pattern(t::binomial_distribution<int>(3000, 0.99)(g)); },
      [](generator& g) { return testing_data::pattern(t::geometric_distribution<int>(0.999)(g)); },
      [](generator& g) { return testing_data::pattern(t::lognormal_distribution<double>(-700.0, 20.0)(g)); },
      [](generator& g) { return testing_data::pattern(t::cauchy_distribution<double>(0.0, 1e-308)(g)); },
      [](generator& g) { return testing_data::pattern(t::chi_squared_distribution<float>(least_float)(g)); },
      [](generator& g) {
        return testing_data::pattern(
            t::piecewise_linear_distribution<double>({0.0, 1e-310, 2e-310}, [](double x) { return x; })(g));
      },
      [](generator& g) {
        // 1e-40F lies below the least normal float, about 1.2e-38, so both the interval and the
        // values in it are subnormal.
        return testing_data::pattern(
            t::piecewise_constant_distribution<float>({0.0F, 1e-40F}, [](float) { return 1.0F; })(g));
      },
  };
  for (std::size_t d = 0; d < draws.size(); ++d) {
    SCOPED_TRACE(d);
    // Two generators with the same seed, one for each environment. The index serves as the seed,
    // giving each law its own words.
    generator plain(static_cast<std::uint32_t>(d));
    generator flushed(static_cast<std::uint32_t>(d));
    std::vector<std::uint64_t> expected(2000);
    for (std::uint64_t& x : expected) {
      // The expected values are all drawn before flushing is switched on below.
      x = draws[d](plain);
    }
    // Ends with this pass of the loop, so the next law's expected values are drawn without
    // flushing again.
    [[maybe_unused]] const flushing_subnormals flushing;
    for (const std::uint64_t x : expected) {
      // Each draw also constructs its distribution, so deriving tables and constants is tested
      // under flushing too.
      ASSERT_EQ(draws[d](flushed), x);
    }
  }
}

TEST(random_test, every_value_lies_in_the_range_min_max_gives) {
  generator g(51);
  // Doubles in the upper half of this interval would round to its excluded upper bound, so only
  // 1.0F may come out.
  const t::uniform_real_distribution<float> narrow(1.0F, 1.00000012F);
  // The mean is about 1e38 and the largest float about 3.4e38. Roughly one double in thirty,
  // e^-3.4 of them, is too large and must not come out as infinity.
  const t::exponential_distribution<float> wide(1e-38F);  // doubles above the largest float, drawn again
  const t::binomial_distribution<int> flipped(60, 0.9);
  // The mean is (1 - p) / p = 1999, well inside a short, though the law itself has no upper end.
  const t::geometric_distribution<short> rare(0.0005);
  // Both intervals have weight 1, so about half the draws fall into the first one although it is
  // only 1e-7 wide.
  const t::piecewise_constant_distribution<float> steps({0.0F, 1e-7F, 1.0F}, [](float) { return 1.0F; });
  for (int i = 0; i < 20000; ++i) {
    // The distributions are const and drawing needs a mutable object, so each draw is made from a
    // copy.
    auto copy = narrow;
    ASSERT_EQ(copy(g), 1.0F);
    auto w = wide;
    ASSERT_LT(w(g), std::numeric_limits<float>::infinity());
    auto f = flipped;
    const int k = f(g);
    ASSERT_TRUE(k >= 0 && k <= 60);
    auto r = rare;
    ASSERT_GE(r(g), 0);
    auto s = steps;
    const float x = s(g);
    // The upper boundary is excluded even after rounding to float, whereas binomial above may give
    // both 0 and 60.
    ASSERT_TRUE(x >= 0.0F && x < 1.0F);
  }
}

// Degrees of freedom of the least positive double, whose half rounds to 0:
// drawn as the gamma of the least positive shape (0 but for a chance below
// 2^-1000), never refused at the draw after the constructor took them.
TEST(random_test, the_least_positive_degrees_of_freedom_draw_as_they_construct) {
  // Half of 2^-1074 lies midway between 0 and the least double, and rounding to even gives 0,
  // which would not be a valid gamma shape.
  constexpr double least = 0x1p-1074;
  generator g(52);
  t::chi_squared_distribution<double> chi(least);
  // Here the tiny degrees of freedom belong to the numerator. Its chi-squared value is 0, so the
  // ratio is 0 whatever the denominator gives.
  t::fisher_f_distribution<double> f(least, 1.0);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(chi(g), 0.0);
    ASSERT_EQ(f(g), 0.0);
  }
}

// bernoulli_distribution's own draw (inline, in integers) at the units that
// decide, against the free bernoulli and against unit < p itself: u = p
// (false), p = 0 and -0 at the unit 0 (false), the least p at 0 (true), p = 1
// at the top unit (true), and on both sides of ceil(p 2^53) for p that are not
// multiples of 2^-53, where the threshold is rounded.
TEST(random_test, bernoulli_distribution_draws_as_bernoulli_at_the_units_that_decide) {
  using tessalvorin::testing::scripted;
  using tessalvorin::testing::top_unit;
  using tessalvorin::testing::unit_words;
  // A unit of 49 bits, below 2^53, so both the conversion to double and the scaling by 2^-53 in
  // the next statement are exact.
  const std::uint64_t m = 0x12345678ABCDEU;
  const double at = static_cast<double>(m) * 0x1p-53;
  struct unit_case {
    // The uniform draw as an integer; the value compared with p is this times 2^-53.
    std::uint64_t unit;
    double p;
  };
  // With u exactly p the draw is false, and with p one step higher it is true, which fixes the
  // comparison as strict.
  std::vector<unit_case> cases{
      {m, at},         {m, std::nextafter(at, 1.0)}, {0, 0.0}, {0, -0.0}, {0, 0x1p-1074},
      {top_unit, 1.0}, {top_unit, 1.0 - 0x1p-53}};
  for (const double p : {0.1, 0.3, 1.0 / 3.0, 0x1.8p-60, 0x1.0000000000001p-52, 0x1p-1074}) {
    // For p = 0x1.0000000000001p-52 the product is 2 + 2^-51 and the threshold 3: unit 2 gives
    // true and unit 3 false. For the least p the product is tiny and the threshold 1, so only unit
    // 0 gives true.
    const auto threshold = static_cast<std::uint64_t>(std::ceil(p * 0x1p53));  // p 2^53 is exact
    // Were p a multiple of 2^-53, the threshold would equal the product and rounding up would not
    // be tested.
    ASSERT_NE(static_cast<double>(threshold), p * 0x1p53) << "a multiple of 2^-53";
    cases.push_back({threshold - 1U, p});  // floor(p 2^53)
    cases.push_back({threshold, p});
  }
  for (const unit_case& c : cases) {
    SCOPED_TRACE(c.p);
    SCOPED_TRACE(c.unit);
    const auto w = unit_words(c.unit);
    // Two generators with the same two words, one for the distribution and one for the free
    // function.
    generator a = scripted({w[0], w[1]});
    generator b = scripted({w[0], w[1]});
    t::bernoulli_distribution d(c.p);
    // The reference result. Multiplying by 2^53 only moves the exponent, so the comparison is that
    // of the unit with p itself, without rounding.
    const bool heads = static_cast<double>(c.unit) < c.p * 0x1p53;
    EXPECT_EQ(d(a), heads);
    EXPECT_EQ(t::bernoulli(b, c.p), heads);
    // Both must also consume the words alike, including for p = 0 and p = 1, where the result
    // could be known without drawing.
    EXPECT_EQ(a, b);
  }
}

// Distributions of other parameters are unequal, param_types too; reals by
// their bits, so that a zero's sign alone makes them differ.
template <class D>
void expect_unequal(const D& x, const D& y) {
  // Both operators are checked, on the distributions and on their param_types, so that neither can
  // disagree with the other.
  EXPECT_FALSE(x == y);
  EXPECT_TRUE(x != y);
  EXPECT_FALSE(x.param() == y.param());
  EXPECT_TRUE(x.param() != y.param());
  // Rebuilding from param() gives an equal object, so what makes x and y unequal lies in their
  // parameters.
  EXPECT_TRUE(x == D(x.param()));
}

TEST(random_test, distributions_of_other_parameters_are_unequal_reals_by_their_bits) {
  expect_unequal(t::binomial_distribution<int>(10, 0.3), t::binomial_distribution<int>(10, 0.4));
  expect_unequal(t::binomial_distribution<int>(10, 0.3), t::binomial_distribution<int>(11, 0.3));
  expect_unequal(t::uniform_int_distribution<int>(1, 6), t::uniform_int_distribution<int>(1, 7));
  // The means are neighbouring doubles; the smallest possible difference already makes the
  // distributions unequal.
  expect_unequal(t::poisson_distribution<int>(4.0), t::poisson_distribution<int>(std::nextafter(4.0, 5.0)));
  // A p of 0 or -0 describes the same law and gives the same draws, yet the two are unequal.
  expect_unequal(t::bernoulli_distribution(0.0), t::bernoulli_distribution(-0.0));
  expect_unequal(t::uniform_real_distribution<float>(0.0F, 1.0F),
                 t::uniform_real_distribution<float>(-0.0F, 1.0F));
  expect_unequal(t::normal_distribution<float>(0.0F), t::normal_distribution<float>(-0.0F));
  expect_unequal(t::extreme_value_distribution<double>(0.0), t::extreme_value_distribution<double>(-0.0));
  expect_unequal(t::cauchy_distribution<float>(-0.0F), t::cauchy_distribution<float>(0.0F));
  expect_unequal(t::lognormal_distribution<double>(-0.0), t::lognormal_distribution<double>(0.0));
  // The weights as given: the same probabilities from other weights are other parameters.
  expect_unequal(t::discrete_distribution<int>{1.0, 2.0}, t::discrete_distribution<int>{2.0, 4.0});
  // The sign of a zero weight counts, though it changes no probability.
  expect_unequal(t::discrete_distribution<int>{1.0, 0.0}, t::discrete_distribution<int>{1.0, -0.0});
  // A trailing zero weight adds an index that is never drawn, but the lists differ in length.
  expect_unequal(t::discrete_distribution<int>{1.0, 2.0}, t::discrete_distribution<int>{1.0, 2.0, 0.0});
  const std::array<float, 2> signed_zero{-0.0F, 1.0F};
  const std::array<float, 2> zero{0.0F, 1.0F};
  // The constant law has one weight per interval and reads only the first of these; the linear law
  // has one per boundary and reads both.
  const std::array<double, 2> weights{1.0, 0.0};
  const std::array<double, 2> signed_weights{1.0, -0.0};
  const std::array<double, 2> unit{0.0, 1.0};
  // Here the weights are equal and the first boundary differs in its sign alone.
  expect_unequal(
      t::piecewise_constant_distribution<float>(zero.begin(), zero.end(), weights.begin()),
      t::piecewise_constant_distribution<float>(signed_zero.begin(), signed_zero.end(), weights.begin()));
  expect_unequal(t::piecewise_linear_distribution<double>(unit.begin(), unit.end(), weights.begin()),
                 t::piecewise_linear_distribution<double>(unit.begin(), unit.end(), signed_weights.begin()));
  expect_unequal(t::piecewise_linear_distribution<float>(zero.begin(), zero.end(), weights.begin()),
                 t::piecewise_linear_distribution<float>(zero.begin(), zero.end(), signed_weights.begin()));
}

// Each documented limit is itself accepted and draws within the law's range,
// one step beyond it refused: binomial's t = 2^53, gamma's
// max(alpha, 1) beta = 2^1014, and uniform_real where b/2 - a/2 = 2^1023
// (b - a overflows, the first bounds that take the halved arithmetic).
TEST(random_test, the_documented_limits_themselves_are_accepted_and_draw_within_the_range) {
  // 2^53 is the largest t accepted, and up to there every count is exactly representable as a
  // double.
  constexpr std::uint64_t most_trials = std::uint64_t{1} << 53U;
  generator g(64);
  const t::binomial_distribution<unsigned long long> even(most_trials, 0.5);      // BTRD
  const t::binomial_distribution<unsigned long long> rare(most_trials, 0x1p-51);  // inversion, t p = 4
  // With p = 1 each of the 2^53 trials succeeds, so the count must be exact to the last unit.
  const t::binomial_distribution<long long> sure(static_cast<long long>(most_trials), 1.0);
  for (int i = 0; i < 2000; ++i) {
    auto e = even;
    const std::uint64_t k = e(g);
    // The mean is 2^52 and the standard deviation about 2^25.5, so 2^30 is more than 22
    // deviations. The counts are unsigned, so the smaller is subtracted from the larger to keep
    // the distance from wrapping.
    ASSERT_LT(k > most_trials / 2U ? k - most_trials / 2U : most_trials / 2U - k, std::uint64_t{1} << 30U);
    auto r = rare;
    // The mean count is 4, from which a value of 40 or more is practically out of reach.
    ASSERT_LT(r(g), 40U);
    auto s = sure;
    ASSERT_EQ(s(g), static_cast<long long>(most_trials));
  }
  constexpr double largest_scale = 0x1p1014;
  // In each pair max(alpha, 1) times beta is exactly 2^1014. For the shape 0.25 it is the 1 that
  // counts, and for 2^1013 with scale 2 both factors contribute.
  for (const std::pair<double, double>& shape_and_scale :
       {std::pair{1.0, largest_scale}, std::pair{0.25, largest_scale}, std::pair{largest_scale, 1.0},
        std::pair{0x1p1013, 2.0}}) {
    const double alpha = shape_and_scale.first;
    const double beta = shape_and_scale.second;
    SCOPED_TRACE(alpha);
    expect_the_free_functions_values(
        65, [=] { return t::gamma_distribution<double>(alpha, beta); },
        [=](generator& h) {
          const double x = t::gamma(h, alpha, beta);
          // The helper compares the distribution's values with these bit for bit, so checking the
          // free function's range covers both. EXPECT is used because ASSERT can't stand in a
          // lambda that returns a value.
          EXPECT_TRUE(x >= 0.0 && x <= std::numeric_limits<double>::max()) << x;
          return x;
        });
  }
  // The next double above 2^1014 is already refused, so the limit is exact and has no tolerance.
  EXPECT_THROW((void)t::gamma_distribution<double>(1.0, std::nextafter(largest_scale, 0x1p1015)),
               t::constraint_error);
  // One trial more than 2^53, with p left at its default.
  EXPECT_THROW((void)t::binomial_distribution<unsigned long long>(most_trials + 1U), t::constraint_error);
  // b - a is 2^1024, which overflows a double, whereas half the width is 2^1023 and still finite.
  const double a = -0x1p1023;
  const double b = 0x1p1023;
  int negative = 0;
  expect_the_free_functions_values(
      66, [=] { return t::uniform_real_distribution<double>(a, b); },
      [&](generator& h) {
        const double x = t::uniform_real(h, a, b);
        EXPECT_TRUE(x >= a && x < b) << x;
        // Counts through the captured reference over the helper's 5000 draws, to show that both
        // halves of the interval are reached.
        negative += x < 0.0 ? 1 : 0;
        return x;
      });
  // About 2500 are expected with a standard deviation near 35, so the bounds at 2000 and 3000 are
  // some 14 deviations away.
  EXPECT_GT(negative, 2000);
  EXPECT_LT(negative, 3000);
}

// p = 1: every value 0, and no word drawn (no gamma of scale 0 is tried).
TEST(random_test, negative_binomial_at_p_1_gives_0_and_draws_no_word) {
  generator g(67);
  // A copy taken before the draws. Comparing with it afterwards shows that no word was taken,
  // which the zeros alone could not show.
  const generator before = g;
  t::negative_binomial_distribution<int> d(5, 1.0);
  // A large k must not matter either: with every trial a success, there are no failures to count.
  t::negative_binomial_distribution<unsigned long long> many(1ULL << 40U, 1.0);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(d(g), 0);
    ASSERT_EQ(many(g), 0U);
  }
  EXPECT_EQ(g, before);
}

// A mean at the result type's largest value: about half the counts are above
// it and drawn again, until one is not; the values and words are those of the
// free poisson with those counts left out.
TEST(random_test, a_poisson_of_mean_at_its_types_largest_value_draws_again_every_count_above_it) {
  // Generator a feeds the distributions and b the free function. They stay in step only if each
  // discarded count costs the same words on both sides.
  generator a(68);
  generator b(68);
  t::poisson_distribution<short> d(32767.0);
  // 65535 is the largest unsigned short, so the same situation arises for an unsigned type.
  t::poisson_distribution<unsigned short> u(65535.0);
  int drawn_again = 0;
  // Models the distribution by means of the free poisson: draws until a count fits the type and
  // notes how many did not.
  const auto below = [&](double mean, std::uint64_t most) {
    std::uint64_t k = t::poisson(b, mean);
    for (; k > most; k = t::poisson(b, mean)) {
      ++drawn_again;
    }
    return k;
  };
  for (int i = 0; i < 3000; ++i) {
    // Both laws alternate on the one pair of generators, in the same order on each side. The cast
    // can't change the count, as below has already limited it.
    ASSERT_EQ(d(a), static_cast<short>(below(32767.0, 32767U)));
    ASSERT_EQ(u(a), static_cast<unsigned short>(below(65535.0, 65535U)));
  }
  // Half the counts being too large, each of the 6000 values kept costs about one discarded count
  // on average, so some 6000 are expected. The bound only ensures that drawing again really
  // happened.
  EXPECT_GT(drawn_again, 2000);
  EXPECT_EQ(a, b);
}

// count 2 on [-1, 0.3]: xmin + 2 ((xmax - xmin) / 2) rounds away from 0.3, and
// the last boundary is xmax itself; fw is given the boundaries (linear) or the
// midpoints b_k + (b_k+1 - b_k) / 2 (constant, discrete).
TEST(random_test, the_function_constructors_last_boundary_is_xmax_where_even_steps_miss_it) {
  const double step = (0.3 - -1.0) / 2.0;
  // The premise of the test: if this sum were exactly 0.3, computing the last boundary in steps
  // would pass as well.
  ASSERT_NE(-1.0 + 2.0 * step, 0.3);
  const std::vector<double> boundaries{-1.0, -1.0 + step, 0.3};
  // The second midpoint lies between the rounded inner boundary and xmax itself, not at one and a
  // half steps from xmin.
  const std::vector<double> midpoints{-1.0 + (step / 2.0), boundaries[1] + ((0.3 - boundaries[1]) / 2.0)};
  std::vector<double> seen;
  // Records its arguments in seen. The reference capture makes every copy of the function that a
  // constructor may take write to the same vector.
  const auto fw = [&seen](double x) {
    seen.push_back(x);
    return 1.0;
  };
  EXPECT_EQ(t::piecewise_linear_distribution<double>(2, -1.0, 0.3, fw).intervals(), boundaries);
  // Equal vectors mean that the function was called once for each boundary, in ascending order.
  EXPECT_EQ(seen, boundaries);
  // Cleared between constructors, since each adds its own calls to the record.
  seen.clear();
  EXPECT_EQ(t::piecewise_constant_distribution<double>(2, -1.0, 0.3, fw).intervals(), boundaries);
  EXPECT_EQ(seen, midpoints);
  seen.clear();
  // Discrete keeps no boundaries to look at, so its steps are checked by the arguments of the
  // function alone. Equal weights give a half each.
  EXPECT_EQ(t::discrete_distribution<int>(2, -1.0, 0.3, fw).probabilities(), (std::vector<double>{0.5, 0.5}));
  EXPECT_EQ(seen, midpoints);
  const double low = -1.0;
  // xmax as the float constructor receives it, widened exactly. The inner boundary is expected to
  // be computed in double from this and rounded to float once.
  const auto high = static_cast<double>(0.3F);
  const auto float_boundaries =
      t::piecewise_linear_distribution<float>(2, -1.0F, 0.3F, [](float) { return 1.0F; }).intervals();
  EXPECT_EQ(float_boundaries,
            (std::vector<float>{-1.0F, static_cast<float>(low + ((high - low) / 2.0)), 0.3F}));
}

// Intervals one float wide: the double value rounds up to the upper boundary
// for most draws of a rising density, and is drawn again from u, so that every
// value lies below it.
TEST(random_test, a_piecewise_linear_float_never_gives_its_intervals_upper_boundary) {
  // Between neighbouring floats there are many doubles. With the density rising from 0, three
  // quarters of them by probability lie in the upper half and would round to the excluded
  // boundary.
  const float one = 1.0F;
  const float next = std::nextafter(one, 2.0F);
  const float after = std::nextafter(next, 2.0F);
  const std::array<float, 2> narrow{one, next};
  const std::array<float, 3> two_narrow{one, next, after};
  // The one-interval law uses the first two weights, 0 and 1. With the third, the second interval
  // has a flat density and twice the area of the first.
  const std::array<double, 3> rising{0.0, 1.0, 1.0};
  generator g(69);
  t::piecewise_linear_distribution<float> one_interval(narrow.begin(), narrow.end(), rising.begin());
  t::piecewise_linear_distribution<float> two_intervals(two_narrow.begin(), two_narrow.end(), rising.begin());
  int second = 0;
  for (int i = 0; i < 20000; ++i) {
    ASSERT_EQ(testing_data::pattern(one_interval(g)), testing_data::pattern(one));
    const std::uint64_t x = testing_data::pattern(two_intervals(g));
    // The first two floats are allowed, but not the third: it is the end of the last interval. The
    // value next may come only from the second interval, as its lower boundary.
    ASSERT_TRUE(x == testing_data::pattern(one) || x == testing_data::pattern(next)) << x;
    second += x == testing_data::pattern(next) ? 1 : 0;
  }
  // The second interval has two thirds of the area, so about 13300 of the 20000 draws are expected
  // there. Had values that round up been moved down to the wrong interval, the count would fall.
  EXPECT_GT(second, 10000);
}

}  // namespace
