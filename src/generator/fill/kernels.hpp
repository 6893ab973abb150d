// SPDX-License-Identifier: MIT
#pragma once

// The kernels behind fill_words, fill_reals, fill_doubles and fill_normal, one
// table per instruction-set path, for both twisters. They work on a state
// block in place, or on words already drawn, and know nothing of conditions or
// failures: fill.cpp and mt19937_64/fill.cpp decide which words to take, and fill_normal
// (distributions/free/normal.cpp) what to do with the points outside their
// boxes. Internal: not installed.

#include <tessalvorin/fill.hpp>

#include "platform/config.hpp"
#include "platform/dispatch.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessalvorin::detail {

/// One path's kernels for the 64-bit twister (mt19937_64.hpp). `from` and `to`
/// are its two blocks of 312 words; a twist writes to `to` the 312 words that
/// follow those of `from` in the sequence. Each word gives one value of a
/// word or double fill and two of a 32-bit fill: its high half, then its low
/// half (the word rule of a range of 2^64). The outputs overlap neither block
/// and need no particular alignment.
struct twister64_fill_kernels {
  /// Twists, and writes the 312 tempered words to `out`.
  void (*twist_words)(const std::uint64_t* from, std::uint64_t* to, std::uint64_t* out) noexcept;
  /// Twists, and writes the 312 doubles of the tempered words to `out`.
  void (*twist_doubles)(const std::uint64_t* from, std::uint64_t* to, double* out) noexcept;
  /// Twists, and writes the 624 halves of the tempered words to `out`.
  void (*twist_halves)(const std::uint64_t* from, std::uint64_t* to, std::uint32_t* out) noexcept;
  /// Twists, and writes the 624 values (to_real) of their halves to `out`.
  void (*twist_reals)(const std::uint64_t* from, std::uint64_t* to, float* out) noexcept;
  /// Writes the tempered `count` words of `words` to `out`.
  void (*temper_words)(const std::uint64_t* words, std::uint64_t* out, std::size_t count) noexcept;
  /// Writes the doubles of the tempered `count` words of `words` to `out`.
  void (*temper_doubles)(const std::uint64_t* words, double* out, std::size_t count) noexcept;
  /// Writes the 2 count halves of the tempered `count` words of `words` to `out`.
  void (*temper_halves)(const std::uint64_t* words, std::uint32_t* out, std::size_t count) noexcept;
  /// Writes the 2 count values of those halves to `out`.
  void (*temper_reals)(const std::uint64_t* words, float* out, std::size_t count) noexcept;
};

/// Plain loops, vectorised by the compiler for the baseline instruction set.
extern const twister64_fill_kernels generic_twister64_fill_kernels;

#if TESSALVORIN_X86_KERNELS
/// AVX2 kernels, four words at a time. Only where the processor has AVX2.
extern const twister64_fill_kernels avx2_twister64_fill_kernels;
#endif

/// One path's kernels. `block` is the state block: 624 words, nothing read or
/// written outside them. The output arrays never overlap it, and need no
/// particular alignment.
struct fill_kernels {
  /// Twists the block in place.
  void (*twist_block)(std::uint32_t* block) noexcept;
  /// Twists the block `blocks` times, and writes the 624 tempered words of
  /// each twist to the next 624 words of `out`. A kernel may write large fills
  /// around the caches, its stores ordered before it returns.
  void (*twist_words)(std::uint32_t* block, std::uint32_t* out, std::size_t blocks) noexcept;
  /// As `twist_words`, for the values of the tempered words.
  void (*twist_reals)(std::uint32_t* block, float* out, std::size_t blocks) noexcept;
  /// Writes the tempered `count` words of `words` to `out`.
  void (*temper_words)(const std::uint32_t* words, std::uint32_t* out, std::size_t count) noexcept;
  /// Writes the values of the tempered `count` words of `words` to `out`.
  void (*temper_reals)(const std::uint32_t* words, float* out, std::size_t count) noexcept;
  /// Twists the block `blocks` times, and writes the 312 doubles of the pairs
  /// of tempered words of each twist (words 0 and 1, 2 and 3, ...) to the next
  /// 312 doubles of `out`, through the caches.
  void (*twist_doubles)(std::uint32_t* block, double* out, std::size_t blocks) noexcept;
  /// Writes the doubles of the `count` pairs of tempered words from `words` on
  /// (2 count words) to `out`.
  void (*temper_doubles)(const std::uint32_t* words, double* out, std::size_t count) noexcept;
  /// fill_normal's points (null, with keep_values, on a path where taking
  /// them one pair at a time is the faster): for each of the `pairs` pairs of
  /// drawn words from `words` on (a, b, a, b, ...: 2 pairs words), writes the
  /// value of its point (normal_box's, to the bit) to the next double of
  /// `out`, and sets its bit in `outside` (bit j % 64 of word j / 64) where
  /// the point lies outside its box. Writes every word of `outside` that holds
  /// a bit of the pairs, its bits past them cleared.
  void (*normal_points)(const std::uint32_t* words, double* out, std::size_t pairs,
                        std::uint64_t* outside) noexcept;
  /// Moves the values of `values[0..count)` whose bit in `kept` is set (as
  /// `outside`'s bits) to the front, in their order, and returns how many
  /// there are; the doubles after them, up to `count`, are left unspecified.
  std::size_t (*keep_values)(double* values, std::size_t count, const std::uint64_t* kept) noexcept;
  /// The same path's kernels for the 64-bit twister.
  const twister64_fill_kernels* twister64;
};

/// Plain loops, vectorised by the compiler for the baseline instruction set.
extern const fill_kernels generic_fill_kernels;

#if TESSALVORIN_X86_KERNELS
/// AVX2 kernels. Only to be called where the processor has AVX2.
extern const fill_kernels avx2_fill_kernels;
#endif

/// A fill path's table.
using fill_table = kernel_table<fill_path, fill_kernels>;

/// The fill tables of this build, fastest first.
[[nodiscard]] std::span<const fill_table> fill_tables() noexcept;

/// The kernels of the fill path chosen (chosen_fill_path()), for the fills
/// made outside fill.cpp.
[[nodiscard]] const fill_kernels& chosen_fill_kernels() noexcept;

}  // namespace tessalvorin::detail
