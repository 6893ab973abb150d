// SPDX-License-Identifier: MIT
#include <tessalvorin/engine.hpp>
#include <tessalvorin/fill.hpp>
#include <tessalvorin/jump.hpp>
#include <tessalvorin/portable.hpp>
#include <tessalvorin/state_io.hpp>

#include "draws.hpp"
#include "expect_failure.hpp"
#include "expected.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iomanip>
#include <ios>
#include <istream>
#include <iterator>
#include <limits>
#include <numeric>
#include <ostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using tessalvorin::engine;
using tessalvorin::generator;

// The expressions the standard asks of a random number engine E, for e, x, y
// of type E (v not const), s of E::result_type, q a seed sequence, z an
// unsigned long long, and os, is streams of char and wos, wis of wchar_t.
template <typename E>
concept random_number_engine = std::uniform_random_bit_generator<E> && std::default_initializable<E> &&
    std::copy_constructible<E> && std::is_copy_assignable_v<E> &&
    std::constructible_from<E, typename E::result_type> && std::constructible_from<E, std::seed_seq&> &&
    requires(E& v, const E& x, const E& y, typename E::result_type s, std::seed_seq& q, unsigned long long z,
             std::ostream& os, std::istream& is, std::wostream& wos, std::wistream& wis) {
  { v.seed() } -> std::same_as<void>;
  { v.seed(s) } -> std::same_as<void>;
  { v.seed(q) } -> std::same_as<void>;
  { v() } -> std::same_as<typename E::result_type>;
  { v.discard(z) } -> std::same_as<void>;
  { x == y } -> std::same_as<bool>;
  { x != y } -> std::same_as<bool>;
  { os << x } -> std::same_as<std::ostream&>;
  { is >> v } -> std::same_as<std::istream&>;
  { wos << x } -> std::same_as<std::wostream&>;
  { wis >> v } -> std::same_as<std::wistream&>;
};
static_assert(random_number_engine<tessalvorin::mt19937>);
// The engine's name before 3.0.0 names it still.
static_assert(std::is_same_v<engine, tessalvorin::mt19937>);
static_assert(std::is_same_v<engine::result_type, std::uint32_t>);
static_assert(engine::min() == 0 && engine::max() == 0xFFFFFFFFU);
// The seeding constructors are explicit, and integers of every kind seed by value.
static_assert(!std::is_convertible_v<std::uint32_t, engine> &&
              !std::is_convertible_v<std::seed_seq&, engine> && !std::is_convertible_v<generator, engine>);
static_assert(!tessalvorin::seed_sequence<int> && !tessalvorin::seed_sequence<std::uint32_t> &&
              !tessalvorin::seed_sequence<const std::seed_seq> && !tessalvorin::seed_sequence<engine>);
static_assert(tessalvorin::seed_sequence<std::seed_seq>);
static_assert(std::is_nothrow_default_constructible_v<engine> &&
              std::is_nothrow_move_constructible_v<engine>);

// The standard's parameters of its 32-bit Mersenne Twister engine.
static_assert(engine::word_size == 32 && engine::state_size == 624 && engine::shift_size == 397 &&
              engine::mask_bits == 31);
static_assert(engine::xor_mask == 0x9908B0DFU && engine::tempering_u == 11 &&
              engine::tempering_d == 0xFFFFFFFFU && engine::tempering_s == 7 &&
              engine::tempering_b == 0x9D2C5680U && engine::tempering_t == 15 &&
              engine::tempering_c == 0xEFC60000U && engine::tempering_l == 18);
static_assert(engine::initialization_multiplier == 1812433253U && engine::default_seed == 5489U);

using draws::drawn_words;

// Draws 1, 2, 3, 227, 228, 397, 398, 623, 624, 625, 1248 and 10000 (counted
// from 1): both ends of each regeneration loop, and words of later blocks.
constexpr std::array<std::size_t, 12> places{1, 2, 3, 227, 228, 397, 398, 623, 624, 625, 1248, 10000};
using place_words = std::array<std::uint32_t, places.size()>;

// Leaves e 10000 draws further on, so compare the engine's state before calling this. The places
// count from 1, hence n - 1, and the last of them must be the largest, since it sets how many
// words are drawn.
place_words words_at_places(engine& e) {
  const std::vector<std::uint32_t> words = drawn_words(e, places.back());
  place_words picked{};
  std::transform(places.begin(), places.end(), picked.begin(),
                 [&words](std::size_t n) { return words[n - 1]; });
  return picked;
}

// Code written for the standard engine, used with E unchanged.
template <typename E>
std::vector<typename E::result_type> typical_standard_use() {
  // The order matters: each word pushed depends on the seeding and draws before it. After one
  // draw, discarding state_size (624) words makes the next one draw 626.
  std::vector<typename E::result_type> out;
  E defaulted;
  out.push_back(defaulted());
  E seeded(E::default_seed + 1);
  out.push_back(seeded());
  seeded.seed();
  out.push_back(seeded());
  seeded.discard(E::state_size);
  out.push_back(seeded());
  std::seed_seq seq{1, 2, 3};
  seeded.seed(seq);
  out.push_back(seeded());
  E copy = seeded;
  // A copy that compares unequal pushes 0 in place of its word, so the caller's list of expected
  // words catches a broken copy or == without an assertion in here.
  out.push_back(copy == seeded ? copy() : 0U);
  return out;
}

TEST(engine_test, draws_the_standard_engines_sequence) {
  // One draw, 9998 dropped and one more make the last checked word the 10000th.
  engine e;
  EXPECT_EQ(e(), 3499211612U);
  (void)drawn_words(e, 9998);
  EXPECT_EQ(e(), 4123659995U);  // the standard's check of its 10000th draw
  EXPECT_EQ(engine(), engine(5489U));
  EXPECT_EQ(engine(7U).base(), generator(7U));
  // engine(5490) first, then engine(5489) at draws 1 and 626, then the first draws of engine(seed_seq{1, 2,
  // 3}).
  EXPECT_EQ(typical_standard_use<engine>(),
            (std::vector<std::uint32_t>{3499211612U, 2248850472U, 3499211612U, 610818241U, 1710881851U,
                                        703781052U}));
}

