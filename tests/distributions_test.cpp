// SPDX-License-Identifier: MIT
// The distributions' values to the bit (golden tables from fixed seeds), with
// subnormals flushed and from an engine, fill_normal's against the single
// draws, and their edge cases; on each fill path, which fill_normal's words and
// points take. Refusals are in distributions_refusals_test,
// discrete in discrete_test, e^x and ln x in elementary_test, the ziggurat
// tables in ziggurat_test, the edges reached by scripted words and the caller's
// environments in distributions_edges_test, the statistical checks in
// distributions_quality_test.

#include <tessalvorin/distributions.hpp>
#include <tessalvorin/fill.hpp>

#include "distribution_golden.hpp"
#include "floating_environment.hpp"
#include "path_suite.hpp"
#include "scripted_words.hpp"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/time.h>
#endif

#include <csignal>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

// Run on the fill path ctest names, or skipped where this processor cannot take it.
[[maybe_unused]] testing::Environment* const on_the_named_path = path_suite::skip_unless_taken(
    "TESSALVORIN_FILL_PATH", [] { return tessalvorin::fill_path_name(tessalvorin::chosen_fill_path()); });

using tessalvorin::generator;
namespace testing_data = tessalvorin::testing;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double largest = std::numeric_limits<double>::max();

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

TEST(distributions_test, every_series_matches_its_golden_table_from_a_generator_and_from_an_engine) {
  EXPECT_EQ(testing_data::differing(testing_data::distribution_table), std::vector<std::string>{});
}

// Prints the golden tables (distribution_golden.hpp's records), for a change of
// values that is meant: --gtest_also_run_disabled_tests --gtest_filter=*print_golden*.
TEST(distributions_test, DISABLED_print_golden_tables) {
  testing_data::print_table(testing_data::distribution_table);
}

