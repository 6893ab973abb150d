#pragma once

// The kernels behind fill_words and fill_reals, one set per instruction-set
// path. They work on the 624-word state block in place and know nothing of
// conditions or failures: bulk.cpp decides which words to take. Internal: not
// installed.

#include <cstddef>
#include <cstdint>

namespace tessalvorin::detail {

/// One path's kernels. `block` is the state block: 624 words, nothing read or
/// written outside them. The output arrays never overlap it, and need no
/// particular alignment.
struct fill_kernels {
  /// Regenerates the block in place.
  void (*regenerate)(std::uint32_t* block) noexcept;
  /// Regenerates the block `blocks` times, and writes the 624 tempered words
  /// of each regeneration to the next 624 words of `out`. A kernel may write
  /// large fills around the caches, its stores ordered before it returns.
  void (*regenerate_words)(std::uint32_t* block, std::uint32_t* out, std::size_t blocks) noexcept;
  /// As `regenerate_words`, for the values of the tempered words.
  void (*regenerate_reals)(std::uint32_t* block, float* out, std::size_t blocks) noexcept;
  /// Writes the tempered `count` words of `words` to `out`.
  void (*temper_words)(const std::uint32_t* words, std::uint32_t* out, std::size_t count) noexcept;
  /// Writes the values of the tempered `count` words of `words` to `out`.
  void (*temper_reals)(const std::uint32_t* words, float* out, std::size_t count) noexcept;
};

/// Plain loops, vectorised by the compiler for the baseline instruction set.
[[nodiscard]] const fill_kernels& portable_fill_kernels() noexcept;

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
inline constexpr bool avx2_fill_kernels_built = true;
/// AVX2 kernels. Only to be called where the processor has AVX2.
[[nodiscard]] const fill_kernels& avx2_fill_kernels() noexcept;
#else
inline constexpr bool avx2_fill_kernels_built = false;
#endif

}  // namespace tessalvorin::detail
