// SPDX-License-Identifier: MIT
#include <tessalvorin/generator.hpp>
#include <tessalvorin/jump.hpp>

#include "berlekamp_massey.hpp"
#include "jump/characteristic_polynomial.hpp"
#include "jump/kernels.hpp"
#include "jump/polynomial.hpp"

#include "expected.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using tessalvorin::generator;
using tessalvorin::detail::characteristic_degree;
using tessalvorin::detail::characteristic_exponents;

std::vector<std::uint32_t> embedded_exponents() {
  return {characteristic_exponents.begin(), characteristic_exponents.end()};
}

// Lists the set bits from the highest down, bit i standing for x^i, so the result can be compared
// directly with the embedded list, which starts at the degree and ends at 0. A lone word 0b1011
// gives 3, 1, 0.
std::vector<std::uint32_t> exponents_of(const tessalvorin::tools::packed_bits& polynomial) {
  std::vector<std::uint32_t> found;
  // i stays one above the bit it reads, so the unsigned counter can stop at 0 and bit 0 is still
  // visited, at i = 1.
  for (std::size_t i = polynomial.size() * 64; i > 0; --i) {
    if (((polynomial[(i - 1) / 64] >> ((i - 1) % 64)) & 1U) != 0) {
      found.push_back(static_cast<std::uint32_t>(i - 1));
    }
  }
  return found;
}

TEST(characteristic_polynomial_test, output_bits_rederive_the_embedded_polynomial) {
  // A linear recurrence of length L is fixed by 2L consecutive terms; the 64 further bits must
  // then fit it as well.
  constexpr std::size_t bits = 2 * characteristic_degree + 64;
  for (const unsigned position : {0U, 31U}) {
    generator g(expected::key);
    const auto sequence =
        tessalvorin::tools::bit_sequence([&g] { return tessalvorin::next_word(g); }, position, bits);
    const auto derived = tessalvorin::tools::berlekamp_massey(sequence, bits);
    EXPECT_EQ(tessalvorin::tools::degree(derived), characteristic_degree);
    EXPECT_EQ(exponents_of(derived), embedded_exponents()) << "bit " << position;
  }
}

TEST(characteristic_polynomial_test, annihilates_the_output_of_every_bit_position) {
  ASSERT_EQ(characteristic_exponents.front(), characteristic_degree);
  constexpr std::size_t shifts = 1000;
  std::vector<generator> sources;
  sources.emplace_back(5489);
  sources.emplace_back(expected::key);
  // This reference must come from the last insertion: another emplace_back could reallocate the
  // vector and leave it dangling.
  generator& written = sources.emplace_back(1);
  for (std::uint32_t i = 0; i < tessalvorin::block_words; ++i) {
    written.state.vector_n[i] = 0x9E3779B9U * (i + 1);
  }
  // Regenerated first: a word output in place keeps low bits that no recurrence
  // makes, and never feeds the ones after it.
  written.state.condition = tessalvorin::block_used_up;
  for (generator& g : sources) {
    // The highest index read below is (shifts - 1) + characteristic_degree, the last word of this
    // size.
    std::vector<std::uint32_t> words(characteristic_degree + shifts);
    for (std::uint32_t& word : words) {
      word = tessalvorin::next_word(g);
    }
    for (std::size_t t = 0; t < shifts; ++t) {
      std::uint32_t sum = 0;
      // XOR is addition in GF(2), done separately in each of the 32 bit columns, so one zero sum
      // confirms the recurrence for 32 bit positions at once.
      for (const std::uint32_t e : characteristic_exponents) {
        sum ^= words[t + e];
      }
      ASSERT_EQ(sum, 0U) << "shift " << t;
    }
  }
}

TEST(characteristic_polynomial_test, is_irreducible) {
  // 19937 is prime: P is irreducible when x^(2^19937) = x mod P and P has no
  // root in GF(2), that is a constant term and an odd number of terms.
  EXPECT_EQ(characteristic_exponents.back(), 0U);
  // P(1) is the number of terms modulo 2: x^2 + x + 1 has three terms and gives 1, while x^2 + 1
  // has two and so has the root 1.
  EXPECT_EQ(characteristic_exponents.size() % 2, 1U);
  // Every squaring kernel this processor runs.
  const auto present = tessalvorin::detail::detected_cpu_features();
  for (const auto& path : tessalvorin::detail::jump_tables()) {
    // A kernel may use instructions this processor lacks, so its path is passed over before the
    // kernel is called.
    if (!present.has_all(path.required)) {
      continue;
    }
    const tessalvorin::detail::residue x = tessalvorin::detail::monomial(1);
    tessalvorin::detail::residue r = x;
    for (std::uint32_t k = 1; k <= characteristic_degree; ++k) {
      path.kernels.square(r);
      // After k rounds r is x^(2^k). A kernel that left its argument alone would satisfy the final
      // comparison with x, so the early powers must differ from x. Up to k = 14 the exponent,
      // 16384, is below the degree; from k = 15 on, the reduction modulo P takes part.
      if (k < 64) {
        ASSERT_NE(r, x) << "x^(2^" << k << ")";
      }
    }
    EXPECT_EQ(r, x) << tessalvorin::jump_path_name(path.path);
  }
}

