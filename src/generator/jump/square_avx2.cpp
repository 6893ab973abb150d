// SPDX-License-Identifier: MIT
// The generator's squaring with carry-less multiplies and AVX2.

#include "jump/fold.hpp"
#include "jump/polynomial.hpp"
#include "platform/config.hpp"

#if TESSALVORIN_X86_KERNELS

#include "jump/square_avx2.hpp"

namespace tessalvorin::detail {

void square_avx2(residue& a) noexcept { square_avx2_modulo::square<fold::generator_modulus>(a); }

}  // namespace tessalvorin::detail

#endif
