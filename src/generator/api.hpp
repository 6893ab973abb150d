#pragma once

// What every public header of the library needs first: the language check and
// the mark of the declarations a shared build of the library exports.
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
