// SPDX-License-Identifier: MIT
// The degenerate state, whose every later word is 0: the loader refuses it,
// and draw loops that wait for a word it never gives end with a failure.

#include <tessalvorin/portable.hpp>
#include <tessalvorin/state_io.hpp>

#include "draws.hpp"
#include "expect_failure.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

namespace {

using tessalvorin::generator;

constexpr std::uint32_t upper_bit = 0x80000000U;

// A seeded generator whose state words are all 0 but those `shape` sets.
template <class Shape>
generator zeroed(Shape shape) {
  generator g = draws::seeded();
  g.state.vector_n.fill(0);
  g.state.condition = 0;
  shape(g.state.vector_n);
  return g;
}

using state_words = decltype(tessalvorin::state_record::vector_n);

struct state_case {
  const char* name;
  void (*shape)(state_words&);
  bool degenerate;
};

// The bits that decide the sequence are bit 31 of word 0 and words 1 to 623.
const state_case cases[] = {
    {"all zero", [](state_words&) {}, true},
    {"only the lower bits of word 0", [](state_words& v) { v[0] = ~upper_bit; }, true},
    {"only word 624", [](state_words& v) { v[624] = 0xFFFFFFFFU; }, true},
    {"the upper bit of word 0", [](state_words& v) { v[0] = upper_bit; }, false},
    {"the lowest bit of word 1", [](state_words& v) { v[1] = 1; }, false},
    {"the upper bit of word 623", [](state_words& v) { v[623] = upper_bit; }, false},
};

std::string saved(const generator& g) {
  std::ostringstream out;
  tessalvorin::save(g, out);
  return out.str();
}

TEST(degenerate_state_test, is_degenerate_reads_exactly_the_bits_that_decide_the_sequence) {
  for (const state_case& c : cases) {
    EXPECT_EQ(tessalvorin::is_degenerate(zeroed(c.shape).state), c.degenerate) << c.name;
  }
  EXPECT_FALSE(tessalvorin::is_degenerate(generator(5489).state));
}

TEST(degenerate_state_test, load_and_extraction_refuse_a_degenerate_state_only) {
  for (const state_case& c : cases) {
    const generator g = zeroed(c.shape);
    const std::string form = saved(g);
    std::istringstream loaded(form);
    std::istringstream extracted(form);
    generator target(5489);
    extracted >> target;
    if (!c.degenerate) {
      EXPECT_EQ(tessalvorin::load(loaded), g) << c.name;
      EXPECT_EQ(target, g) << c.name;
      continue;
    }
    const auto refused = expect_failure<tessalvorin::format_error>(
        [&loaded] { (void)tessalvorin::load(loaded); },
        "tessalvorin::load line 4, vector_n: all 19937 significant bits are zero: every draw would be 0");
    EXPECT_TRUE(refused && refused->field() == "vector_n" && refused->line() == 4) << c.name;
    EXPECT_TRUE(extracted.fail()) << c.name;
    EXPECT_EQ(target, generator(5489)) << c.name;
  }
}

TEST(degenerate_state_test, uniform_below_fails_rather_than_loop_forever) {
  for (const std::uint32_t bound : {3U, 6U, 1000U, 0x80000001U, 0xFFFFFFFFU}) {
    for (const std::int32_t condition : {0, 300, tessalvorin::block_used_up}) {
      generator g = zeroed([](state_words&) {});
      g.state.condition = condition;
      expect_check_failure([&g, bound] { (void)tessalvorin::uniform_below(g, bound); },
                           tessalvorin::check::range, "tessalvorin::uniform_below range check failed");
    }
  }
  // Powers of two reject nothing, so they draw 0 as any word gives a value.
  generator g = zeroed([](state_words&) {});
  EXPECT_EQ(tessalvorin::uniform_below(g, 1024), 0U);
}

// A valid state whose next 623 words are 0: far more rejections in a row than
// a check waits for, and the value is still the one the rule gives.
TEST(degenerate_state_test, a_long_run_of_rejections_from_a_valid_state_still_ends_in_its_value) {
  constexpr std::uint32_t last = 0xC0FFEE11U;
  generator g = zeroed([](state_words& v) { v[623] = last; });
  static_assert(tessalvorin::block_words - 1 > 4 * tessalvorin::rejections_between_checks);
  const std::uint32_t word = tessalvorin::temper(last);
  ASSERT_GE(static_cast<std::uint32_t>(std::uint64_t{word} * 3U), 1U);  // taken by bound 3
  EXPECT_EQ(tessalvorin::uniform_below(g, 3), static_cast<std::uint32_t>((std::uint64_t{word} * 3U) >> 32U));
  EXPECT_EQ(g.state.condition, tessalvorin::block_words);
}

}  // namespace