TEST(engine_test, seeding_by_value_replaces_the_whole_state) {
  // The engine starts with a key vector and 700 draws behind it, part way into its second block,
  // so a seeding that left the old words, position or keys in place would show.
  engine e(9U);
  tessalvorin::reset(e.base(), {1, 2, 3});
  (void)drawn_words(e, 700);
  e.seed(11U);
  EXPECT_EQ(e, engine(11U));
  EXPECT_EQ(e.base().keys, nullptr);
  e.seed();
  EXPECT_EQ(e, engine());
  // An lvalue integer of any type seeds by value: it is no seed sequence.
  constexpr int seed = 12;
  // Unlike the constant above, this is a modifiable lvalue, the kind of argument a seed sequence
  // parameter binds to.
  std::uint8_t small_seed = 12;
  EXPECT_EQ(engine(seed), engine(12U));
  EXPECT_EQ(engine(small_seed), engine(12U));
  // A copy from a non-const engine copies; it does not take the engine for a seed sequence.
  engine source(13U);
  engine copy(source);
  EXPECT_EQ(copy(), source());
}

// Golden words computed apart from the library, from the standard's text for
// seed_seq::generate and for this engine (tools/seed_sequence_golden.py).
struct sequence_case {
  std::vector<std::uint32_t> seeds;
  // The expected words in the order of `places`, so the two lists must be changed together.
  place_words words;
};

// Gives 0, 1, ..., count - 1.
std::vector<std::uint32_t> counting(std::uint32_t count) {
  std::vector<std::uint32_t> words(count);
  std::iota(words.begin(), words.end(), 0U);
  return words;
}

TEST(engine_test, seeding_from_a_seed_sequence_gives_the_standards_words) {
  const std::vector<sequence_case> cases{
      {{},
       {2872601305U, 4078552948U, 3385508327U, 2080489632U, 873832878U, 4221702612U, 2457648592U, 637359509U,
        82116231U, 45484219U, 3435304987U, 666528879U}},
      {{1, 2, 3},
       {1710881851U, 703781052U, 629188492U, 564196106U, 3693516606U, 1616560696U, 2257013082U, 1469833168U,
        1888437743U, 1224614820U, 2497094908U, 1609858859U}},
      {{0x123, 0x234, 0x345, 0x456},
       {2876424471U, 2327327168U, 3237322906U, 3720544266U, 1450212496U, 2517106755U, 105913080U, 2940058076U,
        3010145342U, 675627338U, 3211114546U, 2409127746U}},
      // More seeds than state words.
      {counting(1000),
       {3356986818U, 1607577628U, 3829111907U, 4110692867U, 762710779U, 2335350180U, 848845259U, 879765964U,
        3815103707U, 979955715U, 105784434U, 2204065246U}},
  };
  for (const sequence_case& c : cases) {
    // One sequence seeds both engines: seed_seq::generate leaves the sequence as it was, so it
    // writes the same words each time.
    std::seed_seq seq(c.seeds.begin(), c.seeds.end());
    engine constructed(seq);
    // Given keys and a position inside a block first, so that reseeding has something to clear
    // away.
    engine reseeded(99U);
    tessalvorin::reset(reseeded.base(), {4, 5});
    (void)drawn_words(reseeded, 5);
    reseeded.seed(seq);
    // Must come before the next check, which draws 10000 words from `constructed`.
    EXPECT_EQ(reseeded, constructed) << c.seeds.size() << " seeds";
    EXPECT_EQ(words_at_places(constructed), c.words) << c.seeds.size() << " seeds";
  }
}

// A seed sequence that hands out given words; throws on demand.
struct table_sequence {
  using result_type = std::uint32_t;
  // Requests past the end of the table get 0, so {5} stands for 5 followed by 623 zeros.
  std::vector<std::uint32_t> words;
  bool fail = false;
  template <typename It>
  void generate(It first, It last) {
    // Throws before the first word is written.
    if (fail) {
      throw std::runtime_error("table_sequence");
    }
    for (std::size_t i = 0; first != last; ++first, ++i) {
      *first = i < words.size() ? words[i] : 0U;
    }
  }
};

TEST(engine_test, seed_sequence_words_become_the_state_and_a_dead_state_is_revived) {
  struct state_case {
    // The leading words the sequence hands out; the rest of the 624 are zeros.
    std::vector<std::uint32_t> generated;
    std::uint32_t word_0;  // after the check of a dead state
  };
  // 623 zeros and then a 1: a check for a dead state that stopped short of the last word would
  // wrongly revive this one.
  std::vector<std::uint32_t> last_word_set(624, 0);
  last_word_set[623] = 1;
  // The recurrence reads only the top bit of word 0, so a state is dead when that bit and words 1
  // to 623 are all zero. Word 0 then becomes 0x80000000 as a whole: {5} loses its 5. With {0, 1}
  // word 1 is set, so word 0 stays 0.
  const std::vector<state_case> cases{
      {{}, 0x80000000U},             // all zero
      {{0x7FFFFFFFU}, 0x80000000U},  // only bits the recurrence never reads
      {{5}, 0x80000000U},
      {{0x80000000U}, 0x80000000U},  // alive already
      {{0, 1}, 0},                   // alive by word 1
      {last_word_set, 0},            // and by the last word
      {counting(624), 0},
  };
  for (const state_case& c : cases) {
    table_sequence q{c.generated};
    engine e(q);
    std::vector<std::uint32_t> expected_block = q.words;
    // Padded to a whole block, so that the comparison also shows words 1 to 623 left exactly as
    // generated.
    expected_block.resize(624, 0);
    expected_block[0] = c.word_0;
    const std::vector<std::uint32_t> block(e.base().state.vector_n.begin(),
                                           e.base().state.vector_n.begin() + 624);
    EXPECT_EQ(block, expected_block) << "first word " << (c.generated.empty() ? 0 : c.generated[0]);
    EXPECT_EQ(e.base().state.vector_n[624], 0U);
    // The generated words are the state before the first regeneration, not output. With the block
    // marked as used up, the first draw regenerates it instead of handing these words out.
    EXPECT_EQ(e.base().state.condition, tessalvorin::block_used_up);
    EXPECT_EQ(e.base().seed, tessalvorin::default_seed);
    EXPECT_EQ(e.base().keys, nullptr);
  }
  // The revived state draws what the standard's does (tools/seed_sequence_golden.py).
  table_sequence zeros{};
  engine revived(zeros);
  // Worked by hand: with only the top bit of word 0 set, regeneration turns word 0 into
  // 0x40000000, which tempers to 1141379330. Word 227 takes in the new word 0 and so gives the
  // same at draw 228. Word 623 takes in the low bits of the new word 0, shifted right to
  // 0x20000000, which tempers to 537135105 at draw 624.
  EXPECT_EQ(words_at_places(revived),
            (place_words{1141379330U, 0, 0, 0, 1141379330U, 0, 0, 0, 537135105U, 0, 0, 0}));
}

