// SPDX-License-Identifier: MIT
#include <tessalvorin/mt19937_64.hpp>

#include "expect_failure.hpp"
#include "mt19937_64_golden.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <ios>
#include <istream>
#include <limits>
#include <random>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using tessalvorin::mt19937_64;
using state_words = std::array<std::uint64_t, mt19937_64::state_size>;

// The expressions the standard asks of a random number engine E (for char streams).
template <typename E>
concept random_number_engine = std::uniform_random_bit_generator<E> && std::default_initializable<E> &&
    std::copy_constructible<E> && std::is_copy_assignable_v<E> &&
    std::constructible_from<E, typename E::result_type> && std::constructible_from<E, std::seed_seq&> &&
    requires(E& v, const E& x, const E& y, typename E::result_type s, std::seed_seq& q,
             unsigned long long z) {
  { v.seed() } -> std::same_as<void>;
  { v.seed(s) } -> std::same_as<void>;
  { v.seed(q) } -> std::same_as<void>;
  { v() } -> std::same_as<typename E::result_type>;
  { v.discard(z) } -> std::same_as<void>;
  { x == y } -> std::same_as<bool>;
  { x != y } -> std::same_as<bool>;
};
static_assert(random_number_engine<mt19937_64>);
static_assert(std::is_same_v<mt19937_64::result_type, std::uint_fast64_t>);
// Both single-argument constructors are explicit: the concept shows that they exist, and this
// shows that an integer or a seed sequence passed where an engine is expected does not turn into
// one.
static_assert(!std::is_convertible_v<std::uint64_t, mt19937_64> &&
              !std::is_convertible_v<std::seed_seq&, mt19937_64>);

// The standard's parameters of mt19937_64, with the standard's types.
static_assert(mt19937_64::word_size == 64 && mt19937_64::state_size == 312 && mt19937_64::shift_size == 156 &&
              mt19937_64::mask_bits == 31 && mt19937_64::tempering_u == 29 && mt19937_64::tempering_s == 17 &&
              mt19937_64::tempering_t == 37 && mt19937_64::tempering_l == 43);
// Comparing values converts between integer types and would not notice a wrong one, so the
// declared types are compared as well.
static_assert(std::is_same_v<decltype(mt19937_64::word_size), const std::size_t> &&
              std::is_same_v<decltype(mt19937_64::xor_mask), const std::uint_fast64_t>);
static_assert(mt19937_64::xor_mask == 0xB5026F5AA96619E9U && mt19937_64::tempering_d == 0x5555555555555555U &&
              mt19937_64::tempering_b == 0x71D67FFFEDA60000U &&
              mt19937_64::tempering_c == 0xFFF7EEE000000000U &&
              mt19937_64::initialization_multiplier == 6364136223846793005U &&
              mt19937_64::default_seed == 5489U);
static_assert(mt19937_64::min() == 0 && mt19937_64::max() == std::numeric_limits<std::uint64_t>::max());

using mt19937_64_golden::draws_at_places;

// The standard names this one draw as its conformance check. It lies in the 33rd block of 312 (32
// * 312 = 9984), so an error in an earlier refill has had time to spread into it.
TEST(mt19937_64_test, the_ten_thousandth_draw_of_a_default_engine_is_the_standards) {
  mt19937_64 e;
  mt19937_64::result_type last = 0;
  for (int i = 0; i < 10000; ++i) {
    last = e();
  }
  EXPECT_EQ(last, mt19937_64_golden::ten_thousandth);
}

TEST(mt19937_64_test, seeding_by_value_gives_the_standards_words) {
  for (const mt19937_64_golden::seed_case& c : mt19937_64_golden::seed_cases) {
    mt19937_64 constructed(c.seed);
    EXPECT_EQ(draws_at_places(constructed), c.words) << "seed " << c.seed;
    // This engine has another seed and one draw behind it, so seed must replace the words and the
    // place in the block alike to equal a new engine.
    mt19937_64 reseeded(7);
    reseeded();
    reseeded.seed(c.seed);
    EXPECT_EQ(reseeded, mt19937_64(c.seed)) << "seed " << c.seed;
    EXPECT_EQ(draws_at_places(reseeded), c.words) << "seed " << c.seed;
  }
  mt19937_64 reset(3);
  reset.seed();
  EXPECT_EQ(reset, mt19937_64());
}