TEST(distributions_test, fill_normal_gives_the_single_draws_values_and_leaves_the_generator_as_they) {
  EXPECT_EQ(testing_data::observe_fill_normal(5489), testing_data::distribution_golden[0]);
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

// poisson keeps what it computes from a mean for the next draw of that mean
// (a thread's memo): its values must be those of a thread that never drew.
std::uint64_t poisson_on_a_new_thread(const generator& g, double mean) {
  std::uint64_t k = 0;
  std::thread([&] {
    generator copy = g;
    k = tessalvorin::poisson(copy, mean);
  }).join();
  return k;
}

TEST(distributions_test, poisson_gives_the_values_of_a_first_draw_whatever_means_came_before) {
  // Means below and above the switch to rejection, repeated and interleaved.
  const std::array<double, 9> means{4.0, 4.0, 0.5, 9.99, 4.0, 1e-300, 0.0, 10.1, 100.0};
  generator g(5489);
  for (int i = 0; i < 3000; ++i) {
    const double mean = means[static_cast<std::size_t>(i * 7 + i / 9) % means.size()];
    const std::uint64_t first = poisson_on_a_new_thread(g, mean);
    ASSERT_EQ(tessalvorin::poisson(g, mean), first) << "draw " << i << ", mean " << mean;
  }
}

// The inversion's memo is keyed by every bit of the mean: 4 and the next
// double after it differ in the low half of their bits alone, their running
// sums in the last bits of some. At a unit between two such sums each mean
// has its own count, whichever of them the thread drew before.
std::uint64_t poisson_at_unit(double mean, std::uint64_t unit) {
  const auto words = tessalvorin::testing::unit_words(unit);
  return poisson_on_a_new_thread(tessalvorin::testing::scripted({words[0], words[1]}), mean);
}

// The least unit (m of m / 2^53) whose count is above k, on threads that never drew.
std::uint64_t least_unit_above(double mean, std::uint64_t k) {
  std::uint64_t low = 0;
  std::uint64_t high = tessalvorin::testing::top_unit;
  while (low < high) {
    const std::uint64_t middle = low + (high - low) / 2U;
    if (poisson_at_unit(mean, middle) > k) {
      high = middle;
    } else {
      low = middle + 1U;
    }
  }
  return low;
}

TEST(distributions_test, poisson_memo_tells_apart_means_that_differ_in_their_last_bit) {
  const double four = 4.0;
  const double after = std::nextafter(four, 5.0);
  ASSERT_EQ(std::bit_cast<std::uint64_t>(after) >> 32U, std::bit_cast<std::uint64_t>(four) >> 32U);
  int parted = 0;
  for (std::uint64_t k = 0; k < 10; ++k) {
    const std::uint64_t a = least_unit_above(four, k);
    const std::uint64_t b = least_unit_above(after, k);
    if (a == b) {
      continue;
    }
    ++parted;
    const std::uint64_t unit = std::min(a, b);
    const auto words = tessalvorin::testing::unit_words(unit);
    const auto top = tessalvorin::testing::unit_words(tessalvorin::testing::top_unit);
    for (const auto& [first, then] : {std::pair{four, after}, std::pair{after, four}}) {
      std::thread([&, first = first, then = then] {
        generator g = tessalvorin::testing::scripted({top[0], top[1], words[0], words[1]});
        (void)tessalvorin::poisson(g, first);  // every sum of `first` kept
        EXPECT_EQ(tessalvorin::poisson(g, then), poisson_at_unit(then, unit))
            << "k " << k << ", after " << first;
      }).join();
    }
  }
  EXPECT_GT(parted, 0) << "no unit tells the means apart";
}

#ifndef _WIN32
// Draws from a signal handler, with a generator of its own, land in the
// middle of the interrupted thread's draws, memo and all.
volatile std::sig_atomic_t handler_draws = 0;
std::array<std::uint64_t, 4096> handler_values{};
generator handler_generator(7);

extern "C" void draw_in_handler(int /*signal*/) {
  const auto n = static_cast<std::size_t>(handler_draws);
  if (n < handler_values.size()) {
    handler_values[n] = tessalvorin::poisson(handler_generator, n % 2 == 0 ? 4.0 : 9.99);
    handler_draws = static_cast<std::sig_atomic_t>(n + 1);
  }
}

// A series of means 0.5, 4 and 30 in turn, calling `between()` after every
// 1024 draws.
template <class Between>
std::vector<std::uint64_t> poisson_series(generator g, std::size_t n, Between between) {
  constexpr std::size_t draws_between = 1024;
  std::vector<std::uint64_t> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    out[i] = tessalvorin::poisson(g, i % 3 == 0 ? 0.5 : (i % 3 == 1 ? 4.0 : 30.0));
    if (i % draws_between == draws_between - 1) {
      between();
    }
  }
  return out;
}
#endif

