#include <tessalvorin/engine.hpp>
#include <tessalvorin/fill.hpp>
#include <tessalvorin/jump.hpp>
#include <tessalvorin/state_io.hpp>

#include "draws.hpp"
#include "expected.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iomanip>
#include <ios>
#include <istream>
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
// unsigned long long, and os, is streams.
template <typename E>
concept random_number_engine = std::uniform_random_bit_generator<E> && std::default_initializable<E> &&
    std::copy_constructible<E> && std::is_copy_assignable_v<E> &&
    std::constructible_from<E, typename E::result_type> && std::constructible_from<E, std::seed_seq&> &&
    requires(E& v, const E& x, const E& y, typename E::result_type s, std::seed_seq& q, unsigned long long z,
             std::ostream& os, std::istream& is) {
  { v.seed() } -> std::same_as<void>;
  { v.seed(s) } -> std::same_as<void>;
  { v.seed(q) } -> std::same_as<void>;
  { v() } -> std::same_as<typename E::result_type>;
  { v.discard(z) } -> std::same_as<void>;
  { x == y } -> std::same_as<bool>;
  { x != y } -> std::same_as<bool>;
  { os << x } -> std::same_as<std::ostream&>;
  { is >> v } -> std::same_as<std::istream&>;
};
static_assert(random_number_engine<engine>);
static_assert(std::is_same_v<engine::result_type, std::uint32_t>);
static_assert(engine::min() == 0 && engine::max() == 0xFFFFFFFFU);
// The seeding constructors are explicit, and integers of every kind seed by value.
static_assert(!std::is_convertible_v<std::uint32_t, engine> &&
              !std::is_convertible_v<std::seed_seq&, engine>);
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
  out.push_back(copy == seeded ? copy() : 0U);
  return out;
}

TEST(engine_test, draws_the_standard_engines_sequence) {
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
  place_words words;
};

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
    std::seed_seq seq(c.seeds.begin(), c.seeds.end());
    engine constructed(seq);
    engine reseeded(99U);
    tessalvorin::reset(reseeded.base(), {4, 5});
    (void)drawn_words(reseeded, 5);
    reseeded.seed(seq);
    EXPECT_EQ(reseeded, constructed) << c.seeds.size() << " seeds";
    EXPECT_EQ(words_at_places(constructed), c.words) << c.seeds.size() << " seeds";
  }
}

// A seed sequence that hands out given words; throws on demand.
struct table_sequence {
  using result_type = std::uint32_t;
  std::vector<std::uint32_t> words;
  bool fail = false;
  template <typename It>
  void generate(It first, It last) {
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
    std::vector<std::uint32_t> generated;
    std::uint32_t word_0;  // after the check of a dead state
  };
  std::vector<std::uint32_t> last_word_set(624, 0);
  last_word_set[623] = 1;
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
    expected_block.resize(624, 0);
    expected_block[0] = c.word_0;
    const std::vector<std::uint32_t> block(e.base().state.vector_n.begin(),
                                           e.base().state.vector_n.begin() + 624);
    EXPECT_EQ(block, expected_block) << "first word " << (c.generated.empty() ? 0 : c.generated[0]);
    EXPECT_EQ(e.base().state.vector_n[624], 0U);
    EXPECT_EQ(e.base().state.condition, tessalvorin::block_used_up);
    EXPECT_EQ(e.base().seed, tessalvorin::default_seed);
    EXPECT_EQ(e.base().keys, nullptr);
  }
  // The revived state draws what the standard's does (tools/seed_sequence_golden.py).
  table_sequence zeros{};
  engine revived(zeros);
  EXPECT_EQ(words_at_places(revived),
            (place_words{1141379330U, 0, 0, 0, 1141379330U, 0, 0, 0, 537135105U, 0, 0, 0}));
}

TEST(engine_test, a_seed_sequence_that_throws_leaves_the_engine_unchanged) {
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
  EXPECT_NE(a, b);
  (void)b();
  EXPECT_EQ(a, b);
  b.base().seed = 5;  // read by no draw (though part of the state `<<` writes)
  EXPECT_EQ(a, b);
}

std::string written(const engine& e) {
  std::ostringstream out;
  out << e;
  return out.str();
}

TEST(engine_test, streams_round_trip_through_the_saved_form) {
  engine a(31U);
  (void)drawn_words(a, 100);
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
  both << a << b;
  EXPECT_EQ(both.str(), written(a) + written(b));
  EXPECT_EQ(both.flags(), flags);
  EXPECT_EQ(both.fill(), '*');

  engine read_a;
  engine read_b;
  ASSERT_TRUE(both >> read_a >> read_b);
  EXPECT_EQ(read_a, a);
  EXPECT_EQ(read_b, b);
  EXPECT_EQ(drawn_words(read_a, 1000), drawn_words(a, 1000));
  EXPECT_EQ(drawn_words(read_b, 1000), drawn_words(b, 1000));
}

TEST(engine_test, bad_input_sets_failbit_and_leaves_the_engine_unchanged) {
  const std::string whole = written(engine(33U));
  std::ostringstream never_seeded_form;
  never_seeded_form << generator{};
  const std::vector<std::string> inputs{"", "garbage\n", whole.substr(0, whole.size() / 2),
                                        "tessalvorin-generator 2\n", never_seeded_form.str()};
  for (const std::string& input : inputs) {
    engine e(34U);
    (void)drawn_words(e, 3);
    const engine before = e;
    std::istringstream in(input);
    in >> e;
    EXPECT_TRUE(in.fail()) << input.substr(0, 40);
    EXPECT_EQ(e, before) << input.substr(0, 40);
  }
}

TEST(engine_test, the_library_works_on_the_engines_generator) {
  engine filled(41U);
  engine stepped(41U);
  std::vector<std::uint32_t> out(1500);
  tessalvorin::fill_words(filled.base(), out);
  EXPECT_EQ(out, drawn_words(stepped, out.size()));
  EXPECT_EQ(filled, stepped);
  const engine& constant = filled;
  EXPECT_EQ(&constant.base(), &filled.base());
}

TEST(engine_test, moved_from_engine_refuses_to_draw_until_seeded) {
  engine source(42U);
  engine taken(std::move(source));
  EXPECT_EQ(taken, engine(42U));
  EXPECT_THROW((void)source(), tessalvorin::PROBLEME);  // NOLINT(bugprone-use-after-move)
  source.seed();
  EXPECT_EQ(source, engine());
}

// The adaptors against the standard's definitions of them, over this library's words.
TEST(engine_test, discard_block_adaptor_keeps_the_first_words_of_each_block) {
  std::discard_block_engine<engine, 223, 23> adapted(51U);
  generator g(51U);
  std::vector<std::uint32_t> expected_words;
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
    const std::uint64_t high = tessalvorin::next_word(g);
    const std::uint64_t low = tessalvorin::next_word(g);
    ASSERT_EQ(wide(), (high << 32U) | low) << i;
  }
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
  std::vector<std::uint32_t> table = drawn_words(g, k);
  std::uint32_t y = tessalvorin::next_word(g);
  for (int i = 0; i < 5000; ++i) {
    const auto j = static_cast<std::size_t>((std::uint64_t{k} * y) >> 32U);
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
  EXPECT_EQ(e.base(), g);
}

}  // namespace