TEST(mt19937_64_test, seeding_by_value_makes_the_standards_state) {
  const state_words state = mt19937_64(5489).state();
  EXPECT_EQ(state[0], 5489U);
  for (std::size_t j = 1; j < state.size(); ++j) {
    // Unsigned arithmetic wraps modulo 2^64, as the recurrence asks. For j = 1 the shift gives 0,
    // so the word is 6364136223846793005 * 5489 + 1 modulo 2^64 = 13057201162865595358. Each word
    // is checked from the engine's own previous one, with state[0] as the anchor.
    ASSERT_EQ(state[j], 6364136223846793005U * (state[j - 1] ^ (state[j - 1] >> 62U)) + j) << j;
  }
}

TEST(mt19937_64_test, seeding_from_a_seed_sequence_gives_the_standards_words) {
  for (const mt19937_64_golden::sequence_case& c : mt19937_64_golden::sequence_cases) {
    std::seed_seq constructing(c.seeds.begin(), c.seeds.end());
    mt19937_64 constructed(constructing);
    EXPECT_EQ(draws_at_places(constructed), c.words) << c.seeds.size() << " seeds";
    std::seed_seq seeding(c.seeds.begin(), c.seeds.end());
    mt19937_64 reseeded(9);
    reseeded();
    reseeded.seed(seeding);
    EXPECT_EQ(draws_at_places(reseeded), c.words) << c.seeds.size() << " seeds";
  }
}

// A seed sequence that generates the values it holds, in turn, again and again.
struct scripted_sequence {
  using result_type = std::uint32_t;
  // Must hold a value before generate is called, since the index is taken modulo its size.
  std::vector<std::uint32_t> values;
  bool fail = false;

  template <typename It>
  void generate(It first, It last) {
    if (fail) {
      *first = 1;  // part of the words written, then a failure
      throw std::runtime_error("no entropy");
    }
    for (std::size_t i = 0; first != last; ++first, ++i) {
      *first = values[i % values.size()];
    }
  }
};

TEST(mt19937_64_test, seed_sequence_values_become_the_state_low_first_and_a_dead_state_is_revived) {
  scripted_sequence counting{{}};
  // 624 distinct values, two 32-bit halves for each of 312 words, so that a swapped half or a
  // shifted index changes some word.
  for (std::uint32_t i = 0; i < 2 * mt19937_64::state_size; ++i) {
    counting.values.push_back(0x10000U * i + 7);
  }
  const state_words counted = mt19937_64(counting).state();
  for (std::size_t j = 0; j < counted.size(); ++j) {
    // The first value is the low half: values[0] = 0x7 and values[1] = 0x10007 make word 0 equal
    // to 0x0001000700000007.
    ASSERT_EQ(counted[j], (std::uint64_t{counting.values[2 * j + 1]} << 32U) | counting.values[2 * j]) << j;
  }

  // A state with no deciding bit would draw zeros for ever, so seeding puts 2^63 in the oldest
  // word instead.
  state_words revived{};
  revived[0] = std::uint64_t{1} << 63U;
  // No bit that decides a later word: all zero, or only the low 31 bits of the oldest word.
  scripted_sequence zeros{{0}};
  EXPECT_EQ(mt19937_64(zeros).state(), revived);
  // The parentheses matter: they ask for 624 zeros, where a braced list would hold the two values
  // 624 and 0.
  scripted_sequence low_bits{std::vector<std::uint32_t>(2 * mt19937_64::state_size, 0)};
  // values[0] is the low half of the oldest word, so this sets bits 0 to 30. The revived word
  // below is 2^63 alone, without them.
  low_bits.values[0] = 0x7FFFFFFFU;
  EXPECT_EQ(mt19937_64(low_bits).state()[0], std::uint64_t{1} << 63U);
  // Bit 31 decides, and is kept.
  low_bits.values[0] = 0x80000000U;
  EXPECT_EQ(mt19937_64(low_bits).state()[0], 0x80000000U);
}

TEST(mt19937_64_test, a_seed_sequence_that_throws_leaves_the_engine_unchanged) {
  mt19937_64 e(11);
  // One draw puts the engine inside a block, so a place reset by the failed seeding would show
  // too.
  e();
  const mt19937_64 before = e;
  scripted_sequence failing{{1}, true};
  EXPECT_THROW(e.seed(failing), std::runtime_error);
  // The sequence writes one word before it throws, so this fails if seed generates straight into
  // the live state.
  EXPECT_EQ(e.state(), before.state());
  EXPECT_EQ(e(), mt19937_64(before)());
}