TEST(distributions_test, poisson_gives_the_same_values_when_a_signal_handler_draws_too) {
#ifdef _WIN32
  GTEST_SKIP() << "needs POSIX signals and interval timers (sigaction, setitimer)";
#else
  struct sigaction action {};
  action.sa_handler = draw_in_handler;
  sigemptyset(&action.sa_mask);
  struct sigaction previous {};
  ASSERT_EQ(::sigaction(SIGALRM, &action, &previous), 0);
  const itimerval every{{0, 20}, {0, 20}};
  ASSERT_EQ(::setitimer(ITIMER_REAL, &every, nullptr), 0);
  const itimerval stop{};
  // The timer stops once the handler has drawn all it keeps: under an
  // emulator, signals every 20 us would leave the series little time else.
  const std::vector<std::uint64_t> interrupted = poisson_series(generator(5489), 400'000, [&stop] {
    if (static_cast<std::size_t>(handler_draws) == handler_values.size()) {
      ::setitimer(ITIMER_REAL, &stop, nullptr);
    }
  });
  ::setitimer(ITIMER_REAL, &stop, nullptr);
  ::sigaction(SIGALRM, &previous, nullptr);

  EXPECT_EQ(interrupted, poisson_series(generator(5489), 400'000, [] {}));
  generator again(7);
  const auto drawn = static_cast<std::size_t>(handler_draws);
  for (std::size_t n = 0; n < drawn; ++n) {
    ASSERT_EQ(handler_values[n], tessalvorin::poisson(again, n % 2 == 0 ? 4.0 : 9.99)) << n;
  }
  RecordProperty("signals", static_cast<int>(drawn));
#endif
}

// Words a, b whose normal point lies where `place` says, the rest of their
// bits from `w`: inside its box (layer below 255, whose box is empty, and
// a >> 9 below 32, so m < 2^35, below every other k[i]); in a wedge (layers 1
// to 254, m at least 2^53 - 2^30, above every k[i]); beyond the base layer's
// box, where the tail is drawn.
enum class point_place { inside, wedge, tail };

std::array<std::uint32_t, 2> point_words(point_place place, std::uint32_t w, std::uint32_t b) {
  constexpr std::uint32_t sign = 0x100U;
  switch (place) {
    case point_place::inside:
      return {(w & (0x3E00U | sign)) | (w % 255U), b};
    case point_place::wedge:
      return {0xFFFFFE00U | (w & sign) | (1U + w % 254U), b};
    case point_place::tail:
      break;
  }
  return {0xFFFFFE00U | (w & sign), b};
}

TEST(distributions_test, fill_normal_gives_the_single_draws_values_wherever_a_point_falls_outside_its_box) {
  // Runs of pairs around the widths the kernels take them in (4 and 8) and the
  // 64 of a word of bits; points outside at every place of each, alone or two
  // in a row (the second then a unit); fills that end before the run does,
  // with it, and after it.
  struct outside_case {
    std::vector<point_place> places;
  };
  const std::vector<outside_case> cases{{{point_place::wedge}},
                                        {{point_place::tail}},
                                        {{point_place::wedge, point_place::wedge}},
                                        {{point_place::wedge, point_place::tail}}};
  generator words(3);
  for (const std::size_t pairs : {1U, 2U, 3U, 4U, 5U, 7U, 8U, 9U, 12U, 63U, 64U, 65U, 67U, 72U}) {
    for (std::size_t at = 0; at < pairs; ++at) {
      for (const outside_case& c : cases) {
        std::vector<std::uint32_t> script;
        for (std::size_t j = 0; j < pairs; ++j) {
          const bool outside = j >= at && j - at < c.places.size();
          const auto pair = point_words(outside ? c.places[j - at] : point_place::inside,
                                        tessalvorin::next_word(words), tessalvorin::next_word(words));
          script.insert(script.end(), pair.begin(), pair.end());
        }
        for (const std::size_t length : {std::max<std::size_t>(1, pairs / 2), pairs, pairs + 9}) {
          SCOPED_TRACE(testing::Message() << pairs << " pairs, outside from " << at << ", " << c.places.size()
                                          << " in a row, " << length << " values");
          generator filled = tessalvorin::testing::scripted(script);
          generator drawn = filled;
          std::vector<double> out(length);
          tessalvorin::fill_normal(filled, out);
          for (const double v : out) {
            ASSERT_EQ(bits(v), bits(tessalvorin::normal(drawn)));
          }
          ASSERT_TRUE(filled == drawn);
        }
      }
    }
  }
}

using tessalvorin::testing::flushing_subnormals;

TEST(distributions_test, every_series_matches_its_golden_table_while_subnormals_are_flushed) {
  if (!flushing_subnormals::available) {
    GTEST_SKIP() << "no flush-to-zero control in this build";
  }
  [[maybe_unused]] const flushing_subnormals flushing;
  EXPECT_EQ(testing_data::differing(testing_data::distribution_table), std::vector<std::string>{});
  EXPECT_TRUE(flushing_subnormals::set());
}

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
      [](generator& g) { return tessalvorin::exponential(g, std::numeric_limits<double>::max()); },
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
