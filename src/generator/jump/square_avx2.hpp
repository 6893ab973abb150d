// SPDX-License-Identifier: MIT
#pragma once

// The squaring modulo a characteristic polynomial P with carry-less multiplies
// and AVX2, for any P of jump/modulus.hpp: the generator's (jump/square_avx2.cpp)
// and the 64-bit twister's (mt19937_64/square_avx2.cpp) instantiate it, each
// in its own file, for its own P. Only to be called where the processor has
// PCLMULQDQ and AVX2. Internal: not installed.

#include "platform/config.hpp"

#if TESSALVORIN_X86_KERNELS

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace tessalvorin::detail::square_avx2_modulo {

// The AVX2 fold takes up to 9 words at a time, whose image under one term,
// shifted, spans three 256-bit registers and lies wholly below the chunk (as
// many as the modulus's own fold takes, where its T reaches closer to x^d).
// Rather than adding each term's image to the product in memory (a load and a
// store for each, which wait on the stores just before), it adds up, for each
// aligned group of four product words, the pieces of the terms' images that
// land in it, in a register, each piece shifted from the chunk as it is needed.
template <class Modulus>
struct fold {
  static constexpr std::size_t word_bits = Modulus::word_bits;
  static constexpr std::size_t residue_words = Modulus::residue_words;
  static constexpr std::size_t product_words = Modulus::product_words;
  static constexpr std::size_t wide_chunk = std::min<std::size_t>(9, Modulus::fold_chunk);
  static_assert(Modulus::highest_word + wide_chunk < residue_words);

  static constexpr std::size_t pull_groups = residue_words / 4;
  static_assert(residue_words % 4 == 0);

  // Where the words of the chunk lie in its zero-padded copy.
  static constexpr std::size_t chunk_margin = 5;
  static constexpr std::size_t padded_words = chunk_margin + wide_chunk + 4 + 4;

  // Whether the term at `word` adds to the product words 4 r .. 4 r + 3 above the chunk's base.
  static constexpr bool adds_to_group(std::uint32_t word, std::size_t r) noexcept {
    const auto d = static_cast<std::int64_t>(4 * r) - static_cast<std::int64_t>(word);
    return d > -4 && d <= static_cast<std::int64_t>(wide_chunk);
  }

  static constexpr std::size_t pull_entries = [] {
    std::size_t count = 0;
    for (std::size_t r = 0; r < pull_groups; ++r) {
      for (const auto& t : Modulus::terms) {
        if (adds_to_group(t.word, r)) {
          ++count;
        }
      }
    }
    return count;
  }();

  // A piece of a term's image: the chunk's padded copy from word `at`, shifted.
  struct piece {
    std::uint32_t at;
    std::uint32_t shift;
  };

  // For group r of four product words above the chunk's image base, the pieces
  // that add to it: pieces[starts[r]] to pieces[starts[r + 1] - 1].
  struct pull_table {
    std::array<std::uint32_t, pull_groups + 1> starts;
    std::array<piece, pull_entries> pieces;
  };

  static constexpr pull_table pull = [] {
    pull_table table{};
    std::size_t next = 0;
    for (std::size_t r = 0; r < pull_groups; ++r) {
      table.starts[r] = static_cast<std::uint32_t>(next);
      for (const auto& t : Modulus::terms) {
        if (adds_to_group(t.word, r)) {
          table.pieces[next++] = piece{static_cast<std::uint32_t>(chunk_margin + 4 * r - t.word), t.shift};
        }
      }
    }
    table.starts[pull_groups] = static_cast<std::uint32_t>(next);
    return table;
  }();
};

TESSALVORIN_TARGET("avx2") TESSALVORIN_ALWAYS_INLINE __m256i load(const std::uint64_t* at) noexcept {
  return _mm256_loadu_si256(
      reinterpret_cast<const __m256i*>(at));  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
}

// Words at .. at + 3 of the chunk shifted up by `shift` bits.
template <std::uint32_t shift>
TESSALVORIN_TARGET("avx2")
TESSALVORIN_ALWAYS_INLINE __m256i shifted(const std::uint64_t* at) noexcept {
  if constexpr (shift == 0) {
    return load(at);
  } else {
    return _mm256_or_si256(_mm256_slli_epi64(load(at), shift), _mm256_srli_epi64(load(at - 1), 64 - shift));
  }
}

// Product group R := itself plus the pieces that land in it, with every
// offset and shift a constant.
template <class Fold, std::size_t R, std::size_t... E>
TESSALVORIN_TARGET("avx2")
TESSALVORIN_ALWAYS_INLINE void pull_group(std::uint64_t* base, [[maybe_unused]] const std::uint64_t* padded,
                                          [[maybe_unused]] std::index_sequence<E...> entries) noexcept {
  constexpr std::size_t first = Fold::pull.starts[R];
  __m256i sum = load(base + 4 * R);
  ((sum = _mm256_xor_si256(
        sum, shifted<Fold::pull.pieces[first + E].shift>(padded + Fold::pull.pieces[first + E].at))),
   ...);
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(base + 4 * R), sum);
}

template <class Fold, std::size_t... R>
TESSALVORIN_TARGET("avx2")
TESSALVORIN_ALWAYS_INLINE void pull_groups_into(std::uint64_t* base, const std::uint64_t* padded,
                                                [[maybe_unused]] std::index_sequence<R...> groups) noexcept {
  (pull_group<Fold, R>(base, padded,
                       std::make_index_sequence<Fold::pull.starts[R + 1] - Fold::pull.starts[R]>{}),
   ...);
}

template <class Modulus>
TESSALVORIN_TARGET("avx2")
void fold_high_words(typename Modulus::product& p) noexcept {
  using f = fold<Modulus>;
  alignas(32) std::array<std::uint64_t, f::padded_words> padded{};
  for (std::size_t high = f::product_words; high > f::residue_words;) {
    const std::size_t low = std::max(f::residue_words, high - f::wide_chunk);
    padded.fill(0);
    std::copy(p.begin() + static_cast<std::ptrdiff_t>(low), p.begin() + static_cast<std::ptrdiff_t>(high),
              padded.begin() + f::chunk_margin);
    std::fill(p.begin() + static_cast<std::ptrdiff_t>(low), p.begin() + static_cast<std::ptrdiff_t>(high), 0);
    pull_groups_into<f>(p.data() + (low - f::residue_words), padded.data(),
                        std::make_index_sequence<f::pull_groups>{});
    high = low;
  }
}

/// a := a^2 mod the modulus's P. A word times itself, carry-less, is the word
/// with its bits spread apart.
template <class Modulus>
TESSALVORIN_TARGET("avx2,pclmul")
void square(typename Modulus::residue& a) noexcept {
  typename Modulus::product p;
  // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast)
  for (std::size_t i = 0; i < Modulus::residue_words; i += 2) {
    const __m128i two = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a.data() + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p.data() + 2 * i), _mm_clmulepi64_si128(two, two, 0x00));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p.data() + 2 * i + 2), _mm_clmulepi64_si128(two, two, 0x11));
  }
  // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
  fold_high_words<Modulus>(p);
  Modulus::fold_top_word(p.data());
  std::copy(p.begin(), p.begin() + Modulus::residue_words, a.begin());
}

}  // namespace tessalvorin::detail::square_avx2_modulo

#endif