TEST(mt19937_64_test, state_is_the_last_312_words_before_tempering) {
  // Words 688 .. 999 of seed 5489 before tempering (tools/mt19937_64_golden.py):
  // after 1000 draws, in the middle of the fourth block.
  mt19937_64 e;
  for (int i = 0; i < 1000; ++i) {
    e();
  }
  const state_words state = e.state();
  EXPECT_EQ(state[0], 1214609061521265125U);
  EXPECT_EQ(state[1], 5965919288040721627U);
  EXPECT_EQ(state[311], 13575241982644668515U);
  // Each word tempered is the draw it was, and the state goes on as the engine does.
  mt19937_64 again;
  // Skips 688 draws, so the next 312 are numbers 688 to 999 counted from 0, the ones whose raw
  // words state holds.
  for (std::size_t i = 0; i < 1000 - state.size(); ++i) {
    again();
  }
  for (const std::uint64_t word : state) {
    ASSERT_EQ(mt19937_64::temper(word), again());
  }
  mt19937_64 restored = mt19937_64::from_state(state);
  for (int i = 0; i < 700; ++i) {
    ASSERT_EQ(restored(), e()) << i;
  }
}

TEST(mt19937_64_test, copies_are_independent_and_equal_engines_draw_alike) {
  mt19937_64 a(42);
  for (int i = 0; i < 500; ++i) {
    a();
  }
  mt19937_64 b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(a(), b());
  a();
  EXPECT_NE(a, b);
  b();
  EXPECT_EQ(a, b);
  mt19937_64 c(1);
  c = a;
  EXPECT_EQ(c, a);
  // The same state where the blocks lie otherwise: equal, and the same words.
  mt19937_64 rebuilt = mt19937_64::from_state(a.state());
  EXPECT_EQ(rebuilt, a);
  // a has drawn 502 words and stands 190 into its second block, while rebuilt starts from a bare
  // state; 1000 draws take both through several refills.
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(rebuilt(), a()) << i;
  }
}

TEST(mt19937_64_test, equality_ignores_exactly_the_bits_that_decide_no_word) {
  state_words words = mt19937_64(3).state();
  const mt19937_64 base = mt19937_64::from_state(words);
  state_words low = words;
  // Flips the 31 low bits of the oldest word, which the next word does not use: the recurrence
  // takes just the top 33 bits of it.
  low[0] ^= 0x7FFFFFFFU;
  const mt19937_64 low_changed = mt19937_64::from_state(low);
  EXPECT_EQ(low_changed, base);
  mt19937_64 x = base;
  mt19937_64 y = low_changed;
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(x(), y()) << i;
  }
  // One bit at each edge of what counts: the lowest and highest deciding bits of the oldest word,
  // the lowest of the word after it, and the highest of the newest.
  for (const auto& [index, bit] :
       std::array<std::pair<std::size_t, unsigned>, 4>{{{0, 31}, {0, 63}, {1, 0}, {311, 63}}}) {
    state_words changed = words;
    changed[index] ^= std::uint64_t{1} << bit;
    EXPECT_NE(mt19937_64::from_state(changed), base) << index << " " << bit;
  }
}

TEST(mt19937_64_test, from_state_refuses_a_state_that_decides_nothing) {
  state_words dead{};
  // The 31 ignored bits are set, so the state is not all zero and must still be refused.
  dead[0] = 0x7FFFFFFFU;
  expect_failure<tessalvorin::constraint_error>(
      [&] { static_cast<void>(mt19937_64::from_state(dead)); },
      "tessalvorin::mt19937_64::from_state: words: every bit that decides "
      "a later word is zero (all but the low 31 bits of words[0]): every "
      "draw would be 0");
  dead[0] = 0x80000000U;
  // Bit 31 alone is enough, and from_state keeps the words as given. Where seeding repairs a dead
  // state, from_state reports it.
  EXPECT_EQ(mt19937_64::from_state(dead).state(), dead);
}

TEST(mt19937_64_test, discard_is_as_many_draws) {
  // The counts lie around 156, 312 and 624, and the draws made before shift them against the
  // block: 1 draw and then 311 end exactly on a block's end, 312 and then 1 just after one.
  for (const unsigned long long z : {0ULL, 1ULL, 155ULL, 311ULL, 312ULL, 313ULL, 623ULL, 624ULL, 1000ULL}) {
    for (const int before : {0, 1, 311, 312}) {
      mt19937_64 discarded(77);
      mt19937_64 drawn(77);
      for (int i = 0; i < before; ++i) {
        discarded();
        drawn();
      }
      discarded.discard(z);
      for (unsigned long long i = 0; i < z; ++i) {
        drawn();
      }
      // state does not show where the engine stands in its block, so the next draw is compared as
      // well.
      ASSERT_EQ(discarded.state(), drawn.state()) << z << " after " << before;
      ASSERT_EQ(discarded(), drawn()) << z << " after " << before;
    }
  }
}

