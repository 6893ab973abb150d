// SPDX-License-Identifier: MIT
#include <tessalvorin/jump.hpp>

#include "jump/advance.hpp"
#include "jump/kernels.hpp"

#include "draws.hpp"
#include "expect_failure.hpp"
#include "expected.hpp"
#include "path_suite.hpp"
#include "sanitizers.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

// Run on the path ctest names, or skipped where this processor cannot take it.
[[maybe_unused]] testing::Environment* const on_the_named_path = path_suite::skip_unless_taken(
    "TESSALVORIN_JUMP_PATH", [] { return tessalvorin::jump_path_name(tessalvorin::chosen_jump_path()); });

using tessalvorin::draw_count;
using tessalvorin::generator;
using tessalvorin::detail::advance_method;

using draws::skipped;

// A state that no seeding makes: every word, word 624 included, written by hand.
generator written_by_a_caller() {
  generator g(7);
  std::uint32_t x = 0x9E3779B9U;
  for (std::uint32_t& word : g.state.vector_n) {
    x ^= x << 13U;
    x ^= x >> 17U;
    x ^= x << 5U;
    word = x;
  }
  g.state.condition = 0;
  return g;
}

struct start {
  std::string name;
  generator g;
};

std::vector<start> starting_states() {
  std::vector<start> states;
  states.push_back({"seeded, never drawn", generator(expected::key)});
  states.push_back({"one draw in", skipped(generator(5489), 1)});
  states.push_back({"last word of a block next", skipped(generator(5489), 623)});
  states.push_back({"block used up", skipped(generator(5489), 624)});
  states.push_back({"written by a caller", written_by_a_caller()});
  generator above = skipped(generator(19650218), 300);
  above.state.condition = 700;  // regenerates as 624 does
  states.push_back({"condition above the block", std::move(above)});
  return states;
}

TEST(jump_test, discard_equals_drawing_one_word_at_a_time) {
  for (const std::uint64_t n : {0ULL, 1ULL, 623ULL, 624ULL, 625ULL, 1247ULL, 1'000'000ULL}) {
    for (const start& s : starting_states()) {
      const generator expected_g = skipped(s.g, n);
      generator g = s.g;
      tessalvorin::discard(g, n);
      ASSERT_EQ(g, expected_g) << s.name << ", n = " << n;
      {
        const tessalvorin::jump_path path = tessalvorin::chosen_jump_path();
        generator h = s.g;
        tessalvorin::detail::discard(h, n, advance_method::jump);
        ASSERT_EQ(h, expected_g) << s.name << ", n = " << n << ", jumped on "
                                 << tessalvorin::jump_path_name(path);
      }
    }
  }
}

// Regenerating 7 million blocks takes a second or two in an optimised build and
// minutes under the sanitizers, which check the same code paths on a shorter run.
constexpr bool sanitized = sanitizers::address_sanitized;

TEST(jump_test, discard_past_2_to_the_32_equals_regenerating_block_after_block) {
  constexpr std::uint64_t n = (std::uint64_t{1} << (sanitized ? 24U : 32U)) + 7;
  for (const start& s : {starting_states()[0], starting_states()[5]}) {
    generator stepped = s.g;
    tessalvorin::detail::discard(stepped, n, advance_method::step);
    generator g = s.g;
    tessalvorin::discard(g, n);
    EXPECT_EQ(g, stepped) << s.name;
    {
      const tessalvorin::jump_path path = tessalvorin::chosen_jump_path();
      generator h = s.g;
      tessalvorin::detail::discard(h, n, advance_method::jump);
      EXPECT_EQ(h, stepped) << s.name << " on " << tessalvorin::jump_path_name(path);
    }
  }
}

