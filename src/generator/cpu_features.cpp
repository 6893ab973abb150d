/*
 * Queries the processor once, through a function-local static that the first caller initialises
 * and later callers share.
 */
#include "cpu_features.hpp"

namespace tessalvorin::detail {

namespace {
cpu_features detect() noexcept {
  cpu_features found;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  // GCC requires this before __builtin_cpu_supports in code that may run ahead of the static
  // constructors.
  __builtin_cpu_init();
  found.avx2 = static_cast<bool>(__builtin_cpu_supports("avx2"));
  found.pclmulqdq = static_cast<bool>(__builtin_cpu_supports("pclmul"));
  found.vpclmulqdq = found.avx2 && static_cast<bool>(__builtin_cpu_supports("vpclmulqdq"));
#endif
  return found;
}
}  // namespace

const cpu_features& detected_cpu_features() noexcept {
  static const cpu_features features = detect();
  return features;
}

}  // namespace tessalvorin::detail