TEST(engine_test, a_seed_sequence_that_throws_leaves_the_engine_unchanged) {
  // Ten draws in, the engine differs from a newly seeded one, so falling back to some fresh state
  // would not pass for being unchanged.
  engine e(3U);
  (void)drawn_words(e, 10);
  const engine before = e;
  table_sequence failing{{1, 2}, true};
  EXPECT_THROW(e.seed(failing), std::runtime_error);
  EXPECT_EQ(e, before);
}

TEST(engine_test, discard_leaves_the_engine_as_stepping_does) {
  struct discard_case {
    std::size_t drawn_before;
    unsigned long long z;
  };
  // The pairs sit around the 624-word block. From 5 draws, 619 more end exactly on the block's
  // last word and 620 need the next block; {623, 1} and {624, 1} do the same with a single step.
  // The counts of 40000 run through more than 64 blocks.
  const std::vector<discard_case> cases{{0, 0},   {0, 1},   {0, 623}, {0, 624},    {0, 625},   {5, 619},
                                        {5, 620}, {623, 1}, {624, 1}, {100, 5000}, {0, 40000}, {300, 40000}};
  for (const discard_case& c : cases) {
    engine jumped(21U);
    (void)drawn_words(jumped, c.drawn_before);
    engine stepped = jumped;
    jumped.discard(c.z);
    (void)drawn_words(stepped, static_cast<std::size_t>(c.z));
    EXPECT_EQ(jumped, stepped) << c.drawn_before << " then " << c.z;
  }
}

TEST(engine_test, discard_of_any_count_is_the_librarys_jump) {
  // Too many draws to step through, so the library's jump is the reference. The largest count
  // would show a conversion to a narrower or signed type on the way.
  for (const unsigned long long z : {(1ULL << 40U) + 3U, std::numeric_limits<unsigned long long>::max()}) {
    engine e(22U);
    generator g(22U);
    e.discard(z);
    tessalvorin::discard(g, static_cast<std::uint64_t>(z));
    EXPECT_EQ(e.base(), g) << z;
  }
}

TEST(engine_test, equality_is_equality_of_what_they_will_draw) {
  engine a(4U);
  engine b(4U);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  (void)a();
  // Both still have the same seed; being one draw apart is enough to make them unequal.
  EXPECT_NE(a, b);
  (void)b();
  EXPECT_EQ(a, b);
  b.base().seed = 5;  // read by no draw (though part of the state `<<` writes)
  EXPECT_EQ(a, b);
}

TEST(engine_test, engines_are_equal_exactly_when_they_will_draw_the_same_words) {
  const engine by_seed(5489U);
  table_sequence sequence{std::vector<std::uint32_t>(by_seed.base().state.vector_n.begin(),
                                                     by_seed.base().state.vector_n.begin() + 624)};
  const engine by_sequence(sequence);
  EXPECT_FALSE(by_seed.base() == by_sequence.base());  // the seed and word 624 differ
  EXPECT_TRUE(by_seed == by_sequence);

  // A block used up, and the same block regenerated by hand at its start.
  engine drawn(7U);
  drawn.discard(624);
  engine regenerated = drawn;
  (void)regenerated();
  regenerated.base().state.condition = 0;
  EXPECT_TRUE(drawn == regenerated);
  // Of a word already drawn only its top bit still counts.
  engine low_bits = regenerated;
  (void)low_bits();
  engine other_low_bits = low_bits;
  other_low_bits.base().state.vector_n[0] ^= 0x7FFFFFFFU;
  EXPECT_TRUE(low_bits == other_low_bits);
  other_low_bits.base().state.vector_n[0] ^= 0x80000000U;
  EXPECT_FALSE(low_bits == other_low_bits);
  // One word apart.
  engine ahead = drawn;
  (void)ahead();
  EXPECT_FALSE(drawn == ahead);
  EXPECT_TRUE(drawn != ahead);
  // Engines that cannot draw are equal when they fail alike.
  engine a;
  engine b(3U);
  a.base() = generator{};
  b.base() = generator{};
  EXPECT_TRUE(a == b);
  b.base().state.condition = -1;
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(a == drawn);
}

// Writes to a new stream with default formatting, which makes it the reference for the tests that
// change flags or use wide streams.
std::string written(const engine& e) {
  std::ostringstream out;
  out << e;
  return out.str();
}

TEST(engine_test, streams_round_trip_through_the_saved_form) {
  engine a(31U);
  (void)drawn_words(a, 100);
  // Differs from a in seed, keys and position, so reading the two in the wrong order or mixing
  // their fields would show.
  engine b(32U);
  tessalvorin::reset(b.base(), {7, 8, 9});
  (void)drawn_words(b, 900);

  std::ostringstream generator_form;
  generator_form << a.base();
  EXPECT_EQ(written(a), generator_form.str());

  // Flags and fill play no part, and are left as they were.
  std::stringstream both;
  both << std::hex << std::showbase << std::setfill('*') << std::left;
  const std::ios_base::fmtflags flags = both.flags();
  // Nothing separates the two forms, so reading the first must stop exactly at its end for the
  // second to be readable.
  both << a << b;
  EXPECT_EQ(both.str(), written(a) + written(b));
  EXPECT_EQ(both.flags(), flags);
  EXPECT_EQ(both.fill(), '*');

  engine read_a;
  engine read_b;
  // The hex and showbase flags set above are still on, so reading has to ignore them as writing
  // did.
  ASSERT_TRUE(both >> read_a >> read_b);
  EXPECT_EQ(read_a, a);
  EXPECT_EQ(read_b, b);
  // A thousand draws cross into later blocks, so the state behind the current block is tested too.
  // Both sides advance, hence the equality checks come first.
  EXPECT_EQ(drawn_words(read_a, 1000), drawn_words(a, 1000));
  EXPECT_EQ(drawn_words(read_b, 1000), drawn_words(b, 1000));
}

TEST(engine_test, bad_input_sets_failbit_and_leaves_the_engine_unchanged) {
  const std::string whole = written(engine(33U));
  std::ostringstream never_seeded_form;
  // What `<<` writes for an unseeded generator is refused here, although an engine may be
  // constructed from such a generator and then throws when it draws.
  never_seeded_form << generator{};
  const std::vector<std::string> inputs{"", "garbage\n", whole.substr(0, whole.size() / 2),
                                        "tessalvorin-generator 2\n", never_seeded_form.str()};
  for (const std::string& input : inputs) {
    // Three draws in, so an extraction that reseeded the engine on failure would not leave it
    // equal to `before`.
    engine e(34U);
    (void)drawn_words(e, 3);
    const engine before = e;
    std::istringstream in(input);
    in >> e;
    EXPECT_TRUE(in.fail()) << input.substr(0, 40);
    EXPECT_EQ(e, before) << input.substr(0, 40);
  }
}

