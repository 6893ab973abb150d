// SPDX-License-Identifier: MIT
#pragma once

// What the squarings share: the reduction of a product of two residues
// modulo P. Internal: not installed.

#include "jump/modulus.hpp"
#include "jump/polynomial.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace tessalvorin::detail::fold {

/// The arithmetic modulo the generator's P.
using generator_modulus = modulus<characteristic_exponents>;
static_assert(std::is_same_v<generator_modulus::residue, residue>);

inline constexpr std::size_t word_bits = generator_modulus::word_bits;
inline constexpr std::size_t product_words = generator_modulus::product_words;

/// A product of two residues, before its reduction.
using product = generator_modulus::product;

/// Bits of the top residue word at and above x^19937.
inline constexpr std::uint32_t top_bit = generator_modulus::top_bit;
inline constexpr std::uint64_t below_top = generator_modulus::below_top;
static_assert(characteristic_exponents.front() == characteristic_degree);

/// P = x^19937 + T(x), with T of degree 19314: each term of x^31 T a word
/// offset and a shift within the word (modulus::term), sorted by shift.
using term = generator_modulus::term;
inline constexpr const auto& terms = generator_modulus::terms;

/// The highest word offset of a term.
inline constexpr std::uint32_t highest_word = generator_modulus::highest_word;

/// words += value T(x) x^0, for a value below 2^64: every term lands below x^19377.
inline void add_times_tail(std::uint64_t* words, std::uint64_t value) noexcept {
  generator_modulus::add_times_tail(words, value);
}

/// The bits of word 311 at and above x^19937 (31 of them), times T.
inline void fold_top_word(std::uint64_t* words) noexcept { generator_modulus::fold_top_word(words); }

}  // namespace tessalvorin::detail::fold