// The work of a discard, counted: below the step limit it steps each block it
// crosses; past what stepping can cost (the limit and the blocks of the 60
// squarings at most that a residue of fewer than 2^64 blocks takes), and about
// a power of two past the limit, it applies one residue and steps none. A slip
// in that choice throws here rather than step for years.
TEST(jump_test, a_discard_steps_short_distances_and_jumps_long_ones_once) {
  using tessalvorin::detail::work_on_this_thread;
  const auto& kernels = tessalvorin::detail::chosen_jump_kernels().kernels;
  const std::uint64_t step_limit = kernels.step_limit;
  const std::uint64_t most_stepped = step_limit + 60 * kernels.squaring_blocks;
  constexpr std::uint64_t block = tessalvorin::mt19937_parameters::state_size;
  constexpr std::uint64_t all_ones = std::numeric_limits<std::uint64_t>::max();
  struct distance {
    draw_count n;
    std::uint64_t blocks_stepped;
    std::uint64_t residues_applied;
  };
  const distance distances[] = {
      {draw_count(1000), 2, 0},
      {draw_count((step_limit - 2) * block), step_limit - 2, 0},
      {draw_count(std::uint64_t{1} << 22U), 0, 1},  // 6722 blocks, 624 x 6722 - 1 = 2^22 + 223
      {draw_count(std::uint64_t{1} << 32U), 0, 1},
      {draw_count((std::uint64_t{1} << 54U) * block), 0, 4},  // 2^63 + 2^60 + 2^59 + 2^58: a jump a bit
      {draw_count(all_ones), 0, 1},
      {draw_count::power_of_two(100), 0, 1},
      {draw_count(all_ones, all_ones, all_ones), 0, 1},
  };
  for (const distance& d : distances) {
    generator g(5489);  // its block used up: n draws cross ceil(n / 624) blocks
    tessalvorin::detail::allow_blocks_stepped(most_stepped);
    const tessalvorin::detail::jump_work before = work_on_this_thread();
    tessalvorin::discard(g, d.n);
    const tessalvorin::detail::jump_work after = work_on_this_thread();
    EXPECT_EQ(after.blocks_stepped - before.blocks_stepped, d.blocks_stepped) << d.n.word(0);
    EXPECT_EQ(after.residues_applied - before.residues_applied, d.residues_applied) << d.n.word(0);
  }
  const tessalvorin::stride_jump next_stream;
  generator g(5489);
  tessalvorin::detail::allow_blocks_stepped(1);
  const tessalvorin::detail::jump_work before = work_on_this_thread();
  next_stream(g);
  EXPECT_EQ(work_on_this_thread().residues_applied - before.residues_applied, 1U);
  tessalvorin::detail::allow_blocks_stepped(all_ones);
}

// From 2^15 on, x^J starts from the table of x^(2^e) near a power of two, and
// reaches J by multiplying or dividing by powers of x below 4096.
TEST(jump_test, discards_about_a_power_of_two_equal_regenerating_block_after_block) {
  for (const std::uint64_t n : {(1ULL << 15U) - 1, 1ULL << 15U, (1ULL << 16U) + 100, (1ULL << 18U) - 2000,
                                (1ULL << 20U) + 31, (1ULL << 21U) - 33, (1ULL << 22U) + 4000}) {
    for (const start& s : starting_states()) {
      generator stepped = s.g;
      tessalvorin::detail::discard(stepped, n, advance_method::step);
      generator jumped = s.g;
      tessalvorin::detail::discard(jumped, n, advance_method::jump);
      ASSERT_EQ(jumped, stepped) << s.name << ", n = " << n << " on "
                                 << tessalvorin::jump_path_name(tessalvorin::chosen_jump_path());
    }
  }
}

