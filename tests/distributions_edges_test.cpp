// SPDX-License-Identifier: MIT
// The distributions at their edges, each reached by the words that lead there
// (scripted generators): the top of the unit interval, a division by zero the
// method must step around, a rejection caused by rounding. And under the
// environments a caller may set: another rounding mode, exceptions that trap,
// flushed subnormals.

#include <tessalvorin/distributions.hpp>
#include <tessalvorin/portable.hpp>

#include "floating_environment.hpp"
#include "scripted_words.hpp"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__unix__)
#include <sys/mman.h>
#endif

#include <array>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

using tessalvorin::generator;
using tessalvorin::testing::degenerate;
using tessalvorin::testing::flushing_subnormals;
using tessalvorin::testing::rounding_mode;
using tessalvorin::testing::scripted;
using tessalvorin::testing::top_unit;
using tessalvorin::testing::trapping_exceptions;
using tessalvorin::testing::unit_words;

// Drives the distributions into rarely taken branches with scripted words, and checks that they
// neither depend on nor disturb the caller's floating-point environment. Expected values are drawn
// first in the surrounding environment; then a scoped object changes the rounding, flushing or
// trapping and the same seed is replayed. Results are mostly compared as bit patterns, so 0 and -0
// count as different and a change in the last place shows. Copies of a generator, advanced by
// simpler draws, tell how many words a call took. The closing tests cover refusals: too many
// weights, an all-zero state, a generator never seeded.
std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// A count below 2^53 as a double, exactly and with its sign in every
// rounding mode: built from its bits. A conversion may subtract (x86-64's
// from an unsigned 64-bit integer, every integer's on 32-bit powerpc), which
// rounds 0 to -0 downward, and a compiler that assumes rounding to nearest
// may take a test for 0 away.
double counted(std::uint64_t k) {
  // Zero has no leading 1 to place: the steps below would give width 0, exponent 1022 and fraction
  // 0, which is the double 1/2.
  if (k == 0) {
    return 0.0;
  }
  // Lies in 1 to 53 for the counts accepted here. From 2^53 on the width would be 54 or more, and
  // 53U - width would wrap to a shift count far past 63.
  const auto width = static_cast<unsigned>(std::bit_width(k));
  // The bias 1023 plus the power of the leading bit, width - 1. For k = 3 the width is 2 and the
  // biased exponent 1024, which means 2^1.
  const std::uint64_t exponent = 1022U + width;
  // Shifts the leading 1 to bit 52, where the mask drops it because the format leaves it implied.
  // For k = 3, 3 << 51 is 2^52 + 2^51, of which 2^51 stays: a fraction of 1/2, and 1.5 times 2^1
  // is 3.
  const std::uint64_t fraction = (k << (53U - width)) & ((std::uint64_t{1} << 52U) - 1);
  return std::bit_cast<double>(exponent << 52U | fraction);
}

// The draw gives a double whatever the distribution returns, so that one bitwise comparison serves
// counts, truth values and reals alike.
struct named_draw {
  const char* name;
  std::function<double(generator&)> draw;
};

// Draws whose values are the same in every environment.
const std::vector<named_draw>& environment_proof_draws() {
  // Built on the first call and then shared by the tests, which may only read it.
  static const std::vector<named_draw> draws{
      {"gamma(0.5, 1)", [](generator& g) { return tessalvorin::gamma(g, 0.5, 1.0); }},
      {"gamma(3, 2)", [](generator& g) { return tessalvorin::gamma(g, 3.0, 2.0); }},
      {"gamma(1e-310, 1)", [](generator& g) { return tessalvorin::gamma(g, 1e-310, 1.0); }},
      {"poisson(3)", [](generator& g) { return counted(tessalvorin::poisson(g, 3.0)); }},
      {"poisson(9.99)", [](generator& g) { return counted(tessalvorin::poisson(g, 9.99)); }},
      {"poisson(50)", [](generator& g) { return counted(tessalvorin::poisson(g, 50.0)); }},
      {"bernoulli(0.3)", [](generator& g) { return tessalvorin::bernoulli(g, 0.3) ? 1.0 : 0.0; }},
      {"discrete",
       [](generator& g) {
         // Built at this entry's first draw and kept, so later draws measure the table's use and
         // not its construction.
         static const tessalvorin::discrete table(std::array{0.1, 0.2, 0.7});
         return counted(table(g));
       }},
  };
  return draws;
}