// ---- The standard's textual representation

// The standard's sequence X(0), X(1), ... from its definition, one word at a
// time: X(k) = f (X(k-1) xor (X(k-1) >> 30)) + k after the seed X(0), then
// X(k+624) = X(k+397) xor A(upper bit of X(k) | lower 31 bits of X(k+1)).
std::vector<std::uint32_t> standard_sequence(std::uint32_t seed, std::size_t count) {
  std::vector<std::uint32_t> x{seed};
  for (std::uint32_t k = 1; k < 624; ++k) {
    x.push_back(1812433253U * (x.back() ^ (x.back() >> 30U)) + k);
  }
  for (std::size_t k = 0; x.size() < count; ++k) {
    const std::uint32_t y = (x[k] & 0x80000000U) | (x[k + 1] & 0x7FFFFFFFU);
    x.push_back(x[k + 397] ^ (y >> 1U) ^ ((y & 1U) != 0 ? 0x9908B0DFU : 0U));
  }
  return x;
}

std::string joined(const std::uint32_t* words) {
  std::string text;
  for (std::size_t i = 0; i < 624; ++i) {
    if (i > 0) {
      text += ' ';
    }
    text += std::to_string(words[i]);
  }
  return text;
}

std::string standard_text(const engine& e) {
  std::ostringstream out;
  tessalvorin::write_standard_text(out, e);
  return out.str();
}

// The engine that `>>` reads from `text`, which must read whole.
engine read_whole(const std::string& text) {
  std::istringstream in(text);
  engine e(1U);
  in >> e;
  EXPECT_FALSE(in.fail()) << text.substr(0, 40);
  EXPECT_TRUE(in.eof()) << text.substr(0, 40);
  return e;
}

// The numbers of a text, as a block used up: what `>>` makes of the text.
generator block_of(const std::string& text) {
  generator g;
  std::istringstream in(text);
  for (std::size_t i = 0; i < 624; ++i) {
    in >> g.state.vector_n.at(i);
  }
  g.state.condition = tessalvorin::block_used_up;
  return g;
}

TEST(engine_test, standard_text_is_the_624_words_before_the_next_draw) {
  const std::vector<std::uint32_t> x = standard_sequence(5489U, 1'000'000 + 624);
  // The words after seeding, then after 1 draw, by the reference and as numbers.
  EXPECT_EQ(std::vector<std::uint32_t>({x[0], x[623], x[1], x[624]}),
            (std::vector<std::uint32_t>{5489U, 79981964U, 1301868182U, 2601187879U}));
  EXPECT_EQ(tessalvorin::temper(x[624]), 3499211612U);  // the first draw
  for (const std::size_t drawn : {0U, 1U, 2U, 227U, 228U, 396U, 397U, 623U, 624U, 625U, 1'000'000U}) {
    engine e;
    e.discard(drawn);
    EXPECT_EQ(standard_text(e), joined(&x[drawn])) << drawn << " drawn";
  }

  // A block regenerated and not yet drawn from: the low 31 bits of the first
  // word are kept by nothing, and written as 0.
  generator regenerated(5489U);
  (void)drawn_words(regenerated, 624);
  tessalvorin::refill(regenerated.state);
  std::vector<std::uint32_t> expected_words(x.begin() + 624, x.begin() + 1248);
  expected_words[0] &= 0x80000000U;
  EXPECT_EQ(standard_text(engine(regenerated)), joined(expected_words.data()));
}

// States every way the library reaches them, with their names.
std::vector<std::pair<std::string, engine>> reached_states() {
  std::vector<std::pair<std::string, engine>> states;
  for (const std::size_t drawn : {0U, 1U, 623U, 624U, 625U, 1'000'000U}) {
    engine e(91U);
    (void)drawn_words(e, drawn);
    states.emplace_back("drawn " + std::to_string(drawn), e);
  }
  std::seed_seq seq{7, 8, 9};
  engine sequenced(seq);
  states.emplace_back("from a seed sequence", sequenced);
  (void)drawn_words(sequenced, 700);
  states.emplace_back("from a seed sequence, 700 drawn", sequenced);
  for (const unsigned long long z : {5ULL, 1'000'003ULL, (1ULL << 40U) + 3U}) {
    engine e(92U);
    e.discard(z);
    states.emplace_back("discarded " + std::to_string(z), e);
  }
  engine keyed(generator({0x123, 0x234, 0x345, 0x456}));
  (void)drawn_words(keyed, 300);
  states.emplace_back("keyed, 300 drawn", keyed);
  generator regenerated(93U);
  (void)drawn_words(regenerated, 624);
  tessalvorin::refill(regenerated.state);
  states.emplace_back("regenerated, none drawn", engine(regenerated));
  // Any block serves where it is used up: it is the text.
  generator written(94U);
  std::iota(written.state.vector_n.begin(), written.state.vector_n.end(), 0xFFFFFD00U);
  states.emplace_back("words written, used up", engine(written));
  written.state.condition = 700;
  states.emplace_back("words written, condition above the block", engine(written));
  return states;
}

TEST(engine_test, standard_text_reads_back_to_the_same_sequence) {
  for (auto& [name, e] : reached_states()) {
    const std::string text = standard_text(e);
    engine read = read_whole(text);
    EXPECT_EQ(read.base(), block_of(text)) << name;
    EXPECT_EQ(read, e) << name;
    EXPECT_EQ(drawn_words(read, 2000), drawn_words(e, 2000)) << name;
  }
}

TEST(engine_test, standard_text_and_saved_form_follow_one_another_in_a_stream) {
  engine a(95U);
  (void)drawn_words(a, 10);
  engine b(96U);
  (void)drawn_words(b, 20);
  std::stringstream both;
  both << std::hex << std::showbase << std::setfill('*');
  const std::ios_base::fmtflags flags = both.flags();
  tessalvorin::write_standard_text(both, a) << '\n';
  both << b;
  tessalvorin::write_standard_text(both, b);
  both << " after";
  EXPECT_EQ(both.str(), standard_text(a) + '\n' + written(b) + standard_text(b) + " after");
  EXPECT_EQ(both.flags(), flags);
  EXPECT_EQ(both.fill(), '*');

  engine read_a;
  engine read_saved;
  engine read_b;
  ASSERT_TRUE(both >> read_a >> read_saved >> read_b);
  EXPECT_EQ(read_a, a);
  EXPECT_EQ(read_saved.base(), b.base());
  EXPECT_EQ(read_b, b);
  std::string rest;
  EXPECT_TRUE(both >> rest);
  EXPECT_EQ(rest, "after");
}

