#pragma once

// What the processor running this program can do, read once. The library's
// instruction-set kernels are chosen from this, never from how it was compiled,
// so that one binary runs on every x86-64 machine. Internal: not installed.

namespace tessalvorin::detail {

/// Instruction-set extensions that some kernels use. All false off x86-64.
struct cpu_features {
  bool avx2 = false;
  bool pclmulqdq = false;
  /// Carry-less multiply on 256-bit vectors (with AVX2).
  bool vpclmulqdq = false;
};

/// The features of this processor, detected on the first call. Thread-safe.
[[nodiscard]] const cpu_features& detected_cpu_features() noexcept;

}  // namespace tessalvorin::detail
