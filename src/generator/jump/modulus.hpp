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
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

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

  // P = 1 + (terms from x^64 on) makes division by x^k, k up to 64, a single fold.
  static_assert(exponents.back() == 0 && exponents[exponents.size() - 2] >= word_bits);

  /// a := a x^64 mod P.
  static void multiply_by_x64(residue& a) noexcept {
    const std::uint64_t overflow = a[residue_words - 1];  // below 2^top_bit
    std::copy_backward(a.begin(), a.end() - 1, a.end());
    a[0] = 0;
    const std::uint64_t high = (a[residue_words - 1] >> top_bit) | (overflow << (word_bits - top_bit));
    a[residue_words - 1] &= below_top;
    add_times_tail(a.data(), high);
  }

  /// a := a / x^64 mod P: (a + low P) / x^64, low x^(d - 64) and low T(x) / x^64.
  static void divide_by_x64(residue& a) noexcept {
    const std::uint64_t low = a[0];
    std::copy(a.begin() + 1, a.end(), a.begin());
    a[residue_words - 1] = 0;
    constexpr std::uint32_t lead = degree - word_bits;
    a[lead / word_bits] ^= low << (lead % word_bits);
    a[lead / word_bits + 1] ^= low >> (word_bits - lead % word_bits);
    for (std::size_t i = 1; i + 1 < exponents.size(); ++i) {
      const std::uint32_t e = exponents[i] - word_bits;
      const std::uint32_t shift = e % word_bits;
      a[e / word_bits] ^= low << shift;
      if (shift != 0) {
        a[e / word_bits + 1] ^= low >> (word_bits - shift);
      }
    }
  }

  /// a := a / x^k mod P, for k from 1 to 63: with low = a mod x^k, a + low P
  /// is a multiple of x^k, and (a + low P) / x^k is (a + low T) / x^k + low
  /// x^(d - k).
  static void shift_down(residue& a, std::uint32_t k) noexcept {
    const std::uint64_t low = a[0] & ((std::uint64_t{1} << k) - 1);
    add_times_tail(a.data(), low);
    for (std::size_t i = 0; i + 1 < residue_words; ++i) {
      a[i] = (a[i] >> k) | (a[i + 1] << (word_bits - k));
    }
    a[residue_words - 1] >>= k;
    const std::uint32_t lead = degree - k;
    const std::uint32_t shift = lead % word_bits;
    a[lead / word_bits] ^= low << shift;
    if (shift + k > word_bits) {
      a[lead / word_bits + 1] ^= low >> (word_bits - shift);
    }
  }

  /// a := a x^k mod P, for k of either sign.
  static void multiply_by_power_of_x(residue& a, std::int64_t k) noexcept {
    constexpr auto word = static_cast<std::int64_t>(word_bits);
    for (; k >= word; k -= word) {
      multiply_by_x64(a);
    }
    for (; k <= -word; k += word) {
      divide_by_x64(a);
    }
    if (k > longest_shift_up) {
      multiply_by_x64(a);
      k -= word;
    }
    if (k > 0) {
      shift_up(a, static_cast<std::uint32_t>(k));
    } else if (k < 0) {
      shift_down(a, static_cast<std::uint32_t>(-k));
    }
  }

  /// Exponents within this distance of a power of two 2^e (e from 15 to
  /// 207) start from x^(2^e), and reach the exponent by multiplying or
  /// dividing by x.
  static constexpr std::uint64_t near_power_of_two = 4096;
  static constexpr std::size_t shortest_near_exponent = 16;
  static constexpr std::size_t powers_of_two = 208;

  /// An exponent 2^e + offset, with |offset| at most 4096.
  struct near_power {
    std::size_t e;
    std::int64_t offset;
  };

  /// The power of two in the table that `exponent` lies within 4096 of, if any.
  static std::optional<near_power> nearest_power_of_two(const multiword& exponent) noexcept {
    const std::size_t bits = exponent.bit_length();
    if (bits < shortest_near_exponent || bits >= powers_of_two) {
      return std::nullopt;
    }
    // Just above 2^e: the rest after the leading bit is small.
    const std::size_t e = bits - 1;
    multiword rest = exponent;
    rest.flip(e);
    if (rest.bit_length() <= std::bit_width(near_power_of_two - 1)) {
      return near_power{e, static_cast<std::int64_t>(rest.words[0])};
    }
    // Just below 2^(e + 1): every bit from 12 to e is set. 2^(e + 1) -
    // exponent is the complement of its bits up to e, plus one.
    multiword complement{};
    for (std::size_t i = 0; i <= e; ++i) {
      if (!exponent.bit(i)) {
        complement.flip(i);
      }
    }
    if (complement.bit_length() <= std::bit_width(near_power_of_two - 1) &&
        complement.words[0] + 1 <= near_power_of_two) {
      return near_power{e + 1, -static_cast<std::int64_t>(complement.words[0] + 1)};
    }
    return std::nullopt;
  }

  /// x^(2^e) mod P for e below 208, squared once, on first use, by the first
  /// caller; read-only afterwards. Throws std::bad_alloc.
  template <typename Square>
  static const std::vector<residue>& powers_of_two_table(Square square_by) {
    static const std::vector<residue> table = [square_by] {
      std::vector<residue> t(powers_of_two);
      t[0] = monomial(1);
      for (std::size_t e = 1; e < t.size(); ++e) {
        t[e] = t[e - 1];
        square_by(t[e]);
      }
      return t;
    }();
    return table;
  }

  /// The squarings that power_of_x takes for `exponent`: none within 4096 of
  /// a power of two in the table, else one for each bit after the leading part.
  static std::size_t squarings_for(const multiword& exponent) noexcept {
    return nearest_power_of_two(exponent) ? 0 : split_leading(exponent).rest;
  }

  /// As power_by_squaring, but an exponent near a power of two starts from
  /// the table (made at the first such call) and needs only multiplications
  /// or divisions by powers of x. Throws std::bad_alloc when the table cannot be had.
  template <typename Square>
  static residue power_of_x(const multiword& exponent, Square square_by) {
    const std::optional<near_power> near = nearest_power_of_two(exponent);
    if (!near) {
      return power_by_squaring(exponent, square_by);
    }
    residue r = powers_of_two_table(square_by)[near->e];
    multiply_by_power_of_x(r, near->offset);
    return r;
  }
};

}  // namespace tessalvorin::detail
