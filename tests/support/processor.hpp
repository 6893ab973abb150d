// SPDX-License-Identifier: MIT
#pragma once

// What this processor supports, read apart from the library's own detection,
// for the suites that check which path the library takes (they link
// tessalvorin_internal, whose platform/config.hpp says which kernels the build has).

#include "platform/config.hpp"

namespace processor {

struct features {
  bool avx2 = false;
  bool pclmul = false;
  bool ssse3 = false;
  bool sse41 = false;
  bool vpclmulqdq = false;
};

/// The features of this processor that a path may need; none in a build
/// without the x86 kernels.
inline features read() {
  features found;
#if TESSALVORIN_X86_KERNELS
  __builtin_cpu_init();
  found.avx2 = static_cast<bool>(__builtin_cpu_supports("avx2"));
  found.pclmul = static_cast<bool>(__builtin_cpu_supports("pclmul"));
  found.ssse3 = static_cast<bool>(__builtin_cpu_supports("ssse3"));
  found.sse41 = static_cast<bool>(__builtin_cpu_supports("sse4.1"));
  found.vpclmulqdq = static_cast<bool>(__builtin_cpu_supports("vpclmulqdq"));
#endif
  return found;
}

}  // namespace processor
