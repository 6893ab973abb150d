// SPDX-License-Identifier: MIT
// The 64-bit twister's squaring with carry-less multiplies and AVX2: the
// generator's kernel (jump/square_avx2.hpp), modulo this P.

#include "mt19937_64/polynomial.hpp"
#include "platform/config.hpp"

#if TESSALVORIN_X86_KERNELS

#include "jump/square_avx2.hpp"

namespace tessalvorin::detail::twister64 {

void square_avx2(residue& a) noexcept { square_avx2_modulo::square<twister_modulus>(a); }

}  // namespace tessalvorin::detail::twister64

#endif
