#pragma once

// Included first by every public header of the library.
//
// The library is C++20: below it, the one #error here says so, and every
// public header skips its own text (TESSALVORIN_BELOW_CXX20), so that the
// compiler reports that line instead of a page of errors it would lead to.

#if defined(_MSVC_LANG)
#if _MSVC_LANG < 202002L
#define TESSALVORIN_BELOW_CXX20
#endif
#elif __cplusplus < 202002L
#define TESSALVORIN_BELOW_CXX20
#endif

#ifdef TESSALVORIN_BELOW_CXX20
#error "tessalvorin needs C++20 or later: compile with -std=c++20 (CMake: target_compile_features(... cxx_std_20))"
#endif
