// SPDX-License-Identifier: MIT
#include <tessalvorin/mt19937_64.hpp>

#include "berlekamp_massey.hpp"
#include "expect_failure.hpp"
#include "mt19937_64/characteristic_polynomial.hpp"
#include "mt19937_64/polynomial.hpp"
#include "mt19937_64_golden.hpp"
#include "path_suite.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Run on the path ctest names, or skipped where this processor cannot take it.
[[maybe_unused]] testing::Environment* const on_the_named_path = path_suite::skip_unless_taken(
    "TESSALVORIN_JUMP_PATH", [] { return tessalvorin::jump_path_name(tessalvorin::chosen_jump_path()); });

using tessalvorin::draw_count;
using tessalvorin::mt19937_64;
using tessalvorin::detail::multiword;
using tessalvorin::detail::twister64::characteristic_degree;
using tessalvorin::detail::twister64::characteristic_exponents;
using tessalvorin::detail::twister64::residue;

// Scans from the top bit down, so the exponents come out in descending order, as in the embedded
// list, whose last entry is 0; the vector comparison below depends on that order. A low word of
// binary 101 gives {2, 0}.
std::vector<std::uint32_t> exponents_of(const tessalvorin::tools::packed_bits& polynomial) {
  std::vector<std::uint32_t> found;
  for (std::size_t i = polynomial.size() * 64; i > 0; --i) {
    if (((polynomial[(i - 1) / 64] >> ((i - 1) % 64)) & 1U) != 0) {
      found.push_back(static_cast<std::uint32_t>(i - 1));
    }
  }
  return found;
}

TEST(mt19937_64_jump_test, output_bits_rederive_the_embedded_polynomial) {
  // Berlekamp-Massey fixes a recurrence of length L uniquely from 2L terms, here 2 * 19937 =
  // 39874. The 64 bits beyond them must agree with the recurrence already found, or the result
  // would change.
  constexpr std::size_t bits = 2 * characteristic_degree + 64;
  const std::vector<std::uint32_t> embedded(characteristic_exponents.begin(), characteristic_exponents.end());
  std::seed_seq seq{7, 8, 9};
  // Tempering is linear over GF(2), so each output bit is a linear function of the state and obeys
  // the same recurrence as the untempered words. A low, a middle and the top bit are tried.
  for (const unsigned position : {0U, 40U, 63U}) {
    mt19937_64 e(seq);
    const auto sequence = tessalvorin::tools::bit_sequence([&e] { return e(); }, position, bits);
    const auto derived = tessalvorin::tools::berlekamp_massey(sequence, bits);
    EXPECT_EQ(tessalvorin::tools::degree(derived), characteristic_degree);
    EXPECT_EQ(exponents_of(derived), embedded) << "bit " << position;
  }
}

TEST(mt19937_64_jump_test, the_polynomial_annihilates_every_word_after_any_state) {
  // A state of arbitrary words: from X(i - 311) on, the sequence obeys P.
  std::array<std::uint64_t, mt19937_64::state_size> words{};
  for (std::size_t j = 0; j < words.size(); ++j) {
    words[j] = 0x9E3779B97F4A7C15U * (j + 1);
  }
  mt19937_64 e = mt19937_64::from_state(words);
  // words[0] is left out because its low 31 bits take no part in the recurrence, so a sum reaching
  // it need not be zero. x[0] is therefore words[1].
  std::vector<std::uint64_t> x(words.begin() + 1, words.end());
  constexpr std::size_t shifts = 500;
  // The greatest index read below is 499 + 19937 = 20436, so 20437 words are needed.
  while (x.size() < characteristic_degree + shifts) {
    e();
    // The newest state word is the one the draw just made, before tempering, so x continues the
    // raw sequence.
    x.push_back(e.state().back());
  }
  for (std::size_t t = 0; t < shifts; ++t) {
    std::uint64_t sum = 0;
    // XOR adds in GF(2) for 64 bit positions at once: the words at the exponents of P, counted
    // from t, must cancel in each position.
    for (const std::uint32_t k : characteristic_exponents) {
      sum ^= x[t + k];
    }
    ASSERT_EQ(sum, 0U) << "shift " << t;
  }
}

