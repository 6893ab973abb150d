// SPDX-License-Identifier: MIT
#pragma once

// What this build of the library has, and the spellings its kernels share.
// Internal: not installed.
//
// TESSALVORIN_X86_KERNELS is 1 where the x86-64 kernels (AVX2 fills, carry-less
// multiply jumps) are compiled, 0 where only the generic paths are. It defaults
// to 1 on x86-64 with g++ or clang; the build may set it to 0 on any machine
// (CMake: -DTESSALVORIN_X86_KERNELS=OFF), so that the generic paths are built
// and tested everywhere.

#if !defined(TESSALVORIN_X86_KERNELS)
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TESSALVORIN_X86_KERNELS 1
#else
#define TESSALVORIN_X86_KERNELS 0
#endif
#endif

#if TESSALVORIN_X86_KERNELS && !(defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)))
#error "the x86-64 kernels need an x86-64 target and g++ or clang"
#endif

// The spellings the kernels share: TESSALVORIN_ALWAYS_INLINE (api.hpp, where
// the public headers find it), and these.
#include <tessalvorin/api.hpp>

#if defined(__GNUC__) || defined(__clang__)
/// A function compiled for the named instruction-set extensions, e.g.
/// TESSALVORIN_TARGET("avx2,pclmul"); only called where the processor has them.
#define TESSALVORIN_TARGET(extensions) __attribute__((target(extensions)))
/// A function never inlined into its callers.
#define TESSALVORIN_NOINLINE __attribute__((noinline))
/// A function seldom called (a refusal): never inlined, and laid out apart.
#define TESSALVORIN_COLD __attribute__((cold, noinline))
#else
#define TESSALVORIN_TARGET(extensions)
#define TESSALVORIN_NOINLINE
#define TESSALVORIN_COLD
#endif