TEST(jump_test, long_discards_compose) {
  const draw_count a(std::uint64_t{1} << 36U, 0x0123456789ABCDEFULL);  // about 2^100
  const draw_count b(0, 0xFFFFFFFFFFFFFFFFULL);
  const draw_count sum(1 + (std::uint64_t{1} << 36U), 0x0123456789ABCDEEULL);
  for (const start& s : starting_states()) {
    generator whole = s.g;
    tessalvorin::discard(whole, sum);
    {
      const tessalvorin::jump_path path = tessalvorin::chosen_jump_path();
      generator parts = s.g;
      tessalvorin::detail::discard(parts, a, advance_method::automatic);
      tessalvorin::detail::discard(parts, b, advance_method::automatic);
      EXPECT_EQ(parts, whole) << s.name << " on " << tessalvorin::jump_path_name(path);
    }
  }
  // Up to the largest count, 2^192 - 1.
  generator top(expected::key);
  tessalvorin::discard(top, draw_count::power_of_two(191));
  tessalvorin::discard(top, draw_count::stream_start(std::uint64_t{1} << 63U));  // 2^191 again
  generator largest(expected::key);
  tessalvorin::discard(largest, draw_count::stream_start(std::numeric_limits<std::uint64_t>::max()));
  tessalvorin::discard(largest, draw_count(std::numeric_limits<std::uint64_t>::max(),
                                           std::numeric_limits<std::uint64_t>::max()));  // 2^128 - 1
  tessalvorin::discard(largest, 1);
  EXPECT_EQ(largest, top);
  // Counts with the top word and a lower one set, in one discard.
  constexpr std::uint64_t all_ones = std::numeric_limits<std::uint64_t>::max();
  generator whole_largest(expected::key);
  tessalvorin::discard(whole_largest, draw_count(all_ones, all_ones, all_ones));  // 2^192 - 1
  tessalvorin::discard(whole_largest, 1);
  EXPECT_EQ(whole_largest, top);
  generator just_past_stream(expected::key);
  tessalvorin::discard(just_past_stream, draw_count(1, 0, 5));  // 2^128 + 5
  generator stream_then_five = tessalvorin::stream(generator(expected::key), 1);
  tessalvorin::discard(stream_then_five, 5);
  EXPECT_EQ(just_past_stream, stream_then_five);
  // Across the 64-bit boundary, and with a short remainder.
  generator g(5489);
  tessalvorin::discard(g, draw_count(1, 0));
  generator h(5489);
  tessalvorin::discard(h, std::numeric_limits<std::uint64_t>::max() - 1000);
  tessalvorin::discard(h, 1001);
  EXPECT_EQ(h, g);
#if defined(__SIZEOF_INT128__)
  // In 128-bit counts, where the compiler has them.
  generator g128(5489);
  tessalvorin::discard(g128, draw_count::from_uint128(tessalvorin::uint128{1} << 64U));
  EXPECT_EQ(g128, g);
  tessalvorin::discard(h, tessalvorin::uint128{5} << 64U);
  tessalvorin::discard(g, draw_count(5, 0));
  EXPECT_EQ(h, g);
#endif
}

TEST(jump_test, streams_are_strides_of_2_to_the_128) {
  const tessalvorin::stride_jump next_stream;
  for (const start& s : starting_states()) {
    EXPECT_EQ(tessalvorin::stream(s.g, 0), s.g) << s.name;
    generator one_by_one = s.g;
    for (std::uint64_t k = 1; k <= 3; ++k) {
      next_stream(one_by_one);
      const generator direct = tessalvorin::stream(s.g, k);
      EXPECT_EQ(one_by_one, direct) << s.name << ", stream " << k;
    }
    generator by_discard = s.g;
    tessalvorin::discard(by_discard, draw_count::power_of_two(129));
    EXPECT_EQ(by_discard, tessalvorin::stream(s.g, 2)) << s.name;
#if defined(__SIZEOF_INT128__)
    generator by_128_bits = s.g;
    tessalvorin::discard(by_128_bits, tessalvorin::uint128{1} << 127U);
    tessalvorin::discard(by_128_bits, tessalvorin::uint128{1} << 127U);
    EXPECT_EQ(by_128_bits, tessalvorin::stream(s.g, 1)) << s.name;
#endif
  }
  generator far(5489);
  tessalvorin::discard(far, draw_count::stream_start(std::numeric_limits<std::uint64_t>::max()));
  EXPECT_EQ(tessalvorin::stream(generator(5489), std::numeric_limits<std::uint64_t>::max()), far);
}

