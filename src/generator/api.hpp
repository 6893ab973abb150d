// SPDX-License-Identifier: MIT
#pragma once

// What every public header of the library needs first: the language check, the
// mark of the declarations a shared build of the library exports, and the one
// always-inline mark (the library's kernels use it too, through
// platform/config.hpp).
//
// Below C++20 the one #error here says so, and every public header skips its
// own text (TESSALVORIN_BELOW_CXX20), so that the compiler reports that line
// instead of the page of errors the rest would lead to.

#if !defined(_MSVC_LANG) && __cplusplus < 202002L || defined(_MSVC_LANG) && _MSVC_LANG < 202002L
#define TESSALVORIN_BELOW_CXX20
#error "tessalvorin needs C++20 or later (g++/clang: -std=c++20; CMake: cxx_std_20)"
#endif

/// Marks a function or class that the library exports. The shared library is
/// built with hidden visibility, so that nothing else of it can be reached or
/// interposed. The static library's objects keep everything hidden, so that a
/// shared object linking them (a plugin, a language extension) exports none of
/// the library and binds its calls to its own copy.
#if defined(_WIN32) && defined(TESSALVORIN_SHARED)
#if defined(TESSALVORIN_BUILDING)
#define TESSALVORIN_API __declspec(dllexport)
#else
#define TESSALVORIN_API __declspec(dllimport)
#endif
#elif (defined(__GNUC__) || defined(__clang__)) && defined(TESSALVORIN_BUILDING) && \
    !defined(TESSALVORIN_SHARED)
#define TESSALVORIN_API
#elif defined(__GNUC__) || defined(__clang__)
#define TESSALVORIN_API __attribute__((visibility("default")))
#else
#define TESSALVORIN_API
#endif

/// A function always inlined into its caller, also where the compiler's own
/// judgement would not inline it: a draw into the caller's loop (g++ leaves a
/// plain inline call in the loops of main(), which it optimises as code run
/// once), a kernel's step into the kernel.
// TESSALVORIN_EXCEPTIONS: whether the code including this header is built
// with exceptions (not with -fno-exceptions). The library itself always is.
#if defined(__cpp_exceptions) || defined(__EXCEPTIONS) || defined(_CPPUNWIND)
#define TESSALVORIN_EXCEPTIONS 1
#else
#define TESSALVORIN_EXCEPTIONS 0
#endif

#if defined(__GNUC__) || defined(__clang__)
#define TESSALVORIN_ALWAYS_INLINE __attribute__((always_inline)) inline
#elif defined(_MSC_VER)
#define TESSALVORIN_ALWAYS_INLINE __forceinline
#else
#define TESSALVORIN_ALWAYS_INLINE inline
#endif
/// The former name of TESSALVORIN_ALWAYS_INLINE, kept for code that spells it.
#define TESSALVORIN_HOT_INLINE TESSALVORIN_ALWAYS_INLINE
