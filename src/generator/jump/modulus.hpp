// SPDX-License-Identifier: MIT
#pragma once

// Arithmetic on polynomials over GF(2) modulo a characteristic polynomial
// P = x^d + T(x), given by the exponents of its terms, highest first: what the
// jumps of the generator (jump/characteristic_polynomial.hpp) and of the 64-bit
// twister (mt19937_64/characteristic_polynomial.hpp) share, each with its own
// P. A residue g(x) = x^J mod P, applied to the transition, advances a state by
// J steps. Internal: not installed.

#include "jump/multiword.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace tessalvorin::detail {

template <const auto& exponents>
struct modulus {
  static constexpr std::uint32_t degree = exponents.front();
  static constexpr std::uint32_t word_bits = 64;
  /// 64-bit words that hold a residue (degree below d).
  static constexpr std::size_t residue_words = (degree + word_bits - 1) / word_bits;
  /// A polynomial of degree below d, coefficient of x^i at bit i % 64 of word i / 64.
  using residue = std::array<std::uint64_t, residue_words>;
  static constexpr std::size_t product_words = 2 * residue_words;
  /// A product of two residues, before its reduction.
  using product = std::array<std::uint64_t, product_words>;

  /// Bits of the top residue word at and above x^d.
  static constexpr std::uint32_t top_bit = degree % word_bits;
  static constexpr std::uint64_t below_top = (std::uint64_t{1} << top_bit) - 1;
  static_assert(top_bit != 0);
  /// The terms of T.
  static constexpr std::size_t tail_terms = exponents.size() - 1;

  /// A product word at index c >= residue_words stands for x^(64 (c -
  /// residue_words)) x^offset x^d, congruent to x^(64 (c - residue_words))
  /// x^offset T(x). Each term of x^offset T is a word offset and a shift within
  /// the word; terms that share a shift share one shifted copy of the word
  /// being folded.
  struct term {
    std::uint32_t shift;
    std::uint32_t word;
  };
  static constexpr std::uint32_t offset = residue_words * word_bits - degree;

  static constexpr std::array<term, tail_terms> terms = [] {
    std::array<term, tail_terms> all{};
    for (std::size_t i = 0; i < tail_terms; ++i) {
      const std::uint32_t e = exponents[i + 1] + offset;
      all[i] = term{e % word_bits, e / word_bits};
    }
    std::sort(all.begin(), all.end(),
              [](term a, term b) { return a.shift != b.shift ? a.shift < b.shift : a.word < b.word; });
    return all;
  }();

  /// The highest word offset of a term.
  static constexpr std::uint32_t highest_word = (exponents[1] + offset) / word_bits;

  /// Words of a product folded at once: as many as keep their image, up to
  /// T's degree + offset bits above the chunk's base, wholly below them.
  static constexpr std::size_t fold_chunk = residue_words - highest_word - 1;
  static_assert(fold_chunk >= 1);

  /// words += value T(x), for a value below 2^(d - deg T): every term lands below x^d.
  static void add_times_tail(std::uint64_t* words, std::uint64_t value) noexcept {
    for (std::size_t i = 1; i < exponents.size(); ++i) {
      const std::uint32_t e = exponents[i];
      const std::uint32_t shift = e % word_bits;
      words[e / word_bits] ^= value << shift;
      if (shift != 0) {
        words[e / word_bits + 1] ^= value >> (word_bits - shift);
      }
    }
  }

  /// The bits of the top residue word at and above x^d, times T.
  static void fold_top_word(std::uint64_t* words) noexcept {
    const std::uint64_t top = words[residue_words - 1] >> top_bit;
    words[residue_words - 1] &= below_top;
    if (top != 0) {
      add_times_tail(words, top);
    }
  }

