// SPDX-License-Identifier: MIT
#pragma once

// Included first by every source of values the same everywhere (the
// distributions, the fill kernels): refuses a build whose floating-point
// arithmetic would not round as IEEE double everywhere. The library's build
// adds -ffp-contract=off (no fused multiply-add) and, on 32-bit x86, -msse2
// -mfpmath=sse; a contraction cannot be detected here, the rest can.

#include <cfloat>

#if defined(__FAST_MATH__)
#error "the distributions must be compiled without -ffast-math"
#endif
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD != 0
#error "the distributions need double arithmetic in double precision (SSE2 on 32-bit x86)"
#endif