TEST(engine_test, standard_text_reads_numbers_apart_by_any_white_space) {
  const std::string text = standard_text(engine(97U));
  std::string spaced = text;
  std::size_t blanks = 0;
  for (char& c : spaced) {
    if (c == ' ') {
      c = "\n\t\r\v\f "[blanks++ % 6];
    }
  }
  spaced.replace(spaced.find('\n'), 1, " \r\n\t  ");
  const engine expected = read_whole(text);
  EXPECT_EQ(read_whole(spaced).base(), expected.base());
  EXPECT_EQ(read_whole("  \n" + text).base(), expected.base());
  EXPECT_EQ(read_whole("000" + text).base(), expected.base());  // leading zeros, as the standard reads them
  // The largest word, and a state alive only by the top bit of its first word.
  std::string extremes = "4294967295";
  for (int i = 1; i < 624; ++i) {
    extremes += " 0";
  }
  EXPECT_EQ(read_whole(extremes).base().state.vector_n[0], 0xFFFFFFFFU);
  EXPECT_EQ(read_whole("2147483648" + extremes.substr(10)).base().state.vector_n[0], 0x80000000U);
}

TEST(engine_test, bad_standard_text_sets_failbit_and_leaves_the_engine_unchanged) {
  const std::string text = standard_text(engine(98U));
  const std::size_t last = text.rfind(' ');
  const std::size_t second = text.find(' ') + 1;
  std::string zeros = "0";
  for (int i = 1; i < 624; ++i) {
    zeros += " 0";
  }
  struct bad_text {
    const char* why;
    std::string input;
    bool ends;
  };
  const std::vector<bad_text> inputs{
      {"623 numbers", text.substr(0, last), true},
      {"623 numbers and a blank", text.substr(0, last + 1), true},
      {"623 numbers, then garbage", text.substr(0, last + 1) + "x1", false},
      {"a number of 2^32", "4294967296" + text.substr(text.find(' ')), false},
      {"a number far above",
       text.substr(0, second) + "99999999999999999999" + text.substr(text.find(' ', second)), false},
      {"a plus sign", text.substr(0, second) + '+' + text.substr(second), false},
      {"a minus sign", text.substr(0, second) + '-' + text.substr(second), false},
      {"a leading plus sign", '+' + text, false},
      {"a comma between", text.substr(0, second - 1) + ',' + text.substr(second), false},
      {"a hexadecimal number", text.substr(0, second) + "0x1F" + text.substr(text.find(' ', second)), false},
      {"all zero", zeros, true},
      {"only the low bits of the first word", "2147483647" + zeros.substr(1), true},
  };
  for (const bad_text& c : inputs) {
    engine e(99U);
    (void)drawn_words(e, 3);
    const engine before = e;
    std::istringstream in(c.input);
    in >> e;
    EXPECT_TRUE(in.fail()) << c.why;
    EXPECT_EQ(in.eof(), c.ends) << c.why;
    EXPECT_EQ(e.base(), before.base()) << c.why;
  }
}

TEST(engine_test, standard_text_is_written_only_for_the_states_of_a_sequence) {
  expect_failure<tessalvorin::PROBLEME>(
      [] { (void)standard_text(engine(generator{})); },
      "tessalvorin::write_standard_text draw from a never-seeded generator");
  engine negative;
  negative.base().state.condition = -1;
  expect_check_failure([&negative] { (void)standard_text(negative); }, tessalvorin::check::index,
                       "tessalvorin::write_standard_text index check failed");
  // Words written by hand where the next draw reads from the block: no 624
  // words of the sequence lead to them.
  engine written(100U);
  (void)drawn_words(written, 5);
  written.base().state.vector_n[0] ^= 1U;
  std::ostringstream out;
  expect_check_failure(
      [&] { tessalvorin::write_standard_text(out, written); }, tessalvorin::check::range,
      "tessalvorin::write_standard_text: the state block is not one the twist makes (word 623 "
      "does not follow from words 0 and 396): no words lead to its draws");
  EXPECT_TRUE(out.str().empty());
}

TEST(engine_test, the_library_works_on_the_engines_generator) {
  engine filled(41U);
  engine stepped(41U);
  // 1500 words run past two block ends, at 624 and 1248.
  std::vector<std::uint32_t> out(1500);
  tessalvorin::fill_words(filled.base(), out);
  EXPECT_EQ(out, drawn_words(stepped, out.size()));
  EXPECT_EQ(filled, stepped);
  const engine& constant = filled;
  // Compares addresses: the const overload of base() must give the engine's own generator and not
  // a copy.
  EXPECT_EQ(&constant.base(), &filled.base());
}

TEST(engine_test, moved_from_engine_refuses_to_draw_until_seeded) {
  engine source(42U);
  engine taken(std::move(source));
  EXPECT_EQ(taken, engine(42U));
  // The source throws instead of repeating words that `taken` will also draw. Seeding it is enough
  // to make it usable again.
  EXPECT_THROW((void)source(), tessalvorin::PROBLEME);  // NOLINT(bugprone-use-after-move)
  source.seed();
  EXPECT_EQ(source, engine());
}

// The adaptors against the standard's definitions of them, over this library's words.
TEST(engine_test, discard_block_adaptor_keeps_the_first_words_of_each_block) {
  std::discard_block_engine<engine, 223, 23> adapted(51U);
  generator g(51U);
  std::vector<std::uint32_t> expected_words;
  // Twenty blocks of 223 words, the first 23 of each kept, make 460 expected words. The other 200
  // of each block are still drawn from g, as the adaptor skips them in its engine.
  for (int block = 0; block < 20; ++block) {
    const std::vector<std::uint32_t> words = drawn_words(g, 223);
    expected_words.insert(expected_words.end(), words.begin(), words.begin() + 23);
  }
  std::vector<std::uint32_t> got(expected_words.size());
  std::generate(got.begin(), got.end(), [&adapted] { return adapted(); });
  EXPECT_EQ(got, expected_words);
  std::seed_seq seq{5, 6};
  const std::discard_block_engine<engine, 223, 23> seeded_by_sequence(seq);
  EXPECT_EQ(seeded_by_sequence.base(), engine(seq));
}

