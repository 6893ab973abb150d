// SPDX-License-Identifier: MIT
#pragma once

// What the processor running this program can do, read once. The library's
// instruction-set kernels are chosen from this, never from how it was compiled,
// so that one binary runs on every x86-64 machine. Internal: not installed.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace tessalvorin::detail {

/// Instruction-set extensions that kernels may need.
enum class cpu_feature : std::uint32_t {
  ssse3 = 1U << 0U,
  sse41 = 1U << 1U,
  avx2 = 1U << 2U,
  pclmulqdq = 1U << 3U,
  vpclmulqdq = 1U << 4U,
  avx512f = 1U << 5U,
  avx512bw = 1U << 6U,
  avx512vl = 1U << 7U,
};

/// A set of features.
class feature_mask {
 public:
  constexpr feature_mask() noexcept = default;
  constexpr feature_mask(std::initializer_list<cpu_feature> features) noexcept {
    for (const cpu_feature f : features) {
      bits_ |= static_cast<std::uint32_t>(f);
    }
  }

  /// Whether every feature of `required` is in this set.
  [[nodiscard]] constexpr bool has_all(feature_mask required) const noexcept {
    return (bits_ & required.bits_) == required.bits_;
  }
  [[nodiscard]] constexpr bool has(cpu_feature f) const noexcept { return has_all({f}); }

  /// This set with `f` added.
  [[nodiscard]] constexpr feature_mask with(cpu_feature f) const noexcept {
    feature_mask more = *this;
    more.bits_ |= static_cast<std::uint32_t>(f);
    return more;
  }

  friend constexpr bool operator==(feature_mask, feature_mask) noexcept = default;

 private:
  std::uint32_t bits_ = 0;
};

/// The features of this processor, detected on the first call; none off
/// x86-64, or where the build has no x86 kernels. Thread-safe.
[[nodiscard]] feature_mask detected_cpu_features() noexcept;

}  // namespace tessalvorin::detail