// Starts a new generator on each call, so two calls with the same seed replay the same words and
// any difference in the values comes from the environment.
std::vector<double> first_values(const named_draw& d, std::uint32_t seed) {
  generator g(seed);
  std::vector<double> values(3000);
  for (double& v : values) {
    v = d.draw(g);
  }
  return values;
}

// The half-open range [a, b) holds the single double a, so a result rounded up to b would break
// the bound. The last start, -2^-1074, has -0 as its neighbour above, and comparing bits keeps
// that apart from a zero of either sign.
TEST(distributions_edges_test, uniform_real_over_one_double_returns_it_under_every_rounding_mode) {
  for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    for (const double a : {1.0, -1.0, 0x1p-1000, -3.5e300, 0.0, -0x1p-1074}) {
      const double b = std::nextafter(a, std::numeric_limits<double>::infinity());
      generator g(3);
      // Taken after b and the generator are made, so only the draws run in the changed mode.
      const rounding_mode held(mode);
      ASSERT_TRUE(held.held());
      for (int i = 0; i < 100; ++i) {
        const double x = tessalvorin::uniform_real(g, a, b);
        ASSERT_EQ(bits(x), bits(a)) << mode << " " << a;
      }
      // The draw may switch modes inside, but must hand back the caller's.
      EXPECT_EQ(std::fegetround(), mode);
    }
  }
}

TEST(distributions_edges_test,
     gamma_poisson_bernoulli_and_discrete_give_the_same_values_under_every_rounding_mode) {
  for (const named_draw& d : environment_proof_draws()) {
    SCOPED_TRACE(d.name);
    // The reference is drawn before any mode is changed; computed inside the loop it would share
    // the mode under test and prove nothing.
    const std::vector<double> expected = first_values(d, 11);
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
      const rounding_mode held(mode);
      ASSERT_TRUE(held.held());
      const std::vector<double> got = first_values(d, 11);
      // Read right after the 3000 draws, while the mode is still held, to see that none of them
      // left another mode behind.
      EXPECT_EQ(std::fegetround(), mode);
      for (std::size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(bits(got[i]), bits(expected[i])) << "mode " << mode << ", value " << i;
      }
    }
  }
}

// These values may differ from mode to mode in their last places, so the test asks for finite
// results and, for uniform_real, for the bounds.
TEST(distributions_edges_test, the_others_return_finite_values_under_every_rounding_mode) {
  for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    const rounding_mode held(mode);
    generator g(5);
    std::vector<double> filled(500);
    tessalvorin::fill_normal(g, filled);
    for (int i = 0; i < 2000; ++i) {
      ASSERT_TRUE(std::isfinite(tessalvorin::normal(g, 1.0, 2.0)));
      ASSERT_TRUE(std::isfinite(tessalvorin::exponential(g, 0.5)));
      // The width b - a is 3.4e308, above the largest double of about 1.8e308: a plain a + (b - a)
      // u would overflow to infinity.
      const double u = tessalvorin::uniform_real(g, -1.7e308, 1.7e308);
      ASSERT_TRUE(u >= -1.7e308 && u < 1.7e308);
    }
  }
}