TEST(engine_test, independent_bits_adaptor_joins_words) {
  std::independent_bits_engine<engine, 64, std::uint64_t> wide(52U);
  std::independent_bits_engine<engine, 8, unsigned short> narrow(52U);
  generator g(52U);
  for (int i = 0; i < 1000; ++i) {
    // The first word drawn is the high half. Two separate statements fix that order, which two
    // calls within one expression would not.
    const std::uint64_t high = tessalvorin::next_word(g);
    const std::uint64_t low = tessalvorin::next_word(g);
    ASSERT_EQ(wide(), (high << 32U) | low) << i;
  }
  // The loop above took 2000 words from g, while `narrow` has its own engine that has not drawn
  // yet, so g goes back to the start.
  g = generator(52U);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(narrow(), tessalvorin::next_word(g) & 0xFFU) << i;
  }
}

TEST(engine_test, shuffle_order_adaptor_picks_from_its_table) {
  constexpr std::size_t k = 256;
  std::shuffle_order_engine<engine, k> shuffled(53U);
  // The standard's algorithm: V from the first k words, Y the next; each call
  // takes j = floor(k (Y - min) / (max - min + 1)), returns Y = V[j] and refills V[j].
  generator g(53U);
  // The table must be filled before y is drawn, and both before the first call, as the adaptor's
  // constructor does.
  std::vector<std::uint32_t> table = drawn_words(g, k);
  std::uint32_t y = tessalvorin::next_word(g);
  for (int i = 0; i < 5000; ++i) {
    // max - min + 1 is 2^32, so the division is a shift. The product needs 64 bits: for y =
    // 0x80000000 it is 256 * 2^31 = 2^39, and the shift gives j = 128.
    const auto j = static_cast<std::size_t>((std::uint64_t{k} * y) >> 32U);
    // The entry is read out before the next line overwrites it, and this y also picks the entry
    // for the following call.
    y = table[j];
    table[j] = tessalvorin::next_word(g);
    ASSERT_EQ(shuffled(), y) << i;
  }
}

TEST(engine_test, standard_distributions_draw_as_over_the_generator) {
  // One set for each source: a distribution may keep a value it has drawn.
  struct distributions {
    std::uniform_int_distribution<int> die{1, 6};
    std::normal_distribution<double> normal{0.0, 1.0};
    std::binomial_distribution<int> binomial{40, 0.3};
  };
  engine e(54U);
  generator g(54U);
  distributions over_e;
  distributions over_g;
  for (int i = 0; i < 2000; ++i) {
    ASSERT_EQ(over_e.die(e), over_g.die(g)) << i;
    // Bit for bit: the same words in the same order.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(std::generate_canonical<double, 53>(e)),
              std::bit_cast<std::uint64_t>(std::generate_canonical<double, 53>(g)))
        << i;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(over_e.normal(e)), std::bit_cast<std::uint64_t>(over_g.normal(g)))
        << i;
    ASSERT_EQ(over_e.binomial(e), over_g.binomial(g)) << i;
  }
  // Equal values alone could hide a different number of words drawn; equal final states rule that
  // out.
  EXPECT_EQ(e.base(), g);
}

// Seeds as wide as the standard engine's result_type (std::uint_fast32_t)
// seed by their low 32 bits, as the standard's seeding does.
TEST(engine_test, a_seed_wider_than_a_word_seeds_by_its_low_32_bits) {
  const std::uint_fast32_t narrow = 5489U;
  EXPECT_EQ(engine(narrow), engine());
  if constexpr (std::numeric_limits<std::uint_fast32_t>::digits > 32) {
    // The low 32 bits are 5489, the default seed, with other bits set above them. This can be
    // tested only where uint_fast32_t is wider than 32 bits.
    const std::uint_fast32_t wide = (std::uint_fast32_t{0xABCDU} << 32U) | 5489U;
    EXPECT_EQ(engine(wide), engine());
    engine e(1U);
    e.seed(wide);
    EXPECT_EQ(e, engine());
  }
}

TEST(engine_test, an_engine_made_of_a_generator_takes_it_as_it_is) {
  generator g(61U);
  // Keys and 700 draws put g inside its second block, so a constructor that reseeded or started a
  // new block would fail the comparison.
  tessalvorin::reset(g, {4, 5, 6});
  (void)drawn_words(g, 700);
  const engine e(g);
  EXPECT_EQ(e.base(), g);
  // Construction accepts an unseeded generator; the refusal comes with the first draw.
  engine never(generator{});
  EXPECT_THROW((void)never(), tessalvorin::PROBLEME);
}

// What an operation gives, as text: each result's words and values bit for
// bit, and a generator or engine it returns as its saved form.
std::string image(const generator& g) {
  std::ostringstream out;
  tessalvorin::save(g, out);
  return out.str();
}
// The prefix records that the result was an engine; as_generators takes it off again before the
// two texts are compared.
std::string image(const engine& e) { return "engine " + image(e.base()); }
// Only containers of integers are taken, so floating-point results have to be turned into their
// bits first. The space after each word keeps 1, 23 apart from 12, 3.
template <typename Words>
requires std::is_integral_v<typename Words::value_type> std::string image(const Words& words) {
  std::string text;
  for (const auto word : words) {
    text += std::to_string(word) + ' ';
  }
  return text;
}
std::string image(double value) { return std::to_string(std::bit_cast<std::uint64_t>(value)); }
std::string image(float value) { return std::to_string(std::bit_cast<std::uint32_t>(value)); }
std::string image(std::uint64_t word) { return std::to_string(word); }
std::string image(std::uint32_t word) { return std::to_string(word); }

// An engine's result returned where a generator's is: `stream` of an engine is an engine.
std::string as_generators(const std::string& text) {
  // 7 is the length of "engine " with its space, so the two must change together.
  return text.starts_with("engine ") ? text.substr(7) : text;
}

// One library call in two forms. Each returns its result as text, or an empty string when the
// call's only effect is on the state, which the test compares separately.
struct operation {
  const char* name;
  std::function<std::string(engine&)> on_engine;
  std::function<std::string(generator&)> on_generator;
};

// One expression for both kinds of argument.
template <typename Expression>
operation both(const char* name, Expression expression) {
  // The generic lambda is copied into both functions and instantiated once with engine& and once
  // with generator&, so a call that lacks an overload for either fails to compile.
  return {name, [expression](engine& e) { return expression(e); },
          [expression](generator& g) { return expression(g); }};
}