  /// The product reduced to residue_words words, whose top word may still
  /// hold bits at and above x^d.
  static void fold_high_words(product& p) noexcept {
    std::array<std::uint64_t, fold_chunk + 1> chunk{};
    std::array<std::uint64_t, fold_chunk + 1> shifted{};
    for (std::size_t high = product_words; high > residue_words;) {
      const std::size_t low = std::max(residue_words, high - fold_chunk);
      chunk.fill(0);
      std::copy(p.begin() + static_cast<std::ptrdiff_t>(low), p.begin() + static_cast<std::ptrdiff_t>(high),
                chunk.begin());
      std::fill(p.begin() + static_cast<std::ptrdiff_t>(low), p.begin() + static_cast<std::ptrdiff_t>(high),
                0);
      const std::size_t base = low - residue_words;
      std::uint32_t current = word_bits;
      for (const term& t : terms) {
        if (t.shift != current) {
          current = t.shift;
          shifted[0] = chunk[0] << current;
          for (std::size_t i = 1; i < shifted.size(); ++i) {
            shifted[i] =
                current == 0 ? chunk[i] : (chunk[i] << current) | (chunk[i - 1] >> (word_bits - current));
          }
        }
        std::uint64_t* target = p.data() + base + t.word;
        for (std::size_t i = 0; i < shifted.size(); ++i) {
          target[i] ^= shifted[i];
        }
      }
      high = low;
    }
  }

  /// The 32 bits of `half` at the even bit positions of a word: a word
  /// squared over GF(2) is its bits spread apart so.
  static constexpr std::uint64_t interleave_zeros(std::uint32_t half) noexcept {
    std::uint64_t x = half;
    x = (x | (x << 16U)) & 0x0000FFFF0000FFFFULL;
    x = (x | (x << 8U)) & 0x00FF00FF00FF00FFULL;
    x = (x | (x << 4U)) & 0x0F0F0F0F0F0F0F0FULL;
    x = (x | (x << 2U)) & 0x3333333333333333ULL;
    x = (x | (x << 1U)) & 0x5555555555555555ULL;
    return x;
  }

  /// a := a^2 mod P, with plain word operations.
  static void square(residue& a) noexcept {
    product p;
    for (std::size_t i = 0; i < residue_words; ++i) {
      p[2 * i] = interleave_zeros(static_cast<std::uint32_t>(a[i]));
      p[2 * i + 1] = interleave_zeros(static_cast<std::uint32_t>(a[i] >> 32U));
    }
    fold_high_words(p);
    fold_top_word(p.data());
    std::copy(p.begin(), p.begin() + residue_words, a.begin());
  }

  /// The residue x^k, for k below d.
  static residue monomial(std::uint32_t k) noexcept {
    residue r{};
    r[k / word_bits] = std::uint64_t{1} << (k % word_bits);
    return r;
  }

  /// The longest shift `shift_up` takes: the bits above x^d fit in the top word.
  static constexpr std::uint32_t longest_shift_up = word_bits - top_bit;

  /// a := a x^k mod P, for k from 1 to longest_shift_up.
  static void shift_up(residue& a, std::uint32_t k) noexcept {
    for (std::size_t i = residue_words - 1; i > 0; --i) {
      a[i] = (a[i] << k) | (a[i - 1] >> (word_bits - k));
    }
    a[0] <<= k;
    fold_top_word(a.data());
  }

  /// The leading bits of an exponent, which square-and-multiply reads
  /// directly as a power below d, and the count of the bits after them.
  struct leading_part {
    std::uint32_t power;
    std::size_t rest;
  };

  static leading_part split_leading(const multiword& exponent) noexcept {
    leading_part part{0, exponent.bit_length()};
    while (part.rest > 0 && 2 * part.power + 1 < degree) {
      --part.rest;
      part.power = 2 * part.power + (exponent.bit(part.rest) ? 1U : 0U);
    }
    return part;
  }

  /// x^exponent mod P by square-and-multiply, squaring with `square_by`: a
  /// squaring for each bit of `exponent` after its leading part.
  template <typename Square>
  static residue power_by_squaring(const multiword& exponent, Square square_by) noexcept {
    const leading_part leading = split_leading(exponent);
    std::size_t next = leading.rest;
    residue r = monomial(leading.power);
    while (next > 0) {
      --next;
      square_by(r);
      if (exponent.bit(next)) {
        shift_up(r, 1);
      }
    }
    return r;
  }
};

}  // namespace tessalvorin::detail
