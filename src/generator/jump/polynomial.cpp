// SPDX-License-Identifier: MIT
#include "jump/polynomial.hpp"

#include "jump/fold.hpp"

namespace tessalvorin::detail {

using fold::generator_modulus;

// Binds the residue arithmetic to the generator's own modulus: each function forwards to
// `fold::generator_modulus`, which does the work. `square_generic` has the `square_kernel`
// signature, so it can be passed as the `square` argument of the power functions.
void square_generic(residue& a) noexcept { generator_modulus::square(a); }

residue monomial(std::uint32_t k) noexcept { return generator_modulus::monomial(k); }

void multiply_by_x(residue& a) noexcept { generator_modulus::shift_up(a, 1); }

void multiply_by_power_of_x(residue& a, std::int64_t k) noexcept {
  generator_modulus::multiply_by_power_of_x(a, k);
}

residue power_of_x_by_squaring(const multiword& exponent, square_kernel square) noexcept {
  return generator_modulus::power_by_squaring(exponent, square);
}

std::size_t squarings_for(const multiword& exponent) noexcept {
  return generator_modulus::squarings_for(exponent);
}

// Not noexcept, unlike the others here, because its table may fail to allocate.
residue power_of_x(const multiword& exponent, square_kernel square) {
  return generator_modulus::power_of_x(exponent, square);
}

}  // namespace tessalvorin::detail
