// SPDX-License-Identifier: MIT
#pragma once

// Arithmetic on polynomials over GF(2) modulo the characteristic polynomial P
// of the generator's transition (characteristic_polynomial.hpp). A residue
// g(x) = x^J mod P, applied to the transition, advances a state by J steps.
// Internal: not installed.

#include "jump/characteristic_polynomial.hpp"
#include "jump/multiword.hpp"
#include "platform/config.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessalvorin::detail {

/// 64-bit words that hold a residue modulo P (degree below 19937).
inline constexpr std::size_t residue_words = (characteristic_degree + 63) / 64;

/// A polynomial of degree below 19937, coefficient of x^i at bit i % 64 of word i / 64.
using residue = std::array<std::uint64_t, residue_words>;

/// a := a^2 mod P, by one instruction set.
using square_kernel = void (*)(residue& a) noexcept;

/// Squaring with plain word operations.
void square_generic(residue& a) noexcept;

#if TESSALVORIN_X86_KERNELS
/// Squaring with carry-less multiplies and AVX2: only where the processor has
/// PCLMULQDQ and AVX2.
void square_avx2(residue& a) noexcept;
#endif

/// The residue x^k, for k below 19937.
[[nodiscard]] residue monomial(std::uint32_t k) noexcept;

/// a := a x mod P.
void multiply_by_x(residue& a) noexcept;

/// a := a x^k mod P, for k of either sign.
void multiply_by_power_of_x(residue& a, std::int64_t k) noexcept;

/// x^exponent mod P by square-and-multiply: a squaring for each bit of
/// `exponent` after the first 14.
[[nodiscard]] residue power_of_x_by_squaring(const multiword& exponent, square_kernel square) noexcept;

/// The squarings that power_of_x takes for `exponent`: none below 2^14 or
/// within 4096 of a power of two 2^e (e from 15 to 207), else one for each bit
/// after the first 14.
[[nodiscard]] std::size_t squarings_for(const multiword& exponent) noexcept;

/// As power_of_x_by_squaring, but an exponent within 4096 of a power of two
/// 2^e (e from 15 to 207) starts from x^(2^e) in a table squared once, at the
/// first such call, and needs only multiplications or divisions by powers of x
/// (a pass over the residue for each 64 of the distance, and one more). Throws
/// std::bad_alloc when that table (519,168 bytes) cannot be had.
[[nodiscard]] residue power_of_x(const multiword& exponent, square_kernel square);

}  // namespace tessalvorin::detail