// A count of few set bits is reached by a jump of 2^k draws for each set bit
// k (the low bits stepped where that is cheaper), a dense one by one jump;
// either way the generator is the one a single jump by the whole count gives.
TEST(jump_test, sparse_discards_jump_a_set_bit_each_and_equal_one_jump) {
  using tessalvorin::detail::work_on_this_thread;
  constexpr std::uint64_t top_bit = std::uint64_t{1} << 63U;
  struct sparse_case {
    draw_count n;
    std::uint64_t residues_applied;  // 0 where it depends on the costs of the path
  };
  const sparse_case cases[] = {
      {draw_count(1, 1, 1), 2},                                // 2^128 + 2^64 + 1: the 1 stepped
      {draw_count(top_bit, 0, top_bit + 1000), 2},             // 2^191 + 2^63 + 1000
      {draw_count(1, 0, std::uint64_t{1} << 40U), 2},          // 2^128 + 2^40
      {draw_count(0, 5, std::uint64_t{624} * 7U), 2},          // 2^66 + 2^64 + 7 blocks
      {draw_count(0xB7E151628AED2A6BULL), 1},                  // 33 of 64 bits set
      {draw_count(top_bit, 0xFFU, 0xB7E151628AED2A6BULL), 0},  // dense below two bits apart
      {draw_count(~std::uint64_t{0}, ~std::uint64_t{0}, ~std::uint64_t{0}), 1},
  };
  for (const sparse_case& c : cases) {
    for (const start& s : starting_states()) {
      SCOPED_TRACE(s.name + ", count " + std::to_string(c.n.word(2)) + " " + std::to_string(c.n.word(1)) +
                   " " + std::to_string(c.n.word(0)));
      generator one_jump = s.g;
      tessalvorin::detail::discard(one_jump, c.n, advance_method::jump);
      generator sparse = s.g;
      const tessalvorin::detail::jump_work before = work_on_this_thread();
      tessalvorin::discard(sparse, c.n);
      const tessalvorin::detail::jump_work after = work_on_this_thread();
      ASSERT_EQ(sparse, one_jump);
      if (c.residues_applied != 0) {
        EXPECT_EQ(after.residues_applied - before.residues_applied, c.residues_applied);
      }
    }
  }
}

// stream() reaches an index of few set bits by a jump of 2^(128 + k) draws for
// each set bit k, which takes no squaring, and a dense one by a single jump,
// as the costs of the path say; a few leading bits apart and the rest in one
// jump lie between. Whichever it takes, the generator is the one a single
// discard by index x 2^128 gives.
TEST(jump_test, streams_by_their_set_bits_equal_one_discard) {
  using tessalvorin::detail::work_on_this_thread;
  struct stream_case {
    std::uint64_t index;
    std::uint64_t residues_applied;  // 0 where it depends on the costs of the path
  };
  const stream_case cases[] = {
      {3, 2},
      {1000, 6},
      {(std::uint64_t{1} << 63U) + 1, 2},
      {0xB7E151628AED2A6BULL,
       0},  // 33 of 64 bits set: one jump where squaring is cheap (AVX2), all apart on Westmere
      {(std::uint64_t{1} << 63U) + (std::uint64_t{1} << 20U) - 1, 0},  // 21 set: some apart
  };
  for (const stream_case& c : cases) {
    for (const start& s : starting_states()) {
      SCOPED_TRACE(s.name + ", stream " + std::to_string(c.index));
      generator by_discard = s.g;
      tessalvorin::discard(by_discard, draw_count::stream_start(c.index));
      const tessalvorin::detail::jump_work before = work_on_this_thread();
      const generator streamed = tessalvorin::stream(s.g, c.index);
      const tessalvorin::detail::jump_work after = work_on_this_thread();
      ASSERT_EQ(streamed, by_discard);
      if (c.residues_applied != 0) {
        EXPECT_EQ(after.residues_applied - before.residues_applied, c.residues_applied);
      }
    }
  }
}

