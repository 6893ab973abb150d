// SPDX-License-Identifier: MIT
#pragma once

// Jumping ahead in the sequence in time that grows with the logarithm of the
// distance, and parallel streams built on it.
//
//   tessalvorin::generator base(5489);
//   tessalvorin::discard(base, 1'000'000);          // as a million draws
//   tessalvorin::generator third = tessalvorin::stream(base, 2);  // 2 x 2^128 draws on
//
//   const tessalvorin::stride_jump next_stream;     // precomputed once, shareable
//   tessalvorin::generator g = base;                // stream 0
//   next_stream(g);                                 // now stream 1
//
// A jump leaves a generator exactly as drawing one word at a time would have:
// equal by ==, every state word and `condition`. Jumps share nothing mutable,
// so threads may jump their own generators at the same time.
//
// Three paths apply a jump, and the fastest one this processor runs is chosen
// once, on the first jump:
//   generic     plain word operations; every build and processor;
//   pclmulqdq   carry-less multiplies on 128-bit vectors (with SSSE3 and SSE4.1;
//               squarings with AVX2 where the processor has it); x86-64 builds;
//   vpclmulqdq  carry-less multiplies on 256-bit vectors, with AVX2.
// All give the same states, bit for bit. A program run with the environment
// variable TESSALVORIN_JUMP_PATH set to a supported path's name takes that
// path (for tests and benchmarks); any other value is ignored.
//
// A thread that jumps (discard, stream, stride_jump and its constructor) needs
// a stack of 44 KiB on the vpclmulqdq path and 32 KiB on the others, its own
// start included (optimised builds); the scratch of a jump is on the heap.
//
// `discard` and `stream` take a standard engine too (engine.hpp), and so does
// a `stride_jump`.

#include <tessalvorin/api.hpp>

#ifndef TESSALVORIN_BELOW_CXX20

#include <tessalvorin/generator.hpp>

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

namespace tessalvorin {

#if defined(__SIZEOF_INT128__)
/// The compiler's unsigned 128-bit integer, where it has one.
__extension__ typedef unsigned __int128 uint128;  // NOLINT(modernize-use-using)
#endif

/// A number of draws from 0 to 2^192 - 1: a jump of 2^128 draws, and the start
/// of any of 2^64 streams, fit.
class draw_count {
 public:
  constexpr draw_count() noexcept = default;
  /// `n` draws.
  constexpr draw_count(std::uint64_t n) noexcept : words_{n, 0, 0} {}  // NOLINT(google-explicit-constructor)
  /// high x 2^64 + low draws.
  constexpr draw_count(std::uint64_t high, std::uint64_t low) noexcept : words_{low, high, 0} {}
  /// top x 2^128 + high x 2^64 + low draws: every count up to 2^192 - 1.
  constexpr draw_count(std::uint64_t top, std::uint64_t high, std::uint64_t low) noexcept
      : words_{low, high, top} {}
#if defined(__SIZEOF_INT128__)
  /// `n` draws, from a compiler's unsigned 128-bit integer.
  static constexpr draw_count from_uint128(uint128 n) noexcept {
    return {static_cast<std::uint64_t>(n >> 64U), static_cast<std::uint64_t>(n)};
  }
#endif
  /// 2^exponent draws. Throws constraint_error (range) from exponent 192 on.
  static constexpr draw_count power_of_two(unsigned exponent) {
    if (exponent >= 64 * word_count) {
      detail::raise(constraint_error(check::range, "tessalvorin::draw_count::power_of_two"));
    }
    draw_count n;
    n.words_[exponent / 64] = std::uint64_t{1} << (exponent % 64);
    return n;
  }
  /// index x 2^128 draws: where stream `index` starts.
  static constexpr draw_count stream_start(std::uint64_t index) noexcept {
    draw_count n;
    n.words_[2] = index;
    return n;
  }