TEST(characteristic_polynomial_test, powers_near_a_power_of_two_equal_square_and_multiply) {
  for (const unsigned e : {14U, 15U, 16U, 20U, 31U, 64U, 127U, 128U, 200U}) {
    for (const std::int64_t offset : {-4097, -4096, -4095, -1000, -65, -64, -63, -34, -33,  -32,  -31, -1,
                                      0,     1,     31,    32,    33,  63,  64,  95,  4095, 4096, 4097}) {
      // 2^e + offset in four 64-bit words.
      tessalvorin::detail::multiword power{};
      auto& exponent = power.words;
      exponent[e / 64] = std::uint64_t{1} << (e % 64);
      const auto magnitude = static_cast<std::uint64_t>(offset < 0 ? -offset : offset);
      if (offset < 0) {
        // Subtracts across words, lowest first; a word that grew has wrapped and borrows 1 from
        // the next. For 2^64 - 1, word 0 goes from 0 to 2^64 - 1 and word 1 from 1 to 0. The
        // smallest power, 2^14 - 4097 = 12287, is still positive, so no borrow leaves the top
        // word.
        std::uint64_t borrow = magnitude;
        for (std::size_t i = 0; i < exponent.size() && borrow != 0; ++i) {
          const std::uint64_t before = exponent[i];
          exponent[i] -= borrow;
          borrow = exponent[i] > before ? 1 : 0;
        }
      } else {
        // No carry can arise: word 0 holds at most 2^31 here, and the offset adds at most 4097.
        exponent[0] += magnitude;
      }
      const auto square = tessalvorin::detail::chosen_jump_kernels().kernels.square;
      EXPECT_EQ(tessalvorin::detail::power_of_x(power, square),
                tessalvorin::detail::power_of_x_by_squaring(power, tessalvorin::detail::square_generic))
          << "2^" << e << " + " << offset;
    }
  }
}

}  // namespace

namespace {

// Kept outside the function because a squaring kernel takes just the residue and returns nothing,
// which leaves no other way out for the count.
std::size_t squarings_done = 0;

void counting_square(tessalvorin::detail::residue& a) noexcept {
  ++squarings_done;
  tessalvorin::detail::square_generic(a);
}

// discard weighs stepping against jumping by squarings_for: it must be the
// number of squarings power_of_x takes, once the table exists.
TEST(characteristic_polynomial_test, squarings_for_counts_the_squarings_of_power_of_x) {
  using tessalvorin::detail::multiword;
  (void)tessalvorin::detail::power_of_x(multiword{{1ULL << 40U, 0, 0, 0}}, counting_square);
  // Words run from the least significant up, so {5, 0, 1 << 63, 0} is 2^191 + 5. The list includes
  // zero, 19936 just below the degree, and neighbours on both sides of 2^20 - 4096 and 2^20 +
  // 4096.
  const std::vector<multiword> exponents{
      {{0, 0, 0, 0}},
      {{19936, 0, 0, 0}},
      {{(1ULL << 15U) - 1, 0, 0, 0}},
      {{(1ULL << 20U) + 4095, 0, 0, 0}},
      {{(1ULL << 20U) + 4096, 0, 0, 0}},
      {{(1ULL << 20U) - 4096, 0, 0, 0}},
      {{(1ULL << 20U) - 4097, 0, 0, 0}},
      {{999'999, 0, 0, 0}},
      {{0xB7E151628AED2A6BULL, 0, 0, 0}},
      {{~0ULL, ~0ULL, 0, 0}},
      {{0, 0, 0, 1ULL << 15U}},
      {{5, 0, 1ULL << 63U, 0}},
      {{0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL, 0xA4093822299F31D0ULL, 0x3F}},
  };
  for (const multiword& exponent : exponents) {
    // Starting from zero each time also drops the squarings counted during the first call, which
    // ran before the list.
    squarings_done = 0;
    (void)tessalvorin::detail::power_of_x(exponent, counting_square);
    EXPECT_EQ(tessalvorin::detail::squarings_for(exponent), squarings_done)
        << exponent.words[3] << " " << exponent.words[2] << " " << exponent.words[1] << " "
        << exponent.words[0];
  }
}

}  // namespace