TEST(jump_test, draw_count_holds_192_bits) {
  EXPECT_EQ(draw_count::power_of_two(0), draw_count(1));
  EXPECT_EQ(draw_count::power_of_two(64), draw_count(1, 0));
  EXPECT_EQ(draw_count::power_of_two(191).word(2), std::uint64_t{1} << 63U);
  const draw_count third = draw_count::stream_start(3);
  EXPECT_EQ(third.word(0), 0U);
  EXPECT_EQ(third.word(1), 0U);
  EXPECT_EQ(third.word(2), 3U);
#if defined(__SIZEOF_INT128__)
  EXPECT_EQ(draw_count::from_uint128((tessalvorin::uint128{7} << 64U) | 9U), draw_count(7, 9));
#endif
  const draw_count three_words(3, 2, 1);
  EXPECT_EQ(three_words.word(0), 1U);
  EXPECT_EQ(three_words.word(1), 2U);
  EXPECT_EQ(three_words.word(2), 3U);
  EXPECT_EQ(draw_count(0, 7, 9), draw_count(7, 9));
  expect_check_failure([] { (void)draw_count::power_of_two(192); }, tessalvorin::check::range,
                       "tessalvorin::draw_count::power_of_two range check failed");
}

// Every operation that jumps, and the name it refuses in, on a generator that cannot draw.
struct jump_operation {
  std::string name;
  std::function<void(generator&)> jump;
  std::string place;
};

std::vector<jump_operation> jumps() {
  return {
      {"discard 0", [](generator& g) { tessalvorin::discard(g, 0); }, "tessalvorin::discard"},
      {"discard 10^6", [](generator& g) { tessalvorin::discard(g, 1'000'000); }, "tessalvorin::discard"},
      {"discard 2^150", [](generator& g) { tessalvorin::discard(g, draw_count::power_of_two(150)); },
       "tessalvorin::discard"},
      {"stream 0", [](generator& g) { (void)tessalvorin::stream(g, 0); }, "tessalvorin::stream"},
      {"stream 5", [](generator& g) { (void)tessalvorin::stream(g, 5); }, "tessalvorin::stream"},
      {"stride", [](generator& g) { tessalvorin::stride_jump()(g); }, "tessalvorin::stride_jump"},
  };
}

TEST(jump_test, never_seeded_generator_refuses_every_jump_and_stays_as_it_was) {
  generator g;
  g.state.vector_n[3] = 42;
  const generator before = g;
  for (const auto& [name, jump, place] : jumps()) {
    SCOPED_TRACE(name);
    expect_failure<tessalvorin::PROBLEME>([&g, &jump = jump] { jump(g); },
                                          place + " draw from a never-seeded generator");
    EXPECT_EQ(g, before);
  }
}

TEST(jump_test, negative_condition_is_an_index_failure) {
  for (const std::int32_t condition : {-1, std::numeric_limits<std::int32_t>::min()}) {
    generator g(expected::key);
    g.state.condition = condition;
    const generator before = g;
    for (const auto& [name, jump, place] : jumps()) {
      SCOPED_TRACE(name + ", condition " + std::to_string(condition));
      expect_check_failure([&g, &jump = jump] { jump(g); }, tessalvorin::check::index,
                           place + " index check failed");
      EXPECT_EQ(g, before);
    }
  }
}

TEST(jump_test, moved_from_stride_refuses) {
  tessalvorin::stride_jump a;
  const tessalvorin::stride_jump b(std::move(a));
  generator g(5489);
  expect_failure<tessalvorin::constraint_error>(
      [&] { a(g); },  // NOLINT(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
      "tessalvorin::stride_jump range check failed");
  EXPECT_EQ(g, generator(5489));
  b(g);
  EXPECT_EQ(g, tessalvorin::stream(generator(5489), 1));
}

TEST(jump_test, threads_jumping_their_own_generators_agree_with_one_thread) {
  constexpr std::size_t workers = 8;
  const tessalvorin::stride_jump next_stream;
  const auto work = [&next_stream](std::size_t k) {
    generator g = tessalvorin::stream(generator(expected::key), k);
    tessalvorin::discard(g, draw_count(k, 1'000'003 * k));
    next_stream(g);
    return g;
  };
  std::vector<generator> alone;
  for (std::size_t k = 0; k < workers; ++k) {
    alone.push_back(work(k));
  }
  std::vector<generator> together(workers);
  std::vector<std::thread> threads;
  for (std::size_t k = 0; k < workers; ++k) {
    threads.emplace_back([&, k] { together[k] = work(k); });
  }
  for (std::thread& t : threads) {
    t.join();
  }
  EXPECT_EQ(together, alone);
}

}  // namespace