  /// Bits 64 i to 64 i + 63 of the count, for i = 0, 1, 2.
  [[nodiscard]] constexpr std::uint64_t word(std::size_t i) const noexcept {
    return i < word_count ? words_[i] : 0;
  }

  friend constexpr bool operator==(const draw_count&, const draw_count&) noexcept = default;

  static constexpr std::size_t word_count = 3;

 private:
  std::array<std::uint64_t, word_count> words_{};
};

/// log2 of the draws between consecutive streams.
inline constexpr unsigned stream_stride_log2 = 128;

/// Leaves `g` exactly as `n` draws would have (its key vector and seed
/// untouched), at a cost that grows with log n; short distances are stepped.
/// Throws, with `g` unchanged, PROBLEME when `g` was never seeded and
/// constraint_error (index) when `condition` is negative, whatever `n` (also 0);
/// std::bad_alloc if its scratch (under 128 KiB), or on the first jump by about
/// a power of two a shared read-only table (519,168 bytes), cannot be had.
TESSALVORIN_API void discard(generator& g, std::uint64_t n);

/// As above, for counts up to 2^192 - 1.
TESSALVORIN_API void discard(generator& g, const draw_count& n);

#if defined(__SIZEOF_INT128__)
/// As above, for a compiler's unsigned 128-bit count (exactly that type, so that
/// a plain integer takes the 64-bit overload).
template <typename Count>
requires std::is_same_v<Count, uint128>
void discard(generator& g, Count n) { discard(g, draw_count::from_uint128(n)); }
#endif

/// A copy of `base` advanced by index x 2^128 draws: stream 0 is `base`
/// itself. Streams of one base do not overlap within 2^128 draws each. Throws
/// as `discard` (also for index 0), naming tessalvorin::stream, and
/// std::bad_alloc for the copy.
[[nodiscard]] TESSALVORIN_API generator stream(const generator& base, std::uint64_t index);

/// The ways a jump can be carried out; see the top of this header.
enum class jump_path : std::uint8_t { generic, pclmulqdq, vpclmulqdq };

/// The name of a path, "generic", "pclmulqdq" or "vpclmulqdq"; "unknown" for
/// any other value.
[[nodiscard]] TESSALVORIN_API std::string_view jump_path_name(jump_path path) noexcept;

/// Whether this build, on this processor, can take `path`. Always true for
/// `generic`; false for any value that names no path.
[[nodiscard]] TESSALVORIN_API bool jump_path_supported(jump_path path) noexcept;

/// The path every jump takes here: the fastest supported one, or the one
/// TESSALVORIN_JUMP_PATH names; chosen once.
[[nodiscard]] TESSALVORIN_API jump_path chosen_jump_path() noexcept;

namespace detail {
struct stride_residue;
}  // namespace detail

class mt19937;

/// Advances a generator by one stream stride, 2^128 draws, with the work that
/// depends only on the distance done once, in the constructor. Applying it
/// costs one application of a jump to the state, less than `discard`; calls
/// on one object may run in several threads at once.
class TESSALVORIN_API stride_jump {
 public:
  /// Precomputes the jump. Throws std::bad_alloc.
  stride_jump();
  ~stride_jump();
  stride_jump(const stride_jump&) = delete;
  stride_jump& operator=(const stride_jump&) = delete;
  stride_jump(stride_jump&& other) noexcept;
  stride_jump& operator=(stride_jump&& other) noexcept;

  /// As `discard(g, draw_count::power_of_two(128))`, and throws as it does.
  /// Throws constraint_error (range) on a moved-from object.
  void operator()(generator& g) const;
  /// As above, on the generator of an engine (engine.hpp; a template only so
  /// that this header need not define the engine).
  template <std::same_as<mt19937> Engine>
  void operator()(Engine& e) const {
    (*this)(e.base());
  }

 private:
  std::unique_ptr<const detail::stride_residue> residue_;
};

}  // namespace tessalvorin

#endif  // TESSALVORIN_BELOW_CXX20
