// SPDX-License-Identifier: MIT
#include <tessalvorin/generator.hpp>

#include "conversion_cases.hpp"
#include "draws.hpp"
#include "expect_failure.hpp"
#include "expected.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <numeric>
#include <type_traits>
#include <vector>

namespace {

using tessalvorin::generator;

// Goes through reset on a default-constructed generator, not through the key constructor, so
// seeding_constructors_match_the_routines has something separate to compare that constructor with.
generator seeded_with(std::span<const std::uint32_t> key) {
  generator g;
  tessalvorin::reset(g, key);
  return g;
}

// Sets the seed field and calls init_by_seed directly, so keys stays null. Other tests use the
// result as the state before any key is mixed in.
generator seeded_from_seed_alone(std::uint32_t seed = tessalvorin::default_seed) {
  generator g;
  g.seed = seed;
  tessalvorin::init_by_seed(g);
  return g;
}

using draws::drawn_words;

// Held as a vector so that it compares directly with what drawn_words returns. Later tests count
// on it having 20 words: 5 drawn and 15 left, or 3 and 17.
const std::vector<std::uint32_t> published(expected::words.begin(), expected::words.end());

TEST(generator_test, fixed_key_gives_the_published_words) {
  const std::vector<std::uint32_t> thousand(expected::first_1000_words.begin(),
                                            expected::first_1000_words.end());
  generator g;
  // This half hands the key over as an owned vector and draws in bulk; the half below passes the
  // same words as a span and calls the generator word by word.
  tessalvorin::reset(g, std::make_unique<tessalvorin::vector>(expected::key.begin(), expected::key.end()));
  EXPECT_EQ(drawn_words(g, thousand.size()), thousand);
  EXPECT_TRUE(std::equal(published.begin(), published.end(), thousand.begin()));

  generator h = seeded_with(expected::key);
  for (const std::uint32_t word : published) {
    ASSERT_EQ(h(), word);
  }
}

TEST(generator_test, values_are_the_published_words_converted) {
  generator g = seeded_with(expected::key);
  for (const std::uint32_t word : published) {
    // Exact equality, with no tolerance: each real must use up one word and be that word's
    // conversion, or the two sequences drift apart.
    ASSERT_EQ(tessalvorin::mersenne_twister(g), tessalvorin::to_real(word));
  }
}

TEST(generator_test, new_generator_carries_the_defaults) {
  const generator g;
  // 625 marks a generator that was never seeded. Draws refuse at this value alone, while 624 and
  // 626 both regenerate.
  EXPECT_EQ(g.state.condition, 625);
  EXPECT_EQ(g.seed, 19650218U);
  EXPECT_EQ(g.keys, nullptr);
}

TEST(generator_test, seeding_from_the_seed_alone) {
  for (const std::uint32_t seed : {tessalvorin::default_seed, 0U, 5489U, 0xFFFFFFFFU}) {
    const generator g = seeded_from_seed_alone(seed);
    EXPECT_EQ(g.state.vector_n[0], seed);
    // 624 means the block is used up, so the first draw after seeding regenerates before it serves
    // a word.
    EXPECT_EQ(g.state.condition, 624);
    // The recurrence, checked on the last word it computes.
    const std::uint32_t before = g.state.vector_n[623];
    // Word i is 1812433253 times (previous xor previous >> 30), plus i, wrapping modulo 2^32.
    // Seeding fills 625 words, so index 624 is computed too, one past the 624 that draws serve.
    EXPECT_EQ(g.state.vector_n[624], 1812433253U * (before ^ (before >> 30U)) + 624U);
  }
  EXPECT_NE(seeded_from_seed_alone(1).state, seeded_from_seed_alone(2).state);

  generator without_keys;
  // Null keys mean seeding from the seed alone. An empty key vector is a different case and fails,
  // as a later test shows.
  tessalvorin::init_by_keys(without_keys);
  EXPECT_EQ(without_keys.state, seeded_from_seed_alone().state);
}

TEST(generator_test, mixing_a_key_ends_with_the_top_bit_and_leaves_word_624) {
  const generator g = seeded_with(expected::key);
  EXPECT_EQ(g.state.vector_n[0], 0x80000000U);
  EXPECT_EQ(g.state.condition, 624);
  // Mixing changes words 0 to 623 only, so word 624 must still be what the seed alone gave it.
  EXPECT_EQ(g.state.vector_n[624], seeded_from_seed_alone().state.vector_n[624]);
  EXPECT_EQ(g.seed, tessalvorin::default_seed);
  // ASSERT rather than EXPECT, because the next check dereferences the pointer.
  ASSERT_NE(g.keys, nullptr);
  EXPECT_EQ(*g.keys, tessalvorin::vector(expected::key.begin(), expected::key.end()));
}

TEST(generator_test, one_word_key_adds_that_word_in_every_pass) {
  // Each pass adds key word j plus j. A one-word key {k} adds k every time,
  // as the two-word key {k, k - 1} does: k + 0 and (k - 1) + 1.
  for (const std::uint32_t k : {0U, 1U, 0x123U, 0xFFFFFFFFU}) {
    const std::array<std::uint32_t, 1> one{k};
    // For k = 0 the second word wraps to 0xFFFFFFFF, and adding its index 1 wraps back to 0, so
    // the equality holds there too.
    const std::array<std::uint32_t, 2> two{k, k - 1U};
    // Only the states are compared: the generators hold keys of different lengths, so comparing
    // them whole would fail.
    EXPECT_EQ(seeded_with(one).state, seeded_with(two).state) << k;
  }
  const std::array<std::uint32_t, 1> one{7};
  EXPECT_NE(seeded_with(one).state.vector_n, seeded_from_seed_alone().state.vector_n);
}

TEST(generator_test, long_key_uses_every_word) {
  std::vector<std::uint32_t> key(1000);
  std::iota(key.begin(), key.end(), 1U);
  const generator g = seeded_with(key);
  // The key is longer than the 624-word state. Words 0 and 623 lie within its length, 624 and 999
  // beyond it, so mixing that stopped after 624 key words would miss the last two.
  for (const std::size_t changed : {std::size_t{0}, std::size_t{623}, std::size_t{624}, std::size_t{999}}) {
    std::vector<std::uint32_t> other = key;
    other[changed] ^= 1U;
    EXPECT_NE(seeded_with(other).state, g.state) << "key word " << changed << " was not mixed in";
  }
}

TEST(generator_test, empty_key_is_an_index_failure_after_seeding_from_the_seed) {
  const auto check_failure = [](generator& g, auto&& seed_it) {
    g.state.condition = 5;  // not what init_by_seed leaves
    expect_check_failure(seed_it, tessalvorin::check::index, "tessalvorin::init_by_keys index check failed");
    // The condition was 5 before the call, so a match with the seed-only state shows that
    // init_by_seed ran before the check failed.
    EXPECT_EQ(g.state, seeded_from_seed_alone().state);
    ASSERT_NE(g.keys, nullptr);
    // The generator keeps the empty key after the failure, so calling init_by_keys again would
    // meet the same check.
    EXPECT_TRUE(g.keys->empty());
  };
  generator by_vector;
  check_failure(by_vector, [&] { tessalvorin::reset(by_vector, std::make_unique<tessalvorin::vector>()); });
  generator by_span;
  check_failure(by_span, [&] { tessalvorin::reset(by_span, std::span<const std::uint32_t>{}); });
  generator by_keys;
  by_keys.keys = std::make_unique<tessalvorin::vector>();
  check_failure(by_keys, [&] { tessalvorin::init_by_keys(by_keys); });
}

TEST(generator_test, never_seeded_generator_refuses_every_draw_and_stays_as_it_was) {
  generator g;
  // A nonzero word, so that a refusal which cleared or regenerated the state would show in the
  // comparison.
  g.state.vector_n[3] = 42;
  const generator before = g;
  // Repeated because a refusal that altered the condition could let a later attempt through.
  for (int attempt = 0; attempt < 3; ++attempt) {
    EXPECT_THROW((void)tessalvorin::mersenne_twister(g), tessalvorin::PROBLEME);
    EXPECT_THROW((void)tessalvorin::next_word(g), tessalvorin::PROBLEME);
    EXPECT_THROW((void)g(), tessalvorin::PROBLEME);
    EXPECT_EQ(g.state, before.state);
  }
  EXPECT_EQ(g.seed, before.seed);
  EXPECT_EQ(g.keys, nullptr);
}

TEST(generator_test, negative_condition_is_an_index_failure) {
  for (const std::int32_t condition : {-1, -624, std::numeric_limits<std::int32_t>::min()}) {
    generator g = seeded_with(expected::key);
    g.state.condition = condition;
    const tessalvorin::state_record before = g.state;
    SCOPED_TRACE(condition);
    // The failure names next_word although mersenne_twister was called, since the real-valued draw
    // takes its word from there.
    expect_check_failure([&g] { (void)tessalvorin::mersenne_twister(g); }, tessalvorin::check::index,
                         "tessalvorin::next_word index check failed");
    EXPECT_EQ(g.state, before);
  }
}

TEST(generator_test, any_condition_above_the_block_but_625_regenerates) {
  for (const std::int32_t condition : {624, 626, 1000, std::numeric_limits<std::int32_t>::max()}) {
    generator g = seeded_with(expected::key);
    g.state.condition = condition;
    // A freshly seeded state already stands at 624, so each of these conditions must lead to the
    // same regeneration and the same first word. Serving word 0 then leaves the condition at 1.
    EXPECT_EQ(tessalvorin::next_word(g), published[0]) << condition;
    EXPECT_EQ(g.state.condition, 1);
  }
}

TEST(generator_test, a_block_serves_624_draws) {
  generator g = seeded_with(expected::key);
  (void)g();
  // Copied after the first draw, which is the one that regenerates. The next 623 draws must only
  // read the block, and draw 625 replaces it.
  const auto block = g.state.vector_n;
  for (int draw = 2; draw <= 624; ++draw) {
    (void)g();
  }
  EXPECT_EQ(g.state.condition, 624);
  EXPECT_EQ(g.state.vector_n, block);
  (void)g();
  EXPECT_EQ(g.state.condition, 1);
  EXPECT_NE(g.state.vector_n, block);
}

TEST(generator_test, reseeding_after_draws_restarts_the_sequence) {
  generator g = seeded_with(expected::key);
  const std::vector<std::uint32_t> first = drawn_words(g, 1300);  // across two regenerations

  // Reseeds from the key the generator still holds, starting partway through a block: 1300 draws
  // are two full blocks and 52 words.
  tessalvorin::init_by_keys(g);
  EXPECT_EQ(drawn_words(g, first.size()), first);

  tessalvorin::reset(g, expected::key);
  EXPECT_EQ(drawn_words(g, first.size()), first);

  tessalvorin::reset(g, nullptr);
  EXPECT_EQ(g.keys, nullptr);
  generator seed_only = seeded_from_seed_alone();
  // 700 words run past the first block of 624, so the second regeneration is compared as well.
  EXPECT_EQ(drawn_words(g, 700), drawn_words(seed_only, 700));
}

TEST(generator_test, reset_with_the_key_vector_it_already_holds) {
  generator g = seeded_with(expected::key);
  (void)drawn_words(g, 10);
  const tessalvorin::vector* held = g.keys.get();
  // The argument is the generator's own pointer, moved out of it. The unchanged address below
  // shows that reset takes over the same vector rather than copying it.
  tessalvorin::reset(g, std::move(g.keys));
  EXPECT_EQ(g.keys.get(), held);
  EXPECT_EQ(drawn_words(g, published.size()), published);

  // The argument refers to storage that g itself owns, so reset must not release it before the
  // words have been read.
  tessalvorin::reset(g, *g.keys);  // a copy of its own words
  EXPECT_EQ(drawn_words(g, published.size()), published);
}

TEST(generator_test, generators_seeded_alike_are_independent) {
  generator a = seeded_with(expected::key);
  generator b = seeded_with(expected::key);
  for (const std::uint32_t word : published) {
    ASSERT_EQ(a(), word);
    ASSERT_EQ(b(), word);
  }
  generator c = seeded_with(expected::key);
  const std::vector<std::uint32_t> ahead = drawn_words(c, 1000);
  // Reseeds b while a is in mid-sequence. The other 980 words of a must still match those of c,
  // which ran without interruption.
  tessalvorin::reset(b, std::array<std::uint32_t, 1>{99});
  const std::vector<std::uint32_t> rest = drawn_words(a, 1000 - published.size());
  EXPECT_TRUE(std::equal(rest.begin(), rest.end(), ahead.begin() + std::ssize(published)));
}

TEST(generator_test, copies_own_their_keys_and_continue_alike) {
  generator original = seeded_with(expected::key);
  (void)drawn_words(original, 5);
  generator copy = original;
  ASSERT_NE(copy.keys, nullptr);
  // Different addresses with equal contents: copying duplicates the key vector instead of sharing
  // it.
  EXPECT_NE(copy.keys.get(), original.keys.get());
  EXPECT_EQ(*copy.keys, *original.keys);
  EXPECT_EQ(drawn_words(copy, 15), std::vector<std::uint32_t>(published.begin() + 5, published.end()));

  generator assigned;
  assigned = original;
  // Dropping the key and reseeding the original must not disturb the generator assigned from it,
  // which goes on from the sixth word.
  tessalvorin::reset(original, nullptr);
  EXPECT_EQ(drawn_words(assigned, 15), std::vector<std::uint32_t>(published.begin() + 5, published.end()));
}

TEST(generator_test, seed_5489_gives_the_usual_default_sequence) {
  generator g(5489U);
  EXPECT_EQ(g, seeded_from_seed_alone(5489U));
  (void)drawn_words(g, 9999);
  EXPECT_EQ(g(), expected::seed_5489_word_10000);
}

// Every regenerated word x[k + 624] is x[k + 397] xor the twist of the top bit
// of x[k] and the low 31 bits of x[k + 1]: the recurrence itself, free of the
// block's split into loops, checked on every word of sixteen regenerations.
TEST(generator_test, every_regenerated_word_follows_the_recurrence) {
  constexpr std::size_t blocks = 16;
  for (generator g : {generator(5489U), seeded_with(expected::key)}) {
    // Starts with the 624 seeded words and leaves out word 624, which the recurrence does not use.
    std::vector<std::uint32_t> x(g.state.vector_n.begin(), g.state.vector_n.begin() + 624);
    for (std::size_t block = 0; block < blocks; ++block) {
      (void)drawn_words(g, 624);
      // Those 624 draws regenerate once, on the first, and then use the block up, so vector_n
      // holds exactly the next 624 words of the sequence.
      x.insert(x.end(), g.state.vector_n.begin(), g.state.vector_n.begin() + 624);
    }
    for (std::size_t k = 0; k + 624 < x.size(); ++k) {
      const std::uint32_t s = (x[k] & 0x80000000U) | (x[k + 1] & 0x7FFFFFFFU);
      // From k = 227 on, x[k + 397] lies in the block being regenerated (227 + 397 = 624), so the
      // regeneration must write its words in ascending order.
      const std::uint32_t expected_word = x[k + 397] ^ (s >> 1U) ^ ((s & 1U) != 0 ? 0x9908B0DFU : 0U);
      ASSERT_EQ(x[k + 624], expected_word) << "word " << k % 624 << " of regeneration " << k / 624 + 1;
    }
  }
}

TEST(generator_test, seeding_constructors_match_the_routines) {
  EXPECT_EQ(generator(expected::key), seeded_with(expected::key));
  generator braced;
  tessalvorin::reset(braced, {0x123, 0x234, 0x345, 0x456});
  EXPECT_EQ(braced, seeded_with(expected::key));
  // Four words in braces choose the key constructor, and the key is kept as well, since equality
  // covers it.
  EXPECT_EQ(generator({0x123, 0x234, 0x345, 0x456}), seeded_with(expected::key));
  const std::uint32_t one_word[1] = {0x123};
  EXPECT_EQ(generator(one_word), seeded_with(std::array{0x123U}));
  // Brace initialisation with a single number picks the seed constructor, not a key of one word.
  EXPECT_EQ(generator{5U}, seeded_from_seed_alone(5U));
  EXPECT_THROW(generator(std::span<const std::uint32_t>{}), tessalvorin::constraint_error);
}

// A braced list of two words or more is a key; of one word, the seed it has
// always been.
TEST(generator_test, braced_list_of_one_word_stays_a_seed) {
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wbraced-scalar-init"
#endif
  EXPECT_EQ(generator({5U}), generator(5U));
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
}
// The seed constructor has to be explicit, or a plain integer passed where a generator is expected
// would quietly become one.
static_assert(!std::is_convertible_v<std::uint32_t, generator>);

// Code written for a standard engine: construct from a seed, then call it.
template <typename Engine>
std::uint32_t first_word_of_standard_use(std::uint32_t seed) {
  Engine e(seed);
  // The result type of a standard engine may be wider than 32 bits, hence the cast.
  return static_cast<std::uint32_t>(e());
}

TEST(generator_test, works_in_code_written_for_a_standard_engine) {
  EXPECT_EQ(first_word_of_standard_use<generator>(5489U), 3499211612U);
}

TEST(generator_test, equality_covers_state_seed_and_key_words) {
  const generator base = seeded_with(expected::key);
  EXPECT_EQ(base, generator(base));
  const auto differs = [&base](auto&& change) {
    generator other = base;
    change(other);
    // Tried in both orders, so that a comparison which looks at one side only is caught.
    return !(other == base) && !(base == other);
  };
  // Word 624 counts towards equality although no draw serves it.
  EXPECT_TRUE(differs([](generator& g) { g.state.vector_n[624] ^= 1U; }));
  EXPECT_TRUE(differs([](generator& g) { g.state.condition = 623; }));
  EXPECT_TRUE(differs([](generator& g) { g.seed ^= 1U; }));
  EXPECT_TRUE(differs([](generator& g) { g.keys->back() ^= 1U; }));
  // An appended zero must count, so key lengths are compared and not just the words in common.
  EXPECT_TRUE(differs([](generator& g) { g.keys->push_back(0); }));
  EXPECT_TRUE(differs([](generator& g) { g.keys.reset(); }));

  generator null_keys;
  generator empty_keys;
  empty_keys.keys = std::make_unique<tessalvorin::vector>();
  // Null and empty differ because they seed differently: null falls back on the seed, empty fails.
  EXPECT_FALSE(null_keys == empty_keys);
  EXPECT_EQ(null_keys, generator());
}

TEST(generator_test, moved_from_generator_is_never_seeded) {
  generator source = seeded_with(expected::key);
  (void)drawn_words(source, 3);
  const generator before = source;

  generator target(std::move(source));
  EXPECT_EQ(target, before);
  // A move leaves the source equal to a default-constructed generator, condition 625 and null keys
  // included, so drawing from it throws.
  EXPECT_EQ(source, generator());  // NOLINT(bugprone-use-after-move): defined as never seeded
  EXPECT_THROW((void)source(), tessalvorin::PROBLEME);

  generator assigned;
  assigned = std::move(target);
  EXPECT_EQ(assigned, before);
  EXPECT_EQ(target, generator());  // NOLINT(bugprone-use-after-move)
  // Three words were drawn before the moves, so the position in the sequence must survive both
  // move construction and move assignment.
  EXPECT_EQ(drawn_words(assigned, 17), std::vector<std::uint32_t>(published.begin() + 3, published.end()));
}

TEST(to_real_test, boundary_words) {
  for (const auto& [word, value] : expected::conversion_cases) {
    EXPECT_EQ(tessalvorin::to_real(word), value) << std::hex << word;
  }
}

static_assert(std::uniform_random_bit_generator<generator>);
// Being usable in a static_assert also shows that min and max are constant expressions, as the
// generator concept requires.
static_assert(generator::min() == 0 && generator::max() == 0xFFFFFFFFU);
static_assert(std::same_as<generator::result_type, std::uint32_t>);

TEST(generator_test, drives_standard_algorithms_reproducibly) {
  // Each call seeds a new generator, so equal results depend on the key alone. No particular order
  // is expected, because the standard leaves the shuffle's use of the generator to the library.
  const auto shuffled = [] {
    generator g = seeded_with(expected::key);
    std::array<int, 10> cards{};
    std::iota(cards.begin(), cards.end(), 0);
    std::shuffle(cards.begin(), cards.end(), g);
    return cards;
  };
  const std::array<int, 10> first = shuffled();
  EXPECT_EQ(shuffled(), first);
  std::array<int, 10> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  // Guards against a shuffle that leaves the cards in order, which would pass the reproducibility
  // check without proving anything.
  EXPECT_NE(first, sorted);
}

}  // namespace