std::string standard_text(const mt19937_64& e) {
  std::ostringstream out;
  tessalvorin::write_standard_text(out, e);
  return out.str();
}

// The 10000th draw, the seedings' and the discards' tables, and every fill
// from every position: what the fast-math caller checks, here in this build.
TEST(mt19937_64_test, the_fast_math_callers_records_all_hold) {
  EXPECT_EQ(mt19937_64_golden::differing(), std::vector<std::string>{});
}

TEST(mt19937_64_test, the_standard_text_is_the_state_in_decimal_and_reads_back) {
  mt19937_64 e(5489);
  const std::string seeded = standard_text(e);
  EXPECT_EQ(seeded.substr(0, 26), "5489 13057201162865595358 ");
  EXPECT_EQ(seeded.substr(seeded.rfind(' ')), " " + std::to_string(e.state()[311]));
  // 777 = 2 * 312 + 153: the text has to begin with the oldest word though the engine stands in
  // the middle of a block.
  for (int i = 0; i < 777; ++i) {
    e();
  }
  std::string text;
  for (const std::uint64_t word : e.state()) {
    if (!text.empty()) {
      text.push_back(' ');
    }
    text.append(std::to_string(word));
  }
  std::ostringstream flagged;
  // Each of these would spoil a plain insertion: hexadecimal digits, a 0x prefix, and the first
  // number padded with * to 40 characters.
  flagged << std::hex << std::showbase << std::setw(40) << std::setfill('*');
  tessalvorin::write_standard_text(flagged, e);
  EXPECT_EQ(flagged.str(), text);

  std::istringstream in("\n  " + text + " 17");
  mt19937_64 read(1);
  ASSERT_TRUE(tessalvorin::read_standard_text(in, read));
  EXPECT_EQ(read, e);
  EXPECT_EQ(read.state(), e.state());
  EXPECT_EQ(in.get(), ' ');  // the rest is left unread
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(read(), e()) << i;
  }
}

TEST(mt19937_64_test, standard_text_that_is_not_a_state_leaves_the_engine_unchanged) {
  const std::string good = standard_text(mt19937_64(8));
  std::string zeros = "0";
  for (std::size_t i = 1; i < mt19937_64::state_size; ++i) {
    zeros += " 0";
  }
  const std::size_t last = good.rfind(' ');
  struct bad_case {
    std::string text;
    bool ends;
  };
  const std::array<bad_case, 8> cases{{
      {"", true},
      {good.substr(0, last), true},                                   // a number missing
      {good.substr(0, last) + "  -5", false},                         // a sign
      {good.substr(0, last) + " x", false},                           // not a number
      {"18446744073709551616" + good.substr(good.find(' ')), false},  // 2^64
      {good.substr(0, good.find(' ')) + "," + good.substr(good.find(' ') + 1), false},
      {zeros, false},  // decides nothing
      {"+" + good, false},
  }};
  for (const bad_case& c : cases) {
    std::istringstream in(c.text);
    mt19937_64 e(3);
    const mt19937_64 before = e;
    EXPECT_FALSE(tessalvorin::read_standard_text(in, e)) << c.text.substr(0, 40);
    // The end-of-file bit is expected in the two cases that run out of numbers, and not where
    // something is refused, even for zeros, whose last digit is the last character of the input.
    EXPECT_EQ(in.eof(), c.ends) << c.text.substr(0, 40);
    EXPECT_EQ(e.state(), before.state());
  }
  std::istringstream unskipped(" " + good);
  // With skipws off the leading space is not passed over, so text that would otherwise read back
  // fails.
  unskipped >> std::noskipws;
  mt19937_64 e(3);
  EXPECT_FALSE(tessalvorin::read_standard_text(unskipped, e));
  std::istringstream maximal("18446744073709551615" + good.substr(good.find(' ')));
  EXPECT_TRUE(tessalvorin::read_standard_text(maximal, e));
  EXPECT_EQ(e.state()[0], 18446744073709551615U);
}

