// SPDX-License-Identifier: MIT
#include "platform/cpu_features.hpp"

#include "platform/config.hpp"

namespace tessalvorin::detail {

namespace {

// Asks the processor about each extension in turn and gathers the answers in a mask; without x86
// kernels the mask stays empty, so only tables that require nothing can match.
// detected_cpu_features runs this once and hands out the kept result.
feature_mask detect() noexcept {
  feature_mask found;
#if TESSALVORIN_X86_KERNELS
  // Must precede the queries below: a static initialiser may get here before the runtime has
  // filled in the data they read.
  __builtin_cpu_init();
  const auto add = [&found](bool present, cpu_feature f) {
    if (present) {
      // with() returns a changed copy, so the result must be assigned back.
      found = found.with(f);
    }
  };
  add(static_cast<bool>(__builtin_cpu_supports("ssse3")), cpu_feature::ssse3);
  add(static_cast<bool>(__builtin_cpu_supports("sse4.1")), cpu_feature::sse41);
  add(static_cast<bool>(__builtin_cpu_supports("avx2")), cpu_feature::avx2);
  add(static_cast<bool>(__builtin_cpu_supports("pclmul")), cpu_feature::pclmulqdq);
  add(static_cast<bool>(__builtin_cpu_supports("vpclmulqdq")), cpu_feature::vpclmulqdq);
  add(static_cast<bool>(__builtin_cpu_supports("avx512f")), cpu_feature::avx512f);
  add(static_cast<bool>(__builtin_cpu_supports("avx512bw")), cpu_feature::avx512bw);
  add(static_cast<bool>(__builtin_cpu_supports("avx512vl")), cpu_feature::avx512vl);
#endif
  return found;
}

}  // namespace

feature_mask detected_cpu_features() noexcept {
  // Concurrent first callers wait here until one detection finishes.
  static const feature_mask features = detect();
  return features;
}

}  // namespace tessalvorin::detail