// Flushing is on throughout, and each call must leave it on. Several parameters are subnormal,
// such as 1e-310, so a method that turns flushing off to work with them has to turn it on again
// before it returns.
TEST(distributions_edges_test, a_callers_flushing_of_subnormals_is_given_back) {
  if (!flushing_subnormals::available) {
    GTEST_SKIP() << "no flush-to-zero control in this build";
  }
  [[maybe_unused]] const flushing_subnormals flushing;
  generator g(9);
  for (const named_draw& d : environment_proof_draws()) {
    (void)d.draw(g);
    // Asked after each draw rather than once at the end, so that a failure names the distribution
    // that lost the setting.
    EXPECT_TRUE(flushing_subnormals::set()) << d.name;
  }
  (void)tessalvorin::uniform_real(g, 0.0, 1e-310);
  (void)tessalvorin::normal(g, 1e-310, 1e-310);
  (void)tessalvorin::exponential(g, 1e300);
  EXPECT_TRUE(flushing_subnormals::set());
}

TEST(distributions_edges_test, valid_calls_raise_no_trapped_exception) {
  std::vector<std::vector<double>> expected;
  // Chosen for intermediate results that could overflow or underflow though the call is valid: the
  // width of the first range exceeds the largest double, and 1e-310 is itself subnormal. The
  // deviation 2^1018 is half the refused bound 2^1019, and the rate 2^-1000 is the least allowed.
  const std::vector<named_draw> draws{
      {"uniform_real(-1.7e308, 1.7e308)",
       [](generator& g) { return tessalvorin::uniform_real(g, -1.7e308, 1.7e308); }},
      {"gamma(1e-310, 1)", [](generator& g) { return tessalvorin::gamma(g, 1e-310, 1.0); }},
      {"gamma(1e308, 1e-10)", [](generator& g) { return tessalvorin::gamma(g, 1e308, 1e-10); }},
      {"normal(0, 2^1018)", [](generator& g) { return tessalvorin::normal(g, 0.0, 0x1p1018); }},
      {"exponential(2^-1000)", [](generator& g) { return tessalvorin::exponential(g, 0x1p-1000); }},
      {"poisson(1e6)", [](generator& g) { return counted(tessalvorin::poisson(g, 1e6)); }},
  };
  expected.reserve(draws.size());
  for (const named_draw& d : draws) {
    // Drawn before trapping starts, so the reference comes from an environment where raising an
    // exception has no effect on control flow.
    expected.push_back(first_values(d, 21));
  }
  // Stays in force to the end of the test, so the scripted Poisson draw at the bottom also runs
  // with exceptions trapping.
  const trapping_exceptions trapping;
  if (!trapping.held()) {
    GTEST_SKIP() << "exceptions cannot trap here: " << trapping_exceptions::unavailable;
  }
  for (std::size_t i = 0; i < draws.size(); ++i) {
    SCOPED_TRACE(draws[i].name);
    // Reaching the next line is already part of the check, since a trapped exception would
    // interrupt the draw; the bits then show that avoiding it changed no value.
    const std::vector<double> got = first_values(draws[i], 21);
    for (std::size_t j = 0; j < got.size(); ++j) {
      ASSERT_EQ(bits(got[j]), bits(expected[i][j])) << j;
    }
  }
  // Poisson's attempt with U = -1/2 (unit 0), whose us is 0: rejected without
  // dividing by it; the next attempt's words follow.
  const auto zero = unit_words(0);
  // The unit 2^52 times 2^-53 is 1/2, which puts U at 1/2 - 1/2 = 0, the middle of the attempt's
  // range. The accepted count is then the mean itself, 10.
  const auto half = unit_words(std::uint64_t{1} << 52U);
  generator g = scripted({zero[0], zero[1], half[0], half[1], half[0], half[1], half[0], half[1]});
  EXPECT_EQ(tessalvorin::poisson(g, 10.0), 10U);
}