// ---- The saved form

// The saved form of seed 5489 after 1000 draws (tools/mt19937_64_golden.py).
const std::string& documented_form() {
  // Read once, on the first call, and kept for the rest of the program, so the returned reference
  // stays valid. If the file cannot be opened the text is empty and the comparisons fail.
  static const std::string text = [] {
    // Binary mode keeps the line ends as they are in the file, since the form is compared byte for
    // byte.
    std::ifstream file(TESSALVORIN_TEST_DATA "/mt19937_64_form.txt", std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
  }();
  return text;
}

mt19937_64 documented_engine() {
  mt19937_64 e;
  e.discard(1000);
  return e;
}

TEST(mt19937_64_test, save_writes_the_documented_form_and_load_reads_it_back) {
  const mt19937_64 e = documented_engine();
  std::ostringstream saved;
  // These would change the digits and the padding of plain insertions; save must write the same
  // form regardless and, as checked below, leave the flags and fill as found.
  saved << std::hex << std::uppercase << std::showbase << std::setw(30) << std::setfill('#');
  tessalvorin::save(e, saved);
  EXPECT_EQ(saved.str(), documented_form());
  EXPECT_EQ((saved.flags() & std::ios_base::hex) != 0 && saved.fill() == '#', true);  // left as they were
  std::ostringstream streamed;
  streamed << e;
  EXPECT_EQ(streamed.str(), documented_form());

  std::istringstream in(documented_form());
  mt19937_64 loaded = tessalvorin::load_mt19937_64(in);
  EXPECT_EQ(loaded.state(), e.state());
  mt19937_64 drawing = e;
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(loaded(), drawing()) << i;
  }
  // Lines ended by carriage returns and line feeds, all of them.
  std::string crlf;
  for (const char c : documented_form()) {
    crlf.append(c == '\n' ? "\r\n" : std::string(1, c));
  }
  std::istringstream crlf_in(crlf);
  EXPECT_EQ(tessalvorin::load_mt19937_64(crlf_in).state(), e.state());
}

TEST(mt19937_64_test, wide_streams_carry_the_same_forms) {
  const mt19937_64 e = documented_engine();
  std::wstringstream wide;
  wide << e << L"  ";
  const std::wstring text = wide.str();
  EXPECT_EQ(std::string(text.begin(), text.end()), documented_form() + "  ");
  std::ostringstream standard;
  tessalvorin::write_standard_text(standard, mt19937_64(4));
  const std::string narrow = standard.str();
  // The stream now holds the saved form, two spaces and the standard text, and extraction has to
  // tell the two kinds apart by itself.
  wide << std::wstring(narrow.begin(), narrow.end());
  mt19937_64 a(1);
  mt19937_64 b(1);
  ASSERT_TRUE(wide >> a >> b);
  EXPECT_EQ(a.state(), e.state());
  EXPECT_EQ(b.state(), mt19937_64(4).state());
  // The first line of the 32-bit generator's form: extraction fails, and a keeps what the earlier
  // read gave it.
  std::wistringstream bad(L"tessalvorin-generator 1\n");
  EXPECT_FALSE(bad >> a);
  EXPECT_EQ(a.state(), e.state());
}

TEST(mt19937_64_test, extraction_reads_forms_one_after_another_and_the_standard_text) {
  const mt19937_64 first = documented_engine();
  const mt19937_64 second(99);
  std::stringstream both;
  both << first << "\n  " << second;
  tessalvorin::write_standard_text(both << ' ', first);
  mt19937_64 a(1);
  mt19937_64 b(1);
  mt19937_64 c(1);
  ASSERT_TRUE(both >> a >> b >> c);
  EXPECT_EQ(a.state(), first.state());
  EXPECT_EQ(b.state(), second.state());
  EXPECT_EQ(c.state(), first.state());
  EXPECT_EQ(both.get(), std::char_traits<char>::eof());
}

// One faulty input and what both readers must make of it: load_mt19937_64 throws with this
// message, and >> fails with or without eofbit.
struct form_fault {
  const char* name;
  std::string text;
  std::string message;  // what() of load_mt19937_64
  bool ends;            // whether >> meets the end of the input
};

std::string with_line(const std::string& form, std::size_t number, const std::string& line) {
  std::size_t start = 0;
  for (std::size_t i = 1; i < number; ++i) {
    start = form.find('\n', start) + 1;
  }
  return form.substr(0, start) + line + form.substr(form.find('\n', start));
}

