// SPDX-License-Identifier: MIT
#pragma once

// Arithmetic on polynomials over GF(2) modulo the characteristic polynomial P
// of the 64-bit engine's transition (characteristic_polynomial.hpp), and the
// jump that a residue x^J mod P makes of a state. Internal: not installed.

#include <tessalvorin/mt19937_64.hpp>

#include "jump/modulus.hpp"
#include "jump/multiword.hpp"
#include "mt19937_64/characteristic_polynomial.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessalvorin::detail::twister64 {

/// The arithmetic modulo the 64-bit twister's P.
using twister_modulus = modulus<characteristic_exponents>;
static_assert(twister_modulus::degree == characteristic_degree);

/// A polynomial of degree below 19937, coefficient of x^i at bit i % 64 of word i / 64.
using residue = twister_modulus::residue;

/// a := a^2 mod P.
void square(residue& a) noexcept;

/// a := a x mod P.
void multiply_by_x(residue& a) noexcept;

/// x^exponent mod P: from the table of x^(2^e) (e below 208, made at the
/// first such call, 519,168 bytes) for an exponent within 4096 of a power of
/// two, else by square-and-multiply. Throws std::bad_alloc when the table
/// cannot be had.
[[nodiscard]] residue power_of_x(const multiword& exponent);

/// The squarings that power_of_x takes for `exponent`: none near a power of
/// two, else one for each bit after the first 14.
[[nodiscard]] std::size_t squarings_for(const multiword& exponent) noexcept;

/// A state X(i - 312) .. X(i - 1), oldest first.
using state_words = std::array<std::uint64_t, mt19937_64::state_size>;

/// The state J draws after `state`, for g = x^(J - 1) mod P and J >= 1:
/// X(i - 312 + J) .. X(i - 1 + J), each word the sum of the words
/// X(i - 311 + k + j) over the terms x^k of g, since every bit position of the
/// sequence from X(i - 311) on satisfies the recurrence of P. Throws
/// std::bad_alloc (its scratch, 80 KiB).
[[nodiscard]] state_words jumped(const state_words& state, const residue& g);

}  // namespace tessalvorin::detail::twister64