TEST(distributions_edges_test, poisson_below_mean_10_ends_where_its_running_sum_stops_growing) {
  const auto top = unit_words(top_unit);
  // The count at the top of the unit interval: where the sum stopped, never a
  // count whose probability is below 1e-300 (before: 304 at mean 9.99).
  struct top_case {
    double mean;
    std::uint64_t count;
  };
  // The counts pin the exact stopping place. At mean 1e-300 the probability of 0 rounds to 1,
  // already above the top unit, so the count is 0 without adding a term.
  for (const top_case& c : {top_case{9.99, 47}, top_case{0.5, 14}, top_case{5.0, 33}, top_case{1e-300, 0}}) {
    // Twice: the second draw of the same mean finds where the sum stopped.
    generator g = scripted({top[0], top[1], top[0], top[1]});
    EXPECT_EQ(tessalvorin::poisson(g, c.mean), c.count) << c.mean;
    EXPECT_EQ(tessalvorin::poisson(g, c.mean), c.count) << c.mean;
  }
  // Means from 0.01 to 9.99 in hundredths, all below the 10 of the title.
  for (int i = 1; i < 1000; ++i) {
    const double mean = i / 100.0;
    generator plain = scripted({top[0], top[1]});
    // Drawn before flushing starts, to serve as the reference for the same mean.
    const std::uint64_t k = tessalvorin::poisson(plain, mean);
    EXPECT_LT(k, 50U) << mean;
    if (flushing_subnormals::available) {
      [[maybe_unused]] const flushing_subnormals flushing;
      // The same top unit again: terms of the sum small enough to be flushed to 0 must not move
      // the place where it stops.
      generator flushed = scripted({top[0], top[1]});
      EXPECT_EQ(tessalvorin::poisson(flushed, mean), k) << mean;
    }
  }
}

TEST(distributions_edges_test, an_exponential_draw_that_passes_the_tail_twice_is_2r_on) {
  // Layer 0 with the largest m twice (outside its box: the tail, s = s + r),
  // then layer 1 with m = 0 (inside its box: x = 0).
  generator g = scripted({0xFFFFFF00U, 0xFFFFFFFFU, 0xFFFFFF00U, 0xFFFFFFFFU, 0x00000001U, 0x00000000U});
  // About 7.697, so the expected draw is about 15.394. Doubling a double is exact here, which
  // allows the comparison by bits.
  constexpr double r = 0x1.ec9d9297ebb82p+2;
  EXPECT_EQ(bits(tessalvorin::exponential(g)), bits(2.0 * r));
  // A second copy of the script, advanced by hand: equality with g shows that the draw took
  // exactly its three pairs and no word more.
  generator six_on = scripted({0xFFFFFF00U, 0xFFFFFFFFU, 0xFFFFFF00U, 0xFFFFFFFFU, 0x00000001U, 0x00000000U});
  for (int i = 0; i < 6; ++i) {
    (void)tessalvorin::next_word(six_on);
  }
  EXPECT_TRUE(g == six_on);
}

// The block holds 624 words. A pair begun at 623 takes its second word from the next block, one
// begun at 624 takes both from there, and the earlier positions stay inside or end at the edge.
TEST(distributions_edges_test, a_word_pair_that_straddles_the_blocks_end_is_the_two_single_draws) {
  for (const std::int32_t position : {620, 621, 622, 623, 624}) {
    generator g(8);
    (void)tessalvorin::next_word(g);
    // Set only after a first word was drawn, so that the block has been filled and the position
    // alone moves.
    g.state.condition = position;
    generator single = g;
    const double u = tessalvorin::uniform_real(g, 0.0, 1.0);  // 0 + 1 u: the unit itself
    EXPECT_EQ(bits(u), bits(tessalvorin::next_double(single))) << position;
    EXPECT_TRUE(g == single) << position;
    // Both copies start two words after the position set above, so bernoulli meets the edge at
    // another start: from 621 its own pair begins at 623.
    generator h = single;
    generator words = single;
    const bool heads = tessalvorin::bernoulli(h, 0.5);
    EXPECT_EQ(heads, tessalvorin::next_double(words) < 0.5) << position;
    EXPECT_TRUE(h == words) << position;
  }
}