TEST(mt19937_64_jump_test, the_polynomial_is_irreducible) {
  // By the path's squaring, each of whose 19937 squarings must be exact.
  // 19937 is prime: P is irreducible when x^(2^19937) = x mod P and P has no
  // root in GF(2), that is a constant term and an odd number of terms.
  EXPECT_EQ(characteristic_exponents.back(), 0U);
  // With an odd number of terms P(1) = 1, and with the constant term P(0) = 1, so P has no linear
  // factor. The squarings below leave only factors whose degree divides 19937, that is 1 or 19937
  // itself.
  EXPECT_EQ(characteristic_exponents.size() % 2, 1U);
  residue r{};
  r[0] = 2;
  const residue x = r;
  const auto square = tessalvorin::detail::twister64::chosen_jump_kernels().kernels.square;
  // Each pass doubles the exponent: x, x^2, x^4 and so on up to x^(2^19937). The result feeds the
  // next pass, so an inexact squaring carries through to the comparison.
  for (std::uint32_t i = 0; i < characteristic_degree; ++i) {
    square(r);
  }
  EXPECT_EQ(r, x);
}

// Takes the engine by value, so the caller's stays where it is. It uses nothing but single draws,
// which makes it the reference for the jumps.
mt19937_64 stepped(mt19937_64 e, std::uint64_t draws) {
  for (std::uint64_t i = 0; i < draws; ++i) {
    e();
  }
  return e;
}

// The state `draws` on, always by a jump.
// One jump by the residue of the whole count, however few its set bits.
mt19937_64 jumped(const mt19937_64& e, const draw_count& draws) {
  // The words go in low first, and the fourth stays zero. The kernel is given x^(draws - 1) for a
  // jump of draws: 1 draw uses x^0, 20000 draws use x^19999. A count of 0 has no such power, so
  // callers pass at least 1.
  multiword exponent{{draws.word(0), draws.word(1), draws.word(2), 0}};
  exponent.decrement();
  const auto& kernels = tessalvorin::detail::twister64::chosen_jump_kernels().kernels;
  return mt19937_64::from_state(
      kernels.jumped(e.state(), tessalvorin::detail::twister64::power_of_x(exponent, kernels.square)));
}

TEST(mt19937_64_jump_test, a_jump_gives_the_state_that_drawing_gives) {
  std::seed_seq seq{3, 1, 4};
  // The starts stand at different places in a block of 312: untouched, 64 words into the fourth
  // (1000 = 3 * 312 + 64), and one short of the first block's end.
  const std::array<mt19937_64, 3> starts{mt19937_64(), stepped(mt19937_64(seq), 1000),
                                         stepped(mt19937_64(9), 311)};
  for (const mt19937_64& start : starts) {
    for (const std::uint64_t draws :
         {1ULL, 2ULL, 311ULL, 312ULL, 313ULL, 623ULL, 624ULL, 20000ULL, 1000000ULL, 2097152ULL}) {
      const mt19937_64 by_drawing = stepped(start, draws);
      const mt19937_64 by_jump = jumped(start, draws);
      ASSERT_EQ(by_jump.state(), by_drawing.state()) << draws;  // the low bits of the oldest word too
      mt19937_64 discarded = start;
      discarded.discard(draws);
      ASSERT_EQ(discarded.state(), by_drawing.state()) << draws;
    }
  }
}

TEST(mt19937_64_jump_test,
     discards_of_1_a_million_2_to_the_64_less_1_and_2_to_the_100_give_the_golden_words) {
  for (const mt19937_64_golden::discard_case& c : mt19937_64_golden::discard_cases) {
    mt19937_64 e;
    discard(e, c.distance);
    EXPECT_EQ(mt19937_64_golden::draws_at_places(e), c.words)
        << c.distance.word(1) << " " << c.distance.word(0);
  }
}

// A count of few set bits is reached by a jump a set bit (the low bits
// stepped), a dense one by one jump: the state is the one a single jump gives.
TEST(mt19937_64_jump_test, sparse_discards_equal_one_jump) {
  constexpr std::uint64_t top_bit = std::uint64_t{1} << 63U;
  const std::array<mt19937_64, 2> starts{mt19937_64(), stepped(mt19937_64(9), 311)};
  // Arguments run from the high word to the low one: draw_count(1, 1, 1) is 2^128 + 2^64 + 1, with
  // three set bits. The last case joins a lone bit 191 to dense lower words.
  for (const draw_count& n :
       {draw_count(1, 1, 1), draw_count(top_bit, 0, top_bit + 1000),
        draw_count(0, 5, std::uint64_t{312} * 7U), draw_count(1, 0, std::uint64_t{1} << 40U),
        draw_count(0xB7E151628AED2A6BULL), draw_count(top_bit, 0xFFU, 0xB7E151628AED2A6BULL)}) {
    for (const mt19937_64& start : starts) {
      mt19937_64 discarded = start;
      discard(discarded, n);
      ASSERT_EQ(discarded.state(), jumped(start, n).state())
          << n.word(2) << " " << n.word(1) << " " << n.word(0);
    }
  }
}