std::vector<operation> operations() {
  using namespace tessalvorin;  // NOLINT(google-build-using-namespace): the overloads as a caller finds them
  return {
    both("next_word", [](auto& x) { return image(next_word(x)); }),
        both("mersenne_twister", [](auto& x) { return image(mersenne_twister(x)); }),
        both("next_double", [](auto& x) { return image(next_double(x)); }),
        both("next_word_64", [](auto& x) { return image(next_word_64(x)); }),
        both("uniform_below",
             [](auto& x) { return image(uniform_below(x, 6)) + image(uniform_below(x, 0x80000001U)); }),
        both("fill_words",
             [](auto& x) {
               // The test starts 500 words into a block, so these 1000 run past two block ends.
               std::vector<std::uint32_t> out(1000);
               fill_words(x, out);
               return image(out);
             }),
        both("fill_reals",
             [](auto& x) {
               std::vector<float> out(700);
               fill_reals(x, out);
               std::vector<std::uint32_t> bits(out.size());
               std::transform(out.begin(), out.end(), bits.begin(),
                              [](float v) { return std::bit_cast<std::uint32_t>(v); });
               return image(bits);
             }),
        both("discard 64-bit",
             [](auto& x) {
               discard(x, std::uint64_t{1'000'003});
               return std::string();
             }),
        both("discard draw_count",
             [](auto& x) {
               discard(x, draw_count(1, 5));
               return std::string();
             }),
#if defined(__SIZEOF_INT128__)
        both("discard 128-bit",
             [](auto& x) {
               // 2^70 + 9 does not fit in 64 bits, so a count cut down on its way to the jump
               // would leave another state.
               discard(x, (uint128{1} << 70U) + 9U);
               return std::string();
             }),
#endif
        both("stream", [](auto& x) { return image(stream(x, 3)); }),
        both("stride_jump",
             [](auto& x) {
               const stride_jump jump;
               jump(x);
               return std::string();
             }),
        both("init_by_seed",
             [](auto& x) {
               init_by_seed(x);
               return std::string();
             }),
        both("init_by_keys",
             [](auto& x) {
               init_by_keys(x);
               return std::string();
             }),
        both("reset with a key vector",
             [](auto& x) {
               // `vector` is tessalvorin's, found through the using-directive above; the standard
               // one is written with std:: throughout this function.
               reset(x, std::make_unique<vector>(vector{9, 8, 7}));
               return std::string();
             }),
        both("reset with a span",
             [](auto& x) {
               const std::array<std::uint32_t, 3> key{1, 2, 3};
               reset(x, std::span<const std::uint32_t>(key));
               return std::string();
             }),
        both("reset with a list",
             [](auto& x) {
               reset(x, {5, 6});
               return std::string();
             }),
        both("save", [](auto& x) {
          std::ostringstream out;
          save(x, out);
          return out.str();
        }),
  };
}

TEST(engine_test, every_operation_on_a_generator_takes_an_engine_alike) {
  for (const operation& op : operations()) {
    SCOPED_TRACE(op.name);
    // Mid-block, with a key vector, so that every field counts.
    generator g(71U);
    tessalvorin::reset(g, {3, 1, 4, 1, 5});
    (void)drawn_words(g, 500);
    // The engine is made from g after its 500 draws, so both sides start from the same state. A
    // new pair is made for each operation, and none depends on those listed before it.
    engine e(g);
    const std::string from_engine = op.on_engine(e);
    const std::string from_generator = op.on_generator(g);
    EXPECT_EQ(as_generators(from_engine), from_generator);
    EXPECT_EQ(e.base(), g);
    // Comes after the state comparison because it moves both sides on.
    EXPECT_EQ(drawn_words(e, 3), drawn_words(g, 3));
  }
  static_assert(std::is_same_v<decltype(tessalvorin::stream(std::declval<const engine&>(), 1)), engine>);
}

TEST(engine_test, failures_on_an_engine_are_the_generators) {
  engine never(generator{});
  EXPECT_THROW((void)tessalvorin::next_double(never), tessalvorin::PROBLEME);
  EXPECT_THROW(tessalvorin::discard(never, 5), tessalvorin::PROBLEME);
  std::array<std::uint32_t, 3> out{};
  EXPECT_THROW(tessalvorin::fill_words(never, out), tessalvorin::PROBLEME);
  // None of the three refused calls may have changed the unseeded state.
  EXPECT_EQ(never.base(), generator{});
  engine e;
  EXPECT_THROW((void)tessalvorin::uniform_below(e, 0), tessalvorin::constraint_error);
  EXPECT_THROW(tessalvorin::reset(e, std::span<const std::uint32_t>()), tessalvorin::constraint_error);
  // This is the default seed's first word, so the two calls refused for their arguments neither
  // drew a word nor reset the engine.
  EXPECT_EQ(e(), 3499211612U);
}

// Converts one char to one wchar_t, so positions in the narrow text hold in the wide one too. That
// is right for the plain ASCII of the saved form.
std::wstring widened(const std::string& text) { return {text.begin(), text.end()}; }

TEST(engine_test, wide_streams_carry_the_same_text_widened) {
  engine a(81U);
  (void)drawn_words(a, 100);
  engine b(82U);
  tessalvorin::reset(b.base(), {7, 8, 9});
  std::wstringstream both;
  both << std::hex << std::setfill(L'*');
  both << a << b;
  EXPECT_EQ(both.str(), widened(written(a) + written(b)));
  EXPECT_EQ(both.fill(), L'*');

  // Appended only after str() has been compared, to show where the second extraction stops.
  both << L"after";
  engine read_a;
  engine read_b;
  ASSERT_TRUE(both >> read_a >> read_b);
  EXPECT_EQ(read_a, a);
  EXPECT_EQ(read_b, b);
  // Extraction stops after the form's last line feed.
  std::wstring rest;
  both >> rest;
  EXPECT_EQ(rest, L"after");

  // Leading white space is skipped, as formatted extraction normally does.
  std::wistringstream spaced(L"\n  " + widened(written(a)));
  engine skipped;
  EXPECT_TRUE(spaced >> skipped);
  EXPECT_EQ(skipped, a);
}