TEST(distributions_edges_test, bernoulli_is_true_exactly_when_the_unit_is_below_p) {
  const std::uint64_t m = 0x12345678ABCDEU;
  const auto words = unit_words(m);
  // Scaling by a power of two is exact, so p equals the unit itself and the strict comparison can
  // be tested at equality.
  const double at = counted(m) * 0x1p-53;
  struct bernoulli_case {
    std::uint64_t unit;
    double p;
    bool heads;
  };
  // Equality gives false and the next double above gives true. Unit 0 is false for p = 0 but true
  // for the smallest subnormal, and the top unit is still below 1.
  for (const bernoulli_case& c :
       {bernoulli_case{m, at, false}, bernoulli_case{m, std::nextafter(at, 1.0), true},
        bernoulli_case{0, 0.0, false}, bernoulli_case{0, 0x1p-1074, true},
        bernoulli_case{top_unit, 1.0, true}}) {
    const auto w = c.unit == m ? words : unit_words(c.unit);
    generator g = scripted({w[0], w[1]});
    EXPECT_EQ(tessalvorin::bernoulli(g, c.p), c.heads) << c.p;
  }
  // On either side of ceil(p 2^53), for p of every exponent the comparison
  // meets: subnormal, below 2^-53, around it, within (2^-53, 1/2), [1/2, 1), 1.
  for (const double p : {0x1p-1074, 0x1p-1060, 0x1p-1022, 0x1.8p-60, 0x1p-54, 0x1.fffffffffffffp-54, 0x1p-53,
                         0x1.8p-53, 0x1.0000000000001p-52, 0.1, 0.3, 0.5, 0.75, 1.0 - 0x1p-53, 1.0}) {
    // The least k with k 2^-53 not below p, so threshold - 1 must give true and threshold false.
    // For p = 1.5 2^-53 it is 2: units 0 and 1 are below p. For p = 2^-1074 it is 1. A p of 0 must
    // stay out of this list, as threshold - 1 would wrap.
    const auto threshold = static_cast<std::uint64_t>(std::ceil(p * 0x1p53));  // p 2^53 is exact
    const auto below = unit_words(threshold - 1U);
    generator g = scripted({below[0], below[1]});
    EXPECT_TRUE(tessalvorin::bernoulli(g, p)) << p;
    // For p = 1 the threshold is 2^53, one past the last unit, so there is no unit that gives
    // false.
    if (threshold < (std::uint64_t{1} << 53U)) {
      const auto on = unit_words(threshold);
      generator h = scripted({on[0], on[1]});
      EXPECT_FALSE(tessalvorin::bernoulli(h, p)) << p;
    }
  }
  const auto zero = unit_words(0);
  generator never = scripted({zero[0], zero[1]});
  // Negative zero passes the check of p, as it equals 0, and no unit is below it.
  EXPECT_FALSE(tessalvorin::bernoulli(never, -0.0));
}