TEST(mt19937_64_jump_test, long_discards_compose) {
  const mt19937_64 start(12345);
  struct composition {
    draw_count whole;
    std::vector<draw_count> parts;
  };
  constexpr std::uint64_t all_ones = ~std::uint64_t{0};
  // In each case the parts add up to the whole, with carries between words: 2^63 + (2^63 - 1)
  // fills the low word, (2^64 - 1) + 1 moves into the next, and 2^36 in the second word is 2^100.
  const std::vector<composition> cases{
      {all_ones, {std::uint64_t{1} << 63U, (std::uint64_t{1} << 63U) - 1}},
      {all_ones, {all_ones - 1'000'000, 999'999, 1}},
      {draw_count::power_of_two(100), {draw_count::power_of_two(99), draw_count::power_of_two(99)}},
      {draw_count(std::uint64_t{1} << 36U, 0), {draw_count::power_of_two(100)}},
      {draw_count(1, 0), {all_ones, 1}},
      {draw_count(5, 17), {draw_count(2, 10), draw_count(3, 7)}},
      {draw_count(1, 2, 3), {draw_count(1, 0, 0), draw_count(2, 3), 0}},
  };
  for (const composition& c : cases) {
    mt19937_64 whole = start;
    discard(whole, c.whole);
    mt19937_64 parts = start;
    for (const draw_count& part : c.parts) {
      discard(parts, part);
    }
    EXPECT_EQ(whole.state(), parts.state()) << c.whole.word(1) << " " << c.whole.word(0);
  }
  mt19937_64 member = start;
  member.discard(all_ones);
  mt19937_64 free = start;
  discard(free, all_ones);
  EXPECT_EQ(member.state(), free.state());
#if defined(__SIZEOF_INT128__)
  mt19937_64 wide = start;
  discard(wide, tessalvorin::uint128{1} << 100U);
  mt19937_64 counted = start;
  discard(counted, draw_count::power_of_two(100));
  EXPECT_EQ(wide.state(), counted.state());
#endif
}

TEST(mt19937_64_jump_test, streams_and_strides_are_jumps_of_2_to_the_128) {
  std::seed_seq seq{2, 7, 1, 8};
  const mt19937_64 base = stepped(mt19937_64(seq), 100);
  EXPECT_EQ(tessalvorin::stream(base, 0).state(), base.state());
  const mt19937_64::stride_jump stride;
  mt19937_64 strided = base;
  // strided moves on from its last place while discarded starts again from base, so after pass n
  // both stand n * 2^128 draws on.
  for (const std::uint64_t index : {1ULL, 2ULL, 3ULL}) {
    stride(strided);
    mt19937_64 discarded = base;
    discard(discarded, draw_count::stream_start(index));
    EXPECT_EQ(tessalvorin::stream(base, index).state(), discarded.state()) << index;
    EXPECT_EQ(strided.state(), discarded.state()) << index;
  }
  mt19937_64 last = base;
  discard(last, draw_count(~std::uint64_t{0}, 0, 0));
  EXPECT_EQ(tessalvorin::stream(base, ~std::uint64_t{0}).state(), last.state());
  // A dense index is one jump, a sparse one a jump for each set bit: they agree.
  EXPECT_EQ(tessalvorin::stream(tessalvorin::stream(base, 0xFF00), 0xFF).state(),
            tessalvorin::stream(base, 0xFFFF).state());
  // By parts: stream 5 is stream 4's second stride on.
  mt19937_64 fifth = tessalvorin::stream(base, 4);
  stride(fifth);
  EXPECT_EQ(fifth.state(), tessalvorin::stream(base, 5).state());
}

TEST(mt19937_64_jump_test, one_stride_jump_serves_threads_at_once_and_a_moved_one_refuses) {
  mt19937_64::stride_jump stride;
  const mt19937_64 base(77);
  const mt19937_64 expected = tessalvorin::stream(base, 1);
  std::array<mt19937_64, 4> engines{base, base, base, base};
  std::vector<std::thread> threads;
  threads.reserve(engines.size());
  for (mt19937_64& e : engines) {
    threads.emplace_back([&stride, &e] { stride(e); });
  }
  // Joining orders the threads' writes before the comparisons below, and destroying a std::thread
  // that is still joinable would end the program.
  for (std::thread& t : threads) {
    t.join();
  }
  for (const mt19937_64& e : engines) {
    EXPECT_EQ(e.state(), expected.state());
  }
  mt19937_64::stride_jump taker = std::move(stride);
  mt19937_64 e = base;
  expect_failure<tessalvorin::constraint_error>([&] { stride(e); },  // NOLINT(bugprone-use-after-move)
                                                "tessalvorin::mt19937_64::stride_jump range check failed");
  // The refusal must come before the engine is touched.
  EXPECT_EQ(e.state(), base.state());
  taker(e);
  EXPECT_EQ(e.state(), expected.state());
}

}  // namespace
