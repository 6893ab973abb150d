// SPDX-License-Identifier: MIT
// The distributions' refusals: of bad parameters, each named with its value
// and the condition it fails, before anything is drawn; and of the degenerate
// state, whose rejection loops would never end.

#include <tessalvorin/distributions.hpp>

#include "scripted_words.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using tessalvorin::generator;
using tessalvorin::testing::degenerate;

// Checks what the distributions refuse and what they still accept. Tables of calls with their
// exact messages are run one by one against a new generator, first with bad parameters, then with
// valid ones on a state whose words are all zero. The bad calls must leave the generator as it was
// and are repeated on one never seeded, to show that parameters are checked first. The last two
// tests mark the limits of the second refusal: distributions that need no rejection loop still
// answer on zero words, and a single significant bit in the state is enough for the loops to end.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// Finite, so it passes the checks for nan and infinity and reaches the limits that keep results
// finite.
constexpr double largest = std::numeric_limits<double>::max();

// Compares representations, so that a result of -0 does not pass for 0.
std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// The message is borrowed, not owned: text built at run time must outlive the table that points to
// it.
struct bad_call {
  const char* what;
  std::function<void(generator&)> call;
  const char* message;
};

// The text is compared whole, so the parameter's name, its printed value and the condition are all
// fixed, and a change of wording in the library has to be made here too.
TEST(distributions_refusals_test, bad_parameters_raise_a_range_error_that_names_the_parameter_and_the_limit) {
  // The inner function keeps its own copy of the weights, as the vector passed in is a temporary
  // gone by the time of the call. The generator is ignored: the refusal comes from constructing
  // the table, before any draw.
  auto weights = [](const std::vector<double>& w) {
    return [w](generator&) { (void)tessalvorin::discrete(w); };
  };
  using tessalvorin::bernoulli;
  using tessalvorin::exponential;
  using tessalvorin::gamma;
  using tessalvorin::normal;
  using tessalvorin::poisson;
  using tessalvorin::uniform_real;
  // Several entries sit on a limit. The deviation 2^1019 is refused itself, while a Poisson mean
  // is refused only above 2^44, here by one step of 2^-8, printed as .004. For gamma the limit is
  // on a product: 2^1000 times 2^15 is 2^1015, above 2^1014, and a shape of 0.5 counts as 1, so
  // the scale alone decides. Negative zero is not negative: as a weight it falls under all zero,
  // and as b it equals a and is not above it.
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
       "tessalvorin::bernoulli: p -0.1 is not in [0, 1]"},
      {"bernoulli(1 + 2^-52)", [](generator& g) { (void)bernoulli(g, 1.0 + 0x1p-52); },
       "tessalvorin::bernoulli: p 1.0000000000000002 is not in [0, 1]"},
      {"bernoulli(inf)", [](generator& g) { (void)bernoulli(g, inf); },
       "tessalvorin::bernoulli: p inf is not finite"},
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
    // New for each call, so that a draw made by one refused call cannot hide in the next
    // comparison.
    generator g(42);
    const generator before = g;
    try {
      c.call(g);
      ADD_FAILURE() << "no failure raised";
    } catch (const tessalvorin::constraint_error& e) {
      EXPECT_STREQ(e.what(), c.message);
      // Callers can tell the kind of failure without reading the text, so the kind is checked
      // beside it.
      EXPECT_EQ(e.failed_check(), tessalvorin::check::range);
    }
    // Equality with the copy shows that the parameters were refused before a word was drawn.
    EXPECT_TRUE(g == before);
    // A generator that cannot draw is named after the parameters are.
    generator unseeded;
    // This generator is at fault as well, but the parameter's failure must come first. The
    // expected type is the one for constraints, as in the call above.
    EXPECT_THROW(c.call(unseeded), tessalvorin::constraint_error);
  }
}

// A rejection loop draws again until a word is accepted. On this state each word is zero and is
// rejected each time, so without a check up front the call would never return.
TEST(distributions_refusals_test, loops_that_would_never_end_on_the_degenerate_state_raise_a_range_error) {
  auto never_ends = [](const char* place) {
    return std::string(place) + ": the generator's state is all zero (degenerate): its draws never end";
  };
  // These strings are named locals because the table below keeps only their c_str() pointers; a
  // temporary would leave it pointing at freed text.
  const std::string gamma = never_ends("tessalvorin::gamma");
  const std::string poisson = never_ends("tessalvorin::poisson");
  const std::string below_64 = never_ends("tessalvorin::uniform_below_64");
  const std::string shuffle = never_ends("tessalvorin::shuffle");
  const std::string discrete = never_ends("tessalvorin::discrete");
  // Both shapes of gamma, below and above 1, are tried. Mean 10 is where Poisson leaves its
  // running sum for a method that rejects; the test below shows a mean of 9.5 still answering.
  // uniform_below reports the same state in a shorter message of its own.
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
      // Made anew for each call, so that each one meets exactly the first word named in the trace.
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

// With a unit of 0, uniform_real(2, 3) gives 2 + 1 times 0 = 2, bernoulli is true as 0 is below
// 2^-60, and Poisson stops at its first term with a count of 0. These calls end by themselves, so
// they are not refused.
TEST(distributions_refusals_test,
     on_the_degenerate_state_the_other_distributions_give_their_value_for_zero_words) {
  // One generator serves all the calls: a state of zeros produces only zeros, however many words
  // the earlier ones took.
  generator g = degenerate(0U);
  EXPECT_EQ(bits(tessalvorin::normal(g)), bits(0.0));
  EXPECT_EQ(bits(tessalvorin::exponential(g)), bits(0.0));
  EXPECT_EQ(bits(tessalvorin::uniform_real(g, 2.0, 3.0)), bits(2.0));
  EXPECT_TRUE(tessalvorin::bernoulli(g, 0x1p-60));
  EXPECT_EQ(tessalvorin::poisson(g, 9.5), 0U);
  // Filled with 1 beforehand, so an element that fill_normal skipped would be seen.
  std::vector<double> out(5, 1.0);
  tessalvorin::fill_normal(g, out);
  EXPECT_EQ(out, std::vector<double>(5, 0.0));
}

// The recurrence cannot turn a state with a significant bit into all zeros, so an acceptable word
// comes in the end. Returning at all is the main check; the bounds only confirm that the values
// are valid.
TEST(distributions_refusals_test, a_state_with_one_significant_bit_is_not_degenerate_and_its_loops_end) {
  generator low_word = degenerate(0U);
  // Word 0 stays clear here, so the check for the degenerate state has to look past it.
  low_word.state.vector_n[1] = 1U;
  // Bit 31 is the one bit of word 0 that counts, so this is the counterpart of 0x7FFFFFFF above,
  // which is refused.
  generator top_bit = degenerate(0x80000000U);
  // Pointers, so that the three draws follow one another on the same generator instead of each
  // starting from a copy.
  for (generator* g : {&low_word, &top_bit}) {
    EXPECT_LT(tessalvorin::uniform_below(*g, 3), 3U);
    EXPECT_GT(tessalvorin::gamma(*g, 2.5, 1.0), 0.0);
    EXPECT_LT(tessalvorin::uniform_below_64(*g, 3), 3U);
  }
}

}  // namespace