// Above 65535 one index a word; below, two from one r = uniform_below(g,
// (i + 1) i), r / i for i and r mod i for i - 1; i = 1 alone by a bound of 2.
// From a first word of 0, which every such bound rejects.
TEST(distributions_edges_test, a_shuffle_draws_as_its_documented_steps) {
  // Odd and even sizes end the pairing differently: 7 draws for i = 6, 4, 2 and stops, while 6
  // draws for 5, 3 and then 1 alone. Size 65537 has a single one-index step, at i = 65536, and
  // 70001 has many.
  for (const std::size_t n : {std::size_t{2}, std::size_t{3}, std::size_t{6}, std::size_t{7},
                              std::size_t{1000}, std::size_t{65537}, std::size_t{70001}}) {
    for (const generator& start : {generator(12), scripted({0U, 0U, 0x9E3779B9U})}) {
      std::vector<std::uint32_t> shuffled(n);
      std::iota(shuffled.begin(), shuffled.end(), 0U);
      std::vector<std::uint32_t> stepped = shuffled;
      generator g = start;
      generator by_hand = start;
      tessalvorin::shuffle(shuffled.begin(), shuffled.end(), g);
      std::size_t i = n - 1;
      // At i = 65535 the product (i + 1) i is 4294901760 and fits in 32 bits; at 65536 it would be
      // 4295032832 and not fit, hence one index a word down to here.
      for (; i > 65535; --i) {
        std::swap(stepped[i],
                  stepped[tessalvorin::uniform_below(by_hand, static_cast<std::uint32_t>(i + 1))]);
      }
      for (; i >= 2; i -= 2) {
        // Each pair of a quotient in 0 to i and a remainder in 0 to i - 1 belongs to exactly one
        // r. For i = 5 the bound is 30, and r = 17 gives 17 / 5 = 3 and 17 % 5 = 2: item 5 swaps
        // with 3, then item 4 with 2.
        const std::uint32_t r = tessalvorin::uniform_below(by_hand, static_cast<std::uint32_t>((i + 1) * i));
        std::swap(stepped[i], stepped[r / i]);
        std::swap(stepped[i - 1], stepped[r % i]);
      }
      if (i == 1) {
        std::swap(stepped[1], stepped[tessalvorin::uniform_below(by_hand, 2)]);
      }
      ASSERT_EQ(shuffled, stepped) << n;
      // Equal order alone would not show a surplus draw; equal generators show that the same
      // number of words was taken.
      ASSERT_TRUE(g == by_hand) << n;
    }
  }
}

