// SPDX-License-Identifier: MIT
#pragma once

// Filling arrays: the next words or values of a generator's sequence, many at a
// time, exactly as the one-at-a-time draws would give them.
//
//   tessalvorin::generator g(std::array<std::uint32_t, 4>{0x123, 0x234, 0x345, 0x456});
//   std::vector<std::uint32_t> words(1'000'000);
//   tessalvorin::fill_words(g, words);   // words[0] is 1067595299
//   std::vector<float> values(4096);
//   tessalvorin::fill_reals(g, values);  // each in (0, 1]
//   std::vector<double> doubles(4096);
//   tessalvorin::fill_doubles(g, doubles);  // each in [0, 1), from two words
//
// Whole blocks of the state are regenerated, tempered and stored (or converted)
// with vector instructions in one pass. The words left in the current block at
// the start, and the part of a block at the end, come from the generator's own
// state, which is left as the single draws would leave it, so that fills and
// single draws can be mixed freely.
//
// Two paths carry a fill out, and the faster one this processor runs is chosen
// once, on the first fill:
//   generic   plain loops that the compiler vectorises for the baseline
//             instruction set (SSE2 on x86-64); every build and processor;
//   avx2      256-bit AVX2 kernels; x86-64 builds, on processors with AVX2.
// Both give the same words and values, bit for bit. A program run with the
// environment variable TESSALVORIN_FILL_PATH set to a supported path's name
// takes that path (for tests and benchmarks); any other value is ignored.
//
// On the avx2 path, the whole blocks of a word or real fill of 16 MiB or more are written
// with non-temporal stores, around the caches: an array that large would only
// push out of them what the caller works on, and lines written whole need not
// be read from memory first. A thread that makes such a fill needs a stack of
// 32 KiB, its own start included (optimised builds; other fills, as every
// operation but the jumps, need 16 KiB), and its stores are ordered (sfence)
// before it returns, as any others.
//
// An array need not be aligned to its elements (as one carved from a byte
// buffer): every path writes it exactly, at every length, and the avx2 path
// writes it through the caches also from 16 MiB on.
//
// Both fills take a standard engine too (engine.hpp), filling from its generator.

#include <tessalvorin/api.hpp>

#ifndef TESSALVORIN_BELOW_CXX20

#include <tessalvorin/engine.hpp>
#include <tessalvorin/generator.hpp>

#include <cstdint>
#include <span>
#include <string_view>

namespace tessalvorin {

/// Writes the next `out.size()` words of `g`'s sequence into `out`: the words
/// `next_word(g)` would return one after another, and leaves `g` equal (`==`) to
/// what those draws would leave. An empty `out` changes nothing and never throws.
/// Throws PROBLEME when `g` was never seeded, constraint_error (index) when a
/// caller has written a negative `condition`, constraint_error (range) when
/// `out` overlaps `g` itself (its state or seed); `g` and `out` are then unchanged.
TESSALVORIN_API void fill_words(generator& g, std::span<std::uint32_t> out);

/// As `fill_words`, for the values `mersenne_twister(g)` would return one after
/// another: each is `to_real` of the next word, bit for bit, in (0, 1].
TESSALVORIN_API void fill_reals(generator& g, std::span<float> out);

/// `fill_words(e.base(), out)`.
inline void fill_words(engine& e, std::span<std::uint32_t> out) { fill_words(e.base(), out); }
/// `fill_reals(e.base(), out)`.
inline void fill_reals(engine& e, std::span<float> out) { fill_reals(e.base(), out); }
/// As `fill_words`, for the values `next_double(g)` (portable.hpp) would return
/// one after another: each from the next two words, bit for bit, in [0, 1).
/// `g` is left as those 2 x `out.size()` draws leave it, also where a pair
/// straddles the end of a block. Written through the caches at every length.
TESSALVORIN_API void fill_doubles(generator& g, std::span<double> out);

/// As above, on the engine's generator.
inline void fill_doubles(engine& e, std::span<double> out) { fill_doubles(e.base(), out); }

/// The ways a fill can be carried out; see the top of this header.
enum class fill_path : std::uint8_t {
  generic,
  avx2,
  portable [[deprecated("the path is called generic")]] = generic,
};

/// The name of a path, "generic" or "avx2"; "unknown" for any other value.
[[nodiscard]] TESSALVORIN_API std::string_view fill_path_name(fill_path path) noexcept;

/// Whether this build, on this processor, can take `path`. Always true for
/// `generic`; false for any value that names no path.
[[nodiscard]] TESSALVORIN_API bool fill_path_supported(fill_path path) noexcept;

/// The path `fill_words`, `fill_reals` and `fill_doubles` take here: the fastest supported
/// one, or the one TESSALVORIN_FILL_PATH names; chosen once.
[[nodiscard]] TESSALVORIN_API fill_path chosen_fill_path() noexcept;

}  // namespace tessalvorin

#endif  // TESSALVORIN_BELOW_CXX20