std::vector<form_fault> form_faults() {
  const std::string& form = documented_form();
  const std::string body = form.substr(form.find('\n') + 1);
  // 2147483647 is 0x7FFFFFFF, the ignored bits alone. A line feed after each eighth word gives the
  // layout of a valid form, so that the value is what is refused.
  std::string dead = "tessalvorin-mt19937_64 1\n";
  for (std::size_t i = 0; i < mt19937_64::state_size; ++i) {
    dead += std::string(i == 0 ? "2147483647" : "0") + ((i + 1) % 8 == 0 ? "\n" : " ");
  }
  const std::string place = "tessalvorin::load_mt19937_64 line ";
  return {
      {"empty input", "", place + "1, format line: empty input", true},
      {"the 32-bit generator's form", "tessalvorin-generator 1\n0\n5489\n",
       place + "1, format line: a tessalvorin-generator form, which holds a 32-bit generator "
               "(tessalvorin::generator): tessalvorin::load reads it",
       false},
      {"another name", "tessalvorin-mt19937_65 1\n" + body,
       place + "1, format line: not a tessalvorin-mt19937_64 form", false},
      {"a later version", "tessalvorin-mt19937_64 2\n" + body,
       place + "1, version: unknown version 2 (this library reads version 1)", false},
      {"truncated in a word", form.substr(0, form.size() - 5),
       place + "40, words[311]: the input ends before the line feed", true},
      {"a line missing", form.substr(0, form.rfind('\n', form.size() - 2) + 1),
       place + "40, words[304]: missing: the input ends here", true},
      {"2^64",
       with_line(form, 2,
                 "18446744073709551616" +
                     form.substr(form.find(' ', 25), form.find('\n', 25) - form.find(' ', 25))),
       place + "2, words[0]: a number above 18446744073709551615", false},
      {"a negative word", with_line(form, 3, "-1 2 3 4 5 6 7 8"), place + "3, words[8]: a negative number",
       false},
      {"a leading zero", with_line(form, 3, "01 2 3 4 5 6 7 8"), place + "3, words[8]: a leading zero",
       false},
      {"nine words on a line", with_line(form, 3, "1 2 3 4 5 6 7 8 9"),
       place + "3, words[15]: extra data on its line", false},
      {"seven words on a line", with_line(form, 3, "1 2 3 4 5 6 7"),
       place + "3, words[14]: the line ends early: more words belong on it", false},
      {"no bit that decides a word", dead,
       place + "2, words: every bit that decides a later word is zero (all but the low 31 bits of words[0]): "
               "every draw would be 0",
       false},
      {"data after the form", form + "\n", place + "41, end of form: extra data after the form", false},
  };
}

TEST(mt19937_64_test, the_loader_refuses_what_is_not_a_saved_form_naming_line_field_and_reason) {
  for (const form_fault& fault : form_faults()) {
    std::istringstream in(fault.text);
    expect_failure<tessalvorin::format_error>([&] { static_cast<void>(tessalvorin::load_mt19937_64(in)); },
                                              fault.message);
    if (fault.text.size() > documented_form().size()) {
      continue;  // extraction stops after the form
    }
    std::istringstream extracted(fault.text);
    mt19937_64 e(5);
    EXPECT_FALSE(extracted >> e) << fault.name;
    EXPECT_EQ(extracted.eof(), fault.ends) << fault.name;
    EXPECT_EQ(e.state(), mt19937_64(5).state()) << fault.name;
  }
  std::istringstream ended(documented_form());
  // A stream already marked as ended is not good, so it is reported as unreadable and not as empty
  // input.
  ended.setstate(std::ios_base::eofbit);
  expect_failure<tessalvorin::format_error>(
      [&] { static_cast<void>(tessalvorin::load_mt19937_64(ended)); },
      "tessalvorin::load_mt19937_64 line 1, format line: the stream cannot be read");
}

TEST(mt19937_64_test, the_generator_loader_names_the_64_bit_form) {
  std::istringstream in(documented_form());
  // The counterpart of the case in form_faults: each loader recognises the other's first line and
  // names the function that reads it.
  expect_failure<tessalvorin::format_error>(
      [&] { static_cast<void>(tessalvorin::load(in)); },
      "tessalvorin::load line 1, format line: a tessalvorin-mt19937_64 form, "
      "which holds a 64-bit engine (tessalvorin::mt19937_64): "
      "tessalvorin::load_mt19937_64 reads it");
}

}  // namespace