#if UINTPTR_MAX > 0xFFFFFFFFU
// Address space that cannot be read, unmapped when done.
class unreadable_doubles {
 public:
  // For 2^32 doubles this is 2^35 bytes of address space, reserved with no memory behind it.
  explicit unreadable_doubles(std::size_t count) : bytes_(count * sizeof(double)) {
#if defined(_WIN32)
    // Reserved but not committed, so no storage is charged and a read faults.
    start_ = ::VirtualAlloc(nullptr, bytes_, MEM_RESERVE, PAGE_NOACCESS);
#else
    // PROT_NONE makes a read fault, and MAP_NORESERVE asks that no swap be set aside for the
    // range.
    start_ = ::mmap(nullptr, bytes_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    // MAP_FAILED is not a null pointer; turning it into one lets reserved() test both platforms
    // the same way.
    start_ = start_ == MAP_FAILED ? nullptr : start_;
#endif
  }
  ~unreadable_doubles() {
#if defined(_WIN32)
    ::VirtualFree(start_, 0, MEM_RELEASE);
#else
    ::munmap(start_, bytes_);
#endif
  }
  // A copy would hold the same address, and both destructors would release it.
  unreadable_doubles(const unreadable_doubles&) = delete;
  unreadable_doubles& operator=(const unreadable_doubles&) = delete;

  [[nodiscard]] bool reserved() const { return start_ != nullptr; }
  // Forms the span without touching an element. Ask reserved() first, since the length is the full
  // count even when the start is null.
  [[nodiscard]] std::span<const double> doubles() const {
    return {static_cast<const double*>(start_), bytes_ / sizeof(double)};
  }

 private:
  std::size_t bytes_;
  void* start_ = nullptr;
};
#endif

// 2^32 is one more than the largest 32-bit count, so this is the smallest number of weights to be
// refused.
TEST(distributions_edges_test, discrete_refuses_2_to_the_32_weights_before_it_allocates_or_reads_them) {
#if UINTPTR_MAX > 0xFFFFFFFFU
  // A constructor that read a weight, or allocated for them all, would not
  // get to its refusal.
  const unreadable_doubles weights(std::size_t{1} << 32U);
  ASSERT_TRUE(weights.reserved());
  try {
    const tessalvorin::discrete table(weights.doubles());
    ADD_FAILURE() << "no failure raised";
  } catch (const tessalvorin::constraint_error& e) {
    EXPECT_STREQ(e.what(),
                 "tessalvorin::discrete: weights number 4294967296, more than the most, 4294967295");
  }
#else
  GTEST_SKIP() << "a span of 2^32 doubles needs a 64-bit address space";
#endif
}

// All words of this state are zero, and the shuffle's bounds reject them for ever, so it must
// refuse at the start. Size 2 has only the last single step, 4 a pair and then that step, 5 pairs
// alone.
TEST(distributions_edges_test, shuffle_on_the_degenerate_state_changes_nothing_before_it_raises) {
  for (const std::size_t n : {2U, 4U, 5U}) {
    generator g = degenerate();
    const generator before = g;
    std::vector<int> items{1, 2, 3, 4, 5};
    items.resize(n);
    const std::vector<int> unshuffled = items;
    try {
      tessalvorin::shuffle(items.begin(), items.end(), g);
      ADD_FAILURE() << "no failure raised for " << n;
    } catch (const tessalvorin::constraint_error& e) {
      EXPECT_STREQ(
          e.what(),
          "tessalvorin::shuffle: the generator's state is all zero (degenerate): its draws never end");
    }
    EXPECT_EQ(items, unshuffled);
    EXPECT_TRUE(g == before);
  }
}

// Some of these draw through others, as a shuffle does through bounded integers, yet the message
// must name the function the caller wrote.
TEST(distributions_edges_test, a_never_seeded_generator_is_refused_in_the_name_of_the_function_called) {
  struct call {
    const char* place;
    std::function<void(generator&)> draw;
  };
  const std::vector<call> calls{
      {"tessalvorin::uniform_real", [](generator& g) { (void)tessalvorin::uniform_real(g, 0.0, 1.0); }},
      {"tessalvorin::normal", [](generator& g) { (void)tessalvorin::normal(g); }},
      {"tessalvorin::normal", [](generator& g) { (void)tessalvorin::normal(g, 1.0, 2.0); }},
      {"tessalvorin::fill_normal",
       [](generator& g) {
         std::array<double, 3> out{};
         tessalvorin::fill_normal(g, out);
       }},
      {"tessalvorin::exponential", [](generator& g) { (void)tessalvorin::exponential(g); }},
      {"tessalvorin::exponential", [](generator& g) { (void)tessalvorin::exponential(g, 2.0); }},
      {"tessalvorin::bernoulli", [](generator& g) { (void)tessalvorin::bernoulli(g, 0.5); }},
      {"tessalvorin::gamma", [](generator& g) { (void)tessalvorin::gamma(g, 2.0, 1.0); }},
      {"tessalvorin::poisson", [](generator& g) { (void)tessalvorin::poisson(g, 4.0); }},
      {"tessalvorin::uniform_below_64", [](generator& g) { (void)tessalvorin::uniform_below_64(g, 7); }},
      {"tessalvorin::discrete",
       [](generator& g) {
         (void)tessalvorin::discrete(std::array{1.0, 2.0})(g);
       }},
      {"tessalvorin::shuffle",
       [](generator& g) {
         std::array<int, 3> a{1, 2, 3};
         tessalvorin::shuffle(a.begin(), a.end(), g);
       }},
  };
  for (const call& c : calls) {
    // Default-constructed and never given a seed, which is a failure of its own, apart from the
    // all-zero state above.
    generator unseeded;
    try {
      c.draw(unseeded);
      ADD_FAILURE() << "no failure raised for " << c.place;
    } catch (const tessalvorin::PROBLEME& e) {
      EXPECT_EQ(std::string(e.what()), std::string(c.place) + " draw from a never-seeded generator");
    }
    // The refusal must not seed the generator on the quiet: it still equals a new one.
    EXPECT_TRUE(unseeded == generator{}) << c.place;
  }
}

}  // namespace