TEST(engine_test, bad_wide_input_sets_failbit_and_leaves_the_engine_unchanged) {
  const std::string whole = written(engine(83U));
  std::wstring foreign_digit = widened(whole);
  // The index is found in the narrow text and used in the wide one. The character is a digit in
  // Unicode but not one of 0 to 9, so a reader that went by character class, or cut it down to a
  // char, could take it for a number.
  foreign_digit[whole.find('\n') + 1] = L'\u0661';  // ARABIC-INDIC DIGIT ONE for the condition's first digit
  // The flag says whether eofbit is expected too: empty or cut-off text runs out while more is
  // wanted, while text that is wrong stops the reading before the end is reached.
  const std::vector<std::pair<std::wstring, bool>> inputs{
      {L"", true},
      {L"garbage\n", false},
      {widened(whole.substr(0, whole.size() / 2)), true},
      {L"tessalvorin-generator 2\n", false},
      {foreign_digit, false},
  };
  for (const auto& [input, ends] : inputs) {
    engine e(84U);
    const engine before = e;
    std::wistringstream in(input);
    in >> e;
    EXPECT_TRUE(in.fail()) << input.size();
    EXPECT_EQ(in.eof(), ends) << input.size();
    EXPECT_EQ(e, before) << input.size();
  }
}

TEST(engine_test, wide_streams_carry_the_standard_text_widened) {
  engine e(101U);
  (void)drawn_words(e, 50);
  std::wstringstream wide;
  tessalvorin::write_standard_text(wide, e);
  EXPECT_EQ(wide.str(), widened(standard_text(e)));
  wide << L" after";
  engine read;
  ASSERT_TRUE(wide >> read);
  EXPECT_EQ(read, e);
  std::wstring rest;
  wide >> rest;
  EXPECT_EQ(rest, L"after");

  std::wstring foreign_digit = widened(standard_text(e));
  foreign_digit[foreign_digit.find(L' ') + 1] = L'\u0661';  // ARABIC-INDIC DIGIT ONE
  engine unchanged(102U);
  std::wistringstream bad(foreign_digit);
  bad >> unchanged;
  EXPECT_TRUE(bad.fail());
  EXPECT_EQ(unchanged, engine(102U));
  std::wistringstream whole(widened(standard_text(e)));
  EXPECT_TRUE(whole >> unchanged);
  EXPECT_TRUE(whole.eof());
  EXPECT_EQ(unchanged, e);
}

TEST(engine_test, a_key_from_entropy_repeats_its_run) {
  const tessalvorin::seed_key key = tessalvorin::seed_key::from_entropy();
  // Built from the words alone, as when they are read back from a log, so nothing else in `key`
  // may be needed to repeat the run.
  const tessalvorin::seed_key logged{key.words};
  engine first = key.seeded_engine();
  engine again = logged.seeded_engine();
  generator g = logged.seeded_generator();
  EXPECT_EQ(first, again);
  // Drawn after the comparison above, since `first` moves on. 2000 words reach into a fourth
  // block.
  const std::vector<std::uint32_t> words = drawn_words(first, 2000);
  EXPECT_EQ(drawn_words(again, 2000), words);
  EXPECT_EQ(drawn_words(g, 2000), words);
  // Ties the key to ordinary seeding by key vector: its words passed to the generator's
  // constructor give the same state.
  EXPECT_EQ(logged.seeded_generator(), generator(std::span<const std::uint32_t>(key.words)));
  // 256 bits each: two keys drawn are never the same.
  EXPECT_NE(tessalvorin::seed_key::from_entropy(), key);
}

// What a refused form leaves in a wide stream is what it leaves in a narrow
// one: the reader stops at the same character, which stays to be read.
TEST(engine_test, a_refused_form_leaves_the_same_text_in_wide_and_narrow_streams) {
  const std::string whole = written(engine(85U));
  std::string bad_digit = whole;
  bad_digit[whole.find('\n') + 1] = 'x';
  for (const std::string& input :
       {std::string("garbage\nafter"), std::string("tessalvorin-generator 2\nafter"), bad_digit + "after",
        std::string("  tessalvorin-generator 1\n-5 x")}) {
    SCOPED_TRACE(input.substr(0, 40));
    engine narrow_target(86U);
    engine wide_target(86U);
    std::istringstream narrow(input);
    std::wistringstream wide(widened(input));
    narrow >> narrow_target;
    wide >> wide_target;
    ASSERT_TRUE(narrow.fail());
    ASSERT_TRUE(wide.fail());
    narrow.clear();
    wide.clear();
    const std::string narrow_rest{std::istreambuf_iterator<char>(narrow), std::istreambuf_iterator<char>()};
    const std::wstring wide_rest{std::istreambuf_iterator<wchar_t>(wide),
                                 std::istreambuf_iterator<wchar_t>()};
    EXPECT_FALSE(narrow_rest.empty());
    EXPECT_TRUE(wide_rest == widened(narrow_rest)) << narrow_rest.substr(0, 40);
  }
}

// Every bit of every word comes from the device: over 64 keys each bit of
// each of the eight words is set in one and clear in another (a bit that
// never changed would show 2^-63 of the time).
TEST(engine_test, a_key_from_entropy_takes_all_32_bits_of_each_word) {
  std::array<std::uint32_t, tessalvorin::seed_key::word_count> ones{};
  std::array<std::uint32_t, tessalvorin::seed_key::word_count> zeros{};
  for (int k = 0; k < 64; ++k) {
    const tessalvorin::seed_key key = tessalvorin::seed_key::from_entropy();
    for (std::size_t i = 0; i < key.words.size(); ++i) {
      ones.at(i) |= key.words.at(i);
      zeros.at(i) |= ~key.words.at(i);
    }
  }
  for (std::size_t i = 0; i < ones.size(); ++i) {
    EXPECT_EQ(ones.at(i), 0xFFFFFFFFU) << i;
    EXPECT_EQ(zeros.at(i), 0xFFFFFFFFU) << i;
  }
}

// A keyed engine seeded again, by a seed sequence or a value, keeps no key:
// its generator's keys and its saved form are those of an engine never keyed.
TEST(engine_test, seeding_a_keyed_engine_again_drops_its_keys) {
  const tessalvorin::seed_key key{{1U, 2U, 3U, 4U, 5U, 6U, 7U, 8U}};
  engine by_sequence = key.seeded_engine();
  ASSERT_NE(by_sequence.base().keys, nullptr);
  std::seed_seq q{3U, 1U, 4U};
  by_sequence.seed(q);
  std::seed_seq same{3U, 1U, 4U};
  const engine never_keyed(same);
  EXPECT_EQ(by_sequence.base().keys, nullptr);
  EXPECT_EQ(by_sequence.base(), never_keyed.base());
  EXPECT_EQ(written(by_sequence), written(never_keyed));
  engine by_value = key.seeded_engine();
  by_value.seed(77U);
  EXPECT_EQ(by_value.base().keys, nullptr);
  EXPECT_EQ(written(by_value), written(engine(77U)));
}

}  // namespace
